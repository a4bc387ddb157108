#include <cmath>
#include <limits>

#include <QFile>

#include "MatrixTestKit.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "numeric/SingleMatrixSquareEigen.h"
#include "util/OStream.h"
#include "util/DataException.h"

namespace {

tv::DoubleMatrixSquareEigen solved(mtk::Rows rows, double minShare = 0.0001) {
    auto m = mtk::dbl<tv::DoubleMatrixSquareEigen>(rows);
    m.CalcEigen(minShare);
    return m;
}

TEST(EigenSolver, DoubleResults) {
    struct Row {
        const char* name;
        mtk::Rows matrix;
        std::vector<double> values, percents;
        double total;
    };
    const Row rows[] = {
        {"one cell", {{4}}, {4}, {100}, 4},
        {"negative cell", {{-2}}, {0}, {0}, 0},
        {"pair", {{2, 1}, {1, 2}}, {3, 1}, {75, 25}, 4},
        {"many levels", {{5, 2}, {2, 4}}, {6.5615528128088, 2.4384471871912}, {72.906142, 27.093858}, 9},
        {"negative eigenvalue cut", {{1, 2}, {2, 1}}, {3}, {100}, 3},
        {"all negative", {{-3, 1}, {1, -2}}, {0, 0}, {0, 0}, 0},
        {"no variation", {{0, 0}, {0, 0}}, {0, 0}, {0, 0}, 0},
        {"diagonal", {{1, 0, 0}, {0, 3, 0}, {0, 0, 2}}, {3, 2, 1}, {50, 33.333333, 16.666667}, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto m = solved(row.matrix);
        ASSERT_EQ(m.EigenValues.count(), qsizetype(row.values.size()));
        ASSERT_EQ(m.EVPerCent.count(), qsizetype(row.values.size()));
        for (size_t k = 0; k < row.values.size(); ++k) {
            EXPECT_NEAR(m.EigenValues[k], row.values[k], 1e-9);
            EXPECT_NEAR(m.EVPerCent[k], row.percents[k], 1e-5);
        }
        EXPECT_NEAR(m.TotEV, row.total, 1e-9);
        // The vectors keep every column, whatever the cut.
        EXPECT_EQ(m.EigenVec->Data.columns(), m.Data.rows());
        EXPECT_EQ(m.Data, mtk::cells(row.matrix));
    }
}

TEST(EigenSolver, VectorsAreSortedColumnsOfTheRotations) {
    const auto pair = solved({{2, 1}, {1, 2}});
    const double r = std::sqrt(0.5);
    EXPECT_NEAR(pair.EigenVec->Data(0, 0), r, 1e-12);
    EXPECT_NEAR(pair.EigenVec->Data(1, 0), r, 1e-12);
    EXPECT_NEAR(pair.EigenVec->Data(0, 1), -r, 1e-12);
    EXPECT_NEAR(pair.EigenVec->Data(1, 1), r, 1e-12);

    // Equal eigenvalues keep their column order: the vectors stay the identity.
    const auto tie = solved({{3, 0}, {0, 3}});
    EXPECT_EQ(tie.EigenVec->Data, mtk::cells({{1, 0}, {0, 1}}));
    // A diagonal matrix is never rotated: the vectors permute the identity.
    const auto diagonal = solved({{1, 0, 0}, {0, 3, 0}, {0, 0, 2}});
    EXPECT_EQ(diagonal.EigenVec->Data, mtk::cells({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}));

    const auto empty = solved({});
    EXPECT_EQ(empty.EigenValues.count(), 0);
    EXPECT_EQ(empty.TotEV, 0);
}

TEST(EigenSolver, RefusesWhatCannotBeDecomposed) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        fw::Array2D<double> cells;
    };
    const Row rows[] = {
        {"NaN cell", {{1, nan}, {nan, 1}}},
        {"infinite diagonal", {{inf, 0}, {0, 1}}},
        {"not square", {{1, 2, 3}, {2, 1, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::DoubleMatrixSquareEigen d(row.cells);
        d.EigenValues.append(7);
        EXPECT_THROW(d.CalcEigen(0.0001), tv::MatrixException);
        EXPECT_EQ(d.EigenValues.count(), 1);   // the last results stay
        tv::SingleMatrixSquareEigen s;
        s.Data.redim(row.cells.ubound(1), row.cells.ubound(2));
        for (qsizetype i = 0; i < row.cells.rows(); ++i)
            for (qsizetype j = 0; j < row.cells.columns(); ++j)
                s.Data(i, j) = float(row.cells(i, j));
        EXPECT_THROW(s.CalcEigen(1), tv::MatrixException);
    }
}

TEST(EigenSolver, LargeSinglePrecisionValuesEnd) {
    // Rounding keeps off-diagonal residues far above the stopping bound here;
    // the sweeps must still end.
    tv::SingleMatrixSquareEigen s(6);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            s.Data(i, j) = float(1e7 * (i == j ? 10 + i : 1.0 / (1 + i + j)));
    s.CalcEigen(1);
    ASSERT_GT(s.EigenValues.count(), 0);
    EXPECT_NEAR(s.TotEV, 1e7 * (10 + 11 + 12 + 13 + 14 + 15), 1e7 * 1e-4);
}

TEST(EigenSolver, AgreesWithReferenceValues) {
    QFile f(tvtest::dataPath("eigen-symmetric8.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    struct Case {
        QString name;
        QList<QList<double>> matrix;
        QList<double> values;
    };
    QList<Case> cases;
    bool readingValues = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith("matrix")) {
            cases.append({line.mid(7), {}, {}});
            readingValues = false;
            continue;
        }
        if (line == "values") {
            readingValues = true;
            continue;
        }
        QList<double> row;
        for (const QString& x : line.split(' '))
            row.append(x.toDouble());
        if (readingValues)
            cases.last().values = row;
        else
            cases.last().matrix.append(row);
    }
    ASSERT_EQ(cases.size(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        tv::DoubleMatrixSquareEigen d(8);
        tv::SingleMatrixSquareEigen s(8);
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                d.Data(i, j) = c.matrix[i][j];
                s.Data(i, j) = float(c.matrix[i][j]);
            }
        d.CalcEigen(0);
        s.CalcEigen(0);
        // Negative eigenvalues are stored as 0 and keep their place.
        QList<double> want;
        for (double v : c.values)
            want.append(std::max(v, 0.0));
        std::sort(want.begin(), want.end(), std::greater<double>());
        const qsizetype positives = std::count_if(want.begin(), want.end(), [](double v) { return v > 0; });
        ASSERT_EQ(d.EigenValues.count(), 8);
        ASSERT_GE(s.EigenValues.count(), positives);
        for (int k = 0; k < 8; ++k) {
            EXPECT_NEAR(d.EigenValues[k], want[k], 1e-9);
            if (k < s.EigenValues.count()) {
                EXPECT_NEAR(s.EigenValues[k], want[k], 1e-3);
            }
        }
        // Each vector is a unit vector that the matrix stretches by its value.
        for (int k = 0; k < 8; ++k) {
            if (c.values.contains(want[k]) == false && want[k] == 0)
                continue;   // a clamped value: its vector belongs to a negative one
            double length = 0;
            for (int i = 0; i < 8; ++i) {
                double av = 0;
                for (int j = 0; j < 8; ++j)
                    av += c.matrix[i][j] * d.EigenVec->Data(j, k);
                EXPECT_NEAR(av, want[k] * d.EigenVec->Data(i, k), 1e-6);
                length += d.EigenVec->Data(i, k) * d.EigenVec->Data(i, k);
            }
            EXPECT_NEAR(length, 1, 1e-12);
        }
    }
}

TEST(EigenSolver, CountsAndCutsByShare) {
    tv::DoubleMatrixSquareEigen m;
    m.EVPerCent = fw::Array<double>{60, 30, 6, 4};
    EXPECT_EQ(m.NEV(5), 3);
    EXPECT_EQ(m.NEV(70), 0);
    EXPECT_EQ(tv::DoubleMatrixSquareEigen().NEV(5), 0);

    // A share of 0.00005 and every later one are cut; the vectors stay.
    const auto cut = solved({{1, 0, 0}, {0, 0.00005, 0}, {0, 0, 0.0000001}});
    EXPECT_EQ(cut.EigenValues.count(), 1);
    EXPECT_EQ(cut.EigenVec->Data.columns(), 3);

    // In single precision the cut is a per cent and takes the columns along.
    tv::SingleMatrixSquareEigen s(3);
    s.Data(0, 0) = 100;
    s.Data(1, 1) = 1;
    s.Data(2, 2) = 0.5;
    s.CalcEigen(1);
    EXPECT_EQ(s.EigenValues.count(), 1);
    EXPECT_EQ(s.EigenVec->Data.columns(), 1);
    EXPECT_EQ(s.EigenVec->Data.rows(), 3);
}

QString report(const std::function<void(tv::OStream&)>& write, const QString& format = "-##0.000") {
    tv::OStream out(format, 4000);
    out.Seteol(QStringLiteral("\n"));
    write(out);
    return out.GetString(true);
}

TEST(EigenSolver, DoubleOutputs) {
    auto m = solved({{2, 1}, {1, 2}});
    const auto loadings = m.GetEigen();
    EXPECT_NEAR(loadings->Data(0, 0), std::sqrt(1.5), 1e-12);
    EXPECT_NEAR(loadings->Data(0, 1), -std::sqrt(0.5), 1e-12);
    EXPECT_EQ(solved({{1, 2}, {2, 1}}).GetEigen()->Data.columns(), 1);

    m.EVPerCent = fw::Array<double>{60, 30, 10};
    EXPECT_EQ(report([&](tv::OStream& s) { m.WriteEVPerCent(s); }, "##0.00"),
              "     1     2     3\n"
              " 60.00 30.00 10.00   Variance %\n"
              " 61.11 27.78 11.11   Frontier estimate %\n"
              " 60.00 90.00100.00   Cumulative variance %\n");
    m.EigenValues = fw::Array<double>{5};
    EXPECT_EQ(report([&](tv::OStream& s) { m.WriteFrontier(s); }, "##0.00"), "100.00   Frontier estimate\n");

    m.EVPerCent = fw::Array<double>{45.26, 30.5, 0.004};
    m.EigenValues = fw::Array<double>{45.26, 30.5, 0.004};
    m.TotEV = 100;
    EXPECT_EQ(m.GetEVStr(1), "45.3:30.5");
    EXPECT_EQ(m.GetEVStrFormatted(1), "1: 45.3%  2: 30.5%");
    EXPECT_EQ(m.GetAnEVStr(1), "2: 30.5%");
    EXPECT_EQ(m.GetEVA(1).count(), 2);
    EXPECT_EQ(m.GetEVStr(50), "");
    EXPECT_THROW(m.GetAnEVStr(3), fw::OutOfBoundsException);
    EXPECT_NEAR(m.GetEVADx()[1], 30.5, 1e-12);
    EXPECT_EQ(report([&](tv::OStream& s) { m.WriteEigenVector(s); }, "##0.00"),
              "     1 45.26\n     2 30.50\n     3  0.00\n");
}

TEST(EigenSolver, SingleOutputs) {
    tv::SingleMatrixSquareEigen m(2);
    m.Data = fw::Array2D<float>{{2, 1}, {1, 2}};
    m.CalcEigen(1);
    EXPECT_EQ(report([&](tv::OStream& s) { m.DumpEVPerCent(s); }),
              "       1       2\n"
              "  75.000  25.000   %\n"
              "  75.000 100.000   Cumulative %\n");
    EXPECT_EQ(m.GetEVStr(), "75.0:25.0");
    EXPECT_EQ(m.GetEVStr(1), "2: 25.0%");
    EXPECT_EQ(m.GetEVStrFormatted(), "1: 75.0%  2: 25.0%");
    EXPECT_EQ(report([&](tv::OStream& s) { m.DumpEV(s); }), "   3.000   1.000");
    EXPECT_EQ(report([&](tv::OStream& s) { m.DumpEigenVecNorm(s); }), "   1.225  -0.707\n   1.225   0.707\n");
    EXPECT_EQ(report([&](tv::OStream& s) { m.DumpEigenVec(s); }), "   0.707  -0.707\n   0.707   0.707\n");
    EXPECT_NEAR(m.GetEigen()->Data(1, 0), 1.2247449, 1e-6);
    EXPECT_EQ(report([&](tv::OStream& s) { m.DumpCorr(s); }), "   1.000   0.500\n   0.500   1.000\n");

    tv::SingleMatrixSquareEigen zeroDiagonal(2);
    zeroDiagonal.Data = fw::Array2D<float>{{4, 2}, {2, 0}};
    EXPECT_EQ(zeroDiagonal.GetCorrelations()->Data, (fw::Array2D<float>{{1, 2}, {2, 0}}));

    // Ratings without variation: every share 0, never NaN.
    const auto flat = solved({{0, 0}, {0, 0}});
    EXPECT_EQ(flat.GetEVADx(), (fw::Array<double>{0, 0}));
    EXPECT_EQ(flat.GetEVStr(0), "0.0:0.0");
    tv::SingleMatrixSquareEigen flatSingle(2);
    flatSingle.EigenValues = fw::Array<float>{0, 0};
    flatSingle.TotEV = 0;
    EXPECT_EQ(flatSingle.GetEVStr(), "0.0:0.0");
    EXPECT_EQ(report([&](tv::OStream& s) { flatSingle.DumpEVPerCent(s); }),
              "       1       2\n"
              "   0.000   0.000   %\n"
              "   0.000   0.000   Cumulative %\n");

    tv::SingleMatrixSquareEigen before(2);
    EXPECT_EQ(report([&](tv::OStream& s) { before.DumpEVPerCent(s); }), "\n   %\n   Cumulative %\n");
}

} // namespace
