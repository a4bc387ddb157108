/*
 * Checks the texts a construct gives for its poles, name, note and combined identifier. The tests
 * build small scales, set rev, note or name on them and compare the text getters with written-out
 * results, often row by row from a table. The scale is entry 0 of the construct and carries its
 * name, the poles follow as later entries, and rev decides which pole is shown at the left.
 */
#include <memory>

#include <gtest/gtest.h>

#include "ConstructTestKit.h"
#include "grid/OrderFlags.h"

namespace {

const QString dash = QStringLiteral("\u2014");

// A 1-to-7 scale with the poles high (left) and low (right).
fw::Ref<ctk::Scale> poled(const QString& name) {
    // The two entries leave 4, the middle of the scale, to neither pole.
    auto c = ctk::scale(1, 7, name);
    ctk::entry(*c, "high", 1, 3, true);
    ctk::entry(*c, "low", 5, 7, true);
    return c;
}

TEST(ConstructNames, PoleTextsAndIdentifiers) {
    struct Row {
        const char* name;
        const char* constructName;
        bool rev;
        const char* leftBare;
        const char* leftNamed;
        const char* endCodeLeft;
        QString identifier;
        QString shownName;
    } rows[] = {
        {"named", "quality", false, "high", "high quality", "L", "high quality" + dash + "low quality", "quality"},
        {"named reversed", "quality", true, "low", "low quality", "R", "low quality" + dash + "high quality",
         "quality"},
        {"unnamed", "", false, "high", "high", "L", "high" + dash + "low", "high" + dash + "low"},
        {"unnamed reversed", "", true, "low", "low", "R", "low" + dash + "high", "low" + dash + "high"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = poled(row.constructName);
        c->rev = row.rev;
        // Reversing swaps the pole shown at the left: with rev set the text is "low", and
        // GetEndCode(false) then answers "R", the stored side it comes from.
        EXPECT_EQ(c->GetEndStr(false, false), row.leftBare);
        // The second argument appends the construct name; an empty name must leave no trailing
        // blank, so the unnamed rows expect just "high".
        EXPECT_EQ(c->GetEndStr(false, true), row.leftNamed);
        EXPECT_EQ(c->GetEndCode(false), row.endCodeLeft);
        EXPECT_EQ(c->GetIdentifierStr(dash), row.identifier);
        EXPECT_EQ(c->GetName(), row.shownName);
        // A name, where there is one, replaces the poles here; otherwise the text equals that of
        // GetIdentifierStr.
        EXPECT_EQ(c->GetIdentifierStr1(dash), QString(row.constructName).isEmpty() ? row.identifier
                                                                                   : QString(row.constructName));
    }
}

TEST(ConstructNames, EmptyPolesShowTheScaleEnds) {
    auto c = ctk::scale(1, 7, "");
    ctk::entry(*c, "", 1, 3, true);
    ctk::entry(*c, "", 5, 7, true);
    // Poles with empty texts fall back to the numbers at the ends of the scale, which swap with
    // rev as pole texts do.
    EXPECT_EQ(c->GetEndStr(false, false), "1");
    EXPECT_EQ(c->GetEndStr(true, false), "7");
    c->rev = true;
    EXPECT_EQ(c->GetEndStr(false, false), "7");
    EXPECT_EQ(c->GetEndStr(true, false), "1");
}

TEST(ConstructNames, StoredPolesByEntryCount) {
    auto one = ctk::scale(1, 5, "");
    // With only the scale in the list both sides are empty; a single further entry is first and
    // last at once and so answers for both.
    EXPECT_EQ(one->GetEndRangeStr(false), "");
    EXPECT_EQ(one->GetEndRangeStr(true), "");
    auto two = ctk::scale(1, 5, "");
    ctk::entry(*two, "only", 1, 1);
    EXPECT_EQ(two->GetEndRangeStr(false), "only");
    EXPECT_EQ(two->GetEndRangeStr(true), "only");
    // Stored poles are not swapped for a reversed construct.
    auto c = poled("");
    c->rev = true;
    EXPECT_EQ(c->GetEndRangeStr(false), "high");
}

TEST(ConstructNames, NameAndNote) {
    auto c = poled("");
    // The carriage return ends the first line, and GetNameNote puts only that line in parentheses.
    c->note = "one\rtwo";
    EXPECT_EQ(c->Note1stLine(), "one");
    EXPECT_EQ(c->GetNameNote(true), "high" + dash + "low (one)");
    EXPECT_EQ(c->GetNameNote(false), "high" + dash + "low");
    c->note.clear();
    EXPECT_EQ(c->GetNameNote(true), "high" + dash + "low");
    c->SetNameStr("a\tb");
    EXPECT_EQ(c->GetNameStr(), "a b");
}

TEST(ConstructNames, IdentifierParts) {
    auto c = poled("");
    c->note = "n\rmore";
    c->Weight = 1;
    struct Row {
        const char* name;
        // The number shown is the index without its flag, plus one: 2 + tv::kReversedFlag prints
        // 3, and the flag leaves the pole at "L" as "high".
        std::int64_t index;
        const char* side;
        bool order, number, note, weight, poles;
        QString expected;
    } rows[] = {
        {"all in reading order", 2 + tv::kReversedFlag, "L", true, true, true, true, true, "3 high (n) [1]"},
        {"all reversed order", 2 + tv::kReversedFlag, "L", false, true, true, true, true, "[1] (n) high 3"},
        {"right side", 0, "r", true, true, false, false, true, "1 low"},
        {"both poles, default dash", 4, "", true, true, false, false, true, "5 high" + dash + "low"},
        {"both poles, own separator", 4, " / ", true, false, false, false, true, "high / low"},
        {"note alone without parentheses", 0, "L", true, false, true, false, false, "n"},
        {"nothing", 0, "L", true, false, false, false, false, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // With order false the same parts come out last to first. The note loses its parentheses
        // when it is the only part.
        EXPECT_EQ(c->GetIdentifier(row.index, row.side, row.order, row.number, row.note, row.weight, row.poles),
                  row.expected);
    }
}

TEST(ConstructNames, IdentifierVariantWithName) {
    auto named = poled("size");
    auto bare = poled("");
    struct Row {
        const char* name;
        fw::Ref<ctk::Scale> c;
        const char* side;
        bool poles, withName;
        QString expected;
    } rows[] = {
        {"left pole and name", named, "L", true, true, "high size"},
        {"left pole without name", named, "L", true, false, "high"},
        {"name stands for poles", named, "", true, true, "size"},
        {"unnamed poles", bare, "", true, true, "high" + dash + "low"},
        {"name alone", named, "L", false, true, "size"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // With a side given the name follows the pole; with no side it replaces both poles.
        EXPECT_EQ(row.c->GetIdentifier1(0, row.side, true, false, false, false, row.poles, row.withName),
                  row.expected);
    }
}

} // namespace
