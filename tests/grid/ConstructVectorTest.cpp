/*
 * Exercises the list of constructs that a grid owns: lookup by index, selection, notes, open
 * values, the category plotting flag, the common type text and the widest field. Tests start from
 * a small grid, which brings three constructs of its own, and add more where higher indexes are
 * needed. Lookups hand out the stored objects themselves, so marks set through one call are seen
 * by later ones. Several tests rely on this and run as a sequence in which earlier steps prepare
 * the later ones.
 */
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "framework/core/TextMetrics.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"

namespace {

TEST(ConstructVector, IndexCarriesTheReversedMark) {
    auto g = tvtest::smallGrid({"a"});
    // Three more constructs bring the count to six, so that index 5 in the table exists.
    for (int k = 0; k < 3; ++k)
        tvtest::addRatings(g, "l", "r", "", {});
    // The index modulo the flag picks the construct, and an odd number of flags means reversed: 3
    // flags + 1 is construct 1 reversed, 2 flags + 5 is construct 5 as it stands. The second row
    // fetches construct 2 again without the flag, so a plain lookup must also clear the mark left
    // by the first.
    struct Row {
        std::int64_t index;
        std::int64_t construct;
        bool reversed;
    } rows[] = {{2 + tv::kReversedFlag, 2, true}, {2, 2, false}, {2 * tv::kReversedFlag + 5, 5, false}, {3 * tv::kReversedFlag + 1, 1, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        auto c = g->Constructs->GetConstruct(row.index);
        EXPECT_EQ(c.get(), g->Constructs->data->at(row.construct).toRef<tv::Construct>().get());
        EXPECT_EQ(c->rev, row.reversed);
    }
}

TEST(ConstructVector, SelectionsAndNotes) {
    auto g = tvtest::smallGrid({"a"});
    for (int k = 0; k < 2; ++k)
        tvtest::addRatings(g, "l", "r", "", {});
    auto& list = *g->Constructs;
    // Selected beforehand to show that SetSelectStr replaces the selection: construct 1 is missing
    // from the text read back.
    list.GetConstruct(1)->setSelected(true);
    list.SetSelectStr("0\t2\t3", "\t");
    EXPECT_EQ(list.GetSelectStr(true, "\t"), QStringLiteral("0\t2\t3"));
    // Passing false counts the unselected ones, 5 - 3 = 2.
    EXPECT_EQ(list.GetNSelected(false), 2);
    list.SetSelectStr("all", "\t");
    EXPECT_EQ(list.GetNSelected(true), 5);
    list.ClearSelected();
    EXPECT_EQ(list.GetSelectStr(true, "\t"), QString());
    // 16385 is the reversed flag plus 1, so selection texts carry the reversal as well.
    list.SetSelectStr("16385", "\t");
    EXPECT_TRUE(list.data->at(1).toRef<tv::Construct>()->rev);
    EXPECT_THROW(list.SetSelectStr("9", "\t"), fw::OutOfBoundsException);

    // A note must never split the construct record.
    list.SetNote("one\ttwo\nthree ");
    EXPECT_EQ(list.GetConstruct(0)->note, QStringLiteral("one two\r\nthree"));
    const QString record = list.GetConstruct(0)->Encode();
    EXPECT_FALSE(record.contains(QStringLiteral("one\ttwo")));
    // The line break inside the note has to survive the copy.
    EXPECT_EQ(g->Clone()->Constructs->GetConstruct(0)->note, QStringLiteral("one two\r\nthree"));
}

TEST(ConstructVector, ColumnsPlotCatAndTypes) {
    auto g = tvtest::smallGrid({"a", "b"});
    auto& list = *g->Constructs;
    list.SetAll("?");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.CountOpenValues(), 6);
    EXPECT_EQ(list.CountOpenConstructs(), 3);
    // One of the two values is filled, and a single remaining "?" still keeps construct 1 in the
    // open list.
    list.GetConstruct(1)->SetValue(0, fw::Variant::fromInt64(1));
    EXPECT_EQ(list.GetOpenStr(","), QStringLiteral("0,1,2"));
    list.GetConstruct(1)->SetValue(1, fw::Variant::fromInt64(1));
    EXPECT_EQ(list.GetOpenStr(","), QStringLiteral("0,2"));
    EXPECT_EQ(list.CountOpenConstructs(), 2);

    list.GetConstruct(0)->setPlotCat(true);
    // The argument is a mode, not an index. 2 remembers the flags and turns them on, as construct
    // 1 shows at the end; 1 turns them off; 0 drops what was remembered, so a later restore
    // changes nothing.
    list.PlotCatHoldSet(2);
    EXPECT_TRUE(list.GetConstruct(2)->PlotCat());
    list.PlotCatRestore();
    EXPECT_TRUE(list.GetConstruct(0)->PlotCat());
    EXPECT_FALSE(list.GetConstruct(2)->PlotCat());
    list.PlotCatHoldSet(1);
    list.PlotCatHoldSet(0);
    list.PlotCatRestore();   // nothing held
    EXPECT_FALSE(list.GetConstruct(0)->PlotCat());
    list.PlotCatHoldSet(2);
    tvtest::addRatings(g, "l", "r", "", {});
    list.PlotCatRestore();   // counts differ: nothing
    EXPECT_TRUE(list.GetConstruct(1)->PlotCat());

    struct Row {
        const char* name;
        std::function<void(const fw::Ref<tv::Grid>&)> setup;
        const char* expected;
    } rows[] = {
        {"same scale", [](auto) {}, "1 to 5"},
        {"different scales", [](auto g) { g->Constructs->GetConstruct(0)->SetRange("1", "7"); }, "Ratings"},
        {"mixed kinds", [](auto g) { g->AddConstruct(QStringLiteral("F")); }, "Value"},
        {"empty", [](auto g) { g->RemoveConstructs(); }, "Value"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new grid per row, because setup changes the grid it is given.
        auto h = tvtest::smallGrid({"a"});
        row.setup(h);
        EXPECT_EQ(h->Constructs->GetTypeStr(), QString::fromLatin1(row.expected));
    }
    auto none = tv::Grid::New();
    const auto ends = none->Constructs->GetEndValues();
    // Upper bounds 1 and -1: room for two ends, but no constructs along the second dimension.
    EXPECT_EQ(ends.ubound(1), 1);
    EXPECT_EQ(ends.ubound(2), -1);
}

TEST(ConstructVector, MaxFieldWidthSetsTheMeasuringFont) {
    const fw::FixedTextMetrics fixed;
    // Replaces the text metrics for this scope. The metrics object is declared first, so it
    // outlives the scope object that refers to it.
    const fw::ScopedTextMetrics use(fixed);
    auto g = tvtest::smallGrid({"a", "b"});   // ratings 1 to 5: one character
    auto& list = *g->Constructs;
    EXPECT_EQ(list.GetMaxFieldWidth("Geneva", 10), 6);
    auto lengths = fw::Ref<tv::Floats>::make();
    // Two decimals on -5 to 5 make the lower end the widest text, as the minus sign adds a
    // character to "5.00".
    lengths->Constructor(g, 2, 2, -5, 5, "length", QString());
    list.Push(lengths);
    // "-5.00": five characters of 6 pixels, then of 12.
    EXPECT_EQ(list.GetMaxFieldWidth("Geneva", 10), 30);
    EXPECT_EQ(list.GetMaxFieldWidth("Times", 20), 60);
    EXPECT_EQ(list.GetMaxFieldWidth(), 60);   // the font stays set
}

} // namespace
