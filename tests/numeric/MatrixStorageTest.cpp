/*
 * Checks how the matrix types hold their cells: the bounds and zeros they start with, resizing,
 * copying and converting between cell types, transposing, filling, and reading through the shared
 * interface. Matrices are built directly or from literals through mtk, then compared cell by cell
 * or as whole arrays. A bound is the highest index, one less than the count, so an empty dimension
 * reports -1.
 */
#include <gtest/gtest.h>

#include "MatrixTestKit.h"
#include "numeric/NamedIntegerMatrix.h"

namespace {

TEST(MatrixStorage, ShapesOfEveryKind) {
    struct Row {
        const char* name;
        // The 0 by 5 case shows that an empty dimension does not collapse the other one: the row
        // bound is -1 while the column bound stays 4.
        std::int64_t rows, columns, rowBound, colBound;
    } rows[] = {
        {"three by two", 3, 2, 2, 1},
        {"no rows", 0, 5, -1, 4},
        {"empty", 0, 0, -1, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tv::SingleMatrix s(row.rows, row.columns);
        tv::DoubleMatrix d(row.rows, row.columns);
        tv::IntegerMatrix n(row.rows, row.columns);
        tv::NamedIntegerMatrix named(row.rows, row.columns);
        // The first pair is spelled out because the list's element type is deduced from it; the
        // braced pairs after it take that type.
        for (auto [r, c] : {std::pair{s.RowBound(), s.ColBound()}, {d.RowBound(), d.ColBound()},
                            {n.RowBound(), n.ColBound()}, {named.RowBound(), named.ColBound()}}) {
            EXPECT_EQ(r, row.rowBound);
            EXPECT_EQ(c, row.colBound);
        }
        EXPECT_EQ(named.RowNames.ubound(), row.rowBound);
        EXPECT_EQ(named.ColNames.ubound(), row.colBound);
        EXPECT_EQ(named.Name, "");
        // Only the 3 by 2 case has cells to visit here; new cells must start at zero.
        for (qsizetype i = 0; i < row.rows; ++i)
            for (qsizetype j = 0; j < row.columns; ++j) {
                EXPECT_EQ(s.Data(i, j), 0);
                EXPECT_EQ(d.Data(i, j), 0);
                EXPECT_EQ(n.Data(i, j), 0);
            }
    }
    EXPECT_TRUE(tv::SingleMatrix().Square());
    EXPECT_TRUE(tv::DoubleMatrix().IsSquare());
    EXPECT_FALSE(tv::SingleMatrix(2, 3).Square());
    EXPECT_TRUE(tv::DoubleMatrix(3, 3).IsSquare());
    tv::DoubleMatrixSquare sq(4);
    EXPECT_EQ(sq.Bound(), 3);
    EXPECT_EQ(sq.ColBound(), 3);
    // A count of -2 would mean a bound of -3, below the -1 that stands for empty, so the
    // constructor throws.
    EXPECT_THROW(tv::DoubleMatrix(-2, 1), fw::OutOfBoundsException);
}

TEST(MatrixStorage, ResizingOneDimensionKeepsTheOther) {
    tv::SingleMatrix m(2, 3);
    // Despite its name the setter takes a count: 4 leaves a highest row index of 3.
    m.SetRowBound(4);
    EXPECT_EQ(m.RowBound(), 3);
    EXPECT_EQ(m.ColBound(), 2);
    m.SetColBound(1);
    EXPECT_EQ(m.ColBound(), 0);
    EXPECT_EQ(m.RowBound(), 3);
}

TEST(MatrixStorage, CopiesAreSeparateAndConversionsRoundToNearest) {
    auto a = mtk::dbl({{1, 2, 3}, {4, 5, 6}});
    tv::DoubleMatrix copy(a);
    copy.Data(0, 0) = 9;
    EXPECT_EQ(a.Data(0, 0), 1);
    EXPECT_EQ(copy.RowBound(), 1);
    EXPECT_EQ(copy.ColBound(), 2);

    tv::IntegerMatrix big(1, 1);
    // 2^24 + 1 = 16777217 is the first whole number a float cannot hold. It lies midway between
    // 16777216 and 16777218 and rounds to the even one, 16777216, while a double holds it exactly.
    big.Data(0, 0) = (std::int64_t(1) << 24) + 1;
    EXPECT_EQ(tv::SingleMatrix(big).Data(0, 0), float(1 << 24));
    EXPECT_EQ(tv::DoubleMatrix(big).Data(0, 0), double((std::int64_t(1) << 24) + 1));

    auto tenth = mtk::single({{0.1}});
    // Widening keeps the float's rounded value, about 0.100000001, and does not bring back the
    // double nearest to 0.1.
    EXPECT_EQ(tv::DoubleMatrix(tenth).Data(0, 0), double(0.1f));
    EXPECT_NE(tv::DoubleMatrix(tenth).Data(0, 0), 0.1);
    EXPECT_EQ(tv::DoubleMatrix(fw::Array2D<std::int64_t>{{7}}).Data(0, 0), 7.0);
    EXPECT_EQ(tv::DoubleMatrix(tv::SingleMatrix()).RowBound(), -1);
}

TEST(MatrixStorage, TransposeIdentityAndFill) {
    auto a = mtk::single({{1, 2, 3}, {4, 5, 6}});
    tv::SingleMatrix t;
    // The target starts empty, so Transpose has to size it: 2 by 3 becomes 3 by 2.
    t.Transpose(a);
    EXPECT_EQ(mtk::widened(t.Data), mtk::cells({{1, 4}, {2, 5}, {3, 6}}));
    tv::DoubleMatrix dt;
    dt.Transpose(tv::DoubleMatrix());
    EXPECT_EQ(dt.RowBound(), -1);
    // Transposing a matrix into itself reads its old cells throughout.
    a.Transpose(a);
    EXPECT_EQ(mtk::widened(a.Data), mtk::cells({{1, 4}, {2, 5}, {3, 6}}));

    tv::SingleMatrix id = mtk::single({{7, 7, 7}, {7, 7, 7}});
    // The old sevens must all be overwritten. With 2 rows and 3 columns the ones stop at row 1 and
    // column 2 holds only zeros.
    id.SetIdentity();
    EXPECT_EQ(mtk::widened(id.Data), mtk::cells({{1, 0, 0}, {0, 1, 0}}));
    id.SetAll(0.1);
    EXPECT_EQ(id.Data(1, 2), 0.1f);
    tv::SingleMatrix().SetAll(3);

    tv::DoubleMatrixSquare sq(2);
    sq.Ident();
    EXPECT_EQ(sq.Data, mtk::cells({{1, 0}, {0, 1}}));
    tv::DoubleMatrixSquare narrow(3, 2);   // the two-count constructor gives any shape
    // With 3 rows and 2 columns the diagonal would need cell (2, 2), which does not exist.
    EXPECT_THROW(narrow.Ident(), fw::OutOfBoundsException);
}

TEST(MatrixStorage, CellsAreReadThroughTheInterfaceAndCopiedOut) {
    auto a = mtk::dbl({{1.5, -2}, {3, 4}});
    const tv::MatrixInterface& i = a;
    for (std::int64_t r = 0; r <= 1; ++r)
        for (std::int64_t c = 0; c <= 1; ++c)
            EXPECT_EQ(i.GetData(r, c), a.GetData(r, c));
    EXPECT_EQ(i.RowBound(), 1);
    // Indexes are checked at both ends: one past the last row and one before the first column.
    EXPECT_THROW(a.GetData(2, 0), fw::OutOfBoundsException);
    EXPECT_THROW(a.GetData(0, -1), fw::OutOfBoundsException);

    auto copy = a.GetMatrixCopy();
    copy(0, 0) = 99;
    EXPECT_EQ(a.Data(0, 0), 1.5);
    EXPECT_EQ(copy.ubound(1), 1);
}

} // namespace
