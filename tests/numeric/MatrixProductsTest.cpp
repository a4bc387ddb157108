/*
 * Pins sums, products and transposed products of matrices in single and double precision, down to
 * the rounding of the last bit. The result replaces the receiver, which may itself be an operand,
 * and a shape mismatch must raise MatrixException and leave it unchanged. Where a product takes an
 * averaging flag, the sums are scaled by the reciprocal of the number of terms. Single results are
 * widened to double before they are compared with literal tables.
 */
#include <gtest/gtest.h>

#include <functional>

#include "MatrixTestKit.h"
#include "util/DataException.h"

namespace {

TEST(MatrixProducts, SumsAndDifferences) {
    auto a = mtk::single({{1, 2, 3}, {4, 5, 6}});
    auto b = mtk::single({{10, 20, 30}, {40, 50, 60}});
    tv::SingleMatrix out;
    out.Add(a, b);
    EXPECT_EQ(mtk::widened(out.Data), mtk::cells({{11, 22, 33}, {44, 55, 66}}));
    out.Subtract(a, a);
    EXPECT_EQ(mtk::widened(out.Data), mtk::cells({{0, 0, 0}, {0, 0, 0}}));
    tv::DoubleMatrix d;
    d.Add(tv::DoubleMatrix(), tv::DoubleMatrix());
    EXPECT_EQ(d.RowBound(), -1);
    EXPECT_EQ(d.ColBound(), -1);
}

TEST(MatrixProducts, MismatchedShapesAreRefusedAndChangeNothing) {
    // The digits in these names are rows, then columns.
    const auto s23 = mtk::single({{1, 2, 3}, {4, 5, 6}});
    const auto s32 = mtk::single({{1, 2}, {3, 4}, {5, 6}});
    const auto s42 = mtk::single({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    const auto s33 = mtk::single({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    auto receiver = mtk::single({{7}});
    const auto before = receiver.Data;
    // The truncated product asks for 4 terms where the shared dimension has 3. The transposed
    // product needs equal row counts and gets 4 and 3.
    struct Row {
        const char* name;
        std::function<void()> call;
    } rows[] = {
        {"add", [&] { receiver.Add(s23, s32); }},
        {"subtract", [&] { receiver.Subtract(s23, s32); }},
        {"product", [&] { receiver.Multiply(s23, s23, false); }},
        {"too many terms", [&] { receiver.MultiplyTruncated(s23, s32, 4); }},
        {"transpose product", [&] { receiver.MultiplyTranspose(s42, s33, false); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Caught by hand rather than with EXPECT_THROW so that the message can be checked as well.
        try {
            row.call();
            ADD_FAILURE() << "no exception";
        } catch (const tv::MatrixException& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(receiver.Data, before);
    }
    tv::DoubleMatrix d = mtk::dbl({{1}});
    EXPECT_THROW(d.Multiply(mtk::dbl({{1, 2}}), mtk::dbl({{1, 2}})), tv::MatrixException);
    EXPECT_THROW(d.Add(mtk::dbl({{1, 2}}), mtk::dbl({{1}, {2}})), tv::MatrixException);
    EXPECT_EQ(d.Data, mtk::cells({{1}}));
}

TEST(MatrixProducts, ProductShapesAndEmptyInnerDimension) {
    // The constructor takes counts while the bounds are last indexes: 2 x 3 times 3 x 4 gives 2 x
    // 4, hence bounds 1 and 3.
    tv::SingleMatrix a(2, 3), b(3, 4), p;
    p.Multiply(a, b, true);
    EXPECT_EQ(p.RowBound(), 1);
    EXPECT_EQ(p.ColBound(), 3);
    for (bool average : {false, true}) {
        SCOPED_TRACE(average);
        tv::SingleMatrix e;
        // With no terms to add, the cells must be 0, and averaging over 0 terms must not turn them
        // into NaN.
        e.Multiply(tv::SingleMatrix(3, 0), tv::SingleMatrix(0, 2), average);
        EXPECT_EQ(mtk::widened(e.Data), mtk::cells({{0, 0}, {0, 0}, {0, 0}}));
    }
    tv::DoubleMatrix d;
    d.Multiply(mtk::dbl({{1, 2}, {3, 4}}), mtk::dbl({{5, 6}, {7, 8}}));
    EXPECT_EQ(d.Data, mtk::cells({{19, 22}, {43, 50}}));
}

TEST(MatrixProducts, SinglePrecisionSumsAreFixedToTheLastBit) {
    const auto column = mtk::single({{1}, {1}, {1}});
    tv::SingleMatrix p;
    // 5 times the single nearest 1/3, not the single nearest 5/3.
    p.Multiply(mtk::single({{1, 2, 2}}), column, true);
    // The single nearest 5/3 is about 1.66666663, one step lower, so dividing the sum by 3 would
    // fail here.
    EXPECT_EQ(double(p.Data(0, 0)), 1.6666667461395264);
    // The 1 is lost in the running single sum, kept in the double one.
    p.Multiply(mtk::single({{1e8, 1, -1e8}}), column, false);
    // Singles near 1e8 lie 8 apart, so 1e8 + 1 rounds back to 1e8 and the last term leaves 0.
    EXPECT_EQ(p.Data(0, 0), 0.0f);
    tv::DoubleMatrix d;
    d.Multiply(mtk::dbl({{1e8, 1, -1e8}}), mtk::dbl({{1}, {1}, {1}}));
    EXPECT_EQ(d.Data(0, 0), 1.0);
}

TEST(MatrixProducts, TruncatedProductSumsTheFirstTerms) {
    const auto a = mtk::single({{1, 2, 3}, {4, 5, 6}});
    const auto b = mtk::single({{1, 10}, {100, 1000}, {5, 5}});
    tv::SingleMatrix p;
    // Cell (0, 0) is 1 * 1 + 2 * 100 = 201; the third row of b plays no part.
    p.MultiplyTruncated(a, b, 2);
    EXPECT_EQ(mtk::widened(p.Data), mtk::cells({{201, 2010}, {504, 5040}}));
    // Zero terms still give a full 2 x 2 result, filled with 0.
    p.MultiplyTruncated(a, b, 0);
    EXPECT_EQ(mtk::widened(p.Data), mtk::cells({{0, 0}, {0, 0}}));
    // Three columns may meet two rows when only two terms are summed.
    p.MultiplyTruncated(a, mtk::single({{1, 0}, {0, 1}}), 2);
    EXPECT_EQ(mtk::widened(p.Data), mtk::cells({{1, 2}, {4, 5}}));
}

TEST(MatrixProducts, TransposedProducts) {
    const auto a = mtk::single({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    const auto b = mtk::single({{1, 0, 2}, {0, 1, 2}, {1, 1, 2}, {0, 0, 2}});
    tv::SingleMatrix p;
    // Columns of a meet columns of b: cell (0, 0) is 1 * 1 + 3 * 0 + 5 * 1 + 7 * 0 = 6. Averaging
    // below divides by the 4 rows, giving 1.5.
    p.MultiplyTranspose(a, b, false);
    EXPECT_EQ(mtk::widened(p.Data), mtk::cells({{6, 8, 32}, {8, 10, 40}}));
    p.MultiplyTranspose(a, b, true);
    EXPECT_EQ(mtk::widened(p.Data), mtk::cells({{1.5, 2, 8}, {2, 2.5, 10}}));

    auto m = mtk::single({{1, 2, 3}, {4, 5, 6}});
    // True multiplies rows with rows, so 2 x 3 becomes 2 x 2 and the first cell is 1 + 4 + 9 = 14.
    // False pairs columns and gives 3 x 3, with (1 + 16) / 2 = 8.5 first when averaged.
    m.MultiplySelfTranspose(true, false);
    EXPECT_EQ(mtk::widened(m.Data), mtk::cells({{14, 32}, {32, 77}}));
    m = mtk::single({{1, 2, 3}, {4, 5, 6}});
    m.MultiplySelfTranspose(false, true);
    EXPECT_EQ(mtk::widened(m.Data), mtk::cells({{8.5, 11, 13.5}, {11, 14.5, 18}, {13.5, 18, 22.5}}));
    m = mtk::single({{0.1, 0.7, 0.3}, {0.2, 0.9, 1.3}});
    m.MultiplySelfTranspose(true, true);
    const float third = float(1.0 / 3);
    EXPECT_EQ(m.Data(0, 1), m.Data(1, 0));
    // Exact equality holds only while the member adds in column order in single precision and
    // scales by the rounded third last.
    EXPECT_EQ(m.Data(0, 1), (0.1f * 0.2f + 0.7f * 0.9f + 0.3f * 1.3f) * third);

    tv::SingleMatrix empty;
    empty.MultiplySelfTranspose(true, true);
    EXPECT_EQ(empty.RowBound(), -1);
}

TEST(MatrixProducts, AReceiverThatIsAlsoAnOperandReadsItsOldCells) {
    auto a = mtk::dbl({{1, 2}, {3, 4}});
    // Writing straight into a would spoil later sums: with the first cell already 7, cell (0, 1)
    // would be 7 * 2 + 2 * 4 = 22 instead of 10.
    a.Multiply(a, a);
    EXPECT_EQ(a.Data, mtk::cells({{7, 10}, {15, 22}}));
    auto s = mtk::single({{1, 2}, {3, 4}});
    s.MultiplyTranspose(s, s, false);
    EXPECT_EQ(mtk::widened(s.Data), mtk::cells({{10, 14}, {14, 20}}));
    s = mtk::single({{1, 2}, {3, 4}});
    s.Add(s, s);
    EXPECT_EQ(mtk::widened(s.Data), mtk::cells({{2, 4}, {6, 8}}));
}

TEST(MatrixProducts, MultiplyingByANumber) {
    auto s = mtk::single({{1, 3}});
    s.Multiply(0.5f);
    EXPECT_EQ(mtk::widened(s.Data), mtk::cells({{0.5, 1.5}}));
    // An empty matrix has no cells to scale and stays empty, with row bound -1.
    tv::DoubleMatrix empty;
    empty.Multiply(2.0);
    EXPECT_EQ(empty.RowBound(), -1);
}

} // namespace
