/*
 * Checks the search for the largest cell while cells are marked as used and later restored.
 * Marking stores -(value + 1), so 40 becomes -41 and even 0 turns negative; FindMax then passes
 * over it until UnmarkAll reverses the step.
 */
#include <gtest/gtest.h>

#include "MatrixTestKit.h"

namespace {

TEST(MatrixMarking, MarkedCellsAreNeverFoundAndComeBack) {
    auto m = mtk::single({{0, 10, 0}, {30, 0, 20}, {5, 40, 0}});
    std::int64_t r = 0, c = 0;
    EXPECT_EQ(m.FindMax(r, c), 40);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 1);
    m.MarkPosItem(2, 1);
    EXPECT_EQ(m.Data(2, 1), -41);
    m.MarkPosItem(2, 1);   // twice is once
    EXPECT_EQ(m.Data(2, 1), -41);
    EXPECT_EQ(m.FindMax(r, c), 30);
    m.MarkRowCol(1, 1);   // row 1 and column 1: the 30, the 20 and the 10
    EXPECT_EQ(m.FindMax(r, c), 5);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(m.Data(1, 1), -1);   // a 0 is marked as -1
    m.UnmarkAll();
    EXPECT_EQ(mtk::widened(m.Data), mtk::cells({{0, 10, 0}, {30, 0, 20}, {5, 40, 0}}));
}

TEST(MatrixMarking, NothingLeftToFind) {
    // The diagonal 3s stay unmarked, yet nothing is found: the search leaves the diagonal out.
    auto m = mtk::single({{3, 1}, {2, 3}});
    m.MarkPosItem(0, 1);
    m.MarkPosItem(1, 0);
    std::int64_t r = 0, c = 0;
    EXPECT_EQ(m.FindMax(r, c), -1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
    // When nothing is found, r and c are not written and the answer depends on r at entry: 0 for
    // -1, but -1 for the 0 used above.
    r = -1;
    EXPECT_EQ(m.FindMax(r, c), 0);
    EXPECT_EQ(r, -1);

    auto one = mtk::single({{5}});
    r = 7, c = 8;
    EXPECT_EQ(one.FindMax(r, c), -1);
    EXPECT_EQ(one.FindMaxUpper(r, c), -1);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(c, 8);
    r = -1;
    EXPECT_EQ(one.FindMax(r, c), 0);
}

TEST(MatrixMarking, TiesGoToTheFirstInRowOrder) {
    auto m = mtk::single({{0, 1, 9}, {9, 0, 1}, {1, 1, 0}});
    std::int64_t r = 0, c = 0;
    EXPECT_EQ(m.FindMax(r, c), 9);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 2);

    auto u = mtk::single({{0, 1, 1, 7}, {0, 0, 7, 1}, {50, 0, 0, 1}, {0, 0, 0, 0}});
    EXPECT_EQ(u.FindMaxUpper(r, c), 7);   // the 50 below the diagonal is ignored
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 3);
}

TEST(MatrixMarking, ValuesComeBackToTheSinglePrecisionOfValuePlusOne) {
    auto m = mtk::single({{0.1, 50}, {66.66667, 3}});
    // The two calls overlap at (0, 1) and (1, 0), which must be marked just once.
    m.MarkRowCol(0, 0);
    m.MarkRowCol(1, 1);
    m.UnmarkAll();
    // 0.1 + 1 rounds to the single 1.10000002, and taking 1 away leaves 0.100000024.
    EXPECT_EQ(m.Data(0, 0), 0.100000024f);
    EXPECT_EQ(m.Data(0, 1), 50.0f);
    EXPECT_EQ(m.Data(1, 0), 66.66667f);
    EXPECT_EQ(m.Data(1, 1), 3.0f);
}

} // namespace
