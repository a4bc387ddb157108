#include <gtest/gtest.h>

#include "grid/GridFixtures.h"
#include "grid/GridKeysKit.h"
#include "grid/cClasses.h"
#include "grid/cRange.h"
#include "util/BitVector.h"
#include "util/BitVectorCompPair.h"
#include "util/DataException.h"

namespace {

TEST(GridClasses, CoversFollowTheGridsItems) {
    auto g = tvtest::smallGrid();
    const QString classKey = QStringLiteral("key\t0\t0");
    EXPECT_TRUE(g->SetupClassCover("X"));
    EXPECT_FALSE(g->SetupClassCover("X"));
    EXPECT_TRUE(g->SetupClassCover("?"));
    const auto before = g->Query(classKey, "?");
    EXPECT_EQ(before->Getnbits(), 4);
    EXPECT_EQ(g->QueryN(classKey, "?"), before->Count());

    // A new element (as a case adds one) sets the covers up again instead of
    // answering with sets one bit short.
    g->AddElement1("Eve", QString(), 1);
    const auto after = g->Query(classKey, "?");
    EXPECT_EQ(after->Getnbits(), 5);
    EXPECT_TRUE(after->Bit(4));   // "?" is listed: undecided, so a member

    g->MoveElements(fw::Array<std::int64_t>{4}, 0);
    EXPECT_TRUE(g->SetupClassCover("?"));
}

TEST(GridClasses, LabelsAndSets) {
    auto g = tvtest::smallGrid();
    g->Constructs->GetConstruct(1)->SetNameStr("Mood");
    const auto c = g->Constructs->GetConstruct(1);
    EXPECT_EQ(g->MakeClassLabel("k\t1\t0", " is "), "Mood is " + c->GetCatLabel(1));
    g->Classes->Push(fw::Variant(fw::Ref<tv::cClass>::make("Friends")));
    EXPECT_EQ(g->MakeClassLabel("k\t\t0", " is "), "Friends");
    // A class without terms has every element in; a class that is not
    // there has no cover to ask for.
    EXPECT_EQ(g->Query("k\t\t0", "X")->Count(), 4);
    EXPECT_THROW(g->Query("k\t\t1", "X"), tv::DataException);

    EXPECT_EQ(g->GetEBV(true)->Count(), 4);
    EXPECT_EQ(g->GetEBV(false)->Count(), 0);
    const auto pair = g->GetEBVCP();
    EXPECT_EQ(pair->a->Count(), 4);
    EXPECT_EQ(pair->c->Count(), 0);
}

} // namespace

// A rating changed by a script, with the grid's counts as they were, is a
// change the covers must follow: a class query answers from the new rating.
TEST(GridClasses, CoversFollowARatingAScriptChanged) {
    tvtest::KeyedGrid k(tvtest::smallGrid());
    const QString rangeKey = QStringLiteral("k\t0\t0");
    const bool before = k.g->Query(rangeKey, "X")->Bit(0);
    k.set({"V", "0", "0", before ? "5" : "1"});
    EXPECT_NE(k.g->Query(rangeKey, "X")->Bit(0), before);
    k.set({"V", "0", "0", before ? "1" : "5"});
    EXPECT_EQ(k.g->Query(rangeKey, "X")->Bit(0), before);
}
