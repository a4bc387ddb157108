// The map of a principal-components analysis: points and bounds from the
// loadings, their projection, the axes and the base plane, the biplot in an
// analysis net and what publishing makes of the settings.
#include <gtest/gtest.h>

#include <limits>

#include "AnalysisFixtures.h"
#include "analysis/princom/GridPrinCom.h"
#include "analysis/princom/ProjectionU.h"
#include "framework/core/TextMetrics.h"
#include "grid/ElementVector.h"
#include "grid/GridU.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/LineItem.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"
#include "net/NodeGraph.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "numeric/cLocation.h"

namespace {

using tv::Double3;
using tv::Double33;
using tv::GridPrinCom;

class PrinComMap : public ::testing::Test {
protected:
    // gBW is a static of the map class and outlives a test, so it is set before each one to keep
    // the tests independent of their order.
    PrinComMap() : use_(metrics_) { tv::Map::gBW = false; }

    // An analysis of three elements and two constructs whose loadings are
    // replaced by round numbers.
    static fw::Ref<GridPrinCom> withLoadings() {
        // The real calculation runs first because later steps also use its other results, such as
        // EIGMAT; only then are the loadings and means replaced. Rows are elements or constructs,
        // columns are components. The first construct's mean of 0.5 makes its two poles unequally
        // long, the second's mean of 0 leaves them equal.
        auto pc = fw::Ref<GridPrinCom>::make(tvtest::ratingsGrid({{0, 2, 4}, {0, 4, 2}}));
        pc->CalcPrinCom(false, false);
        pc->LoadE = fw::Ref<tv::DoubleMatrix>::make(fw::Array2D<double>{{1, 0.5, 0.25}, {-2, 0, 1}, {0.5, -1, 0}});
        pc->LoadC = fw::Ref<tv::DoubleMatrix>::make(fw::Array2D<double>{{0.5, 0.25, 0}, {-1, 1, 0.5}});
        pc->CMeans = fw::Array<double>{0.5, 0};
        return pc;
    }
    static fw::Ref<tv::Map> analysisNet(const fw::Ref<tv::Grid>& grid) {
        fw::Ref<tv::MapWindowInterface> none;
        return tv::GridU::MakeAnalysisMap(none, grid, 14, QString());
    }
    static QList<std::int64_t> types(const tv::Map& net) {
        QList<std::int64_t> out;
        for (const auto& n : net.Nodes)
            out << n->type;
        return out;
    }

    // The declaration order matters: use_ is built from metrics_, so metrics_ must be constructed
    // first and destroyed last.
    fw::FixedTextMetrics metrics_;
    fw::ScopedTextMetrics use_;
};

// Compares exactly, without a tolerance. That works because the loadings and scales used here have
// exact binary values. A NaN in any coordinate makes the points unequal.
bool same(const Double3& p, const Double3& q) { return p.a == q.a && p.b == q.b && p.c == q.c; }

TEST_F(PrinComMap, PointsOfElementsAndPoles) {
    // The first construct's loadings 0.5 and 0.25 at 160 per unit give poles at ∓80 and ±40. Its
    // mean of 0.5 stretches the left pole by 1.5 to -120, 60 and shrinks the right one by 0.5 to
    // 40, -20; the flag 32768 leaves this out. The second coordinate is negated because the map's
    // y runs downwards. Adding 64 + 128 + 256 turns all three signs round.
    const struct Row {
        const char* name;
        std::int64_t first, second, third, flags;
        double factor;
        Double3 e0, l0, r0, l1;
    } rows[] = {
        // Scale 80 per unit; the poles reach twice as far as their loadings.
        {"three components", 0, 1, 2, 48, 1, {80, -40, 20}, {-120, 60, 0}, {40, -20, 0}, {160, 160, -80}},
        {"mirrored", 0, 1, 2, 48 + 64 + 128 + 256, 1, {-80, 40, -20}, {120, -60, 0}, {-40, 20, 0}, {-160, -160, 80}},
        {"means ignored", 0, 1, 2, 48 + 32768, 1, {80, -40, 20}, {-80, 40, 0}, {80, -40, 0}, {160, 160, -80}},
        {"construct factor 2", 0, 1, 2, 48, 2, {80, -40, 20}, {-240, 120, 0}, {80, -40, 0}, {320, 320, -160}},
        {"no depth", 0, 1, -1, 48, 1, {80, -40, 0}, {-120, 60, 0}, {40, -20, 0}, {160, 160, 0}},
        {"no component", -1, -1, -1, 48, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto pc = withLoadings();
        pc->SetupGraphData(r.first, r.second, r.third, 100, r.factor, r.flags);
        EXPECT_EQ(pc->ne, 3);
        EXPECT_EQ(pc->nc, 2);
        EXPECT_TRUE(same(pc->E[0], r.e0));
        EXPECT_TRUE(same(pc->L[0], r.l0));
        EXPECT_TRUE(same(pc->R[0], r.r0));
        EXPECT_TRUE(same(pc->L[1], r.l1));
    }
    // Without the element and construct bits nothing is set.
    auto pc = withLoadings();
    // With flag 0 the poles' and elements' arrays stay empty rather than being filled with zeros,
    // so code that reads them has to go by their own length.
    pc->SetupGraphData(0, 1, 2, 100, 1, 0);
    EXPECT_TRUE(pc->E.isEmpty());
    EXPECT_TRUE(pc->L.isEmpty());
}

TEST_F(PrinComMap, AComponentNoConstructReachesCountsForNothing) {
    auto pc = withLoadings();
    // CalcCMultiplier is called here without SetupGraphData, so the counts it works with are set
    // by hand.
    pc->nc = 2;
    pc->ne = 3;
    // Along the three components the elements reach 2, 1 and 1 and the constructs 1, 1 and 0.5,
    // which leads to a multiplier of 2. An empty list of components gives 0.
    EXPECT_EQ(pc->CalcCMultiplier(true, {0, 1, 2}), 2);
    EXPECT_EQ(pc->CalcCMultiplier(true, {}), 0);
    // Zeroing the first column leaves the constructs no reach there, and a ratio over it would
    // divide by zero. The second component alone then gives 1 / 1 = 1, and with the first one
    // alone there is nothing left to compare, hence 0.
    for (qsizetype i = 0; i < 2; ++i)
        pc->LoadC->Data(i, 0) = 0;
    EXPECT_EQ(pc->CalcCMultiplier(true, {0, 1}), 1);   // the first component left out, no NaN
    EXPECT_EQ(pc->CalcCMultiplier(true, {0}), 0);
}

TEST_F(PrinComMap, BoundsAndMargins) {
    // The margin text is "horizontal|vertical" in whole units. A single number serves both
    // directions, as does one with nothing after the bar. Fractions are cut towards zero, so 12.9
    // becomes 12 and -3.7 becomes -3, and text that is no number counts as 0. A trailing V makes
    // the margin apply only when it is forced.
    const struct Row {
        const char* margins;
        bool force;
        double h, v;
    } rows[] = {
        {"20 V", false, 0, 0}, {"20 V", true, 20, 20}, {"20", false, 20, 20}, {"20|10", false, 20, 10},
        {"15|", false, 15, 15}, {"wide", false, 0, 0},  {"12.9|-3.7", false, 12, -3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.margins);
        auto pc = withLoadings();
        pc->SetupGraphData(0, 1, 2, 100, 1, 48);
        pc->CalcBounds(QLatin1String(r.margins), r.force);
        // The second construct's poles at ±160, ±160, ∓80 set the limits. The margins widen the
        // box across and down but never in depth, which stays at ±80.
        EXPECT_TRUE(same(pc->axmin, Double3(-160 - r.h, -160 - r.v, -80)));
        EXPECT_TRUE(same(pc->axmax, Double3(160 + r.h, 160 + r.v, 80)));
    }
    // The origin is always inside the box.
    auto pc = withLoadings();
    pc->SetupGraphData(0, 1, 2, 100, 1, 0);
    pc->CalcBounds(QStringLiteral("0"), false);
    EXPECT_TRUE(same(pc->axmin, Double3()));
    EXPECT_TRUE(same(pc->axmax, Double3()));
}

TEST_F(PrinComMap, ProjectionOfPoints) {
    // For the turn of 45 and 30 degrees, x = a cos 30 - c sin 30 and y = b cos 45 + (a sin 30 + c
    // cos 30) sin 45. The point 100, -50, 20 gives 86.6 - 10 = 77 and -35.4 + 47.6 = 12. Its
    // shadow is the same point with b = 0, so it keeps x and has y = 48.
    const Double33 turned(45, 30, 0), still(0, 0, 0);
    constexpr double big = 1e300;
    // The smallest 64-bit integer is written as -most - 1 below, since negating it directly would
    // overflow. Coordinates too large for the type are held at its ends, and NaN becomes 0; a
    // plain cast would be undefined for both.
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    const struct Row {
        const char* name;
        const Double33* rot;
        bool flat;
        Double3 p;
        std::int64_t x, y, sx, sy;
    } rows[] = {
        {"horizontal", &turned, false, {100, 0, 0}, 87, 35, 87, 35},
        {"vertical: the shadow at the origin", &turned, false, {0, 100, 0}, 0, 71, 0, 0},
        {"depth", &turned, false, {0, 0, 100}, -50, 61, -50, 61},
        {"anywhere", &turned, false, {100, -50, 20}, 77, 12, 77, 48},
        {"no turn in three dimensions", &still, false, {12.4, -7.6, 99}, 12, -8, 12, 0},
        {"flat: the depth and the shadow left alone", &turned, true, {12.4, -7.6, 99}, 12, -8, -1, -1},
        {"halves away from zero", &still, true, {2.5, -2.5, 0}, 3, -3, -1, -1},
        {"beyond the integers", &still, true, {big, -big, 0}, most, -most - 1, -1, -1},
        {"not a number", &still, true, {std::numeric_limits<double>::quiet_NaN(), 0, 0}, 0, 0, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto pc = withLoadings();
        pc->ROT = *r.rot;
        pc->D2 = r.flat;
        // The shadow starts at -1, so the flat rows can tell "not written" from a shadow at 0.
        // CalcCoord sets it only in three dimensions, and callers must not read it otherwise.
        std::int64_t x = 0, y = 0, sx = -1, sy = -1;
        pc->CalcCoord(x, y, sx, sy, r.p);
        EXPECT_EQ(QList<std::int64_t>({x, y, sx, sy}), QList<std::int64_t>({r.x, r.y, r.sx, r.sy}));
    }
}

// The positions of the net's nodes from `from` on, as (left, top) of
// markers and (left, top, width, height) of labels are not looked at.
QList<QPoint> markerPositions(const tv::Map& net, qsizetype from = 0) {
    QList<QPoint> out;
    for (qsizetype i = from; i < net.Nodes.count(); ++i)
        if (net.Nodes[i]->type >= 1024)
            out << QPoint(int(net.Nodes[i]->left), int(net.Nodes[i]->top));
    return out;
}

TEST_F(PrinComMap, FlatAxes) {
    auto pc = withLoadings();
    // Only two percentages are given although the rows ask for component 2 as the depth. In a flat
    // map the third axis is not drawn, so its percentage must not be looked up.
    pc->EIGMAT->EVPerCent = fw::Array<double>{60.5, 31.4};
    pc->D2 = true;
    pc->axmin = Double3(-131.6, -50.5, -9);
    pc->axmax = Double3(140.9, 60.2, 9);
    // Flag 4 draws the axes and 8192 suppresses their labels. The ends are the bounds cut towards
    // zero, not rounded: 140.9 gives 140 and -50.5 gives -50. A component of -1 drops its axis and
    // label but leaves the other one as it was. Labels number the components from one.
    const struct Row {
        const char* name;
        std::int64_t flags, first, second, third;
        QList<QPoint> ends;
        QStringList labels;
    } rows[] = {
        {"both axes with labels",
         4,
         0,
         1,
         2,
         {{140, 0}, {-131, 0}, {0, 60}, {0, -50}},
         {"1: 60.5%", "2: 31.4%"}},
        {"no labels", 4 + 8192, 0, 1, 2, {{140, 0}, {-131, 0}, {0, 60}, {0, -50}}, {}},
        {"no axes", 0, 0, 1, 2, {}, {}},
        {"the vertical one only", 4, -1, 1, -1, {{0, 60}, {0, -50}}, {"2: 31.4%"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto net = analysisNet(pc->itsGrid);
        // The analysis is shared by the rows and GraphAxes adds to fixnodes, so the list is
        // emptied or the labels of earlier rows would be counted again.
        pc->fixnodes.clear();
        pc->GraphAxes(net, r.flags, r.first, r.second, r.third);
        EXPECT_EQ(markerPositions(*net), r.ends);
        QStringList labels;
        for (const auto& n : pc->fixnodes)
            labels << n->label;
        EXPECT_EQ(labels, r.labels);
        for (const auto& link : net->Links)
            EXPECT_TRUE(link->type[0] == 2 || link->type[0] == 1);
    }
    // The horizontal label starts 2 right of the positive end and is centred
    // on the axis; the vertical one is centred under the lower end.
    auto net = analysisNet(pc->itsGrid);
    pc->fixnodes.clear();
    pc->GraphAxes(net, 4, 0, 1, 2);
    const auto& across = pc->fixnodes[0];
    const auto& down = pc->fixnodes[1];
    // The positive end lies at 140 and the lower one at 60, so a gap of 2 puts the labels at 142
    // and 62.
    EXPECT_EQ(across->left, 142);
    EXPECT_EQ(across->top, -(across->height / 2));
    EXPECT_EQ(down->top, 62);
    EXPECT_EQ(down->left, -(down->width / 2));
    // The label directly follows the two end markers of its axis in the net.
    EXPECT_EQ(net->Nodes[2]->type, 3);
}

TEST_F(PrinComMap, TurnedAxesAndThePlane) {
    auto pc = withLoadings();
    pc->EIGMAT->EVPerCent = fw::Array<double>{60.5, 31.4, 8.1};
    pc->D2 = false;
    pc->axmin = Double3(-100, -100, -100);
    pc->axmax = Double3(100, 100, 100);
    // The order is each axis' positive and negative end, then the plane's four corners, left
    // before right and back before front. At 45 and 30 degrees the corner -100, -100 falls at
    // -86.6 + 50 = -36.6 and -35.4 - 61.2 = -96.6, cut to -36, -96; CalcCoord would round these.
    // The plane depends on there being a third component, not on the axes' flag.
    const struct Row {
        const char* name;
        Double33 rot;
        std::int64_t flags, third;
        QList<QPoint> markers;
    } rows[] = {
        {"all angles 0: depth and plane collapse",
         Double33(0, 0, 0),
         4 + 8192,
         2,
         {{100, 0}, {-100, 0}, {0, 100}, {0, -100}, {0, 0}, {0, 0}, {-100, 0}, {100, 0}, {-100, 0}, {100, 0}}},
        {"no axes: the plane all the same",
         Double33(45, 30, 0),
         0,
         2,
         {{-36, -96}, {136, -25}, {-136, 25}, {36, 96}}},
        {"no depth: no plane", Double33(0, 0, 0), 4 + 8192, -1, {{100, 0}, {-100, 0}, {0, 100}, {0, -100}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto net = analysisNet(pc->itsGrid);
        pc->ROT = r.rot;
        pc->GraphAxes(net, r.flags, 0, 1, r.third);
        EXPECT_EQ(markerPositions(*net), r.markers);
    }
}

// CalcPrinCom has not been run, so there is nothing to draw even though the flags ask for every
// part. The net must stay empty, without an anchor, title or footer.
TEST_F(PrinComMap, NoComponentsDrawNothing) {
    auto pc = fw::Ref<GridPrinCom>::make(tvtest::ratingsGrid({{0, 2, 4}, {0, 4, 2}}));
    pc->itsMap = analysisNet(pc->itsGrid);
    pc->GraphPrinCom(0, 1, 2, 100, 1, 63, false, false, QStringLiteral("20 V"));
    EXPECT_EQ(pc->itsMap->Nodes.count(), 0);
}

TEST_F(PrinComMap, TheBiplotOfADefaultMap) {
    auto g = tvtest::ratingsGrid({{0, 2, 4}, {0, 4, 2}});
    // The first number has its lowest bit clear, which turns the scree plot off. The node list
    // below can then be compared in full and by position.
    g->setData(QStringLiteral("Scree"), QStringLiteral("6,2"));   // no scree plot here
    auto pc = fw::Ref<GridPrinCom>::make(g);
    pc->CalcPrinCom(false, false);
    pc->OutputMap(false, false, QString());
    const auto& net = *pc->itsMap;
    // The anchor, each element's dot and label, each construct's right and
    // left pole with their labels, two axes, the title and the footer.
    EXPECT_EQ(types(net), QList<std::int64_t>({4099, 3073, 1, 3073, 1, 3073, 1, 2050, 2, 2050, 2, 2050, 2, 2050, 2,
                                               1027, 1027, 3, 1027, 1027, 3, 0, 0}));
    QStringList notes;
    for (const auto& n : net.Nodes)
        if (n->type == 1 || n->type == 2 || n->type == 0)
            notes << n->note;
    EXPECT_EQ(notes, QStringList({"E1", "E2", "E3", "R1", "L1", "R2", "L2", "T", "F"}));
    // The finished drawing is moved so that its top left corner is at 0, 0. Places in the net are
    // therefore no longer relative to the origin of the components, which the anchor marks from
    // here on.
    EXPECT_EQ(net.left, 0);
    EXPECT_EQ(net.top, 0);
    // Every label knows the quadrant of its point, seen from the anchor.
    const auto& anchor = *net.Nodes[0];
    // Each label follows its own marker, so i - 1 is the point: 2, 4 and 6 are the elements'
    // labels and 8 is the first construct's right pole.
    for (qsizetype i : {2, 4, 6, 8}) {
        const auto& point = *net.Nodes[i - 1];
        EXPECT_EQ(net.Nodes[i]->temp, tv::ProjectionU::Quadrant(point.left - anchor.left, point.top - anchor.top)) << i;
    }
    // The left pole lies opposite the right one, and opposite quadrants add up to 3.
    EXPECT_EQ(net.Nodes[10]->temp, 3 - net.Nodes[8]->temp);
    // A pole's two points lie on a line through the origin, joined by a line.
    std::int64_t poleLines = 0;
    for (const auto& link : net.Links)
        poleLines += link->type[0] == 3;
    EXPECT_EQ(poleLines, 2);
    EXPECT_EQ(net.Nodes[21]->label, QStringLiteral("RidiRere Map ") + g->GetShownIdentifier() +
                                        QStringLiteral(" [Covariances]\r"));
    // The centred ratings are -2, 0, 2 and -2, 2, 0, with sums of squares 8 and 8 and a cross
    // product of 4. The eigenvalues are 8 + 4 = 12 and 8 - 4 = 4, which are 75 % and 25 % of 16.
    EXPECT_EQ(net.Nodes[22]->label, QStringLiteral("Percentage variance in each component\r1: 75.0%  2: 25.0%"));
    EXPECT_EQ(net.Data(QStringLiteral("Creator")), QStringLiteral("RidiRere\t") + pc->param);
    EXPECT_TRUE(net.Data(QStringLiteral("LastScript")).isEmpty());
    EXPECT_TRUE(pc->D2);
    EXPECT_EQ(pc->cutoff, 1.0);
}

TEST_F(PrinComMap, LabelsOfElements) {
    using tv::ProjectionU::ElementLabel;
    // The last argument mirrors the order of the parts. An empty part vanishes together with its
    // brackets and space, so no "()" or double blank is left in the label.
    EXPECT_EQ(ElementLabel("Anna", "4", "first", "1.5", true), QStringLiteral("[1.5] (first) Anna 4"));
    EXPECT_EQ(ElementLabel("Anna", "4", "first", "1.5", false), QStringLiteral("4 Anna (first) [1.5]"));
    EXPECT_EQ(ElementLabel("Anna", "", "", "", true), QStringLiteral("Anna"));
    EXPECT_EQ(ElementLabel("Anna", "4", "", "", true), QStringLiteral("Anna 4"));
}

TEST_F(PrinComMap, SettingsOfTheMap) {
    // The first number of the settings is the flag word. 575 is 63 + 512, and the 512 is what
    // separates the three-dimensional rows from the last one; a fraction after it is dropped. With
    // D the title names the power, 2.50, in place of the covariances. The creator text counts as
    // composite only when a TAB directly follows the word.
    const struct Row {
        const char* name;
        const char* settings;
        const char* creator;
        bool flat, shadows;
        const char* titleNotes;
    } rows[] = {
        {"three dimensions", "575,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V", "", false, true, " [Covariances, Element Weights]"},
        {"a flag word with a fraction", "575.9,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V", "", false, true,
         " [Covariances, Element Weights]"},
        {"distances, a composite grid", "262207,14,100,0,1,2,45,30,0,1.0,1.0,D,2.50,20 V", "Composite\tfrom a set",
         true, false, " [Power: 2.50]"},
        {"\"Composite\" without a TAB", "63,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V", "Composite grids", true, false,
         " [Covariances, Element Weights]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto g = tvtest::ratingsGrid({{0, 2, 4, 1}, {0, 4, 2, 3}, {1, 1, 4, 0}});
        g->setData(QStringLiteral("RidiRere"), QLatin1String(r.settings));
        g->setData(QStringLiteral("Scree"), QStringLiteral("6,2"));
        g->setData(QStringLiteral("Creator"), QLatin1String(r.creator));
        auto pc = fw::Ref<GridPrinCom>::make(g);
        pc->CalcPrinCom(true, false);
        pc->OutputMap(true, false, QString());
        EXPECT_EQ(pc->D2, r.flat);
        std::int64_t shadows = 0;
        for (const auto& n : pc->itsMap->Nodes)
            shadows += n->type == 1024;
        // Every point drops one shadow: four elements, and two poles for each of the three
        // constructs, so 4 + 3 × 2 = 10.
        EXPECT_EQ(shadows, r.shadows ? 4 + 3 * 2 : 0);
        const bool composite = QLatin1String(r.creator).startsWith(QLatin1String("Composite\t"));
        EXPECT_EQ(pc->itsMap->Data(QStringLiteral("LastScript")),
                  composite ? QStringLiteral("RidiRere Trajectories") : QString());
        // The label is checked inside a search, which would pass unnoticed if no node had the note
        // T. This flag makes a missing title fail.
        bool titled = false;
        for (const auto& n : pc->itsMap->Nodes)
            if (n->note == QLatin1String("T")) {
                titled = true;
                EXPECT_TRUE(n->label.contains(QLatin1String(r.titleNotes))) << n->label.toStdString();
            }
        EXPECT_TRUE(titled);
        // Both label types wrap once the map is drawn.
        EXPECT_TRUE(pc->itsMap->GetStyle(1)->wrap());
        EXPECT_TRUE(pc->itsMap->GetStyle(2)->wrap());
    }
}

TEST_F(PrinComMap, TheScreePlotBelowTheMap) {
    // The lowest bit of the first number draws the plot, so 6 draws nothing at all. Compared with
    // 1, which has everything, 9 adds 8 and loses the crossing labels, and 17 adds 16 and loses
    // the caption.
    const struct Row {
        const char* scree;
        bool plot, crossings, caption;
    } rows[] = {
        {"7,2", true, true, true},
        {"6,2", false, false, false},
        {"9,2", true, false, true},
        {"17,1,4,30,15", true, true, false},
        {"1,2,0", true, true, true},   // no pixels per tick: drawn all the same
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scree);
        auto pc = withLoadings();
        pc->itsGrid->setData(QStringLiteral("Scree"), QLatin1String(r.scree));
        pc->EIGMAT->EVPerCent = fw::Array<double>{60, 30, 10};
        pc->itsMap = analysisNet(pc->itsGrid);
        // Stands for the finished map. It is the only node before the plot, so the plot's distance
        // can be measured from its lower edge.
        const auto above = pc->itsMap->AddNode(0, 0, 0, QStringLiteral("map"));
        pc->GraphScree();
        const auto& nodes = pc->itsMap->Nodes;
        std::int64_t charts = 0, crossings = 0, top = std::numeric_limits<std::int64_t>::max();
        fw::Ref<tv::Node> caption;
        for (const auto& n : nodes) {
            // The top is taken over the chart and its crossing labels together, since they are
            // placed as one. The caption is kept out of it.
            if (n.as<tv::NodeGraph>() || n->type == 4) {
                charts += bool(n.as<tv::NodeGraph>());
                crossings += n->type == 4;
                top = std::min(top, n->top);
            }
            if (n->label.startsWith(QLatin1String("Components ")))
                caption = n;
        }
        EXPECT_EQ(charts, r.plot ? 1 : 0);
        EXPECT_EQ(crossings, r.crossings ? 1 : 0);
        // Asserted, not just expected, because the block below reads through the caption.
        ASSERT_EQ(bool(caption), r.caption);
        if (r.plot) {
            // The chart goes to the front of the node list, ahead of the map that was there
            // before, so it is painted beneath it.
            EXPECT_TRUE(nodes[0].as<tv::NodeGraph>());
            // 8 below the lowest node: the net's bounds widened by 4, and 4 more.
            EXPECT_EQ(top, above->top + above->height + 8);
        }
        if (r.caption) {
            EXPECT_EQ(caption->label, QStringLiteral("Components ") + pc->itsGrid->GetShownIdentifier() + QStringLiteral("\r"));
            EXPECT_EQ(caption->left, -(caption->width / 2));
            EXPECT_EQ(caption->type, 0);
        }
    }
}

TEST_F(PrinComMap, TheScreePlotsSpacingsAreHeldAsTheSynopsisHoldsThem) {
    // Spacings beyond 200 draw as 200: a plot no taller or wider than that.
    const auto plotted = [this](const char* scree) {
        // Draws a plot with the given setting on a fresh analysis and returns the chart node's
        // size, or -1, -1 when there is no chart.
        auto pc = withLoadings();
        pc->itsGrid->setData(QStringLiteral("Scree"), QLatin1String(scree));
        pc->EIGMAT->EVPerCent = fw::Array<double>{60, 30, 10};
        pc->itsMap = analysisNet(pc->itsGrid);
        pc->GraphScree();
        for (const auto& n : pc->itsMap->Nodes)
            if (n.as<tv::NodeGraph>())
                return std::make_pair(n->width, n->height);
        return std::make_pair(std::int64_t(-1), std::int64_t(-1));
    };
    const auto most = plotted("7,2,200,200,200");
    // Rules out that the sizes compared next are equal merely because both plots are missing.
    EXPECT_GT(most.first, 0);
    EXPECT_EQ(plotted("7,2,1000000000,1000000000,1000000000"), most);
    // Spacings below 0 are held at 0, the lower end of the range.
    EXPECT_EQ(plotted("7,2,-5,-5,-5"), plotted("7,2,0,0,0"));
}

// The scree setting is kept with the grid, not with the analysis. "1,2" is stored as given, while
// "7,2" and an empty text leave no entry, and the first pass also shows that the stored "1,2" is
// taken away again.
TEST_F(PrinComMap, NewSettingsFromTheOptions) {
    auto pc = withLoadings();
    pc->SetParam(QStringLiteral("1,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V"), QStringLiteral("1,2"));
    EXPECT_EQ(pc->param, QStringLiteral("1,14,100,0,1,2,45,30,0,1.0,1.0,V,1.0,20 V"));
    EXPECT_EQ(pc->itsGrid->Data(QStringLiteral("Scree")).toString(), QStringLiteral("1,2"));
    for (const char* scree : {"7,2", ""}) {
        pc->SetParam(pc->param, QLatin1String(scree));
        EXPECT_FALSE(pc->itsGrid->DataExists(QStringLiteral("Scree")));
    }
}

// A window that records how it was sized.
class SizedWindow : public tv::MapWindowInterface {
public:
    QString className() const override { return QStringLiteral("SizedWindow"); }
    fw::Ref<tv::Map> itsMap() override { return net; }
    void setTitle(const QString& t) override { title = t; }
    QString Title() const override { return title; }
    void CenterPos() override {}
    void Init() override {}
    void SplitPosition(int, bool) override {}
    // The sizes are gathered in a list, so a second call would show up as well as a wrong size.
    void WindowSize(int w, int h) override { sized << QPoint(w, h); }
    // The window has a map of its own, which lets the test tell the net drawn into a window from
    // the one the analysis keeps.
    fw::Ref<tv::Map> net = tv::Map::New();
    QString title;
    QList<QPoint> sized;
};

TEST_F(PrinComMap, PublishingOpensTheMapInAWindow) {
    QList<fw::Ref<SizedWindow>> made;
    // The factory is a static hook of the window interface. The test keeps every window it hands
    // out, so their number shows how often publishing asked for one.
    tv::MapWindowInterface::Construct = [&made] {
        made << fw::Ref<SizedWindow>::make();
        return fw::Ref<tv::MapWindowInterface>(made.last());
    };
    auto g = tvtest::ratingsGrid({{0, 2, 4}, {0, 4, 2}});
    auto pc = fw::Ref<GridPrinCom>::make(g);
    pc->CalcPrinCom(false, false);
    pc->Output();
    pc->OutputMap(false, false, QString());   // the caller's net: no window
    // The hook refers to the local list, so it must be cleared before the test ends. It is done
    // ahead of the assertion below, which would leave the function early on failure.
    tv::MapWindowInterface::Construct = nullptr;
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0]->title, QStringLiteral("RidiRere Map ") + g->GetShownIdentifier());
    EXPECT_EQ(made[0]->sized, QList<QPoint>({QPoint(100, 100)}));
    EXPECT_FALSE(made[0]->net->Nodes.isEmpty());
    // The later OutputMap call has given the analysis a net of its own, so the published one is
    // not drawn over.
    EXPECT_FALSE(made[0]->net == pc->itsMap);
}

TEST_F(PrinComMap, TheVoronoiCellsAreDrawnOpenAtTheBox) {
    // Five sites in the box (-100, 100) × (-100, 100): the outer cells' edges
    // end on the walls, and no line is drawn along a wall between them.
    fw::Array<fw::Ref<tv::cLocation>> sites;
    for (const auto& [x, y] : {std::pair{-50, -50}, {50, -40}, {-30, 60}, {40, 50}, {0, 0}})
        sites.append(fw::Ref<tv::cLocation>::make(x, y));
    auto net = analysisNet(tvtest::ratingsGrid({{0, 2, 4}}));
    tv::ProjectionU::DrawVoronoi(net, sites, -100, 100, -100, 100);
    ASSERT_EQ(net->Nodes.count(), 1);
    const auto chart = net->Nodes[0].as<tv::NodeGraph>();
    ASSERT_TRUE(chart);
    const auto lines = chart->mGraph->mItems->Items[0].as<tv::GraphItems>();
    ASSERT_TRUE(lines);
    // Coordinates are integers, so an end on a wall can be compared exactly with ±100.
    const auto onWall = [](std::int64_t v) { return v == -100 || v == 100; };
    std::int64_t endsOnTheBox = 0;
    for (const auto& item : lines->Items) {
        const auto line = item.as<tv::LineItem>();
        ASSERT_TRUE(line);
        SCOPED_TRACE(QStringLiteral("(%1, %2) to (%3, %4)").arg(line->x1).arg(line->y1).arg(line->x2).arg(line->y2).toStdString());
        // A line with both ends on the same wall would be a piece of the frame. A line that merely
        // ends on a wall is allowed and is counted below.
        EXPECT_FALSE(line->x1 == line->x2 && onWall(line->x1));
        EXPECT_FALSE(line->y1 == line->y2 && onWall(line->y1));
        endsOnTheBox += onWall(line->x1) || onWall(line->y1);
        endsOnTheBox += onWall(line->x2) || onWall(line->y2);
    }
    // Each of the four outer cells meets its two neighbours at the box.
    EXPECT_EQ(endsOnTheBox, 4);
    // The cell of 0, 0 is closed and has four sides, one towards each outer site. From its four
    // corners one more edge each runs out to the box between two neighbouring outer cells: 4 + 4 =
    // 8, each drawn once although two cells share it.
    EXPECT_EQ(lines->Count(), 8);
}

} // namespace
