/*
 * Checks correspondence analysis of small count tables against known values, and the text form
 * that such tables are read from. Counts go in as literals through a helper or as text through
 * Decode, and matrices are compared cell by cell. The analysis steps share one working matrix: an
 * Analyse call fills it, ProductTranspose replaces it with its product and CalcEigen works on that
 * product, so their order matters. Tables that cannot be read or analysed must be refused before
 * anything is changed or opened.
 */
#include <gtest/gtest.h>

#include "util/GeneralUAlerts.h"
#include "support/TestSupport.h"
#include "analysis/CorrAn.h"
#include "analysis/IntegerDataSet.h"
#include "RecordingStream.h"
#include "util/DataException.h"

namespace {

using Rows = std::initializer_list<std::initializer_list<double>>;

fw::Ref<tv::IntegerDataSet> dataSet(std::initializer_list<std::initializer_list<std::int64_t>> counts) {
    auto set = fw::Ref<tv::IntegerDataSet>::make();
    set->Data = fw::Array2D<std::int64_t>(counts);
    return set;
}

// A failed ASSERT_EQ returns from this helper only, so the calling test goes on. The size checks
// come before the reads they protect: m(i, j) is not touched until the row count and that row's
// width are right. The default tolerance is half a unit in the fifth decimal, the precision of
// most expected values.
void expectCells(const fw::Array2D<float>& m, Rows want, double tolerance = 5e-6) {
    ASSERT_EQ(m.rows(), qsizetype(want.size()));
    qsizetype i = 0;
    for (const auto& row : want) {
        ASSERT_EQ(m.columns(), qsizetype(row.size()));
        qsizetype j = 0;
        for (double v : row) {
            EXPECT_NEAR(m(i, j), v, tolerance) << "cell " << i << ", " << j;
            ++j;
        }
        ++i;
    }
}

const std::initializer_list<std::initializer_list<std::int64_t>> kColours = {{10, 20, 30}, {20, 10, 10}};

TEST(CorrAn, TotalsProfilesAndMasses) {
    tv::CorrAn a(dataSet(kColours));
    EXPECT_EQ(a.Tot, 100);
    // Compared exactly: the totals are small whole numbers, which a float holds without rounding.
    EXPECT_EQ(a.RowTot, (fw::Array<float>{60, 40}));
    EXPECT_EQ(a.ColTot, (fw::Array<float>{30, 30, 40}));
    EXPECT_FLOAT_EQ(a.RowMass[0], 0.6f);
    EXPECT_FLOAT_EQ(a.ColMass[2], 0.4f);
    expectCells(a.RowProfiles->Data, {{1 / 6.0, 1 / 3.0, 0.5}, {0.5, 0.25, 0.25}});
    expectCells(a.ColProfiles->Data, {{1 / 3.0, 2 / 3.0, 0.75}, {2 / 3.0, 1 / 3.0, 0.25}});

    // The pattern is eight characters wide, and so is each mass: three blanks and 0.600.
    tvtest::RecordingStream out(QStringLiteral("-##0.000"));
    a.DumpRowMasses(out);
    EXPECT_EQ(out.text(), "Row Masses\n   0.600   0.400\n\n");
}

TEST(CorrAn, Analyses) {
    tv::CorrAn a(dataSet(kColours));
    a.AnalysePPT();
    // Each cell is (p - rc) / sqrt(rc), with p the share of the total and r, c the masses. The
    // first is (0.1 - 0.6 * 0.3) / sqrt(0.18) = -0.18856. The table is wider than high, so a row
    // of zeros fills the square.
    expectCells(a.Data, {{-0.18856, 0.04714, 0.12247}, {0.23094, -0.05774, -0.15}, {0, 0, 0}});
    a.ProductTranspose();
    expectCells(a.Data, {{0.052778, -0.064639, 0}, {-0.064639, 0.079167, 0}, {0, 0, 0}});
    a.CalcEigen(1);
    ASSERT_EQ(a.EigenValues.count(), 1);
    // Two rows leave a single axis, so its eigenvalue is the whole diagonal sum: 0.052778 +
    // 0.079167, about 0.131944.
    EXPECT_NEAR(a.EigenValues[0], 0.131944, 1e-6);

    // Squared distances between column profiles, each difference weighted by the row mass: (1/3)²
    // / 0.6 + (1/3)² / 0.4 = 0.46296. The call starts again from the counts, whatever the
    // eigenvalue step left in Data.
    a.AnalyseByCol();
    expectCells(a.Data, {{0, 0.46296, 0.72338}, {0.46296, 0, 0.02894}, {0.72338, 0.02894, 0}});
    a.AnalyseByRow();
    expectCells(a.Data, {{0, 0.54977}, {0.54977, 0}});

    tv::CorrAn diagonal(dataSet({{10, 0}, {0, 10}}));
    diagonal.AnalysePPT();
    expectCells(diagonal.Data, {{0.5, -0.5}, {-0.5, 0.5}});
}

TEST(CorrAn, MoreRowsThanColumnsIsTakenTransposed) {
    // The colour table on its side: the same inertia, no index past the square.
    tv::CorrAn a(dataSet({{10, 20}, {20, 10}, {30, 10}}));
    a.AnalysePPT();
    expectCells(a.Data, {{-0.18856, 0.04714, 0.12247}, {0.23094, -0.05774, -0.15}, {0, 0, 0}});
    a.ProductTranspose();
    a.CalcEigen(1);
    ASSERT_EQ(a.EigenValues.count(), 1);
    EXPECT_NEAR(a.EigenValues[0], 0.131944, 1e-6);
}

// The first character of the text is the separator, here a tab or a comma. The header gives the
// rows, the columns and the name; each row line ends with its row name, and the column names come
// last.
TEST(IntegerDataSet, Decode) {
    struct Row {
        const char* name;
        QString text;
        bool ok;
        QString setName;
        fw::Array2D<std::int64_t> counts;
        QStringList rowNames, colNames;
    };
    const Row rows[] = {
        {"colours",
         "\tI\t1\t2\t3\tColours\r10\t20\t30\tRed\r20\t10\t10\tBlue\rA\tB\tC\r",
         true,
         "Colours",
         {{10, 20, 30}, {20, 10, 10}},
         {"Red", "Blue"},
         {"A", "B", "C"}},
        {"truncated and odd counts", ",I,0,1,2,N\r2.9,-2.9\r", true, "N", {{2, -2}}, {""}, {"", ""}},
        {"letters count 0", ",I,0,1,1,N\rabc,Row\rCol\r", true, "N", {{0}}, {"Row"}, {"Col"}},
        {"short text pads with zeros", ",I,0,3,2,N\r1,2,One\r", true, "N", {{1, 2}, {0, 0}, {0, 0}}, {"One", "", ""},
         {"", ""}},
        {"empty", "\tI\t0\t0\t0\tNone\r", true, "None", {}, {}, {}},
        {"other tag", "\tG\t1\t1\t1\tX\r5\r", false, "Old", {{7}}, {"r"}, {"c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto set = fw::Ref<tv::IntegerDataSet>::make();
        // The set starts with old contents, so a row shows whether decoding replaced them all or,
        // for a foreign tag, left them all alone.
        set->NamedIntegerMatrix::Constructor(1, 1);
        set->Data(0, 0) = 7;
        set->Name = "Old";
        set->RowNames[0] = "r";
        set->ColNames[0] = "c";
        EXPECT_EQ(set->Decode(row.text), row.ok);
        EXPECT_EQ(set->Name, row.setName);
        EXPECT_EQ(set->Data, row.counts);
        EXPECT_EQ(set->RowNames.count(), row.rowNames.size());
        for (qsizetype i = 0; i < row.rowNames.size(); ++i)
            EXPECT_EQ(set->RowNames[i], row.rowNames[i]);
        for (qsizetype j = 0; j < row.colNames.size(); ++j)
            EXPECT_EQ(set->ColNames[j], row.colNames[j]);
    }
}

TEST(IntegerDataSet, RefusesCountsTheTextCannotHold) {
    // The second text has 100000000 rows and no columns, so its product is 0 and a limit on the
    // number of cells alone would let it pass.
    const QString texts[] = {
        ",I,0,2000000000,2000000000,Huge\r",
        ",I,0,100000000,0,Tall\r",
        ",I,0,-1,3,Negative\r",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        auto set = fw::Ref<tv::IntegerDataSet>::make();
        set->Name = "Kept";
        EXPECT_THROW(set->Decode(text), tv::DataException);
        EXPECT_EQ(set->Name, "Kept");
        EXPECT_EQ(set->Data.rows(), 0);
    }
}

TEST(IntegerDataSet, CorrespondenceReport) {
    auto set = fw::Ref<tv::IntegerDataSet>::make();
    ASSERT_TRUE(set->Decode("\tI\t1\t2\t3\tColours\r10\t20\t30\tRed\r20\t10\t10\tBlue\rA\tB\tC\r"));
    tvtest::RecordingStream out(QStringLiteral("-##0.000"));
    set->WriteCorran(out);
    const QString report = out.text();
    // The table has one axis, which therefore carries the full 100 per cent, both by itself and
    // cumulated.
    EXPECT_TRUE(report.contains("100.000   %\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("100.000   Cumulative %\n")) << report.toStdString();

    struct Row {
        const char* name;
        std::initializer_list<std::initializer_list<std::int64_t>> counts;
        const char* problem;
    };
    const Row rows[] = {
        {"row without counts", {{1, 2}, {0, 0}}, "Row 2 has no counts"},
        {"column without counts", {{1, 0}, {2, 0}}, "Column 2 has no counts"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto bad = dataSet(row.counts);
        EXPECT_TRUE(bad->CorranProblem().startsWith(row.problem)) << bad->CorranProblem().toStdString();
        bool opened = false;
        // The hook is global and captures a local by reference, so it must be cleared before the
        // pass ends. The checks in between are EXPECT, which do not return early and skip that.
        tv::GeneralU::gReportWindowMaker = [&](const QString&, const QString&, std::int64_t) {
            opened = true;
            return fw::Ref<tv::OStream>::make(QStringLiteral("0"), 100);
        };
        EXPECT_THROW(bad->DoCorran(), tv::DataException);
        EXPECT_FALSE(opened);   // refused before any window opens
        tv::GeneralU::gReportWindowMaker = nullptr;
    }
}

} // namespace
