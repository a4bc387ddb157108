/*
 * Checks the grid object itself: what a new one holds, how its two order lists are rebuilt, and
 * what keeps it alive. The lists hold indexes into Elements and Constructs, and the sorted getters
 * read through them. The rev mark sits on the shared construct object and a fetch can set or clear
 * it, so the order of reads within a test matters.
 */
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"

namespace {

TEST(GridModel, NewGridHoldsItsDefaultsAndStamp) {
    auto g = tv::Grid::New();
    EXPECT_EQ(g->Getne(), 0);
    EXPECT_EQ(g->Getnc(), 0);
    ASSERT_EQ(g->mTypeNames->count(), 4);
    const char* keys[] = {"R", "C", "I", "F"};
    const char* names[] = {"Ratings", "Categories", "Integers", "Numbers"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g->mTypeNames->key(i).toString(), QString::fromLatin1(keys[i]));
        EXPECT_EQ(g->mTypeNames->valueAt(i).toString(), QString::fromLatin1(names[i]));
    }
    EXPECT_EQ(g->mCoverMeta, QStringLiteral("XYZXYZXYZ"));
    EXPECT_EQ(g->mForm, 0);
    EXPECT_EQ(g->mLimitE, 1000000);
    EXPECT_EQ(g->mLimitC, 1000000);
    EXPECT_TRUE(g->ItsWindow().isNil());
    EXPECT_TRUE(g->itsFile().isNull());
    for (const char* key : {"UID", "Date", "Time", "Place"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(g->DataExists(QString::fromLatin1(key)));
        EXPECT_FALSE(g->Data(QString::fromLatin1(key)).toString().isEmpty());
    }
    EXPECT_NE(tv::Grid::New()->Data("UID").toString(), g->Data("UID").toString());
}

TEST(GridModel, OrderListsChangeOnlyWhenRebuilt) {
    auto g = tvtest::smallGrid({"a", "b"});
    g->AddElement1("c", "", 1);
    EXPECT_EQ(g->Getne(), 2);   // no rebuild yet
    // ResetSorts takes a flag for elements and one for constructs, and a false flag leaves that
    // list as it is. Emptying CSort makes this visible: an unwanted rebuild would bring Getnc from
    // 0 back to 3.
    g->CSort->Empty();
    g->ResetSorts(false, false);
    EXPECT_EQ(g->Getne(), 2);
    EXPECT_EQ(g->Getnc(), 0);
    g->ResetSorts(true, false);
    EXPECT_EQ(g->Getne(), 3);
    EXPECT_EQ(g->GetESort(2), 2);
    EXPECT_EQ(g->Getnc(), 0);   // untouched
}

TEST(GridModel, ConstructOrderCarriesTheReversedMark) {
    auto g = tvtest::smallGrid();
    tv::VariantVector order;
    for (std::int64_t e : {std::int64_t(2), tv::kReversedFlag, std::int64_t(1)})
        order.Push(fw::Variant::fromInt64(e));
    g->InitCSort(order);
    order[0] = fw::Variant::fromInt64(0);   // later changes do not reach the grid
    EXPECT_EQ(g->GetCSort(0), 2);

    // The mark on an entry and the mark on the asked position cancel out. Position 1 holds flag +
    // 0, so it gives construct 0 reversed, and asking for flag + 1 turns it back.
    struct Row {
        const char* name;
        std::int64_t position;
        std::int64_t construct;
        bool reversed;
    } rows[] = {
        {"plain entry", 0, 2, false},
        {"marked entry", 1, 0, true},
        {"marked entry asked opposite", tv::kReversedFlag + 1, 0, false},
        {"plain entry asked opposite", tv::kReversedFlag + 2, 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = g->GetSConstruct(row.position);
        EXPECT_EQ(c.get(), g->Constructs->GetConstruct(row.construct).get());
        c = g->GetSConstruct(row.position);   // GetConstruct above cleared it
        EXPECT_EQ(c->rev, row.reversed);
    }
    EXPECT_EQ(g->GetCSort(1), tv::kReversedFlag);
    EXPECT_EQ(g->GetCSortNum(1), 0);
    EXPECT_EQ(g->GetCSortNum(tv::kReversedFlag + 1), 0);
}

TEST(GridModel, SelectedSortsFollowTheSelection) {
    auto g = tvtest::smallGrid();
    tv::VariantVector order;
    order.Push(fw::Variant::fromInt64(tv::kReversedFlag));
    g->InitCSort(order);
    EXPECT_TRUE(g->GetSConstruct(0)->rev);
    g->SetSelectedSorts(false, true);   // visits every construct: clears rev
    // Read straight from the array, since GetConstruct with a plain index would itself clear rev
    // and hide the result.
    EXPECT_FALSE(g->Constructs->data->at(0).toRef<tv::Construct>()->rev);
    EXPECT_EQ(g->Getnc(), 0);
    EXPECT_EQ(g->Getne(), 4);

    // Unlike in ResetSorts, a false flag lists everything instead of leaving the list alone: Getnc
    // goes from 0 to 3.
    g->SetSelectedSorts(true, false);
    EXPECT_EQ(g->Getne(), 0);
    EXPECT_EQ(g->Getnc(), 3);

    // Selected as 3, 1 but listed as 1, 3: the list follows element order.
    g->Elements->GetElement(3)->setSelected(true);
    g->Elements->GetElement(1)->setSelected(true);
    g->Constructs->GetConstruct(2)->setSelected(true);
    g->SetSelectedSorts(true, true);
    ASSERT_EQ(g->Getne(), 2);
    EXPECT_EQ(g->GetESort(0), 1);
    EXPECT_EQ(g->GetESort(1), 3);
    ASSERT_EQ(g->Getnc(), 1);
    EXPECT_EQ(g->GetCSort(0), 2);
    EXPECT_EQ(g->GetSElement(1)->name, QStringLiteral("Dan"));
}

TEST(GridModel, StaleOrderEntryIsAnOutOfRangeError) {
    auto g = tvtest::smallGrid();
    // Elements 0 to 2 remain, so position 3 must raise; position 9 lies past the order list
    // itself.
    g->RemoveElement(3);
    EXPECT_THROW(g->GetSElement(3), fw::OutOfBoundsException);
    EXPECT_THROW(g->GetESort(9), fw::OutOfBoundsException);
}

TEST(GridModel, GridOutlivesNoneOfItsParts) {
    fw::WeakRef<tv::Grid> weak;
    fw::Ref<tv::Element> e;
    {
        auto g = tvtest::smallGrid();
        weak = g;
        // A strong reference to a part, kept past the scope, must not keep the grid alive.
        e = g->Elements->GetElement(0);
    }
    EXPECT_TRUE(weak.lock().isNil());   // elements and constructs hold it weakly
    EXPECT_TRUE(e->itsGrid().isNil());
}

} // namespace
