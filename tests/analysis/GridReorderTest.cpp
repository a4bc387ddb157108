/*
 * Checks how a grid's sort orders and statistics come out for small sets of ratings. The two
 * reorder tests build one grid per table row, call a single method and read CSort or ESort back
 * through order(), so they compare positions and flags, not ratings. The last test reads figures
 * per construct from a matrix, then the lines of the text listing.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "AnalysisFixtures.h"
#include "grid/OrderFlags.h"

namespace {

std::vector<std::int64_t> order(const tv::VariantVector& v) {
    std::vector<std::int64_t> out;
    for (std::int64_t i = 0; i <= v.Bound(); ++i)
        out.push_back(v[i].toInt64());
    return out;
}

// The flag flips on all entries or on none, and the positions stay put. It flips when at least
// half are reversed: two of four flip, two of five stay, and three of five flip to leave two.
TEST(GridReorder, MinimizeReversals) {
    struct Row {
        const char* name;
        std::vector<std::int64_t> before, after;
    };
    const std::int64_t R = tv::kReversedFlag;
    const Row rows[] = {
        {"four with two reversed flip", {0, 1 + R, 2, 3 + R}, {R, 1, 2 + R, 3}},
        {"five with two stay", {R, 1 + R, 2, 3, 4}, {R, 1 + R, 2, 3, 4}},
        {"five with three flip", {R, 1 + R, 2 + R, 3, 4}, {0, 1, 2, 3 + R, 4 + R}},
        {"empty", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::ratingsGrid({});
        g->CSort->Empty();
        for (auto v : row.before)
            g->CSort->Push(fw::Variant::fromInt64(v));
        g->MinimizeReversals();
        EXPECT_EQ(order(*g->CSort), row.after);
    }
}

// The winning quadrant reaches the bottom right by turning the construct order, the element order,
// both or neither. On a tie the top left comes first, then the top right. The expected entries
// carry no reversed flag: the order turns, not the scales.
TEST(GridReorder, HighestQuadrantBotRight) {
    struct Row {
        const char* name;
        QList<QList<int>> values;
        std::vector<std::int64_t> constructs, elements;
    };
    const Row rows[] = {
        {"all equal: both reversed", {{2, 2}, {2, 2}}, {1, 0}, {1, 0}},
        {"bottom left: elements only", {{0, 0}, {4, 0}}, {0, 1}, {1, 0}},
        {"bottom right: unchanged", {{0, 0}, {0, 4}}, {0, 1}, {0, 1}},
        {"top right beats bottom left on a tie", {{0, 4}, {4, 0}}, {1, 0}, {0, 1}},
        {"one construct: the middle row only", {{4, 0, 0}}, {0}, {2, 1, 0}},
        {"all negative: the least negative wins", {{0, 1}, {0, 0}}, {1, 0}, {0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::ratingsGrid(row.values);
        g->HighestQuadrantBotRight();
        EXPECT_EQ(order(*g->CSort), row.constructs);
        EXPECT_EQ(order(*g->ESort), row.elements);
    }
}

TEST(GridReorder, Statistics) {
    auto g = tvtest::ratingsGrid({{0, 4, 2}, {1, 1, 1}});
    const auto s = g->MakeStatistics(fw::Array<double>{1, 1, 1});
    ASSERT_EQ(s.rows(), 2);
    ASSERT_EQ(s.columns(), 6);
    EXPECT_DOUBLE_EQ(s(1, 1), 0);
    EXPECT_GT(s(0, 1), 0);
    EXPECT_EQ(s(0, 4), 1);   // the scale's ends
    EXPECT_EQ(s(0, 5), 5);

    // Equal values: the deviation is (nearly) 0, never the root of a
    // rounding residue below 0.
    for (double w : {0.1, 0.3, 0.7}) {
        for (int value : {0, 1, 2, 3}) {
            SCOPED_TRACE(w * 10 + value);
            auto same = tvtest::ratingsGrid({{value, value, value, value, value, value, value}});
            const auto t = same->MakeStatistics(fw::Array<double>(7, w));
            // The square root of a residue such as -1e-17 is NaN, while a tiny positive residue
            // gives a root near 1e-8, hence the tolerance of 1e-6.
            EXPECT_FALSE(std::isnan(t(0, 1)));
            EXPECT_NEAR(t(0, 1), 0, 1e-6);
        }
    }

    const QString listing = tvtest::ratingsGrid({{0, 4}})->MakeGridStat();
    const QStringList lines = listing.split("\r\n");
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[1], "1 2");
    EXPECT_EQ(lines[3], "E0");
    EXPECT_TRUE(lines[5].startsWith(' '));
    EXPECT_EQ(lines[6], "");
}

} // namespace
