/*
 * Checks how a categorical grid column builds its ranges from labels or from a tab-separated
 * record, writes them back, and converts between typed text, stored values and shown text. In
 * these cases Ranges[0] carries the column's name and overall span, and the entries after it are
 * the categories, then any spans over several categories. Ranges count from 1 but stored values
 * from 0, so a value of 0 belongs to category 1; "?" is a value not set.
 */
#include "grid/Categories.h"

#include <gtest/gtest.h>

#include "KindsFixtures.h"

namespace {

using kindstest::grid;
using kindstest::ranges;
using kindstest::tabs;
using kindstest::texts;
using kindstest::values;
using CategoriesRef = fw::Ref<tv::Categories>;

// The first label names the column and the rest become its categories; the n values start as "?".
CategoriesRef categories(const fw::Ref<tv::Grid>& g, std::int64_t n, const QStringList& labels) {
    auto c = CategoriesRef::make();
    c->Constructor(g, n, fw::Ref<fw::Array<QString>>::make(QList<QString>(labels)));
    return c;
}

// U+066B joins a label to the names of the spans that cover it, so offered text can be typed back.
const QString kMark = QString(QChar(0x066B));

TEST(Categories, FromLabels) {
    auto g = grid();
    auto c = categories(g, 2, {"Colour", "red", "green", "blue"});
    EXPECT_EQ(ranges(*c), QStringList({"1*\t3\tColour", "1*\t1\tred", "2*\t2\tgreen", "3*\t3\tblue"}));
    EXPECT_TRUE(c->PlotCat());
    EXPECT_EQ(values(*c), QStringList({"?", "?"}));
    EXPECT_EQ(c->GetTypeCodeStr(), "C");

    // A null label array still yields two categories, both unnamed.
    auto none = CategoriesRef::make();
    none->Constructor(g, 1, fw::Ref<fw::Array<QString>>());
    EXPECT_EQ(ranges(*none), QStringList({"1*\t2\t", "1*\t1\t", "2*\t2\t"}));
    EXPECT_TRUE(none->PlotCat());

    // Tabs and newlines become spaces, since a tab inside a name would split the record's fields.
    auto clean = categories(g, 0, {"Col\tour", "re\nd"});
    EXPECT_EQ(clean->Ranges[0]->Name, "Col our");
    EXPECT_EQ(clean->Ranges[1]->Name, "re d");
}

TEST(Categories, RecordForms) {
    struct Row {
        const char* name;
        QStringList fields;
        QStringList ranges;
        QString note;
        bool plotCat;
    };
    // The third field decides PlotCat here: 512 turns it on, 0 off. In the full form, min, max and
    // name triples follow the count; the last field is the note.
    const Row rows[] = {
        {"label form", {"C", "1", "512", "3", "Colour", "a", "b", "c", "n"},
         {"1*\t3\tColour", "1*\t1\ta", "2*\t2\tb", "3*\t3\tc"}, "n", true},
        {"labels are the fields between count and note, whatever the count", {"C", "1", "0", "5", "Colour", "a", "b", "c", ""},
         {"1*\t3\tColour", "1*\t1\ta", "2*\t2\tb", "3*\t3\tc"}, "", false},
        {"full form", {"C", "1", "512", "3", "1", "2", "Colour", "1*", "1", "a", "1", "2", "low", "n"},
         {"1\t2\tColour", "1*\t1\ta", "1\t2\tlow"}, "n", true},
        {"no label at all", {"C", "1", "512", "0"}, {"1*\t2\t", "1*\t1\t", "2*\t2\t"}, "", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = CategoriesRef::make();
        c->Constructor(grid(), 2, tabs(row.fields), "\t");
        EXPECT_EQ(ranges(*c), row.ranges);
        EXPECT_EQ(c->note, row.note);
        EXPECT_EQ(c->PlotCat(), row.plotCat);
        EXPECT_EQ(values(*c), QStringList({"?", "?"}));
    }
}

TEST(Categories, EncodeRanges) {
    auto g = grid();
    auto c = categories(g, 0, {"Colour", "a", "b", "c"});
    EXPECT_EQ(c->EncodeRanges(), tabs({"3", "Colour", "a", "b", "c"}));

    // The short label form can only express single categories numbered 1, 2, 3 and so on. An added
    // span, or a gap in the numbers as below, falls back to the base class's encoding.
    auto span = categories(g, 0, {"Colour", "a", "b", "c"});
    span->Ranges.append(fw::Ref<tv::cRange>::make(1, 2, "low", false));
    EXPECT_EQ(span->EncodeRanges(), span->Construct::EncodeRanges());

    auto renumbered = categories(g, 0, {"Colour", "a", "b"});
    renumbered->Ranges[2]->Min = renumbered->Ranges[2]->Max = 3;
    EXPECT_EQ(renumbered->EncodeRanges(), renumbered->Construct::EncodeRanges());

    auto messy = categories(g, 0, {"Colour", "a", "b"});
    messy->Ranges[1]->Name = "x\ty";   // set past the constructors
    EXPECT_EQ(messy->EncodeRanges(), tabs({"2", "Colour", "x y", "b"}));
}

TEST(Categories, SetLabelsKeepsValuesWithTheirLabels) {
    struct Row {
        const char* name;
        QStringList labels, before, newLabels, after;
    };
    // Values follow their label's text: with "a", "b" reordered to "b", "a", a stored 0 becomes 1.
    // When no old label survives, positions are kept, and a value whose label was dropped becomes
    // "?".
    const Row rows[] = {
        {"reordered", {"a", "b"}, {"0", "1", "?"}, {"b", "a"}, {"1", "0", "?"}},
        {"renamed", {"a", "b"}, {"0", "1"}, {"x", "y"}, {"0", "1"}},
        {"one added", {"a", "b"}, {"0", "1"}, {"a", "b", "c"}, {"0", "1"}},
        {"one left: an empty one is added", {"a", "b"}, {"0", "1"}, {"a"}, {"0", "1"}},
        {"one dropped", {"a", "b", "c"}, {"0", "1", "2", "*"}, {"a", "c"}, {"0", "?", "1", "*"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = categories(grid(), row.before.size(), QStringList{"Name"} + row.labels);
        for (int i = 0; i < row.before.size(); ++i)
            c->DecodeValStr(i, row.before[i]);
        auto lines = texts(row.newLabels);
        c->SetLabels(lines);
        EXPECT_EQ(values(*c), row.after);
        EXPECT_EQ(c->Ranges[0]->Name, "Name");
    }
}

TEST(Categories, TypedAndShownValues) {
    auto g = grid();
    auto c = categories(g, 1, {"Colour", "red", "green", "blue"});
    c->Ranges.append(fw::Ref<tv::cRange>::make(1, 2, "warm", false));
    struct Row {
        const char* name;
        QString typed, stored;
    };
    // All rows write the same slot, so an unmatched text must replace the earlier value with "?".
    // "warm" spans categories 1 to 2, so it stores 2 - 1 = 1.
    const Row rows[] = {
        {"a label", "green", "1"},
        {"a label ignoring case", "BLUE", "2"},
        {"a label with span names after the mark", "red" + kMark + " warm", "0"},
        {"a span gives its highest category", "warm", "1"},
        {"a number is no label", "2", "?"},
        {"a meta character", "*", "*"},
        {"not trimmed", " red", "?"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        c->SetValStr(0, row.typed);
        EXPECT_EQ(values(*c), QStringList{row.stored});
    }
    EXPECT_EQ(c->FindLabelRating("none"), -1);

    EXPECT_EQ(c->GetVStr(fw::Variant(0), false), "red");   // PlotCat: the narrowest range
    EXPECT_EQ(c->GetVStr(fw::Variant(2), false), "blue");
    // Without PlotCat the category number is shown, 0 + 1 = 1, unless the second argument asks for
    // the label.
    c->setPlotCat(false);
    EXPECT_EQ(c->GetVStr(fw::Variant(0), false), "1");
    EXPECT_EQ(c->GetVStr(fw::Variant(0), true), "red");
    // Reversed, the numbers count down from the top: the first of three categories shows 3.
    c->rev = true;
    EXPECT_EQ(c->GetVStr(fw::Variant(0), false), "3");

    // With no grid, setting a value throws and leaves the stored one untouched.
    auto orphan = CategoriesRef::make();
    orphan->Constructor(fw::Ref<tv::Grid>(), 1, fw::Ref<fw::Array<QString>>());
    EXPECT_THROW(orphan->SetValStr(0, "x"), fw::NilObjectException);
    EXPECT_EQ(values(*orphan), QStringList{"?"});
}

TEST(Categories, OfferedValues) {
    auto c = categories(grid(), 0, {"Colour", "a", "b", "c"});
    c->Ranges.append(fw::Ref<tv::cRange>::make(1, 2, "low", false));
    // This span runs past the last category, 3, so only "b" and "c" carry its name.
    c->Ranges.append(fw::Ref<tv::cRange>::make(2, 9, "wide", false));
    fw::Array<QString> list{"Open", "Any"};
    // Choices are appended after the entries already in the list; span names follow a label in
    // range order.
    c->GetValues(list);
    EXPECT_EQ(list.list(), QStringList({"Open", "Any", "a" + kMark + " low", "b" + kMark + " low" + kMark + " wide",
                                        "c" + kMark + " wide"}));
    fw::Array<QString> names;
    // This list has the bare names, spans as entries of their own, and leaves out the column's
    // name.
    c->GetValues1(names);
    EXPECT_EQ(names.list(), QStringList({"a", "b", "c", "low", "wide"}));
}

} // namespace
