/*
 * Counts how values spread over scale points, categories, equal bins or thirds. The tests fill
 * constructs through decode, which takes offsets from the minimum, and pass in result arrays that
 * the counting methods add to without clearing. Numbers go to the bins; in GetDistrib, those that
 * fit no bin go to slot 0 of the meta array, and symbols go to the slot of their own code.
 * GetDistribLab gives the labels, whose number sets the size of the bins array.
 */
#include <gtest/gtest.h>

#include "grid/Floats.h"
#include "grid/Ratings.h"
#include "KindsFixtures.h"

namespace {

using kindstest::gridWithElements;

QList<double> list(const fw::Array<double>& a) { return a.list(); }

// Stored values set through the stored form.
template <class C>
void decode(C& c, const QStringList& stored) {
    // The index is the element's stored index, and "2" on a scale from 1 to 5 means the point 3.
    for (int i = 0; i < stored.size(); ++i)
        c.DecodeValStr(i, stored[i]);
}

TEST(Distributions, RatingScales) {
    struct Row {
        const char* name;
        bool plotCat;
        double factor;
        int calls;
        QStringList labels;
        QList<double> bins, meta;
    };
    // The stored values are the points 1, 1 and 3 plus one "?", which lands in meta slot 1. The
    // factor scales bins and meta alike: at 0.5 the two 1s add up to 1.
    const Row rows[] = {
        {"by scale point", false, 1, 1, {"1", "2", "3", "4", "5"}, {2, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 0}},
        {"half weight", false, 0.5, 1, {"1", "2", "3", "4", "5"}, {1, 0, 0.5, 0, 0}, {0, 0.5, 0, 0, 0, 0}},
        {"counted twice", false, 1, 2, {"1", "2", "3", "4", "5"}, {4, 0, 2, 0, 0}, {0, 2, 0, 0, 0, 0}},
        // Ranges 1-3 and 3-5: the point 3 counts in both; 1 only in the first.
        {"by category", true, 1, 1, {"low", "high"}, {3, 1}, {0, 1, 0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = gridWithElements(4);
        auto c = fw::Ref<tv::Ratings>::make();
        c->Constructor(g, 4, 1, 5, "", "", "q", "");
        // Empties the list first, so the two categories below are the only ones counted.
        c->Ranges.redim(0);
        c->Ranges.append(fw::Ref<tv::cRange>::make(1, 3, "low", false));
        c->Ranges.append(fw::Ref<tv::cRange>::make(3, 5, "high", false));
        decode(*c, {"0", "0", "2", "?"});
        c->setPlotCat(row.plotCat);
        EXPECT_EQ(c->GetDistribLab()->list(), row.labels);
        fw::Array<double> bins(row.labels.size(), 0.0), meta(6, 0.0);
        // Both arrays live across the calls, so a second call doubles every count.
        for (int k = 0; k < row.calls; ++k)
            c->GetDistrib(fw::Array<double>(4, 1.0), row.factor, bins, meta);
        EXPECT_EQ(list(bins), row.bins);
        EXPECT_EQ(list(meta), row.meta);
    }
}

TEST(Distributions, OrderWeightsAndOutsiders) {
    auto g = gridWithElements(3);
    auto c = fw::Ref<tv::Ratings>::make();
    c->Constructor(g, 3, 1, 5, "", "", "q", "");
    c->Ranges.redim(0);
    c->Ranges.append(fw::Ref<tv::cRange>::make(1, 2, "low", false));
    decode(*c, {"0", "4", "~"});
    c->setPlotCat(true);
    // Display order 2, 0, 1: the weights follow the positions.
    tv::VariantVector order;
    for (int i : {2, 0, 1})
        order.Push(fw::Variant::fromInt64(i));
    g->InitESort(order);
    fw::Array<double> bins(1, 0.0), meta(6, 0.0);
    // Position 0 shows element 2, the "~", so its weight 10 goes to meta slot 5. Element 0, the
    // point 1, gets 20 in "low", and element 1, the point 5, gets 30 in slot 0.
    c->GetDistrib(fw::Array<double>{10.0, 20.0, 30.0}, 1, bins, meta);
    EXPECT_EQ(list(bins), QList<double>({20}));
    EXPECT_EQ(list(meta), QList<double>({30, 0, 0, 0, 0, 10}));   // the point 5 lies in no range

    fw::Array<double> tooShort(0, 0.0);
    // The first position shown holds "~", which needs slot 5 of an array without slots.
    EXPECT_THROW(c->GetDistrib(fw::Array<double>{1.0, 1.0, 1.0}, 1, bins, tooShort), fw::OutOfBoundsException);
}

TEST(Distributions, RealNumbers) {
    auto g = gridWithElements(4);
    auto c = fw::Ref<tv::Floats>::make();
    c->Constructor(g, 4, 0, 10.0, 110.0, "x", "");
    // Bins 10-35, 36-60, 61-85, 86-110; absolute values 15, 35, 35.5, meta "*".
    decode(*c, {"5", "25", "25.5", "*"});
    // The span of 100 is cut into four parts of 25. The bins start one whole unit after the
    // previous end, which leaves gaps between them for fractions.
    EXPECT_EQ(c->GetDistribLab()->list(), QStringList({"10-35", "36-60", "61-85", "86-110"}));
    fw::Array<double> bins(4, 0.0), meta(6, 0.0);
    c->GetDistrib(fw::Array<double>(4, 1.0), 1, bins, meta);
    EXPECT_EQ(list(bins), QList<double>({2, 0, 0, 0}));
    EXPECT_EQ(list(meta), QList<double>({1, 0, 0, 1, 0, 0}));   // 35.5 falls in the gap

    // The list was still empty, so this is the only category. It has no gap: 35 and 35.5 both lie
    // in 30 to 40 and give 2 * 2 = 4, while 15 lies outside and adds 2 to slot 0.
    c->Ranges.append(fw::Ref<tv::cRange>::make(30, 40, "mid", false));
    c->setPlotCat(true);
    EXPECT_EQ(c->GetDistribLab()->list(), QStringList({"mid"}));
    fw::Array<double> one(1, 0.0), meta2(6, 0.0);
    c->GetDistrib(fw::Array<double>(4, 1.0), 2, one, meta2);
    EXPECT_EQ(list(one), QList<double>({4}));
    EXPECT_EQ(list(meta2), QList<double>({2, 0, 0, 2, 0, 0}));
}

TEST(Distributions, Thirds) {
    struct Row {
        const char* name;
        bool rev;
        QList<std::int64_t> thirds;
    };
    // Values 0 (the minimum), 5 (the middle), 10 (the maximum), "?".
    const Row rows[] = {{"as shown", false, {1, 1, 1}}, {"reversed", true, {1, 1, 1}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = gridWithElements(4);
        auto c = fw::Ref<tv::Floats>::make();
        c->Constructor(g, 4, 0, 0.0, 10.0, "x", "");
        decode(*c, {"0", "5", "10", "?"});
        c->rev = row.rev;
        fw::Array<std::int64_t> thirds(3, 0), meta(6, 0);
        c->GetDistribTern(thirds, meta);
        EXPECT_EQ(thirds.list(), row.thirds);
        EXPECT_EQ(meta.list(), QList<std::int64_t>({0, 1, 0, 0, 0, 0}));
    }
    auto g = gridWithElements(1);
    auto c = fw::Ref<tv::Floats>::make();
    c->Constructor(g, 1, 0, 0.0, 10.0, "x", "");
    decode(*c, {"0"});
    fw::Array<std::int64_t> thirds(3, 0), meta(6, 0);
    c->GetDistribTern(thirds, meta);
    EXPECT_EQ(thirds.list(), QList<std::int64_t>({1, 0, 0}));
    c->rev = true;
    // The arrays still hold the first count. Reversed, the minimum falls in the last third, so {1,
    // 0, 0} becomes {1, 0, 1}.
    c->GetDistribTern(thirds, meta);
    EXPECT_EQ(thirds.list(), QList<std::int64_t>({1, 0, 1}));
}

} // namespace
