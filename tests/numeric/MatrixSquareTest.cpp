/*
 * Checks the in-place inverse of a square matrix, along with binomial tables, centring, the Gower
 * step and products with the transpose. Inverse returns the determinant, answers 0 for a singular
 * matrix while leaving its cells alone, and throws when the shape is not square. It is held
 * against hand-worked cases, a reference file, and a plain elimination written out here whose
 * result it must equal bit for bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <QFile>

#include "MatrixTestKit.h"
#include "support/TestSupport.h"
#include "util/DataException.h"

namespace {

TEST(MatrixSquare, InverseAndDeterminant) {
    struct Row {
        const char* name;
        mtk::Rows start;
        double determinant;
        mtk::Rows inverse;
    } rows[] = {
        {"one cell", {{4}}, 4, {{0.25}}},
        {"an exchange of both lines", {{0, 1}, {1, 0}}, -1, {{0, 1}, {1, 0}}},
        {"two by two", {{4, 7}, {2, 6}}, 10, {{0.6, -0.7}, {-0.2, 0.4}}},
        {"empty", {}, 1, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto m = mtk::dbl<tv::DoubleMatrixSquare>(row.start);
        // For the two by two case 4 * 6 - 7 * 2 = 10, and the inverse is ((6, -7), (-2, 4)) / 10.
        // An empty matrix answers 1, the product of no pivots.
        EXPECT_DOUBLE_EQ(m.Inverse(), row.determinant);
        const auto expected = mtk::cells(row.inverse);
        ASSERT_EQ(m.RowBound(), expected.ubound(1));
        for (qsizetype i = 0; i < expected.rows(); ++i)
            for (qsizetype j = 0; j < expected.columns(); ++j)
                EXPECT_NEAR(m.Data(i, j), expected(i, j), 1e-15);
    }
}

TEST(MatrixSquare, ASingularMatrixAnswersZeroAndStaysAsItWas) {
    // Without the copy, ((2, 4), (1, 2)) would be left half eliminated.
    for (const auto& start : {mtk::cells({{0}}), mtk::cells({{2, 4}, {1, 2}}),
                              mtk::cells({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})}) {
        tv::DoubleMatrixSquare m(start);
        const auto before = m.Data;
        // An exact comparison: the elimination has to meet a pivot of precisely 0, also in the 3 x
        // 3 case.
        EXPECT_EQ(m.Inverse(), 0);
        EXPECT_EQ(m.Data, before);
    }
}

TEST(MatrixSquare, OnlyASquareMatrixIsInverted) {
    // These are counts, and they return as "2 by 3" in the message.
    tv::DoubleMatrixSquare m(2, 3);
    m.Data(0, 0) = 1;
    try {
        m.Inverse();
        ADD_FAILURE() << "no exception";
    } catch (const tv::MatrixException& e) {
        EXPECT_TRUE(e.message().contains("2 by 3")) << e.message().toStdString();
    }
    EXPECT_EQ(m.Data(0, 0), 1);
}

// A 4 x 4 matrix whose largest cell is off row 0 and column 0, inverted by
// numpy once (dev/matrix-reference.py wrote the file).
TEST(MatrixSquare, InverseAgreesWithTheReference) {
    QFile f(tvtest::dataPath("matrix-inverse4.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QList<double>> matrix, inverse;
    double determinant = 0;
    QList<QList<double>>* target = nullptr;
    // A heading line selects where the following number lines go. The determinant has no list, so
    // target is null there and its single number takes the else branch below. Numbers must be
    // parted by exactly one space, since split keeps empty parts and those would read as 0.
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line == "matrix" || line == "inverse" || line == "determinant") {
            target = line == "matrix" ? &matrix : line == "inverse" ? &inverse : nullptr;
            continue;
        }
        QList<double> row;
        for (const QString& x : line.split(' '))
            row.append(x.toDouble());
        if (target)
            target->append(row);
        else
            determinant = row.value(0);
    }
    // Both sizes are settled before the loops index the lists.
    ASSERT_EQ(matrix.size(), 4);
    ASSERT_EQ(inverse.size(), 4);
    tv::DoubleMatrixSquare m(4);
    for (qsizetype i = 0; i < 4; ++i)
        for (qsizetype j = 0; j < 4; ++j)
            m.Data(i, j) = matrix[i][j];
    // Inverse overwrites m, so the product check at the end needs this copy.
    const tv::DoubleMatrix given(m);
    // The tolerance is relative because the rounding error grows with the size of the determinant.
    EXPECT_NEAR(m.Inverse(), determinant, 1e-10 * std::fabs(determinant));
    for (qsizetype i = 0; i < 4; ++i)
        for (qsizetype j = 0; j < 4; ++j)
            EXPECT_NEAR(m.Data(i, j), inverse[i][j], 1e-13);
    // Given times inverse must be the identity, a check that does not lean on the file.
    tv::DoubleMatrix product;
    product.Multiply(given, m);
    for (qsizetype i = 0; i < 4; ++i)
        for (qsizetype j = 0; j < 4; ++j)
            EXPECT_NEAR(product.Data(i, j), i == j ? 1 : 0, 1e-13);
}

// The elimination taken a cell at a time, as the inverse is defined: the
// first cell of the largest magnitude in row order is the pivot, and every
// other cell takes pivot-row cell * factor + cell.
double inverseCellByCell(std::vector<double>& w, qsizetype n) {
    // The cells lie row by row in w, and the inverse replaces them there.
    const auto at = [&](qsizetype i, qsizetype j) -> double& { return w[size_t(i * n + j)]; };
    // Swaps two lines and negates the one that lands at b. Such an exchange keeps the determinant,
    // so the plain product of pivots needs no sign count: ((0, 1), (1, 0)) becomes ((1, 0), (0,
    // -1)), whose pivots give -1.
    const auto exchange = [&](qsizetype a, qsizetype b, bool rows) {
        for (qsizetype k = 0; k < n; ++k) {
            double& x = rows ? at(a, k) : at(k, a);
            double& y = rows ? at(b, k) : at(k, b);
            const double t = x;
            x = y;
            y = -t;
        }
    };
    // The row and column each pivot came from, by step, kept for undoing the exchanges at the end.
    std::vector<qsizetype> pr(size_t(n), 0), pc(size_t(n), 0);
    double determinant = 1;
    for (qsizetype i = 0; i < n; ++i) {
        double p = 0;
        // Only lines from i on are searched, as earlier ones already held a pivot. The strict
        // comparison keeps the first of equal magnitudes.
        for (qsizetype j = i; j < n; ++j)
            for (qsizetype k = i; k < n; ++k)
                if (std::fabs(at(j, k)) > std::fabs(p)) {
                    p = at(j, k);
                    pr[size_t(i)] = j;
                    pc[size_t(i)] = k;
                }
        // No nonzero cell is left, so the matrix is singular; w stays part way through the
        // elimination.
        if (std::fabs(p) == 0)
            return 0;
        // The guard is needed: exchanging a line with itself would negate it.
        if (pr[size_t(i)] > i)
            exchange(i, pr[size_t(i)], true);
        if (pc[size_t(i)] > i)
            exchange(i, pc[size_t(i)], false);
        // The pivot column becomes the factors first, because the update of the other rows reads
        // them from there.
        for (qsizetype k = 0; k < n; ++k)
            if (k != i)
                at(k, i) = -at(k, i) / p;
        // Uses the pivot row before it is divided: the factors already contain 1 / p, and dividing
        // earlier would apply it twice.
        for (qsizetype l = 0; l < n; ++l)
            for (qsizetype m = 0; m < n && l != i; ++m)
                if (m != i)
                    at(l, m) = at(i, m) * at(l, i) + at(l, m);
        for (qsizetype m = 0; m < n; ++m)
            if (m != i)
                at(i, m) = at(i, m) / p;
        determinant *= p;
        at(i, i) = 1 / p;
    }
    // Undoes the exchanges in reverse order. A row exchange of the matrix is a column exchange of
    // its inverse, so the flag flips, and the swapped arguments put the minus sign on the other
    // line.
    for (qsizetype s = n - 1; s >= 0; --s) {
        if (pr[size_t(s)] > s)
            exchange(pr[size_t(s)], s, false);
        if (pc[size_t(s)] > s)
            exchange(pc[size_t(s)], s, true);
    }
    return determinant;
}

TEST(MatrixSquare, TheInverseIsTheCellByCellEliminationToTheBit) {
    // Sizes that leave every remainder of the four-cell steps; ties of
    // magnitude (cells of ±1 and ±2, the pivot the first in row order), and
    // zeros of both signs.
    const struct {
        const char* name;
        qsizetype n;
        std::function<double(qsizetype, qsizetype)> cell;
    } rows[] = {
        {"37 x 37", 37, [](qsizetype i, qsizetype j) { return std::sin(double(i * 37 + j)) + (i == j ? 3.0 : 0.0); }},
        {"ties", 13,
         [](qsizetype i, qsizetype j) {
             const double sign = std::sin(double(i) * 13.7 + double(j) * 1.3) > 0 ? 1 : -1;
             return sign * double(1 + int(std::fabs(std::cos(double(i) * 3.1 + double(j)) * 10)) % 2);
         }},
        {"signed zeros", 10,
         [](qsizetype i, qsizetype j) { return (i + j) % 3 == 0 ? -0.0 : double((i * 5 + j) % 7) - 3.0; }},
        // The largest cells of each row at its end, past the last four-cell step.
        {"pivots in the row ends", 11,
         [](qsizetype i, qsizetype j) { return double(j * j) + std::cos(double(i * 11 + j)); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        tv::DoubleMatrixSquare m(r.n);
        std::vector<double> w(size_t(r.n * r.n));
        for (qsizetype i = 0; i < r.n; ++i)
            for (qsizetype j = 0; j < r.n; ++j)
                m.Data(i, j) = w[size_t(i * r.n + j)] = r.cell(i, j);
        // Overwrites w with the expected inverse, so m must have been filled by now.
        const double expected = inverseCellByCell(w, r.n);
        // A 0 would mean that w holds an unfinished elimination, useless for comparison.
        ASSERT_NE(expected, 0);
        // Bit patterns are compared because == would accept 0 for -0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(m.Inverse()), std::bit_cast<std::uint64_t>(expected));
        for (qsizetype i = 0; i < r.n; ++i)
            for (qsizetype j = 0; j < r.n; ++j)
                ASSERT_EQ(std::bit_cast<std::uint64_t>(m.Data(i, j)), std::bit_cast<std::uint64_t>(w[size_t(i * r.n + j)]))
                    << i << ", " << j;
    }
}

TEST(MatrixSquare, BinomialsCentringAndGower) {
    auto c = mtk::dbl<tv::DoubleMatrixSquare>({{0, 7, 7, 7}, {0, 0, 7, 7}, {0, 0, 0, 7}, {0, 0, 0, 0}});
    // Cell (i, j) on or below the diagonal becomes i + 1 over j + 1, so the last row is 4, 6, 4,
    // 1. The 7s above the diagonal must stay.
    c.Combinations();
    EXPECT_EQ(c.Data, mtk::cells({{1, 7, 7, 7}, {2, 1, 7, 7}, {3, 3, 1, 7}, {4, 6, 4, 1}}));

    auto m = mtk::dbl<tv::DoubleMatrixSquare>({{0, 1}, {3, 0}});
    // The row means 0.5 and 1.5 serve for rows and columns alike, and the grand mean 1 is added
    // back: cell (1, 0) is 3 - 1.5 - 0.5 + 1 = 2.
    m.CenterMatrix();
    EXPECT_EQ(m.Data, mtk::cells({{0, 0}, {2, -2}}));

    auto g = mtk::dbl<tv::DoubleMatrixSquare>({{0, 2}, {2, 0}});
    // A cell d becomes -0.5 * d * d, so 2 turns into -2.
    g.Gower();
    EXPECT_EQ(g.Data, mtk::cells({{-0.0, -2}, {-2, -0.0}}));   // -0 x 0 x 0.5 is -0

    // Three rows but two columns: a loop over the row count reaches a missing column, so the
    // exception is the array's own and not MatrixException.
    tv::DoubleMatrixSquare narrow(3, 2);
    EXPECT_THROW(narrow.Gower(), fw::OutOfBoundsException);
    EXPECT_THROW(narrow.CenterMatrix(), fw::OutOfBoundsException);
    EXPECT_THROW(narrow.Combinations(), fw::OutOfBoundsException);
}

TEST(MatrixSquare, SingleProductsWithTheTranspose) {
    auto a = mtk::single<tv::SingleMatrixSquare>({{1, 2}, {3, 4}});
    // Rows meet rows here: 1 * 1 + 2 * 2 = 5. TransposeProduct pairs columns instead, so its first
    // cell is 1 * 1 + 3 * 3 = 10.
    a.ProductTranspose();
    EXPECT_EQ(mtk::widened(a.Data), mtk::cells({{5, 11}, {11, 25}}));
    auto b = mtk::single<tv::SingleMatrixSquare>({{1, 2}, {3, 4}});
    b.TransposeProduct();
    EXPECT_EQ(mtk::widened(b.Data), mtk::cells({{10, 14}, {14, 20}}));
    // Columns beyond the row count are neither read nor written.
    auto wide = mtk::single<tv::SingleMatrixSquare>({{1, 2, 9}, {3, 4, 9}});
    wide.ProductTranspose();
    EXPECT_EQ(mtk::widened(wide.Data), mtk::cells({{5, 11, 9}, {11, 25, 9}}));
    auto tall = mtk::single<tv::SingleMatrixSquare>({{1}, {2}});
    // Two rows call for a second column that does not exist, and the cells must be unchanged after
    // the throw.
    EXPECT_THROW(tall.TransposeProduct(), fw::OutOfBoundsException);
    EXPECT_EQ(mtk::widened(tall.Data), mtk::cells({{1}, {2}}));
}

} // namespace
