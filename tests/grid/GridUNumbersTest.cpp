#include <gtest/gtest.h>

#include "grid/GridU.h"
#include "text/DoublePair.h"

namespace {

using namespace tv::GridU;

TEST(GridUNumbers, BrokenStickPercentages) {
    struct Row {
        std::int64_t n;
        std::vector<double> expected;
    } rows[] = {
        {-1, {}},
        {0, {100}},
        {1, {75, 25}},
        {2, {61.111111111111114, 27.777777777777779, 11.111111111111111}},
        {3, {52.083333333333336, 27.083333333333336, 14.583333333333334, 6.25}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.n);
        const auto p = EVDistrib(row.n);
        ASSERT_EQ(p.count(), qsizetype(row.expected.size()));
        for (qsizetype k = 0; k < p.count(); ++k)
            EXPECT_NEAR(p[k], row.expected[std::size_t(k)], 1e-12);
    }
}

TEST(GridUNumbers, CrossingsOfTheBrokenStick) {
    struct Row {
        const char* name;
        fw::Array<double> observed;
        std::vector<std::pair<double, double>> points;
    } rows[] = {
        {"two crossings, the last first", {70, 10, 15, 5}, {{3.25, 12.5}, {1.5119047619, 39.2857142857}}},
        {"the last component above", {50, 30, 20}, {{3, 20}}},
        {"the first component below adds nothing", {60, 30, 10}, {{2.6666666667, 16.6666666667}}},
        {"nothing observed", {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto points = EVCross(row.observed, EVDistrib(row.observed.ubound()));
        ASSERT_EQ(points.count(), qsizetype(row.points.size()));
        for (qsizetype k = 0; k < points.count(); ++k) {
            EXPECT_NEAR(points[k]->a, row.points[std::size_t(k)].first, 1e-9);
            EXPECT_NEAR(points[k]->b, row.points[std::size_t(k)].second, 1e-9);
        }
    }
    // Exactly on the curve counts as at or above it.
    EXPECT_EQ(EVCross({75, 25}, {75, 25}).count(), 1);
}

TEST(GridUNumbers, TieRunsAndThirds) {
    struct Row {
        const char* name;
        fw::Array<float> values;
        std::int64_t n;
        fw::Array<std::int64_t> counts;
        fw::Array<QString> labels;
        fw::Array<float> ranks;
    } rows[] = {
        {"a tie in the middle", {1, 2, 2, 3}, 4, {1, 0, 2, 1}, {"L", "", "I", "H"}, {4, 0, 2.5, 1}},
        {"all equal", {5, 5, 5}, 3, {0, 0, 3}, {"", "", "I"}, {0, 0, 2}},
        {"one value", {0.5}, 1, {1}, {"I"}, {1}},
        {"six distinct", {1, 2, 3, 4, 5, 6}, 6, {1, 1, 1, 1, 1, 1}, {"L", "L", "I", "I", "H", "H"}, {6, 5, 4, 3, 2, 1}},
        {"nothing", {}, 0, {}, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fw::Array<std::int64_t> counts;
        SetupCounts(row.values, counts);
        EXPECT_EQ(counts, row.counts);
        fw::Array<float> ranks;
        fw::Array<QString> labels;
        SetupIndices(row.values, counts, ranks, labels, row.n);
        EXPECT_EQ(labels, row.labels);
        EXPECT_EQ(ranks, row.ranks);
    }
}

TEST(GridUNumbers, CountsThatNoRunGaveStillEndTheWalk) {
    fw::Array<float> ranks;
    fw::Array<QString> labels;
    SetupIndices({1, 2, 3}, {0, 0, 0}, ranks, labels, 3);
    EXPECT_EQ(labels, (fw::Array<QString>{"L", "I", "H"}));
    EXPECT_EQ(ranks, (fw::Array<float>{3, 2, 1}));
}

TEST(GridUNumbers, SpacingTexts) {
    struct Row {
        const char* text;
        std::vector<std::int64_t> histogram, scree;
    } rows[] = {
        {"", {3, 3, 8, 8, 4, 1}, {1, 3, 20, 10}},
        {"5", {5, 5, 8, 8, 4, 1}, {2, 3, 20, 10}},
        {"4,2,,9", {4, 2, 8, 9, 4, 1}, {2, 2, 20, 9}},
        {"2.7", {2, 2, 8, 8, 4, 1}, {2, 3, 20, 10}},
        {"x", {0, 0, 8, 8, 4, 1}, {1, 3, 20, 10}},
        {" 5,6", {3, 6, 8, 8, 4, 1}, {1, 6, 20, 10}},
        {"5,4", {5, 4, 8, 8, 4, 1}, {2, 4, 20, 10}},
        {"2", {2, 2, 8, 8, 4, 1}, {2, 3, 20, 10}},
        {"0", {0, 0, 8, 8, 4, 1}, {1, 3, 20, 10}},
        {"1.9", {1, 1, 8, 8, 4, 1}, {1, 3, 20, 10}},
        {"1,2,3,4,5,6,7", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        std::vector<std::int64_t> h(6), s(4);
        DecodeHistoSpacing(row.text, h[0], h[1], h[2], h[3], h[4], h[5]);
        EXPECT_EQ(h, row.histogram);
        DecodeScreeSpacing(row.text, s[0], s[1], s[2], s[3]);
        EXPECT_EQ(s, row.scree);
    }
}

} // namespace
