#include <gtest/gtest.h>

#include "ConstructTestKit.h"
#include "grid/Floats.h"
#include "grid/GridU.h"
#include "grid/Integers.h"
#include "grid/Ratings.h"

namespace {

using tv::GridU::Dist;

class ConstructDistances : public ::testing::Test {
protected:
    void SetUp() override { ctk::init(); }
};

TEST_F(ConstructDistances, MetaSlots) {
    const char* codes[] = {"?", "!", "*", "^", "~"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(codes[k]);
        EXPECT_EQ(tv::GridU::MetaIndex(codes[k]), k + 1);
        EXPECT_EQ(tv::GridU::MetaStr()[k + 1], codes[k]);
    }
    EXPECT_EQ(tv::GridU::MetaStr()[0], "");
    EXPECT_EQ(tv::GridU::MetaIndex("#"), 2);
    EXPECT_EQ(tv::GridU::MetaIndex("z"), 5);
}

TEST_F(ConstructDistances, ValueDistance) {
    const fw::Variant n0 = fw::Variant::fromInt64(0), n1 = fw::Variant::fromInt64(1), n2 = fw::Variant::fromInt64(2);
    const fw::Variant open("?"), any("*"), none("^"), inapplicable("~"), unknown("!");
    struct Row {
        const char* name;
        fw::Variant a, b;
        double sa, sb;
        bool ordered;
        double d, reversed;
    } rows[] = {
        {"ordered numbers", n1, n2, 0.25, 0.25, true, 0.25, 0.25},
        {"ends of two scales", n0, fw::Variant::fromInt64(4), 0.25, 0.25, true, 1, 0},
        {"unordered unequal", n1, n2, 0.25, 0.25, false, 1, 0.25},
        {"unordered whole parts equal", fw::Variant(2.4), n2, 0.25, 0.25, false, 0, 0.9},
        {"both inapplicable", inapplicable, inapplicable, 0.25, 0.25, true, 0, 0},
        {"either any", any, unknown, 0.25, 0.25, true, 0, 0},
        {"any and number", n1, any, 0.25, 0.25, true, 0, 0},
        {"both none", none, none, 0.25, 0.25, true, 0, 0},
        {"none and number", none, n1, 0.25, 0.5, true, 1, 1},
        {"number and none", fw::Variant::fromInt64(4), none, 0.25, 0.5, true, 0.5, 0.5},
        {"none and a code", open, none, 0.25, 0.25, true, 0.5, 0.5},
        {"open and number", open, n1, 0.25, 0.25, true, 1, 1},
        {"inapplicable and open", inapplicable, open, 0.25, 0.25, true, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(Dist(row.a, row.b, row.sa, row.sb, row.ordered), row.d);
        if (row.ordered) {
            double r = -1;
            EXPECT_DOUBLE_EQ(Dist(row.a, row.b, row.sa, row.sb, r), row.d);
            EXPECT_DOUBLE_EQ(r, row.reversed);
        }
    }
}

TEST_F(ConstructDistances, BetweenElements) {
    auto g = ctk::grid(4, {3, 2, 1, 0});
    // Stored in reverse, so display positions 0 to 3 show 1, 5, 2, 3.
    auto c = ctk::scale(1, 5, "", {2, 1, 4, 0}, g);
    EXPECT_DOUBLE_EQ(c->GetDistance(0, 1), 1);
    EXPECT_DOUBLE_EQ(c->GetDistance(2, 3), 0.25);
    c->setOrdered(false);
    EXPECT_DOUBLE_EQ(c->GetDistance(2, 3), 1);
    EXPECT_DOUBLE_EQ(c->GetDistance(3, 3), 0);
}

TEST_F(ConstructDistances, BetweenConstructs) {
    auto g = ctk::grid(3);
    auto a = ctk::scale(1, 5, "", {0, 0, 0}, g);
    auto b = ctk::scale(1, 5, "", {4, 2, 0}, g);
    double r = -1;
    EXPECT_DOUBLE_EQ(a->GetDistances(b, 0, r), 1);
    EXPECT_DOUBLE_EQ(r, 0);
    // Distances 1, 0.5 and 0: squares sum to 1.25; reversed 0, 0.5, 1 likewise.
    double rs = -1;
    EXPECT_DOUBLE_EQ(a->GetConstructDistances(b, 2, 2, rs), 1.25);
    EXPECT_DOUBLE_EQ(rs, 1.25);
    EXPECT_DOUBLE_EQ(a->GetConstructDistances(b, 0, 1, rs), 1);
    EXPECT_DOUBLE_EQ(rs, 0);
}

TEST_F(ConstructDistances, DifferenceConstructKinds) {
    auto g = ctk::grid(1);
    struct Row {
        const char* name;
        double maxA, maxB;
        int dp;
        const char* code;
        double scaleEnd;
        bool noteKept;
    } rows[] = {
        {"ratings up to 100 points", 101, 101, 0, "R", 100, true},
        {"integers beyond", 101, 151, 0, "I", 150, false},
        {"scales 4 and 6", 5, 7, 0, "R", 6, true},
        {"decimals give real numbers", 5, 7, 2, "F", 6, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto a = ctk::scale(1, row.maxA, "A", {int(row.maxA - 1)}, g);
        a->note = "note of A";
        ctk::entry(*a, "left", 1, 1);
        ctk::entry(*a, "right", row.maxA, row.maxA);
        auto b = ctk::scale(1, row.maxB, "B", {int(row.maxB - 1)}, g);
        b->setmDP(row.dp);
        auto other = ctk::grid(0);
        auto d = a->MakeDiffConstruct(other, b);
        EXPECT_EQ(d->GetTypeCodeStr(), row.code);
        EXPECT_DOUBLE_EQ(d->Ranges[0]->Min, 0);
        EXPECT_DOUBLE_EQ(d->Ranges[0]->Max, row.scaleEnd);
        EXPECT_EQ(d->GetNameStr(), "A");
        EXPECT_EQ(d->note, row.noteKept ? "note of A" : "");
        EXPECT_EQ(d->mDP(), row.dp);
        EXPECT_EQ(d->LHP(), "left A");
        EXPECT_EQ(d->RHP(), "right A");
        EXPECT_EQ(d->itsGrid(), other);
        // Both at their high ends: no difference.
        ASSERT_EQ(d->Count(), 1);
        EXPECT_DOUBLE_EQ(d->Value(0).toDouble(), 0);
    }
}

TEST_F(ConstructDistances, DifferenceValues) {
    auto g = ctk::grid(4, {0, 1, 2, 3});
    auto a = ctk::scale(1, 5, "", {0, 2, "^", "?"}, g);
    auto b = ctk::scale(1, 7, "", {6, 5, 3, 2}, g);
    auto d = a->MakeDiffConstruct(g, b);
    ASSERT_EQ(d->Count(), 4);
    // |0 - 1| * 6; |2/4 - 5/6| * 6 = 2; "^" against 3/6: (1 - 0) * 6; "?"
    // against a number: 6.
    const double expected[] = {6, 2, 6, 6};
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_DOUBLE_EQ(d->Value(j).toDouble(), expected[j]);
        EXPECT_EQ(d->Value(j).typeCode(), int(fw::Variant::Type::Double));
    }
    // Only the other reversed: the mirror distance (1 and 5 agree).
    auto x = ctk::scale(1, 5, "", {0, 0, 0, 0}, g);
    auto y = ctk::scale(1, 5, "", {4, 0, 0, 0}, g);
    y->rev = true;
    EXPECT_DOUBLE_EQ(x->MakeDiffConstruct(g, y)->Value(0).toDouble(), 0);
    EXPECT_DOUBLE_EQ(x->MakeDiffConstruct(g, y)->Value(1).toDouble(), 4);
    x->rev = true;
    EXPECT_DOUBLE_EQ(x->MakeDiffConstruct(g, y)->Value(0).toDouble(), 4);

    auto f = fw::Ref<tv::Floats>::make();
    f->Constructor(g, 0, 2, 0.0, 1.0, "f", "");
    for (double v : {0.33, 0.0, 0.0, 0.0})
        f->Push(v);
    auto e = ctk::scale(0, 1, "", {0, 0, 0, 0}, g);
    EXPECT_DOUBLE_EQ(e->MakeDiffConstruct(g, f)->Value(0).toDouble(), 0.33);
}

} // namespace
