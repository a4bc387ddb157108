/*
 * Checks scaling a matrix by a list of weights and centring it on its means, in double and single
 * precision. Tables of member pointers send the different operations through the same steps: build
 * the matrix, call the member, compare the cells. A refused list must raise MatrixException before
 * a cell is written. The expected digits also fix how factors and means are rounded.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "MatrixTestKit.h"
#include "util/DataException.h"

namespace {

using Scaling = void (tv::DoubleMatrix::*)(const fw::Array<double>&);

// A Cols member takes one weight per row, and a Rows member one per column: MultiplyCols with 2
// and 3 turns the rows (1, 1, 1) and (1, 2, 3) into (2, 2, 2) and (3, 6, 9). Division goes through
// the reciprocal, so 3 divided by 10 is 3 * 0.1 = 0.30000000000000004 rather than 0.3.
TEST(MatrixScaling, EachMemberScalesItsRowsOrColumns) {
    struct Row {
        const char* name;
        Scaling op;
        fw::Array<double> v;
        mtk::Rows start, expected;
    } rows[] = {
        {"MultiplyCols", &tv::DoubleMatrix::MultiplyCols, {2, 3}, {{1, 1, 1}, {1, 2, 3}}, {{2, 2, 2}, {3, 6, 9}}},
        {"MultiplyRows", &tv::DoubleMatrix::MultiplyRows, {1, 2, 3}, {{1, 1, 1}, {2, 2, 2}}, {{1, 2, 3}, {2, 4, 6}}},
        {"DivideCols", &tv::DoubleMatrix::DivideCols, {2, 4}, {{1, 2}, {4, 8}}, {{0.5, 1}, {1, 2}}},
        {"DivideRows (3 times 1/10)", &tv::DoubleMatrix::DivideRows, {10}, {{3}}, {{0.30000000000000004}}},
        {"DivideColsSqRt", &tv::DoubleMatrix::DivideColsSqRt, {4, 9}, {{1, 1}, {1, 1}},
         {{0.5, 0.5}, {0.3333333333333333, 0.3333333333333333}}},
        {"DivideRowsSqRt", &tv::DoubleMatrix::DivideRowsSqRt, {4, 9}, {{1, 1}}, {{0.5, 0.3333333333333333}}},
        {"MultiplyColsSqRt", &tv::DoubleMatrix::MultiplyColsSqRt, {4, 9}, {{1, 1}, {1, 1}}, {{2, 2}, {3, 3}}},
        {"MultiplyRowsSqRt", &tv::DoubleMatrix::MultiplyRowsSqRt, {4, 9}, {{1, 1}, {1, 1}}, {{2, 3}, {2, 3}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto d = mtk::dbl(row.start);
        (d.*row.op)(row.v);
        EXPECT_EQ(d.Data, mtk::cells(row.expected));
        // The single kind forms the factor and the product in double precision.
        auto s = mtk::single(row.start);
        fw::Array<float> v;
        // The weights are small whole numbers, so nothing is lost in the narrowing.
        for (double x : row.v)
            v.append(float(x));
        // Keyed by the names of the table above: at throws for an unknown name, so a new row there
        // needs an entry here with the same text.
        const std::map<std::string, void (tv::SingleMatrix::*)(const fw::Array<float>&)> singles = {
            {"MultiplyCols", &tv::SingleMatrix::MultiplyCols},
            {"MultiplyRows", &tv::SingleMatrix::MultiplyRows},
            {"DivideCols", &tv::SingleMatrix::DivideCols},
            {"DivideRows (3 times 1/10)", &tv::SingleMatrix::DivideRows},
            {"DivideColsSqRt", &tv::SingleMatrix::DivideColsSqRt},
            {"DivideRowsSqRt", &tv::SingleMatrix::DivideRowsSqRt},
            {"MultiplyColsSqRt", &tv::SingleMatrix::MultiplyColsSqRt},
            {"MultiplyRowsSqRt", &tv::SingleMatrix::MultiplyRowsSqRt}};
        (s.*singles.at(row.name))(v);
        // The double results are rounded once to single and must then match exactly, without a
        // tolerance.
        const auto expected = mtk::cells(row.expected);
        for (qsizetype i = 0; i < expected.rows(); ++i)
            for (qsizetype j = 0; j < expected.columns(); ++j)
                EXPECT_EQ(s.Data(i, j), float(expected(i, j)));
    }
}

TEST(MatrixScaling, BadListsAreRefusedBeforeAnyCellChanges) {
    const double inf = std::numeric_limits<double>::infinity();
    // The matrix below is 2 x 3, so a Cols list needs 2 weights and a Rows list 3. The first two
    // cases break that; the others have the right length and fail on a value alone.
    struct Row {
        const char* name;
        Scaling op;
        fw::Array<double> v;
    } rows[] = {
        {"a list per column given to a Cols member", &tv::DoubleMatrix::MultiplyCols, {1, 2, 3}},
        {"a list per row given to a Rows member", &tv::DoubleMatrix::MultiplyRows, {1, 2}},
        // Element weights of 0 or below would leave infinities or NaN.
        {"dividing by 0", &tv::DoubleMatrix::DivideCols, {1, 0}},
        {"dividing by the root of 0", &tv::DoubleMatrix::DivideRowsSqRt, {1, 0, 1}},
        {"dividing by the root of a negative", &tv::DoubleMatrix::DivideColsSqRt, {-1, 1}},
        {"the root of a negative", &tv::DoubleMatrix::MultiplyRowsSqRt, {1, 1, -4}},
        {"an infinite weight", &tv::DoubleMatrix::MultiplyCols, {inf, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The 0 in the first row matters for the infinite weight, since infinity times 0 is NaN.
        auto d = mtk::dbl({{1, 0, 2}, {3, 4, 0}});
        const auto before = d.Data;
        try {
            (d.*row.op)(row.v);
            ADD_FAILURE() << "no exception";
        } catch (const tv::MatrixException& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(d.Data, before);
    }
    // The weight 2 is fine and stands before the 0, so scaling while checking would already have
    // halved the first cell.
    auto s = mtk::single({{1, 2}});
    EXPECT_THROW(s.DivideRows(fw::Array<float>{2, 0}), tv::MatrixException);
    EXPECT_EQ(mtk::widened(s.Data), mtk::cells({{1, 2}}));
    // Products beyond the range of the cells: single precision overflows
    // long before double, and double itself can.
    auto big = mtk::single({{2, 1e30}});
    // 1e30 * 1e10 is 1e40, beyond the single limit of about 3.4e38. The first cell would only
    // become 2e10, so the products of the whole matrix must be tested before one is stored.
    EXPECT_THROW(big.MultiplyCols(fw::Array<float>{1e10f}), tv::MatrixException);
    // Compared with a fresh single matrix because 1e30 has no exact single form.
    EXPECT_EQ(mtk::widened(big.Data), mtk::widened(mtk::single({{2, 1e30}}).Data));
    auto huge = mtk::dbl({{1, 1e300}});
    // 1e310 lies beyond the double limit of about 1.8e308.
    EXPECT_THROW(huge.MultiplyCols({1e10}), tv::MatrixException);
    EXPECT_EQ(huge.Data, mtk::cells({{1, 1e300}}));

    tv::DoubleMatrix empty;
    // No rows call for no weights, so the empty list fits and a list of one does not.
    empty.MultiplyCols({});
    EXPECT_EQ(empty.RowBound(), -1);
    EXPECT_THROW(empty.MultiplyCols({1}), tv::MatrixException);
    // A negative weight without a root is an ordinary factor.
    auto n = mtk::dbl({{2}});
    n.DivideCols({-4});
    EXPECT_EQ(n.Data(0, 0), -0.5);
}

// Centring columns subtracts each column's mean: (1, 3) has mean 2 and becomes (-1, 1).
// DoubleCenter subtracts row and column means and adds the grand mean back, so the first cell of
// ((0, 1), (1, 0)) is 0 - 0.5 - 0.5 + 0.5 = -0.5.
TEST(MatrixScaling, CentringOnMeans) {
    struct Row {
        const char* name;
        void (tv::DoubleMatrix::*dop)();
        void (tv::SingleMatrix::*sop)();
        mtk::Rows start, expected;
    } rows[] = {
        {"columns", &tv::DoubleMatrix::CenterColumns, &tv::SingleMatrix::CenterColumns, {{1, 2}, {3, 6}},
         {{-1, -2}, {1, 2}}},
        {"rows", &tv::DoubleMatrix::CenterRows, &tv::SingleMatrix::CenterRows, {{1, 2}, {3, 6}},
         {{-0.5, 0.5}, {-1.5, 1.5}}},
        {"one row by columns", &tv::DoubleMatrix::CenterColumns, &tv::SingleMatrix::CenterColumns, {{4, 5, 6}},
         {{0, 0, 0}}},
        {"one column by rows", &tv::DoubleMatrix::CenterRows, &tv::SingleMatrix::CenterRows, {{4}, {5}},
         {{0}, {0}}},
        {"both", &tv::DoubleMatrix::DoubleCenter, &tv::SingleMatrix::DoubleCenter, {{0, 1}, {1, 0}},
         {{-0.5, 0.5}, {0.5, -0.5}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto d = mtk::dbl(row.start);
        (d.*row.dop)();
        EXPECT_EQ(d.Data, mtk::cells(row.expected));
        auto s = mtk::single(row.start);
        (s.*row.sop)();
        EXPECT_EQ(mtk::widened(s.Data), mtk::cells(row.expected));
    }
    // Zero rows and three columns: there is nothing to average, and the column count must survive.
    tv::DoubleMatrix empty(0, 3);
    empty.DoubleCenter();
    empty.CenterColumns();
    EXPECT_EQ(empty.ColBound(), 2);
}

TEST(MatrixScaling, CentringIsFixedToTheLastBit) {
    // The mean is the sum times the reciprocal 1/5.
    auto column = mtk::dbl({{3}, {0}, {0}, {0}, {0}});
    column.CenterColumns();
    EXPECT_EQ(column.Data(0, 0), 2.4);
    // 3 * 0.2 is 0.6000000000000001 in double, whereas 3 / 5 would give 0.6.
    EXPECT_EQ(column.Data(4, 0), -0.6000000000000001);
    // The means of DoubleCenter are singles in both kinds.
    auto tenths = mtk::dbl({{0.1, 0.1}, {0.1, 0.1}});
    // The single nearest 0.1 is about 1.49e-9 too high. It is subtracted twice, as row and as
    // column mean, and added once as grand mean, so one such error stays in each cell.
    tenths.DoubleCenter();
    EXPECT_EQ(tenths.Data, mtk::cells({{-1.4901161138336505e-09, -1.4901161138336505e-09},
                                       {-1.4901161138336505e-09, -1.4901161138336505e-09}}));
    // The grand mean is taken over all three row means.
    auto s = mtk::single({{0, 0}, {0, 0}, {1, 0}});
    // The row means are 0, 0 and 0.5, the column means 1/3 and 0, and the grand mean 1/6. Cell (0,
    // 0) is therefore 0 - 0 - 1/3 + 1/6 = -1/6, and cell (2, 0) is 1 - 1/2 - 1/3 + 1/6 = 1/3.
    s.DoubleCenter();
    const float sixth = float(1.0 / 6), third = float(1.0 / 3);
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const float expected = i < 2 ? -sixth : third;
        EXPECT_NEAR(s.Data(i, 0), expected, 1e-7);
        EXPECT_NEAR(s.Data(i, 1), -expected, 1e-7);
    }
}

} // namespace
