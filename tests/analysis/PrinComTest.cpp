// The principal-components analysis of a grid: both forms, the shapes of
// the loadings, the refusals of grids and weights that give no finite
// numbers, the result texts and the loadings tables.
#include <gtest/gtest.h>

#include <cmath>

#include "util/GeneralUAlerts.h"
#include "AnalysisFixtures.h"
#include "RecordingStream.h"
#include "analysis/princom/GridPrinCom.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/GridU.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "util/DataException.h"

namespace {

using tv::GridPrinCom;

// The dash is built from its code point, so the expected tables don't depend on the source file's
// encoding. It draws the rule under a table head and joins the two poles in a construct label.
const QString kDash = QString(QChar(0x2014));

// A grid of `constructs` rating constructs on `elements` elements whose
// ratings vary independently enough for every component to count.
fw::Ref<tv::Grid> spreadGrid(int constructs, int elements) {
    // The modulo 5 keeps ratings within 0 to 4, the zero-based form in which {0, 2, 4} means rated
    // 1, 3, 5. For four elements the first two rows come out as 0, 2, 2, 4 and 1, 4, 1, 2. The
    // result is the same on each run, so a failure can be repeated.
    QList<QList<int>> rows;
    for (int k = 0; k < constructs; ++k) {
        QList<int> row;
        for (int i = 0; i < elements; ++i)
            row << (i * (k + 1) + k * k + (i * i) % (k + 2)) % 5;
        rows << row;
    }
    return tvtest::ratingsGrid(rows);
}

// Runs the analysis with both weightings off unless asked. The form and power come from the grid's
// stored "RidiRere" value, so a test that needs a particular form must set that value before
// calling this.
fw::Ref<GridPrinCom> computed(const fw::Ref<tv::Grid>& g, bool ewt = false, bool cwt = false) {
    auto pc = fw::Ref<GridPrinCom>::make(g);
    pc->CalcPrinCom(ewt, cwt);
    return pc;
}

// The expected numbers fit ratings scaled to run from -1 to 1: the rows become -1, 0, 1 and -1, 1,
// 0, both with mean 0. Their cross-products are 2 and 2 on the diagonal and 1 off it, which gives
// eigenvalues 3 and 1, hence 75% and 25%.
TEST(PrinCom, TwoConstructsOnThreeElements) {
    // C1 rated 1, 3, 5 and C2 rated 1, 5, 3.
    auto pc = computed(tvtest::ratingsGrid({{0, 2, 4}, {0, 4, 2}}));
    EXPECT_TRUE(pc->EwtOK);
    EXPECT_EQ(pc->EIGMAT->EVPerCent.count(), 2);
    // An eigenvector's sign is arbitrary, so the size is compared first: 3 shared equally by two
    // constructs is 1.5 each, and the loading is its root. The next check then makes sure both
    // constructs carry the same sign.
    EXPECT_NEAR(std::fabs(pc->LoadC->Data(0, 0)), std::sqrt(1.5), 1e-12);
    EXPECT_NEAR(pc->LoadC->Data(0, 0), pc->LoadC->Data(1, 0), 1e-12);
    EXPECT_EQ(pc->CMeans, (fw::Array<double>{0, 0}));
    auto results = fw::Dictionary::create();
    // The first argument is a set of bits choosing the texts to write. 14 includes 8, the
    // construct loadings, which the 6 in the next test leaves out.
    pc->OutputText(14, results, QStringLiteral("\n"));
    EXPECT_EQ(results->value(QStringLiteral("Eigen")).toString(),
              QStringLiteral("      1      2\n"
                             "  75.00  25.00   Variance %\n"
                             "  75.00  25.00   Frontier estimate %\n"
                             "  75.00 100.00   Cumulative variance %\n"));
    // Before any map every kept component is listed.
    EXPECT_EQ(pc->GetEVStr(), QStringLiteral("75.0:25.0"));
}

TEST(PrinCom, ThePercentagesTableIsNotCutOff) {
    auto pc = computed(tvtest::ratingsGrid({{0, 2, 4}, {0, 4, 2}}));
    // Only the percentages are replaced, while the loadings still come from the two-construct
    // grid. The frontier row depends just on the count: for three components the shares are (1 +
    // 1/2 + 1/3)/3 = 61.11, (1/2 + 1/3)/3 = 27.78 and (1/3)/3 = 11.11.
    pc->EIGMAT->EVPerCent = fw::Array<double>{60.5, 30.25, 9.25};
    // The tenth field, 50 here, is the cut-off. It limits the loadings to the component at 60.5%,
    // while the percentages table still shows three columns.
    pc->param = QStringLiteral("63,14,100,0,1,2,45,30,0,50,1.0,V,1.0,20 V");
    auto results = fw::Dictionary::create();
    // Filled beforehand so that a text the call was not asked for can be seen to keep its old
    // value instead of being emptied or rewritten.
    results->setValue(QStringLiteral("CLoad"), QStringLiteral("earlier"));
    pc->OutputText(6, results, QStringLiteral("\r\n"));
    EXPECT_EQ(results->value(QStringLiteral("Eigen")).toString(),
              QStringLiteral("      1      2      3\r\n"
                             "  60.50  30.25   9.25   Variance %\r\n"
                             "  61.11  27.78  11.11   Frontier estimate %\r\n"
                             "  60.50  90.75 100.00   Cumulative variance %\r\n"));
    // A cut-off of 50 shows one component of the loadings.
    EXPECT_TRUE(results->value(QStringLiteral("ELoad")).toString().startsWith(QStringLiteral("           1\r\n")));
    EXPECT_EQ(results->value(QStringLiteral("CLoad")).toString(), QStringLiteral("earlier"));
    // With the cut-off lowered on the object itself, 60.5 and 30.25 pass and 9.25 drops out. The
    // tie at 30.25 is rounded up to 30.3.
    pc->cutoff = 10;
    EXPECT_EQ(pc->GetEVStr(), QStringLiteral("60.5:30.3"));
}

TEST(PrinCom, TheSmallerCrossProductIsDecomposed) {
    // The last row fixes the tie: with equal counts the element side is decomposed, so elementSide
    // is true there as well as for fewer elements.
    const struct Row {
        const char* name;
        int constructs, elements;
        bool elementSide;
    } rows[] = {
        {"fewer constructs", 3, 10, false},
        {"fewer elements", 10, 3, true},
        {"as many of each", 4, 4, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto pc = computed(spreadGrid(r.constructs, r.elements));
        const int n = std::min(r.constructs, r.elements);
        EXPECT_EQ(pc->EIGMAT->Data.rows(), n);
        EXPECT_EQ(pc->LoadC->Data.rows(), r.constructs);
        EXPECT_EQ(pc->LoadE->Data.rows(), r.elements);
        // Can be less than n, because eigenvalues that count as zero are removed while the
        // eigenvector matrix keeps its n rows. Centring each construct on its mean makes its row
        // sum to zero, which costs the element side one dimension.
        const auto kept = pc->EIGMAT->EigenValues.count();
        // The side that was decomposed has a column per kept component, the
        // other one per eigenvector.
        EXPECT_EQ(pc->LoadE->Data.columns(), r.elementSide ? kept : n);
        EXPECT_EQ(pc->LoadC->Data.columns(), r.elementSide ? n : kept);
        // Both sides carry the singular values.
        for (qsizetype k = 0; k < kept; ++k) {
            // Loadings are unit eigenvectors scaled by the root of their eigenvalue, so the
            // squares in a column add up to the eigenvalue on either side. The loop stops at kept
            // because one of the two matrices has no columns beyond it.
            double e = 0, c = 0;
            for (qsizetype i = 0; i < r.elements; ++i)
                e += pc->LoadE->Data(i, k) * pc->LoadE->Data(i, k);
            for (qsizetype i = 0; i < r.constructs; ++i)
                c += pc->LoadC->Data(i, k) * pc->LoadC->Data(i, k);
            EXPECT_NEAR(e, pc->EIGMAT->EigenValues[k], 1e-9);
            EXPECT_NEAR(c, pc->EIGMAT->EigenValues[k], 1e-9);
        }
    }
    // The element side of a square grid always has a zero eigenvalue, which is cut.
    EXPECT_LT(computed(spreadGrid(4, 4))->EIGMAT->EigenValues.count(), 4);
}

TEST(PrinCom, TheDistanceForm) {
    auto g = spreadGrid(3, 5);
    // An older value of eleven fields is completed with "D" and the power 1.
    g->setData(QStringLiteral("RidiRere"), QStringLiteral("63,14,100,0,1,2,45,30,0,1.0,1.0"));
    // The twelfth field is the form letter and the thirteenth the power. Completing the value also
    // writes it back to the grid, as the check after the next shows, so later analyses of this
    // grid read the full settings.
    auto plain = computed(g);
    EXPECT_EQ(plain->param, QStringLiteral("63,14,100,0,1,2,45,30,0,1.0,1.0,D,1.0,20 V"));
    EXPECT_EQ(g->Data(QStringLiteral("RidiRere")).toString(), plain->param);
    EXPECT_FALSE(plain->EwtOK);
    // The distance form works on the elements even though this grid has fewer constructs: the
    // element loadings have a column per kept component and the construct loadings one per
    // element, five in all.
    EXPECT_EQ(plain->LoadE->Data.columns(), plain->EIGMAT->EigenValues.count());
    EXPECT_EQ(plain->LoadC->Data.columns(), 5);
    // The construct means must be plain averages of the selected values over the five elements,
    // taken here from the same matrix the grid hands out.
    const auto values = g->MakeMatrixSel();
    for (qsizetype i = 0; i < 3; ++i) {
        double sum = 0;
        for (qsizetype k = 0; k < 5; ++k)
            sum += values->Data(i, k);
        EXPECT_DOUBLE_EQ(plain->CMeans[i], sum / 5);
    }
    // Element weights play no part; construct weights divide the construct loadings.
    g->Elements->GetElement(0)->Weight = 3;
    g->Constructs->GetConstruct(1)->Weight = 2;
    // Shares the grid with the earlier analysis, whose loadings were computed before the weights
    // changed and so serve as the unweighted reference. Asking for element weights must leave
    // EwtOK false, since this form does not apply them.
    auto weighted = computed(g, true, false);
    EXPECT_EQ(weighted->LoadE->Data, plain->LoadE->Data);
    EXPECT_FALSE(weighted->EwtOK);
    // The form letter in either case; a "V" stored there runs the covariances.
    weighted->CalcPrinCom(QStringLiteral("d"), QStringLiteral("1.0"));
    EXPECT_EQ(weighted->LoadE->Data, plain->LoadE->Data);
    weighted->CalcPrinCom(QStringLiteral("V"), QStringLiteral("1.0"));
    EXPECT_TRUE(weighted->EwtOK);
    EXPECT_EQ(weighted->param, plain->param);   // a recomputation keeps the settings
}

TEST(PrinCom, GridsAndWeightsWithoutFiniteLoadingsAreRefusedInWords) {
    // Each row pairs one bad input with a fragment its message must contain. The element weight is
    // tried with "V", the form that uses it, and the unreadable power with "D". Ratings of 2, 2, 2
    // leave nothing after centring, so no percentage could be formed.
    const struct Row {
        const char* name;
        QList<QList<int>> ratings;
        double elementWeight, constructWeight;
        bool ewt, cwt;
        const char* form;
        const char* power;
        const char* words;
    } rows[] = {
        {"no variation", {{2, 2, 2}, {1, 1, 1}}, 1, 1, false, false, "V", "1", "show no variation"},
        {"no variation, distances", {{2, 2, 2}, {1, 1, 1}}, 1, 1, false, false, "D", "1", "show no variation"},
        {"an element of weight 0", {{0, 2, 4}, {0, 4, 2}}, 0, 1, true, false, "V", "1", "\"E1\""},
        {"a construct of weight 0", {{0, 2, 4}, {0, 4, 2}}, 1, 0, false, true, "D", "1", "construct weight"},
        {"a power that is no number", {{0, 2, 4}, {0, 4, 2}}, 1, 1, false, false, "D", "x", "power"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto g = tvtest::ratingsGrid(r.ratings);
        // Indexes start at 0, so this is the element labelled "E1", the name the refusal must
        // quote. Rows about something else pass 1, which leaves the weighting neutral.
        g->Elements->GetElement(1)->Weight = r.elementWeight;
        g->Constructs->GetConstruct(0)->Weight = r.constructWeight;
        g->setData(QStringLiteral("RidiRere"),
                   QStringLiteral("63,14,100,0,1,2,45,30,0,1.0,1.0,%1,%2,20 V")
                       .arg(QLatin1String(r.form), QLatin1String(r.power)));
        GridPrinCom pc(g);
        try {
            pc.CalcPrinCom(r.ewt, r.cwt);
            // Reached only if no exception was thrown. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "not refused";
        } catch (const tv::DataException& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(r.words))) << e.message().toStdString();
        }
    }
    // An element of weight 0 is no trouble while element weights are off.
    auto g = tvtest::ratingsGrid({{0, 2, 4}, {0, 4, 2}});
    g->Elements->GetElement(1)->Weight = 0;
    EXPECT_NO_THROW(computed(g, false, false));
}

// A computed analysis whose loadings are replaced by known numbers.
fw::Ref<GridPrinCom> withLoadings(const fw::Array2D<double>& elements) {
    // The two-line note and the weight of 1.5 are there for the labels: a label shows the note's
    // first line, "first", and the weight only when weights are on. The analysis itself runs
    // unweighted, so the 1.5 does not affect it.
    auto g = tvtest::ratingsGrid({{0, 2, 4}, {0, 4, 2}});
    g->Elements->GetElement(0)->note = QStringLiteral("first\rsecond");
    g->Elements->GetElement(0)->Weight = 1.5;
    auto pc = computed(g);
    pc->LoadE = fw::Ref<tv::DoubleMatrix>::make(elements);
    return pc;
}

TEST(PrinCom, LoadingsTables) {
    // The label column is five characters wide, and each component normally adds seven, hence 14
    // dashes for two components. In the last row -12.345 already takes seven characters, so the
    // fields grow to eight and the rule to 16. Asking for five components of a one-column matrix
    // prints one. The flags 2111 are 63 plus 2048, the bit that adds element notes.
    const QString rule7 = QStringLiteral(" ") + kDash.repeated(3) + QStringLiteral("|");
    const struct Row {
        const char* name;
        fw::Array2D<double> loadings;
        std::int64_t components;
        bool weights;
        const char* flags;
        QString table;
    } rows[] = {
        {"two components",
         {{-1.5, 0.25}, {0.125, 2}, {0, -1}},
         2,
         false,
         "63",
         QStringLiteral("           1      2\n") + rule7 + kDash.repeated(14) +
             QStringLiteral("\n  1 | -1.500  0.250  E0\n  2 |  0.125  2.000  E1\n  3 |  0.000 -1.000  E2\n")},
        {"no component: labels only",
         {{-1.5, 0.25}, {0.125, 2}, {0, -1}},
         0,
         false,
         "63",
         QStringLiteral("     \n") + rule7 + QStringLiteral("\n  1 |  E0\n  2 |  E1\n  3 |  E2\n     \n")},
        {"notes and weights in the labels",
         {{1}, {2}, {3}},
         5,
         true,
         "2111",
         QStringLiteral("           1\n") + rule7 + kDash.repeated(7) +
             QStringLiteral("\n  1 |  1.000  E0 (first) [1.5]\n  2 |  2.000  E1 [1]\n  3 |  3.000  E2 [1]\n")},
        // A value that fills its field widens every field, so the numbers
        // stay apart.
        {"a value as wide as its field",
         {{-1.5, 0.25}, {0.125, 2}, {0, -12.345}},
         2,
         false,
         "63",
         QStringLiteral("            1       2\n") + rule7 + kDash.repeated(16) +
             QStringLiteral("\n  1 |  -1.500   0.250  E0\n  2 |   0.125   2.000  E1\n  3 |   0.000 -12.345  E2\n")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto pc = withLoadings(r.loadings);
        pc->Ewt = r.weights;
        pc->param = QLatin1String(r.flags) + QStringLiteral(",14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V");
        tvtest::RecordingStream out(QStringLiteral("-#0.000"));
        pc->WriteElementLoadings(out, r.components);
        EXPECT_EQ(out.text(), r.table);
        EXPECT_EQ(out.GetFormat(), QStringLiteral("-#0.000"));   // the stream's own format again
    }
}

TEST(PrinCom, ConstructLabels) {
    auto g = tvtest::ratingsGrid({{0, 2, 4}, {0, 4, 2}});
    g->Constructs->GetConstruct(1)->note = QStringLiteral("warmth");
    g->Constructs->GetConstruct(1)->Weight = 2;
    auto pc = computed(g, false, true);
    // 4159 is 63 plus 4096, the bit for construct notes, separate from the one for element notes.
    // The weights in brackets appear because the analysis ran with construct weights on.
    pc->param = QStringLiteral("4159,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V");
    tvtest::RecordingStream out(QStringLiteral("-#0.000"));
    pc->WriteConstructLoadings(out, 0);
    // With no components the first two lines are the head and the rule, so the construct rows are
    // the third and fourth.
    EXPECT_EQ(out.text().split(QLatin1Char('\n')).mid(2, 2),
              QStringList({QStringLiteral("  1 |  l0") + kDash + QStringLiteral("r0 [1]"),
                           QStringLiteral("  2 |  l1") + kDash + QStringLiteral("r1 (warmth) [2]")}));
}

// A stream that records paragraphs and styled texts as lines.
class ReportRecorder : public tv::OStream {
public:
    ReportRecorder() : tv::OStream(QStringLiteral("-0"), 1000) {}
    void WriteParagraph(const QString& style, const QString& text) override {
        lines << QStringLiteral("[%1] %2").arg(style, text);
    }
    // Keeps just the first line of a text, cut at either kind of line end, so a table is recorded
    // by its column head and the expected lists stay short.
    void write(const QString& text, const QString& style, const QString&) override {
        lines << QStringLiteral("<%1> %2").arg(style, text.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0));
    }
    void SetChanged(bool changed) override { lines << QStringLiteral("changed %1").arg(changed); }
    QStringList lines;
};

TEST(PrinCom, TheReportOpensAsTheSettingsAsk) {
    // Loadings tables start with a label column of five blanks in the head; the percentages table
    // has none, so its head starts straight with the component numbers.
    const QString blanks = QStringLiteral("     ");
    const QString variance = QStringLiteral("<Value>       1      2");
    const QString elements = QStringLiteral("<Element> ") + blanks + QStringLiteral("      1      2");
    const QString constructs = QStringLiteral("<Construct> ") + blanks + QStringLiteral("      1      2");
    // The report number goes into the second field. Its lowest bit opens the report, so 14 opens
    // nothing although its other bits are set, and 9, which is 1 plus 8, writes the construct
    // loadings alone.
    const struct Row {
        const char* report;
        QStringList lines;
    } rows[] = {
        {"14", {}},
        {"15",
         {"[Title] RidiRere Data: ", "[Subtitle] ", "<Value> Percentage Variance in Each Component", "[Data] ",
          variance, "[Subtitle] ", "<Element> Element Loadings on Each Component", "[Data] ", elements,
          "[Subtitle] ", "<Construct> Construct Loadings on Each Component", "[Data] ", constructs, "changed 0"}},
        {"9",
         {"[Title] RidiRere Data: ", "[Subtitle] ", "<Construct> Construct Loadings on Each Component", "[Data] ",
          constructs, "changed 0"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.report);
        QList<fw::Ref<ReportRecorder>> opened;
        QStringList titles;
        // Stands in for the window maker, checking the format and capacity asked for. The recorder
        // is kept in the list as well as returned, so its lines can still be read once the output
        // is finished.
        tv::GeneralU::gReportWindowMaker = [&](const QString& title, const QString& format, std::int64_t capacity) {
            EXPECT_EQ(format, QStringLiteral("-0"));
            EXPECT_EQ(capacity, 1000);
            titles << title;
            opened << fw::Ref<ReportRecorder>::make();
            return fw::Ref<tv::OStream>(opened.last());
        };
        auto g = tvtest::ratingsGrid({{0, 2, 4}, {0, 4, 2}});
        // No map: the report alone.
        g->setData(QStringLiteral("RidiRere"),
                   QStringLiteral("62,%1,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V").arg(QLatin1String(r.report)));
        computed(g)->Output();
        // The maker refers to local variables of this pass, so it must be cleared before they go.
        // Doing so ahead of the assertion matters, because a failed assertion leaves the test at
        // once.
        tv::GeneralU::gReportWindowMaker = nullptr;
        // Guards the indexing below: titles[0] and opened[0] exist only if a report was opened.
        ASSERT_EQ(opened.size(), r.lines.isEmpty() ? 0 : 1);
        if (!r.lines.isEmpty()) {
            EXPECT_EQ(titles[0], QStringLiteral("RidiRere Data: ") + g->GetShownIdentifier());
            QStringList expected = r.lines;
            // The title ends with the grid's own identifier, known only once the grid exists, so
            // it is added to a copy of the expected lines.
            expected[0] += g->GetShownIdentifier();
            EXPECT_EQ(opened[0]->lines, expected);
        }
    }
}

} // namespace
