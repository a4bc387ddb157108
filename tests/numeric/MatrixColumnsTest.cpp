/*
 * Checks joining matrices side by side, picking columns by index, and Euclidean distances between
 * rows or columns. Joined and picked columns replace the receiver, which a refused call must leave
 * untouched, while distances come back as a new matrix.
 */
#include <gtest/gtest.h>

#include "MatrixTestKit.h"
#include "util/DataException.h"

namespace {

TEST(MatrixColumns, AppendingColumns) {
    tv::DoubleMatrix m;
    m.AppendColumns(mtk::dbl({{1, 2}, {3, 4}}), mtk::dbl({{5}, {6}}));
    EXPECT_EQ(m.Data, mtk::cells({{1, 2, 5}, {3, 4, 6}}));
    // The receiver is also the left operand, so its old cells must survive until copied.
    m.AppendColumns(m, mtk::dbl({{7}, {8}}));
    EXPECT_EQ(m.Data, mtk::cells({{1, 2, 5, 7}, {3, 4, 6, 8}}));
    const auto before = m.Data;
    EXPECT_THROW(m.AppendColumns(mtk::dbl({{1, 2}, {3, 4}}), mtk::dbl({{1, 2}, {3, 4}, {5, 6}})),
                 tv::MatrixException);
    EXPECT_EQ(m.Data, before);
}

TEST(MatrixColumns, SelectingColumns) {
    const auto a = mtk::dbl({{1, 2, 3}, {4, 5, 6}});
    tv::DoubleMatrix m;
    m.SelectColumns(a, {2, 0, 2});
    EXPECT_EQ(m.Data, mtk::cells({{3, 1, 3}, {6, 4, 6}}));
    m.SelectColumns(a, {});
    EXPECT_EQ(m.RowBound(), 1);
    EXPECT_EQ(m.ColBound(), -1);
    m.SelectColumns(m, {});
    // The valid index 0 comes first, so a late failure must not leave a half-built result.
    for (std::int64_t bad : {3, -1}) {
        SCOPED_TRACE(bad);
        auto kept = mtk::dbl({{9}});
        EXPECT_THROW(kept.SelectColumns(a, {0, bad}), fw::OutOfBoundsException);
        EXPECT_EQ(kept.Data, mtk::cells({{9}}));
    }
}

// Rows (0, 0) and (3, 4) are 5 apart; columns (0, 3) and (0, 4) are 1 apart.
TEST(MatrixColumns, DistancesBetweenRowsOrColumns) {
    const auto a = mtk::dbl({{0, 0}, {3, 4}});
    EXPECT_EQ(a.MakeDistanceMatrix(true)->Data, mtk::cells({{0, 5}, {5, 0}}));
    EXPECT_EQ(a.MakeDistanceMatrix(false)->Data, mtk::cells({{0, 1}, {1, 0}}));
    const auto wide = mtk::dbl({{1, 2, 3}});
    const auto rows = wide.MakeDistanceMatrix(true);
    EXPECT_EQ(rows->Bound(), 0);
    EXPECT_EQ(wide.MakeDistanceMatrix(false)->Data, mtk::cells({{0, 1, 2}, {1, 0, 1}, {2, 1, 0}}));
    EXPECT_EQ(tv::DoubleMatrix().MakeDistanceMatrix(true)->RowBound(), -1);
}

} // namespace
