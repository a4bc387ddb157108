// Rating distributions over a set of grids: statistics, histograms, the
// text reports, the mean grid and the script queries.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/AnalysisFixtures.h"
#include "analysis/cDistribGrids.h"
#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/Floats.h"
#include "grid/Ratings.h"
#include "net/NetException.h"
#include "net/Node.h"
#include "support/PaintKit.h"
#include "framework/core/Graphics.h"
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include "util/OStream.h"
#include "util/OStyle.h"
#include "util/GeneralU.h"

namespace {

fw::Ref<tv::Grid> rated(const QString& name, const QList<int>& ratings, int min = 1, int max = 5) {
    return tvtest::namedRatings(name, ratings, min, max);
}

fw::Ref<tv::cDistribGrids> distrib(const QList<fw::Ref<tv::Grid>>& grids) {
    return fw::Ref<tv::cDistribGrids>::make(tvtest::gridSet(grids), QStringLiteral("Study"));
}

fw::Array<fw::Ref<tv::OStyle>> plainStyles() {
    return {fw::Ref<tv::OStyle>::make(), fw::Ref<tv::OStyle>::make()};
}

TEST(DistribGrids, MeansDeviationsAndTheSortedCells) {
    auto d = distrib({rated("A", {1, 2}), rated("B", {3, 2})});
    EXPECT_EQ(d->mDatStr, QStringLiteral("2 grids with 2 elements and 1 construct in common"));
    EXPECT_EQ(d->GetMeansMatrix(), (fw::Array2D<double>{{2, 2}}));
    EXPECT_EQ(d->GetSDMatrix(), (fw::Array2D<double>{{1, 0}}));
    EXPECT_EQ(d->GetSDSort(), (fw::Array2D<std::int64_t>{{0, 1}, {0, 0}}));
    EXPECT_EQ(d->GetSDfromSort(0), 0);
    EXPECT_EQ(d->GetSDfromSort(1), 1);
    EXPECT_EQ(d->mLabRows, (fw::Array<QString>{QStringLiteral("warm\u2014cold")}));
    EXPECT_EQ(d->mLabCols, (fw::Array<QString>{"E1", "E2"}));
    EXPECT_EQ(d->mEndValues, (fw::Array2D<double>{{1}, {5}}));
    EXPECT_EQ(d->PaneLine(), QStringLiteral("2 distributions  \u03c3 0.00 to 1.00"));

    // Ratings 1, 2, 3 (std with ddof 0: 0.816497; ddof 1: 1).
    auto three = distrib({rated("A", {1}), rated("B", {2}), rated("C", {3})});
    EXPECT_NEAR(three->GetSDMatrix()(0, 0), 0.816496580927726, 1e-12);
    three->CalcMeanSDy();
    EXPECT_EQ(three->GetSDMatrix()(0, 0), 1);
    // A single grid has no sample deviation: 0.
    auto one = distrib({rated("A", {4})});
    one->CalcMeanSDy();
    EXPECT_EQ(one->GetSDMatrix()(0, 0), 0);
    EXPECT_TRUE(one->mDatStr.startsWith(QStringLiteral("1 grid with ")));
}

// The range the page offers holds every distribution: its bounds are the
// extreme deviations at two decimals rounded outward, where the nearest
// texts ("0.82", "1.41") once left the extremes out. The pane's line names
// the deviations as they are, to the nearest of those decimals (it once
// showed the outward bounds, a largest deviation that none has).
TEST(DistribGrids, TheDeviationBoundsHoldEveryDistribution) {
    const struct {
        const char* name;
        QList<int> a, b, c;   // each grid's ratings of the elements
        const char *lower, *upper;
        const char* line;
    } rows[] = {
        // σ 0.8165 and 1.2472: the nearest lower bound is above the lowest.
        {"lowest rounds up", {1, 1}, {2, 2}, {3, 4}, "0.81", "1.25", "2 distributions  \u03c3 0.82 to 1.25"},
        // σ 1.4142: the nearest upper bound is below the highest.
        {"highest rounds down", {1, 2}, {1, 2}, {4, 2}, "0.00", "1.42", "2 distributions  \u03c3 0.00 to 1.41"},
        // σ 0.9428 and 0: the highest again.
        {"highest rounds down again", {1, 2}, {3, 2}, {1, 2}, "0.00", "0.95", "2 distributions  \u03c3 0.00 to 0.94"},
        // One cell: its one deviation, 1.2472, is both ends.
        {"one distribution", {3}, {1}, {4}, "1.24", "1.25", "1 distribution  \u03c3 1.25 to 1.25"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto d = distrib({rated("A", row.a), rated("B", row.b), rated("C", row.c)});
        EXPECT_EQ(d->SDBound(false), QString::fromLatin1(row.lower));
        EXPECT_EQ(d->SDBound(true), QString::fromLatin1(row.upper));
        for (qsizetype k = 0; k < d->mSDSort.count(); ++k) {
            EXPECT_LE(fw::val(d->SDBound(false)), d->GetSDfromSort(k));
            EXPECT_GE(fw::val(d->SDBound(true)), d->GetSDfromSort(k));
        }
        EXPECT_EQ(d->PaneLine(), QString::fromUtf8(row.line));
    }
    EXPECT_EQ(distrib({})->SDBound(true), QString());
}

TEST(DistribGrids, EmptySetsAndSetsWithoutCommonCells) {
    auto empty = distrib({});
    EXPECT_EQ(empty->mDatStr, QStringLiteral("0 grids with 0 elements and 0 constructs in common"));
    EXPECT_TRUE(empty->mGrid.isNil());
    EXPECT_EQ(empty->mSDSort.count(), 0);
    // No cell: no deviation range to read.
    EXPECT_EQ(empty->PaneLine(), QStringLiteral("0 distributions"));
    EXPECT_TRUE(empty->MakeMeanGrid(1).isNil());
    auto apart = distrib({rated("A", {1, 2}), tvtest::ratingsGrid({{0, 1}})});
    EXPECT_EQ(apart->mSDSort.count(), 0);
    EXPECT_TRUE(apart->MakeMeanGrid(0).isNil()) << "no common cell: no grid";
}

TEST(DistribGrids, HistogramOfOneCell) {
    // 1, 7, 7 and "?" (the midpoint 4) on 1..7.
    auto d = distrib({rated("A", {1}, 1, 7), rated("B", {7}, 1, 7), rated("C", {7}, 1, 7), rated("D", {0}, 1, 7)});
    EXPECT_EQ(d->mMetaCount, 1);
    // One alone in the singular (it once said "1 meta-coded ratings").
    EXPECT_TRUE(d->PaneLine().endsWith(QStringLiteral(", 1 meta-coded rating taken at its scale midpoint")));
    fw::Array<QString> labels{"old"};
    EXPECT_EQ(d->BuildHistoData(0, 0, labels), (fw::Array2D<double>{{1, 0, 0, 1, 0, 0, 2}}));
    EXPECT_EQ(labels, (fw::Array<QString>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(d->BuildGridsFromHistoData(0, 0, 6), (fw::Array<std::int64_t>{1, 2}));
    EXPECT_EQ(d->BuildGridsFromHistoData(0, 0, 1).count(), 0);
    EXPECT_EQ(d->OutsideScale(0, 0), 0);
}

// A rating on another grid's wider scale for the same construct falls in
// no bin: it is counted, never written past the last bin.
TEST(DistribGrids, RatingsOutsideTheScaleAreCountedApart) {
    auto d = distrib({rated("A", {5}), rated("B", {9}, 1, 9)});
    fw::Array<QString> labels;
    EXPECT_EQ(d->BuildHistoData(0, 0, labels), (fw::Array2D<double>{{0, 0, 0, 0, 1}}));
    EXPECT_EQ(d->OutsideScale(0, 0), 1);
    EXPECT_EQ(d->BuildGridsFromHistoData(0, 0, 8).count(), 0);
}

TEST(DistribGrids, Reports) {
    tv::GeneralU::gEOL = QStringLiteral("\n");
    auto d = distrib({rated("A", {1, 2}), rated("B", {3, 2})});
    tv::OStream s(QStringLiteral("-##0.00"), 4096);
    s.Seteol(QStringLiteral("\n"));
    const auto styles = plainStyles();
    d->OutputMeansSDSorted(0, s, styles);
    EXPECT_EQ(s.GetString(true),
              QStringLiteral("Sorted standard deviations Study 2 grids with 2 elements and 1 construct in common\n\n"
                             "          \u03c3     \u03bc  Construct: Element\n"
                             "   1:  0.00  2.00  warm\u2014cold: E2\n"
                             "   2:  1.00  2.00  warm\u2014cold: E1\n\n"));
    d->OutputSDE(s, false, styles);
    const QString sde = s.GetString(true);
    EXPECT_TRUE(sde.contains(QStringLiteral("  1:    0.71 warm\u2014cold\n"))) << sde.toStdString();
    EXPECT_TRUE(sde.endsWith(QStringLiteral("\n        0.71 Overall\n\n"))) << sde.toStdString();
    d->OutputSDC(s, true, styles);
    const QString sdc = s.GetString(true);
    EXPECT_TRUE(sdc.startsWith(QStringLiteral("Construct standard deviations Study ")));
    EXPECT_LT(sdc.indexOf(QStringLiteral(" E2")), sdc.indexOf(QStringLiteral(" E1"))) << "smallest first";
    d->OutputMeans(s, styles);
    const QString means = s.GetString(true);
    EXPECT_TRUE(means.startsWith(QStringLiteral("Mean ratings Study 2 grids")));
    EXPECT_TRUE(means.contains(QStringLiteral("warm\u2014cold")));
    d->OutputSD(s, styles);
    EXPECT_TRUE(s.GetString(true).contains(QStringLiteral("   1.00")));
}

TEST(DistribGrids, MeanGrid) {
    auto a = rated("A", {2});
    a->setData(QStringLiteral("Context"), QStringLiteral("Work"));
    a->setData(QStringLiteral("Note"), QStringLiteral("not copied"));
    auto d = distrib({a, rated("B", {3}), rated("C", {5})});
    auto whole = d->MakeMeanGrid(0);
    ASSERT_TRUE(whole);
    auto r = whole->Constructs->GetConstruct(0);
    EXPECT_NE(dynamic_cast<tv::Ratings*>(r.get()), nullptr);
    EXPECT_EQ(r->Value(0).toDouble(), 2);
    std::uint8_t code = 9;
    EXPECT_EQ(r->GetVal(0, code), 3);   // read on its scale
    EXPECT_EQ(code, 0);
    EXPECT_EQ(whole->Data(QStringLiteral("Context")).toString(), QStringLiteral("Work"));
    EXPECT_FALSE(whole->DataExists(QStringLiteral("Note")));
    auto real = d->MakeMeanGrid(1);
    auto f = real->Constructs->GetConstruct(0);
    EXPECT_NE(dynamic_cast<tv::Floats*>(f.get()), nullptr);
    EXPECT_NEAR(f->GetVal(0, code), 10.0 / 3, 1e-12);
    EXPECT_FALSE(f->Value(0).isString());
    EXPECT_EQ(d->MakeMeanGrid(1000000)->Constructs->GetConstruct(0)->mDP(), 9);
}

TEST(DistribGrids, ScriptQueries) {
    auto d = distrib({rated("A", {1}), rated("B", {1}), rated("C", {2}), rated("D", {1})});
    using Args = std::vector<fw::Variant>;
    EXPECT_EQ(d->iGetA(Args{"GridsMenu", 0, 0, 0, 0}), (QStringList{"A@0", "B@1", "D@3"}));
    EXPECT_EQ(d->iGetA(Args{"grids", 0, 0, 0, 1}), (QStringList{"C"}));
    EXPECT_EQ(d->iGetA(Args{"Grids", 0, 0, 0, 4}), QStringList());
    const struct Row {
        const char* name;
        Args args;
        QString message;
    } refused[] = {
        {"no grid number", {"GridOpen"}, "nGet(GridOpen)"},
        {"a number that is no number", {"GridOpen", "x"}, "nGet(GridOpen, x): not a whole number: x"},
        {"a grid beyond the set", {"GridOpen", 7}, "nGet(GridOpen, 7): no grid 7"},
        {"an unknown key", {"Grid", 1}, "nGet(Grid, 1)"},
    };
    for (const Row& row : refused) {
        SCOPED_TRACE(row.name);
        try {
            d->iGet(row.args);
            ADD_FAILURE() << "not refused";
        } catch (const tv::NetException& e) {
            EXPECT_EQ(e.message(), row.message);
        }
    }
    EXPECT_THROW(d->iGetA(Args{"Grids", 0, 0, 0}), tv::NetException);
    EXPECT_NO_THROW(d->iGet(Args{"gridopen", 1}));   // no window library here: nothing opens
    EXPECT_NO_THROW(d->iSet(Args{"GridOpen", 1}));
}

} // namespace

#include "analysis/charts/cHistoGraph.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/NodeGraph.h"

namespace {

// The tags of the net's charts from the top of the picture down, and every
// node label.
QStringList chartTags(const tv::Map& net) {
    QList<std::pair<std::int64_t, QString>> charts;
    for (const auto& n : net.Nodes)
        if (auto g = n.as<tv::NodeGraph>())
            charts.append({g->top, g->mGraph.as<tv::cHistoGraph>()->mTag});
    std::sort(charts.begin(), charts.end());
    QStringList tags;
    for (const auto& c : charts)
        tags << c.second;
    return tags;
}

QStringList nodeLabels(const tv::Map& net) {
    QStringList labels;
    for (const auto& n : net.Nodes)
        labels << n->label;
    return labels;
}

// Two grids over one construct 1..5 and four elements: σ 0.5, 1.5, 2 and 0.
fw::Ref<tv::cDistribGrids> spread() { return distrib({rated("A", {1, 1, 1, 2}), rated("B", {2, 4, 5, 2})}); }

TEST(DistribGridsNet, OneConstructsCellsByIncreasingDeviation) {
    auto d = spread();
    auto net = d->OutputMap(tv::Map::New(), "C0", true, 63, 2, "3", "");
    ASSERT_TRUE(net);
    EXPECT_EQ(chartTags(*net), (QStringList{"0\t3", "0\t0", "0\t1", "0\t2"}));
    EXPECT_EQ(net->Groups.count(), 4);
    EXPECT_TRUE(net->Nodes[0].as<tv::NodeGraph>()) << "charts stand before the labels";
    EXPECT_EQ(net->Data("Creator"), QStringLiteral("Histo\t63\tC0\t2\t3"));
    EXPECT_EQ(net->Data("LastScript"), QStringLiteral("HistoGrids"));
    EXPECT_FALSE(net->XChanged);
    const QStringList labels = nodeLabels(*net);
    EXPECT_TRUE(labels.contains(QStringLiteral("warm 1")));   // numbered
    EXPECT_TRUE(labels.contains(QStringLiteral("4 E4")));
    EXPECT_FALSE(labels.join(' ').contains(QStringLiteral("\u03c3 =")));   // no values text
    EXPECT_EQ(d->mStyles.count(), 5);
}

TEST(DistribGridsNet, RangeOfDeviationsWithTitleAndValues) {
    auto d = spread();
    auto net = d->OutputMap(tv::Map::New(), "0.5\t1.5", false, 0, 2, "", "Distribution Study");
    ASSERT_TRUE(net);
    EXPECT_EQ(chartTags(*net), (QStringList{"0\t0", "0\t1"}));   // both ends included
    EXPECT_EQ(net->Data("Creator").split('\t').size(), 6);
    const QStringList labels = nodeLabels(*net);
    EXPECT_TRUE(labels.contains(QStringLiteral("Distribution Study 0.5 \u2264 \u03c3 \u2264 1.5")));
    // Each name stands with its value: no-break spaces inside a pair.
    EXPECT_TRUE(labels.contains(QStringLiteral("\u03c3\u00a0=\u00a00.50  \u03bc\u00a0=\u00a01.50")))
        << labels.join('|').toStdString();
}

// The values label breaks between its pairs, never inside one ("σ = 0.82  μ"
// over "= 3.00"): every line drawn holds whole pairs, and the picture of the
// label has as many rows of ink as lines drawn.
TEST(DistribGridsNet, TheValuesLabelKeepsEachNameWithItsValue) {
    auto d = spread();
    auto net = d->OutputMap(tv::Map::New(), "0.5\t1.5", false, 0, 2, "", "");
    ASSERT_TRUE(net);
    fw::Ref<tv::Node> values;
    for (const auto& n : net->Nodes)
        if (n->label.contains(QChar(0x03bc)))
            values = n;
    ASSERT_TRUE(values);
    tvtest::RecordingGraphics g;
    values->Paint(g, 1, 0, 0);
    QStringList lines;
    for (QString call : g.only(QStringLiteral("text"))) {
        call = call.mid(5).section(QLatin1Char(' '), 0, -4);
        lines << call.replace(QChar(QChar::Nbsp), QLatin1Char(' ')).trimmed();
    }
    ASSERT_FALSE(lines.isEmpty());
    static const QRegularExpression pair(QStringLiteral("^[\u03c3\u03bc] = \\d+\\.\\d\\d$"));
    for (const QString& line : lines)
        for (const QString& part : line.split(QStringLiteral("  "), Qt::SkipEmptyParts))
            EXPECT_TRUE(pair.match(part.trimmed()).hasMatch()) << line.toStdString();
    QString whole = values->label;
    whole.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    EXPECT_EQ(lines.join(QStringLiteral("  ")), whole) << lines.join('|').toStdString();


    const int w = int(values->width) + 2, h = int(values->height) + 2;
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        fw::Graphics graphics(&painter, w, h);
        values->Paint(graphics, 1, values->left, values->top);
    }
    int bands = 0;
    bool inked = false;
    // The middle half of the node, clear of the outline drawn round it.
    const int height = int(values->height), width = int(values->width);
    for (int y = 5; y < height - 5; ++y) {
        bool row = false;
        for (int x = width / 4; x < 3 * width / 4 && !row; ++x)
            row = qGray(picture.pixel(x, y)) < 128;
        bands += row && !inked;
        inked = row;
    }
    EXPECT_EQ(bands, lines.size());
}

TEST(DistribGridsNet, RefusedSelectionsDrawNothing) {
    auto d = spread();
    const struct Row {
        const char* name;
        QString selector;
    } rows[] = {{"no such element", "E9"}, {"no such construct", "C1"}, {"a range running backwards", "2\t1"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(d->OutputMap(tv::Map::New(), row.selector, false, 0, 2, "", "T").isNil());
    }
    // More charts than a net should hold are drawn only when confirmed; here
    // nobody answers, which counts as cancelled.
    QList<int> many(tv::cDistribGrids::kMaxCharts + 1, 1);
    auto wide = distrib({rated("A", many), rated("B", many)});
    EXPECT_TRUE(wide->OutputMap(tv::Map::New(), "0\t1000", false, 0, 2, "", "T").isNil());
    // A scale of one point has no span for the bar; the chart is drawn without it.
    auto flat = distrib({rated("A", {3}, 3, 3), rated("B", {3}, 3, 3)});
    auto net = flat->OutputMap(tv::Map::New(), "E0", false, 1, 2, "", "");
    ASSERT_TRUE(net);
    EXPECT_EQ(chartTags(*net).size(), 1);
}

// The spacing comes from the collection's settings as typed: spacings beyond
// what a chart holds draw as the largest, and the net reads back once saved.
TEST(DistribGridsNet, SpacingsBeyondTheLargestDrawAsTheLargest) {
    auto d = spread();
    const auto largest = d->OutputMap(tv::Map::New(), "C0", false, 0, 2, "200,200,200,200,200,200", "");
    ASSERT_TRUE(largest);
    for (const char* spacing : {"900,900,900,900,900,900", "1e15,1e15,1e15,1e15,1e15,1e15",
                                "9e18,9e18,9e18,9e18,9e18,9e18"}) {
        SCOPED_TRACE(spacing);
        const auto net = d->OutputMap(tv::Map::New(), "C0", false, 0, 2, QString::fromLatin1(spacing), "");
        ASSERT_TRUE(net);
        EXPECT_EQ(net->width, largest->width);
        EXPECT_EQ(net->height, largest->height);
        EXPECT_TRUE(tv::Map::New()->Decode(net->Encode(false, false)));
    }
}

} // namespace
