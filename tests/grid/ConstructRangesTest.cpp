/*
 * Checks how a construct's entries get their spans and labels, and how these are written as text
 * again. The label lines, poles or positions given to a construct change its list of entries,
 * which the helper entries prints as one string for comparison. Entry 0 is the scale itself, and
 * computed entries take their spans from its ends and the number of decimals. An entry with given
 * numbers keeps them.
 */
#include <cmath>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ConstructTestKit.h"

namespace {

// A number without the noise of decimal steps (6 * 0.1 is 0.6000000000000001).
QString num(double x) {
    // Rounding to nine decimals turns 0.6000000000000001 into 0.6, so that the expected texts can
    // be written plainly.
    return fw::str(std::round(x * 1e9) / 1e9);
}

// The entries 1 to last as "min max name*" ("*" when computed), joined by "|".
QString entries(const tv::Construct& c) {
    QStringList parts;
    // Starts at 1 because entry 0 is the scale and not a label. A point appears with both ends, as
    // in "5 5 high".
    for (qsizetype j = 1; j < c.Ranges.count(); ++j) {
        const auto& r = c.Ranges[j];
        parts.append(num(r->Min) + " " + num(r->Max) + " " + r->Name + (r->Computed() ? "*" : ""));
    }
    return parts.join("|");
}

TEST(ConstructRanges, SetLabelsReadsTheThreeLineForms) {
    struct Row {
        const char* name;
        double min, max;
        // A line is "min max label", "point label" or a bare label. Bare labels share the scale in
        // equal parts of whole steps: two on 1 to 5 get 1-2 and 4-5 and leave out 3, while three
        // on 1 to 9 get 1-3, 4-6 and 7-9. A lone computed entry spans the whole scale.
        QStringList lines;
        const char* expected;
    } rows[] = {
        {"span and point", 1, 5, {"1 3 low", "5 high"}, "1 3 low|5 5 high"},
        {"two plain labels become poles", 1, 5, {"cold", "warm"}, "1 2 cold*|4 5 warm*"},
        {"one label gets an empty filler", 1, 5, {"neutral"}, "1 2 neutral*|4 5 *"},
        {"no lines: two empty poles", 1, 5, {}, "1 2 *|4 5 *"},
        {"point and the only computed filler", 1, 5, {"5 high"}, "5 5 high|1 5 *"},
        {"empty third group tried as one number", 1, 5, {"2 4 ", "a"}, "2 2 4 |1 5 a*"},
        {"number alone is a label", 1, 5, {"2.5", "x", "y"}, "1 2 2.5*|3 3 x*|4 5 y*"},
        {"three computed on 1 to 9", 1, 9, {"a", "b", "c"}, "1 3 a*|4 6 b*|7 9 c*"},
        {"blank line is a label", 1, 5, {"  ", "x"}, "1 2   *|4 5 x*"},
        {"number without label makes nothing", 1, 5, {"3 ", "a", "b"}, "1 2 a*|4 5 b*"},
        {"labels out of scale kept", 1, 5, {"8 12 far", "a"}, "8 12 far|1 5 a*"},
        {"negative and decimal numbers", -3, 3, {"-3 -1.5 low", "a"}, "-3 -1.5 low|-3 3 a*"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = ctk::scale(row.min, row.max, "n");
        // This entry must be gone after SetLabels, which replaces everything behind entry 0 and
        // leaves the name in entry 0 alone.
        ctk::entry(*c, "old", 1, 1);
        fw::Array<QString> lines{QList<QString>(row.lines)};
        c->SetLabels(lines);
        EXPECT_EQ(entries(*c), row.expected);
        EXPECT_EQ(c->Ranges[0]->Name, "n");
    }
}

TEST(ConstructRanges, SetLabelsCleansTheCallersLines) {
    auto c = ctk::scale(1, 5, "");
    fw::Array<QString> lines{"a\tb", "", "c", ""};
    // SetLabels edits the array it is handed: the tab becomes a blank and the two empty lines are
    // dropped, so four lines become two. A caller that still needs its lines has to pass a copy.
    c->SetLabels(lines);
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines[0], "a b");
    EXPECT_EQ(lines[1], "c");
    EXPECT_EQ(entries(*c), "1 2 a b*|4 5 c*");
}

TEST(ConstructRanges, CalcLabelsInDecimalSteps) {
    auto c = ctk::scale(0, 1, "");
    c->setmDP(1);
    ctk::entry(*c, "a", 0, 0, true);
    ctk::entry(*c, "b", 0, 0, true);
    // The array holds indexes into Ranges. With one decimal the scale 0 to 1 has eleven steps;
    // each of the two entries takes five, and 0.5 in the middle belongs to neither.
    c->CalcLabels(fw::Array<std::int64_t>{1, 2});
    EXPECT_DOUBLE_EQ(c->Ranges[1]->Min, 0);
    EXPECT_DOUBLE_EQ(c->Ranges[1]->Max, 0.4);
    EXPECT_DOUBLE_EQ(c->Ranges[2]->Min, 0.6);
    EXPECT_DOUBLE_EQ(c->Ranges[2]->Max, 1);
    // No positions: nothing changes.
    c->CalcLabels({});
    EXPECT_DOUBLE_EQ(c->Ranges[2]->Min, 0.6);
}

TEST(ConstructRanges, AddPolesHalvesTheScale) {
    struct Row {
        const char* name;
        double min, max;
        int dp;
        const char* expected;
    } rows[] = {
        {"1 to 7", 1, 7, 0, "1 3 L*|5 7 R*"},
        {"1 to 5", 1, 5, 0, "1 2 L*|4 5 R*"},
        {"1 to 2: points", 1, 2, 0, "1 1 L*|2 2 R*"},
        {"0 to 1 with one decimal", 0, 1, 1, "0 0.4 L*|0.6 1 R*"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = ctk::scale(row.min, row.max, "");
        c->setmDP(row.dp);
        // The decimals are set first because they fix the step: 1 to 7 has seven whole steps,
        // three for each pole with 4 left over, while 1 to 2 has two steps and each pole becomes a
        // point.
        c->AddPoles("L", "R");
        EXPECT_EQ(entries(*c), row.expected);
    }
}

TEST(ConstructRanges, SetEndRangeStr) {
    struct Row {
        const char* name;
        std::vector<std::tuple<const char*, double, double, bool>> before;
        const char* expected;
    } rows[] = {
        {"name only: both poles added", {}, "1 2 left*|4 5 right*"},
        {"one computed entry replaced", {{"x", 3, 3, true}}, "1 2 left*|4 5 right*"},
        {"one given entry kept between", {{"x", 3, 3, false}}, "1 2 left*|3 3 x|4 5 right*"},
        {"five entries renamed only",
         {{"a", 1, 1, false}, {"b", 2, 2, false}, {"c", 3, 4, false}, {"d", 5, 5, false}},
         "1 1 left|2 2 b|3 4 c|5 5 right"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = ctk::scale(1, 5, "");
        for (const auto& [label, lo, hi, computed] : row.before)
            ctk::entry(*c, label, lo, hi, computed);
        // Both texts are trimmed. With at most one label entry, new computed poles are put around
        // it, and a computed entry is dropped where a given one stays between them. With four
        // label entries only the first and last names change.
        c->SetEndRangeStr(" left\t", "right ");
        EXPECT_EQ(entries(*c), row.expected);
    }
    auto tabbed = ctk::scale(1, 5, "");
    tabbed->SetEndRangeStr("a\tb ", " c");
    EXPECT_EQ(tabbed->LHP(), "a b");
    EXPECT_EQ(tabbed->RHP(), "c");
}

TEST(ConstructRanges, GetLabelsWritesLinesThatReadBack) {
    auto c = ctk::scale(1, 5, "");
    ctk::entry(*c, "low", 1, 3);
    ctk::entry(*c, "high", 5, 5);
    ctk::entry(*c, "mid", 3, 3, true);
    const auto lines = c->GetLabels(" ");
    // A computed entry is written as its label alone, so its span is not kept: "mid" was 3 to 3
    // and reads back as 1 to 5, being the only computed entry then.
    EXPECT_EQ(lines.list(), (QList<QString>{"1 3 low", "5 high", "mid"}));
    EXPECT_EQ(c->GetLabels().list(), (QList<QString>{"low", "high", "mid"}));

    auto back = ctk::scale(1, 5, "");
    fw::Array<QString> copy = lines;
    back->SetLabels(copy);
    EXPECT_EQ(entries(*back), "1 3 low|5 5 high|1 5 mid*");
}

TEST(ConstructRanges, RangeTextGoesToTheKind) {
    struct Row {
        const char* name;
        const char* text;
        double min, max;
    } rows[] = {
        {"two fields", "2\t9", 2, 9},
        {"no separator: high end empty", "3", 3, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = ctk::scale(1, 5, "");
        // The text is split at the separator and both parts go to the SetRange of the kind; here a
        // missing high part is read as 0.
        c->SetRangeStr(row.text, "\t");
        EXPECT_DOUBLE_EQ(c->Ranges[0]->Min, row.min);
        EXPECT_DOUBLE_EQ(c->Ranges[0]->Max, row.max);
    }
    auto c = ctk::scale(1, 7, "");
    EXPECT_EQ(c->GetRangeStr("\t"), "1\t7");
    c->rev = true;
    // The text gives the ends as shown, so a reversed scale starts with its maximum.
    EXPECT_EQ(c->GetRangeStr("\t"), "7\t1");
}

} // namespace
