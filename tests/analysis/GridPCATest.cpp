#include <gtest/gtest.h>

#include <QFile>

#include "support/TestSupport.h"
#include "AnalysisFixtures.h"
#include "analysis/Gower.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "numeric/SingleMatrix.h"
#include "RecordingStream.h"

namespace {

// Grids of rating constructs 1..5, one row of stored offsets per construct.

TEST(GridPCA, WeightVectors) {
    auto g = tvtest::ratingsGrid({{0}, {0}, {0}});
    for (int k = 0; k < 3; ++k)
        g->Constructs->GetConstruct(k)->Weight = k + 1;
    EXPECT_EQ(g->MakeCWeightVector(true), (fw::Array<double>{0.5, 1.0, 1.5}));
    EXPECT_EQ(g->MakeCWeightVector(false), (fw::Array<double>{1, 1, 1}));
}

TEST(GridPCA, DeviationsAndValues) {
    auto g = tvtest::ratingsGrid({{0, 4}});   // scaled values -1 and +1
    fw::Array<double> means;
    auto d = g->MakeDevMatrix(means, fw::Array<double>{1, 1}, fw::Array<double>{1});
    EXPECT_EQ(means[0], 0);
    EXPECT_EQ(d->Data, (fw::Array2D<double>{{-1, 1}}));
    d = g->MakeDevMatrix(means, fw::Array<double>{1.5, 0.5}, fw::Array<double>{1});
    EXPECT_DOUBLE_EQ(means[0], -0.5);
    EXPECT_DOUBLE_EQ(d->Data(0, 0), std::sqrt(1.5) * -0.5);
    EXPECT_DOUBLE_EQ(d->Data(0, 1), std::sqrt(0.5) * 1.5);

    // Shown reversed: the row is negated, and the mean with it.
    g->CSort->data->at(0) = fw::Variant::fromInt64(tv::kReversedFlag);
    d = g->MakeDevMatrix(means, fw::Array<double>{1.5, 0.5}, fw::Array<double>{1});
    EXPECT_DOUBLE_EQ(means[0], 0.5);
    EXPECT_DOUBLE_EQ(d->Data(0, 1), -std::sqrt(0.5) * 1.5);
    fw::Array<float> singleMeans;
    const auto s = g->MakeDevMatrix(singleMeans, fw::Array<float>{1.5f, 0.5f}, fw::Array<float>{1});
    EXPECT_EQ(singleMeans[0], 0.5f);
    EXPECT_FLOAT_EQ(s->Data(0, 1), float(-std::sqrt(0.5) * 1.5));
    EXPECT_EQ(g->MakeMatrixSel()->Data, (fw::Array2D<double>{{1, -1}}));

    // The scripts' matrix reads the stored orientation and leaves the shown one.
    g->GetSConstruct(0);
    EXPECT_EQ(g->MakeMatrix(false, false), (fw::Array2D<double>{{-1, 1}}));
    EXPECT_TRUE(g->Constructs->data->at(0).toRef<tv::Construct>()->rev);
    EXPECT_EQ(g->MakeMatrix(false, true).rows(), 0);   // nothing selected
}

TEST(GridPCA, Distances) {
    auto g = tvtest::ratingsGrid({{0, 4, 2}, {0, 0, 4}});
    const auto plain = g->MakeEDistanceMatrix(2, false, false, false);
    const auto gower = g->MakeEDistanceMatrix(2, true, true, false);
    EXPECT_DOUBLE_EQ(plain(0, 1), std::sqrt(0.5));
    EXPECT_EQ(plain(1, 1), 0);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(plain(a, b), plain(b, a));
            if (a != b) {
                EXPECT_NEAR(gower(a, b), -16 * plain(a, b) * plain(a, b), 1e-12);
            }
        }
}

TEST(GridPCA, TwoMirroredConstructs) {
    auto g = tvtest::ratingsGrid({{0, 4}, {0, 4}});
    fw::Array<double> means;
    fw::Array2D<double> elements, constructs;
    const auto percents = g->GetEigen(false, false, 0, means, elements, constructs);
    EXPECT_EQ(percents.count(), 1);
    EXPECT_DOUBLE_EQ(percents[0], 100);
    EXPECT_EQ(means, (fw::Array<double>{0, 0}));
    ASSERT_EQ(elements.columns(), 1);
    EXPECT_NEAR(std::fabs(elements(0, 0)), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(elements(0, 0), -elements(1, 0), 1e-12);
    EXPECT_EQ(constructs.columns(), 2);

    fw::Ref<tv::DoubleMatrix> elementSide, constructSide;
    const auto solver = g->CalcPrinCom(false, false, 0, means, elementSide, constructSide);
    EXPECT_EQ(solver->EigenValues.count(), 1);
    EXPECT_EQ(elementSide->Data, elements);
}

TEST(GridPCA, AgreesWithReferencePercents) {
    QFile f(tvtest::dataPath("grid-pca-reference.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QList<int>> rows;
    bool percents = false;
    int checked = 0;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith("grid")) {
            rows.clear();
            percents = false;
            continue;
        }
        if (line == "percents") {
            percents = true;
            continue;
        }
        if (!percents) {
            QList<int> row;
            for (const QString& x : line.split(' '))
                row.append(x.toInt());
            rows.append(row);
            continue;
        }
        SCOPED_TRACE(checked);
        QList<double> want;
        for (const QString& x : line.split(' '))
            if (x.toDouble() > 1e-6)
                want.append(x.toDouble());
        fw::Array<double> means;
        fw::Array2D<double> elements, constructs;
        const auto got = tvtest::ratingsGrid(rows)->GetEigen(false, false, 0, means, elements, constructs);
        ASSERT_EQ(got.count(), want.size());
        for (qsizetype k = 0; k < want.size(); ++k)
            EXPECT_NEAR(got[k], want[k], 1e-6);
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

TEST(GridPCA, ParameterString) {
    struct Row {
        const char* name;
        QString stored;
        QString complete, older;
    };
    const QString fallback = "63,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V";
    const Row rows[] = {
        {"eleven fields", "63,14,100,0,1,2,45,30,0,1.0,1.0", "63,14,100,0,1,2,45,30,0,1.0,1.0,D,1.0,20 V",
         "63,14,100,0,1,2,45,30,0,1.0,1.0,V,2.0"},
        {"thirteen fields", "63,14,100,0,1,2,45,30,0,1.0,1.0,V,2.0", "63,14,100,0,1,2,45,30,0,1.0,1.0,V,2.0,20 V",
         "63,14,100,0,1,2,45,30,0,1.0,1.0,V,2.0"},
        {"nine fields", "1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6,7,8,9,1.0,1.0,D,1.0,20 V", "1,2,3,4,5,6,7,8,9,1.0,1.0,V,2."},
        {"eight fields", "1,2,3,4,5,6,7,8", "1,2,3,4,5,6,7,8,0,1.0,1.0,D,1.0,20 V", fallback},
        {"fourteen fields", "1,2,3,4,5,6,7,8,9,10,11,12,13,14", "1,2,3,4,5,6,7,8,9,10,11,12,13,14",
         "1,2,3,4,5,6,7,8,9,10,11,12,13,14"},
        {"the default", QString(), fallback, fallback},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::ratingsGrid({{0}});
        if (!row.stored.isNull())
            g->setData("RidiRere", fw::Variant(row.stored));
        EXPECT_EQ(g->GetParamPrinCom1(), row.older);
        EXPECT_EQ(g->GetParamPrinCom(), row.complete);
        EXPECT_EQ(g->Data("RidiRere").toString(), row.complete);
    }
}

TEST(GridGower, MatricesAndAnalysis) {
    auto g = tvtest::ratingsGrid({{0, 4, 2}, {2, 2, 2}});
    const auto gower = g->MakeGower();
    EXPECT_EQ(gower->Data(0, 1), -2);   // a full scale apart on one construct
    EXPECT_EQ(gower->Data(1, 1), 0);
    gower->CalcMeans();
    gower->DoubleCenter();
    gower->CalcEigen(1);
    gower->ElementMeans();
    EXPECT_EQ(gower->EMeans, (fw::Array<float>{-0.5f, 0.5f, 0}));
    EXPECT_NEAR(std::fabs(gower->ElementCorrelation()), 1, 1e-6);
    tvtest::RecordingStream out("-##0.000");
    gower->DumpEMeans(out);
    EXPECT_EQ(out.text(), "Element Means\n  -1.000   3.000   1.000\n\n");

    // Under a construct selection only the listed constructs count, and the
    // reversal a window shows stays.
    g->CSort->Empty();
    g->CSort->Push(fw::Variant::fromInt64(1 + tv::kReversedFlag));
    g->GetSConstruct(0);
    EXPECT_EQ(g->MakeGower()->Data(0, 1), 0);
    EXPECT_TRUE(g->Constructs->data->at(1).toRef<tv::Construct>()->rev);

    g->ResetSorts(true, true);
    const auto e = g->MakeEGower();
    EXPECT_EQ(e->Data(0, 1), -0.5f);   // distance 1 squared, halved
    const auto c = g->MakeCGower();
    EXPECT_FLOAT_EQ(c->Data(0, 1), -0.25f);   // distances .5, .5, 0
    EXPECT_EQ(c->Data(0, 0), 0);
}

} // namespace
