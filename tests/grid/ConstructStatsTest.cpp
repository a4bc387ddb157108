/*
 * Checks the figures computed from the values of a construct: mean, deviation, extremes, their
 * texts and the counts for a distribution. Values are stored as offsets from the low end of the
 * scale, so a stored 2 on 1 to 5 counts as 3. Meta codes take no part in the mean but get their
 * own count in a distribution.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "ConstructTestKit.h"
#include "grid/GridU.h"
#include "grid/Ratings.h"
#include "text/LogStream.h"

namespace {

class ConstructStats : public ::testing::Test {
protected:
    void SetUp() override {
        ctk::init();
        // Closing the log empties it, which LogLine needs because it compares the whole text.
        tv::GeneralU::CloseLog();
    }
};

TEST_F(ConstructStats, MeanDeviationAndEnds) {
    struct Row {
        const char* name;
        std::initializer_list<ctk::V> values;
        // Each value is multiplied by its weight and the sum divided by the number of values, not
        // by the sum of weights: 1 and 5 with weights 1 and 0 give 1 / 2 = 0.5. The extremes
        // ignore the weights.
        std::vector<double> weights;
        double mean, deviation, minimum, maximum;
    } rows[] = {
        {"three values", {0, 2, 4}, {1, 1, 1}, 3, 1.632993161855452, 1, 5},
        {"all meta codes", {"?", "*", "~"}, {1, 1, 1}, 3, 0, 0, 0},
        {"weight 0 still counts", {0, 4}, {1, 0}, 0.5, 0.5, 1, 5},
        {"meta codes skipped", {"?", 1, 3}, {9, 1, 1}, 3, 1, 2, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = ctk::grid(int(row.values.size()));
        auto c = ctk::scale(1, 5, "q", row.values, g);
        // No row expects -1, so an output that is never written shows up.
        double mean = -1, deviation = -1, minimum = -1, maximum = -1, start = -1, end = -1;
        c->CalcStatistics(fw::Array<double>(QList<double>(row.weights.begin(), row.weights.end())), mean, deviation,
                          minimum, maximum, start, end);
        EXPECT_DOUBLE_EQ(mean, row.mean);
        EXPECT_NEAR(deviation, row.deviation, 1e-12);
        EXPECT_DOUBLE_EQ(minimum, row.minimum);
        EXPECT_DOUBLE_EQ(maximum, row.maximum);
        EXPECT_DOUBLE_EQ(start, 1);
        EXPECT_DOUBLE_EQ(end, 5);
    }
}

TEST_F(ConstructStats, LogLine) {
    auto g = ctk::grid(3);
    auto c = ctk::scale(1, 5, "q", {0, 2, 4}, g);
    double m, d, lo, hi, s, e;
    c->CalcStatistics(fw::Array<double>(3, 1.0), m, d, lo, hi, s, e);
    EXPECT_EQ(tv::GeneralU::Log().Text(), "   3.  1.63 1 q\u20145 q\n");
    // Two weights for three values must raise instead of reading past the end.
    EXPECT_THROW(c->CalcStatistics(fw::Array<double>(2, 1.0), m, d, lo, hi, s, e), fw::OutOfBoundsException);
}

TEST_F(ConstructStats, StatTextsFollowTheDecimals) {
    auto g = ctk::grid(3);
    struct Row {
        const char* name;
        int dp;
        const char* first;
        const char* fifth;
    } rows[] = {
        {"no decimals", 0, "3", "1.63"},
        {"two decimals", 2, "3.00", "1.6330"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = ctk::scale(1, 5, "q", {0, 2, 4}, g);
        c->setmDP(row.dp);
        fw::Array<QString> texts{"left over"};
        // The array is cleared before the six texts go in. The deviation, at index 4, gets two
        // decimals more than the scale, and the returned length includes padding, which is why the
        // checks trim.
        const auto longest = c->GetStatStr(texts);
        ASSERT_EQ(texts.count(), 6);
        EXPECT_EQ(fw::trim(texts[0]), row.first);
        EXPECT_EQ(fw::trim(texts[4]), row.fifth);
        std::int64_t widest = 0;
        for (const auto& t : texts)
            widest = std::max<std::int64_t>(widest, t.size());
        EXPECT_EQ(longest, widest);
    }
}

TEST_F(ConstructStats, DistributionWithMetaCounts) {
    auto g = ctk::grid(5);
    g->setData("?", "-");
    // The maps are built from the symbols set before, so this call comes after setData; it makes
    // "-" appear for "?".
    g->CreateMetaMaps();
    auto c = fw::Ref<tv::Ratings>::make();
    c->Constructor(g, 0, 1, 3, "lo", "hi", "n", "");
    for (const ctk::V& v : {ctk::V(0), ctk::V(2), ctk::V("?"), ctk::V("?"), ctk::V(2)})
        c->Push(v.v);
    struct Row {
        const char* name;
        std::int64_t mode;
        QList<QString> labels;
        QList<double> counts;
    } rows[] = {
        {"by number", 1, {"1", "2", "3", "-"}, {1, 0, 2, 2}},
        {"by category", 2, {"lo", "hi", "-"}, {1, 2, 2}},
        {"own setting", 0, {"1", "2", "3", "-"}, {1, 0, 2, 2}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fw::Array<QString> labels{"stale"};
        // Stored 0, 2, 2 are shown as 1, 3, 3, so by number the 2 keeps a count of 0. Mode 0
        // follows PlotCat, and no mode may change that setting.
        const auto counts = c->GetDistribSelE(fw::Array<double>(5, 1.0), 1, tv::GridU::MetaStr(), labels, row.mode);
        EXPECT_EQ(labels.list(), row.labels);
        EXPECT_EQ(counts.list(), row.counts);
        EXPECT_FALSE(c->PlotCat());
    }
}

} // namespace
