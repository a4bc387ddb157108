// The matrix and statistics commands; the figures were checked once
// against an independent statistics package and are kept here.
#include <gtest/gtest.h>

#include <cmath>

#include "numeric/cMannWhitney.h"
#include "script/cScriptContext.h"
#include "util/DataException.h"

namespace {

using Matrix = fw::script::ArrayRef<double, 2>;

// Checks the matrix and statistics commands by calling them on a script context from C++, and in
// the last test from a script. matrixOf and listOf turn literals into the arrays the commands
// take, and cells turns a matrix back into nested vectors so that one comparison covers its whole
// contents. Bounds are inclusive, so matrixOf sizes its array by the counts less one; it takes the
// width from the first row, which means there must be a first row and the others should be as
// long.
Matrix matrixOf(std::initializer_list<std::initializer_list<double>> rows) {
    auto m = Matrix::create();
    m.redim(qint64(rows.size()) - 1, qint64(rows.begin()->size()) - 1);
    qint64 i = 0;
    for (const auto& row : rows) {
        qint64 j = 0;
        for (double v : row)
            m.set(v, i, j++);
        ++i;
    }
    return m;
}

// Callers name T themselves where whole numbers are listed, because {1, 2} alone would deduce int
// instead of qint64 or double.
template <class T>
fw::script::ArrayRef<T> listOf(std::initializer_list<T> values) {
    auto a = fw::script::ArrayRef<T>::create();
    for (const T& v : values)
        a.append(v);
    return a;
}

// Dimensions are numbered from 1 and their bounds are inclusive, hence ubound(1) for rows,
// ubound(2) for columns and the <= in both loops.
std::vector<std::vector<double>> cells(const Matrix& m) {
    std::vector<std::vector<double>> out;
    for (std::int64_t i = 0; i <= m.ubound(1); ++i) {
        out.emplace_back();
        for (std::int64_t j = 0; j <= m.ubound(2); ++j)
            out.back().push_back(m.get(i, j));
    }
    return out;
}

using Rows = std::vector<std::vector<double>>;

TEST(MatrixCommands, ArithmeticOnCopies) {
    tv::cScriptContext c;
    const Matrix m = matrixOf({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(cells(c.mTranspose(m)), (Rows{{1, 4}, {2, 5}, {3, 6}}));
    // The source must be untouched by the transposition; the checks below also compute from m.
    EXPECT_EQ(cells(m), (Rows{{1, 2, 3}, {4, 5, 6}}));
    // Three columns cannot be multiplied with two rows.
    EXPECT_THROW(c.mMultiply(m, m), tv::MatrixException);
    // The last column of ones adds up each row: 1 + 2 + 3 = 6 and 4 + 5 + 6 = 15.
    const Matrix p = c.mMultiply(m, matrixOf({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
    EXPECT_EQ(cells(p), (Rows{{1, 2, 3, 6}, {4, 5, 6, 15}}));
    EXPECT_EQ(cells(c.mMultiplyBy(m, 2)), (Rows{{2, 4, 6}, {8, 10, 12}}));
    // With true each row loses its own mean (2 and 5); with false each column does (2.5, 3.5 and
    // 4.5), which leaves -1.5 and 1.5.
    EXPECT_EQ(cells(c.mCenter(m, true)), (Rows{{-1, 0, 1}, {-1, 0, 1}}));
    EXPECT_EQ(cells(c.mCenter(m, false)), (Rows{{-1.5, -1.5, -1.5}, {1.5, 1.5, 1.5}}));
    // Columns are counted from 0 and may be repeated or reordered; 3 is one past the last.
    EXPECT_EQ(cells(c.mSelectColumns(m, listOf<qint64>({2, 0, 2}))), (Rows{{3, 1, 3}, {6, 4, 6}}));
    EXPECT_THROW(c.mSelectColumns(m, listOf<qint64>({3})), fw::OutOfBoundsException);
    EXPECT_EQ(cells(c.mAppendColumns(m, matrixOf({{7}, {8}}))), (Rows{{1, 2, 3, 7}, {4, 5, 6, 8}}));
    EXPECT_THROW(c.mAppendColumns(m, matrixOf({{7}})), tv::MatrixException);
    EXPECT_EQ(cells(c.mInverse(matrixOf({{2, 0}, {0, 4}}))), (Rows{{0.5, 0}, {0, 0.25}}));
    // A singular matrix is an error, never cells of NaN or infinities.
    EXPECT_THROW(c.mInverse(matrixOf({{1, 2}, {2, 4}})), tv::MatrixException);
}

TEST(MatrixCommands, EigenvaluesDescendingWithVectorsAndLoadings) {
    tv::cScriptContext c;
    Matrix vectors, loadings;
    auto values = c.mEigen(matrixOf({{4}}), vectors, loadings);
    ASSERT_EQ(values.ubound(), 0);
    EXPECT_DOUBLE_EQ(values.get(0), 4);
    // An eigenvector's sign is arbitrary, so only the size is compared. The loading is the vector
    // scaled by the root of its eigenvalue: 1 * sqrt(4) = 2.
    EXPECT_DOUBLE_EQ(std::fabs(vectors.get(0, 0)), 1);
    EXPECT_DOUBLE_EQ(std::fabs(loadings.get(0, 0)), 2);
    EXPECT_DOUBLE_EQ(c.mEigenPercent(matrixOf({{4}}), 7, vectors, loadings).get(0), 100);
    // The diagonal is given in ascending order, so 3 before 1 shows the sorting.
    values = c.mEigen(matrixOf({{1, 0}, {0, 3}}), vectors, loadings);
    EXPECT_DOUBLE_EQ(values.get(0), 3);
    EXPECT_DOUBLE_EQ(values.get(1), 1);
    values = c.mEigenPercent(matrixOf({{1, 0}, {0, 3}}), -1, vectors, loadings);
    // Each share is taken of the eigenvalues' sum: 3 / (3 + 1) = 75 percent.
    EXPECT_DOUBLE_EQ(values.get(0), 75);
    EXPECT_DOUBLE_EQ(values.get(1), 25);
}

TEST(StatisticsCommands, MannWhitneyInEveryForm) {
    tv::cScriptContext c;
    qint64 m1 = -1, m2 = -1;
    double u = -1;
    // No value of the first group exceeds one of the second, so U = 0. Its mean is 2 * 2 / 2 = 2
    // and its deviation sqrt(2 * 2 * 5 / 12) = 1.29099, giving z = 2 / 1.29099 = 1.5491933.
    EXPECT_NEAR(c.StatisticsMWU(listOf<double>({1, 2, 3, 4}), listOf<bool>({true, true, false, false}), m1, m2, u),
                1.5491933, 1e-7);
    EXPECT_EQ(m1, 2);
    EXPECT_EQ(m2, 2);
    EXPECT_EQ(u, 0);
    EXPECT_NEAR(c.StatisticsMWU2(listOf<double>({1, 2}), listOf<double>({3, 4}), m1, m2, u), 1.5491933, 1e-7);
    // The tied pair counts half, so U = 0.5 against a mean of 1; the deviation sqrt(1 * 2 * 4 /
    // 12) = 0.8164966 has no correction for ties, and z = 0.5 / 0.8164966.
    EXPECT_NEAR(c.StatisticsMWUI(listOf<qint64>({1, 1, 2}), listOf<bool>({true, false, false}), m1, m2, u),
                0.6123724, 1e-7);
    EXPECT_EQ(u, 0.5);
    EXPECT_NEAR(c.StatisticsMWUI2(listOf<qint64>({1}), listOf<qint64>({1, 2}), m1, m2, u), 0.6123724, 1e-7);
    // With one group empty the command answers 0 and zero counts, where the class used directly
    // below leaves mZ as NaN.
    EXPECT_EQ(c.StatisticsMWU(listOf<double>({5}), listOf<bool>({true}), m1, m2, u), 0);
    EXPECT_EQ(m1 + m2, 0);
    tv::cMannWhitney empty(std::vector<double>{1, 2}, std::vector<bool>{false, false});
    empty.MWU();
    EXPECT_TRUE(std::isnan(empty.mZ));
    tv::cMannWhitney d(std::vector<double>{1, 2, 3, 4}, std::vector<bool>{true, true, false, false});
    d.MWU();
    EXPECT_DOUBLE_EQ(d.mD, 1);
}

TEST(StatisticsCommands, TailMeanDeviationAndEntropies) {
    tv::cScriptContext c;
    // One tail only, and the sign of z makes no difference.
    EXPECT_NEAR(c.StatisticsZtoP(1.96), 0.0249979, 1e-7);
    EXPECT_NEAR(c.StatisticsZtoP(-1.96), 0.0249979, 1e-7);
    EXPECT_NEAR(c.StatisticsZtoP(0), 0.5, 2e-8);
    double sd = -1;
    EXPECT_DOUBLE_EQ(c.StatisticsMeanSD(listOf<double>({1, 2, 3, 4}), sd), 2.5);
    // The squared deviations are divided by n, not n - 1: sqrt(5 / 4) = 1.1180340.
    EXPECT_NEAR(sd, 1.1180340, 1e-7);
    // The entropy is in natural logarithms and multiplied by the total count: 2 * ln 2 =
    // 1.3862944.
    EXPECT_NEAR(c.Entropy(listOf<qint64>({1, 1})), 1.3862944, 1e-7);
    EXPECT_EQ(c.Entropy(listOf<qint64>({0, 0})), 0);
    EXPECT_EQ(c.Entropy(listOf<qint64>({5})), 0);
    // Shares of 1/2 and 1/2 against 1/4 and 3/4, times the first list's total: 2 * (0.5 * ln 2 +
    // 0.5 * ln(2/3)) = 0.2876821.
    EXPECT_NEAR(c.Entropy2(listOf<qint64>({1, 1}), listOf<qint64>({1, 3})), 0.2876821, 1e-7);
    EXPECT_THROW(c.Entropy2(listOf<qint64>({1, 1}), listOf<qint64>({1, 3, 4})), tv::DataException);
}

TEST(StatisticsCommands, ScriptsGetTheirByReferenceResults) {
    const auto c = fw::Ref<tv::cScriptContext>::make();
    // The eigen commands hand the script's two matrix variables new arrays;
    // the Mann-Whitney test writes its counts and U into the script's variables.
    c->ScriptExecute(QStringLiteral(
        "Dim m(1, 1) As Double\nm(0, 0) = 1\nm(1, 1) = 3\n"
        "Dim v(0, 0) As Double\nDim l(0, 0) As Double\nDim before As Variant = v\n"
        "Dim e() As Double = mEigen(m, v, l)\n"
        "hSet(Str(e(0)) + \" \" + Str(UBound(v, 1)) + \" \" + Str(UBound(l, 2)) + \" \" + Str(before Is v), \"eigen\")\n"
        "Dim x(3) As Double\nDim g(3) As Boolean\n"
        "For i As Integer = 0 To 3\n  x(i) = i + 1\n  g(i) = i < 2\nNext\n"
        "Dim m1 As Integer = -1\nDim m2 As Integer = -1\nDim u As Double = -1\n"
        "Dim z As Double = StatisticsMWU(x, g, m1, m2, u)\n"
        "hSet(Str(m1) + \" \" + Str(m2) + \" \" + Str(u), \"mwu\")\nhSet(z, \"z\")\n"));
    // Both matrices were declared with bounds of 0 and come back with 1. False shows that v now
    // refers to another array than the one kept in before.
    EXPECT_EQ(c->hGet({QStringLiteral("eigen")}), QStringLiteral("3 1 1 False"));
    EXPECT_EQ(c->hGet({QStringLiteral("mwu")}), QStringLiteral("2 2 0"));
    EXPECT_NEAR(c->hGetD({QStringLiteral("z")}), 1.5491933, 1e-7);
}

} // namespace
