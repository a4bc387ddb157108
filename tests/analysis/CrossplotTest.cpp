// The crossplot: its settings, the axis constructs and the element
// positions, the points with their labels, the axes with the poles, the base
// plane and the Voronoi cells, and the refusal of a grid without constructs.
#include <gtest/gtest.h>

#include "AnalysisFixtures.h"
#include "analysis/princom/GridCrossplot.h"
#include "framework/core/TextMetrics.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/GridU.h"
#include "net/Graph.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"
#include "net/NodeGraph.h"
#include "numeric/cLocation.h"
#include "util/DataException.h"

namespace {

using tv::Double3;
using tv::GridCrossplot;

class Crossplot : public ::testing::Test {
protected:
    // gBW is shared by all maps, so it is set for every test and no earlier change of it can reach
    // these plots.
    Crossplot() : use_(metrics_) { tv::Map::gBW = false; }

    // The settings go into the grid's data before the plot is made. Without settings the grid's
    // data is left as it is, so a grid drawn before keeps the settings of that drawing.
    static fw::Ref<GridCrossplot> drawn(const fw::Ref<tv::Grid>& g, const QString& settings = QString()) {
        if (!settings.isEmpty())
            g->setData(QStringLiteral("Crossplot"), settings);
        auto plot = fw::Ref<GridCrossplot>::make(g);
        plot->OutputMap(QString());
        return plot;
    }
    static QList<std::int64_t> types(const tv::Map& net) {
        QList<std::int64_t> out;
        for (const auto& n : net.Nodes)
            out << n->type;
        return out;
    }
    static std::int64_t count(const tv::Map& net, std::int64_t type) {
        std::int64_t n = 0;
        for (const auto& node : net.Nodes)
            n += node->type == type;
        return n;
    }
    // The labels and notes of the axis-end labels (type 2), in order.
    static QStringList poleLabels(const tv::Map& net) {
        QStringList out;
        for (const auto& n : net.Nodes)
            if (n->type == 2)
                out << n->label + QLatin1Char('|') + n->note;
        return out;
    }
    static bool reversed(const fw::Ref<tv::Grid>& g, int k) {
        return g->Constructs->data->at(k).toRef<tv::Construct>()->rev;
    }

    // use_ is built from metrics_, so metrics_ must be declared first: members are initialised in
    // declaration order and destroyed in reverse, which lets metrics_ outlive use_.
    fw::FixedTextMetrics metrics_;
    fw::ScopedTextMetrics use_;
};

// Exact comparison is enough here, because the expected coordinates, such as 125 and -62.5, have
// exact binary values.
bool same(const Double3& p, const Double3& q) { return p.a == q.a && p.b == q.b && p.c == q.c; }

TEST_F(Crossplot, TheDefaultPlot) {
    // Ratings 1, 3, 5 on the first two constructs.
    auto g = tvtest::ratingsGrid({{0, 2, 4}, {0, 2, 4}, {4, 0, 1}, {1, 1, 1}, {2, 3, 4}});
    auto plot = drawn(g);
    EXPECT_TRUE(plot->D2);
    EXPECT_EQ(plot->mult, 125);
    // The grid has five constructs, but the default settings put only the first three on the axes.
    EXPECT_EQ(QList<std::int64_t>({plot->xcomp, plot->ycomp, plot->zcomp}), QList<std::int64_t>({0, 1, 2}));
    EXPECT_FALSE(plot->hor || plot->vert || plot->Z1);
    // Horizontally as stored, vertically reversed: larger ratings higher up.
    EXPECT_TRUE(same(plot->E[0], Double3(-125, 125, 125)));
    // Stored values 0 to 4 spread over -125 to 125, so 2 falls on 0 and 1 on -62.5. The second
    // element holds 2, 2 and 0, which gives 0, 0 and -125.
    EXPECT_TRUE(same(plot->E[1], Double3(0, 0, -125)));
    EXPECT_TRUE(same(plot->E[2], Double3(125, -125, -62.5)));
    const auto& net = *plot->itsMap;
    // Nodes come in pairs, a point and then its label: first the three elements, then the four
    // axis ends, and the title last. Other tests find nodes by this order.
    EXPECT_EQ(types(net), QList<std::int64_t>({3073, 1, 3073, 1, 3073, 1, 1027, 2, 1027, 2, 1027, 2, 1027, 2, 0}));
    // The upper end of the reversed vertical axis shows the right pole.
    EXPECT_EQ(poleLabels(net), QStringList({"l0|L1", "r0|R1", "r1|R2", "l1|L2"}));
    EXPECT_EQ(net.Nodes[net.Nodes.count() - 1]->label, QStringLiteral("Crossplot ") + g->GetShownIdentifier() + QStringLiteral("\r"));
    EXPECT_EQ(net.Data(QStringLiteral("Creator")), QStringLiteral("Crossplot\t3,100,0,1,2,45,30,0,20"));
    EXPECT_EQ(net.left, 0);
    EXPECT_EQ(net.top, 0);
    // Three elements and four axis ends; the labels and the title are not among them.
    EXPECT_EQ(plot->fixnodes.count(), 3 + 4);
    // The window's reversals are as they were.
    EXPECT_FALSE(reversed(g, 1));
    EXPECT_FALSE(reversed(g, 2));
}

TEST_F(Crossplot, LabelsOfPolesAndElements) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    for (const char* name : {"Ann", "Ben", "Cara"})
        g->AddElement1(QLatin1String(name), QString(), 1);
    // Only the part of the note before the line break is expected in the label.
    g->Elements->GetElement(0)->note = QStringLiteral("first line\rsecond");
    for (const char* pole : {"a", "b"})
        tvtest::addRatings(g, QLatin1String(pole), QLatin1String(pole), QString(), {0, 0, 0});
    // addRatings hands back the new construct by reference, so its note can be set in the same
    // statement. It is the third construct, index 2 in the settings and number 3 in the labels.
    tvtest::addRatings(g, QStringLiteral("cold"), QStringLiteral("hot"), QString(), {0, 2, 4})
        .note = QStringLiteral("temperature");
    g->ResetSorts(true, true);
    // In both rows -1 leaves the vertical and depth axes without a construct, so just the two
    // poles of the horizontal axis are labelled.
    const struct Row {
        const char* name;
        const char* settings;
        QStringList poles;
        QStringList elements;
    } rows[] = {
        {"numbers and notes", "451,100,2,-1,-1,45,30,0,20", {"cold 3|L3", "3 hot (temperature)|R3"},
         {"(first line) Ann 1", "2 Ben", "3 Cara"}},
        {"neither", "3,100,2,-1,-1,45,30,0,20", {"cold|L3", "hot|R3"}, {"Ann", "Ben", "Cara"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto plot = drawn(g, QLatin1String(r.settings));
        EXPECT_TRUE(plot->hor);
        EXPECT_EQ(poleLabels(*plot->itsMap), r.poles);
        QStringList elements;
        for (const auto& n : plot->itsMap->Nodes)
            if (n->type == 1) {
                elements << n->label;
                // Only a horizontal axis: every label centred under its point.
                EXPECT_EQ(n->temp, 3);
            }
        EXPECT_EQ(elements, r.elements);
    }
}

TEST_F(Crossplot, ALabelBesideItsPoint) {
    auto g = tvtest::ratingsGrid({{4, 4, 4, 0}, {2, 2, 2, 2}});
    g->Elements->GetElement(3)->name = QStringLiteral("Anna");
    const struct Row {
        const char* settings;
        const char* label;
        std::int64_t gap;   // from the label's right edge to its point (left of it), or from the point to its left edge
        bool left;
    } rows[] = {
        {"67,100,0,1,2,45,30,0,20", "Anna 4", 5, true},
        {"67,100,-1,1,-1,45,30,0,20", "4 Anna", 5, false},   // only a vertical axis: to the right
    };
    // Both rows draw the same grid, each replacing the settings of the one before. The number
    // stands on the side of the name that faces the point: "Anna 4" to its left, "4 Anna" to its
    // right.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.settings);
        auto plot = drawn(g, QLatin1String(r.settings));
        const auto& nodes = plot->itsMap->Nodes;
        // Anna is element 3 and each element adds a point and a label, so hers are nodes 2 * 3 = 6
        // and 7. This holds only while no chart stands before the elements.
        const auto& point = *nodes[6];
        const auto& label = *nodes[7];
        EXPECT_EQ(label.label, QLatin1String(r.label));
        if (r.left)
            EXPECT_EQ(label.left + label.width, point.left - r.gap);
        else
            EXPECT_EQ(label.left, point.left + r.gap);
    }
    // With only the vertical axis both of its labels stand left of their ends.
    auto plot = drawn(g, QStringLiteral("3,100,-1,1,-1,45,30,0,20"));
    EXPECT_TRUE(plot->vert);
    const auto& nodes = plot->itsMap->Nodes;
    for (qsizetype i = 0; i < nodes.count(); ++i)
        if (nodes[i]->type == 2) {
            // The node before an axis-end label is the end it belongs to, so i - 1 is valid for
            // each label found.
            EXPECT_EQ(nodes[i]->left + nodes[i]->width, nodes[i - 1]->left - 5);
        }
}

TEST_F(Crossplot, OneConstructOnEveryAxis) {
    // The depth axis is chosen last and clears the shared construct's
    // reversal: larger ratings are drawn lower down.
    auto plot = drawn(tvtest::ratingsGrid({{0, 2, 4}}));
    // The default settings ask for constructs 0, 1 and 2, but the grid has only construct 0, so
    // all three axes take it.
    EXPECT_EQ(QList<std::int64_t>({plot->xcomp, plot->ycomp, plot->zcomp}), QList<std::int64_t>({0, 0, 0}));
    // The third element has the largest stored value, 4. Its vertical position is 125 here, where
    // the default plot puts the same value at -125.
    EXPECT_TRUE(same(plot->E[2], Double3(125, 125, 125)));
}

TEST_F(Crossplot, ThreeDimensions) {
    const struct Row {
        const char* settings;
        std::int64_t shadows, markers;
    } rows[] = {
        {"35,100,0,1,2,45,30,0,20", 3, 6 + 4},   // three axes and the plane
        {"35,100,0,1,-1,45,30,0,20", 3, 4},      // no depth axis: no plane
        {"547,100,0,1,2,45,30,0,20", 3, 6 + 4},  // Voronoi only when flat
    };
    // Each of the three elements has one shadow. The markers are two ends for each axis drawn plus
    // four corners of the base plane, so two axes without a plane give 4.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.settings);
        auto plot = drawn(tvtest::ratingsGrid({{0, 2, 4}, {1, 3, 0}, {4, 4, 0}}), QLatin1String(r.settings));
        EXPECT_FALSE(plot->D2);
        EXPECT_EQ(count(*plot->itsMap, 1024), r.shadows);
        EXPECT_EQ(count(*plot->itsMap, 1027), r.markers);
        // A Voronoi chart would be the first node, as it is in the flat plot. The last row asks
        // for the cells and still must not get one.
        EXPECT_FALSE(plot->itsMap->Nodes[0].as<tv::NodeGraph>());
    }
}

TEST_F(Crossplot, TheBasePlane) {
    const struct Row {
        double mult;
        QList<QPoint> corners;
    } rows[] = {
        {125, {{-45, -120}, {170, -32}, {-170, 32}, {45, 120}}},
        {0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mult);
        // The plane is plotted alone, without OutputMap, so the test itself supplies the map, the
        // scale and the rotation that PlotPlane reads. The map then holds nothing but the corners.
        GridCrossplot plot(tvtest::ratingsGrid({{0, 2, 4}}));
        fw::Ref<tv::MapWindowInterface> none;
        plot.itsMap = tv::GridU::MakeAnalysisMap(none, plot.itsGrid, 6, QString());
        plot.mult = r.mult;
        plot.ROT = tv::Double33(45, 30, 0);
        plot.PlotPlane();
        QList<QPoint> corners;
        for (const auto& n : plot.itsMap->Nodes)
            corners << QPoint(int(n->left), int(n->top));
        // Opposite corners mirror each other through the origin: the first is (-45, -120) and the
        // last (45, 120). With a scale of 0 all four fall on the origin, yet the corners and the
        // four links between them are still made.
        EXPECT_EQ(corners, r.corners);
        ASSERT_EQ(plot.itsMap->Links.count(), 4);
        EXPECT_EQ(plot.itsMap->Links[0]->type[0], 4);
    }
}

TEST_F(Crossplot, VoronoiCellsBeneathTheFlatPlot) {
    // The plot spans 2 * 125 = 250, and each margin is added on both sides: 20 gives 250 + 40 =
    // 290. After a bar comes the margin for the height, so 20|10 gives 290 by 270. A blank second
    // part repeats the first, and a text that is no number counts as 0.
    const struct Row {
        const char* margins;
        std::int64_t width, height;
    } rows[] = {{"20", 290, 290}, {"20|10", 290, 270}, {"15|", 280, 280}, {"none", 250, 250}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.margins);
        auto g = tvtest::ratingsGrid({{0, 2, 4, 4}, {1, 3, 0, 0}});
        auto plot = drawn(g, QStringLiteral("515,100,0,1,2,45,30,0,") + QLatin1String(r.margins));
        // Two elements at one point make one cell.
        const auto chart = plot->itsMap->Nodes[0].as<tv::NodeGraph>();
        // The chart must be the first node, which places it before the points and labels. ASSERT
        // stops the test here, since the lines below read through chart.
        ASSERT_TRUE(chart);
        EXPECT_EQ(chart->mGraph->width, r.width);
        EXPECT_EQ(chart->mGraph->height, r.height);
        ASSERT_EQ(chart->mGraph->mItems->Count(), 1);
        EXPECT_GT(chart->mGraph->mItems->Items[0].as<tv::GraphItems>()->Count(), 0);
        // A second drawing starts from its own sites.
        plot->OutputMap(QString());
        EXPECT_EQ(plot->vora.count(), 4);
    }
}

TEST_F(Crossplot, TheAxesTurnTheGridsConstructsOnlyWhileDrawing) {
    auto g = tvtest::ratingsGrid({{0, 2, 4}, {0, 2, 4}});
    g->Constructs->data->at(1).toRef<tv::Construct>()->rev = true;   // as a window shows it
    auto plot = drawn(g, QStringLiteral("15,100,0,1,-1,45,30,0,20"));   // horizontal reversed, vertical as stored
    // The first element holds 0 on both constructs. Reversed horizontally it lands on 125;
    // vertically it lands on -125 as stored, even though the flag set above says reversed, so the
    // settings decide and not the flag. Without a depth axis the third coordinate is 0.
    EXPECT_TRUE(same(plot->E[0], Double3(125, -125, 0)));
    EXPECT_FALSE(reversed(g, 0));
    EXPECT_TRUE(reversed(g, 1));
}

TEST_F(Crossplot, AGridWithoutConstructsIsRefused) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    g->AddElement1(QStringLiteral("Ann"), QString(), 1);
    g->ResetSorts(true, true);
    bool opened = false;
    // The window factory is shared by the whole program and captures a local by reference, so it
    // has to be cleared before the test returns. EXPECT_THROW carries on after a failure and so
    // cannot skip that.
    tv::MapWindowInterface::Construct = [&opened] {
        opened = true;
        return fw::Ref<tv::MapWindowInterface>();
    };
    GridCrossplot plot(g);
    EXPECT_THROW(plot.Output(), tv::DataException);
    tv::MapWindowInterface::Construct = nullptr;
    EXPECT_FALSE(opened);
    // The refusal comes before any map is made, so the plot is left as it was constructed.
    EXPECT_TRUE(plot.itsMap.isNil());
    // Without any axis there is nothing to refuse.
    g->setData(QStringLiteral("Crossplot"), QStringLiteral("3,100,-1,-1,-1,45,30,0,20"));
    // This is the plot made before the settings changed, so the drawing has to read them from the
    // grid each time and not keep those from its construction.
    EXPECT_NO_THROW(plot.OutputMap(QString()));
}

TEST_F(Crossplot, SettingsAreKeptUnderEitherSpelling) {
    auto g = tvtest::ratingsGrid({{0, 2, 4}});
    GridCrossplot plot(g);
    // These settings differ from the default, so they are stored under "Crossplot". That gives the
    // first pass of the loop an entry to remove.
    plot.SetParam(QStringLiteral("7,50,0,1,2,45,30,0,20"));
    EXPECT_EQ(g->Data(QStringLiteral("Crossplot")).toString(), QStringLiteral("7,50,0,1,2,45,30,0,20"));
    // Both texts must remove the "Crossplot" entry and leave the default settings under
    // "CrossPlot". The two keys differ only in the capital P, so code that reads the settings has
    // to take both into account.
    for (const char* settings : {"3,100,0,1,2,45,30,0,20", ""}) {
        plot.SetParam(QLatin1String(settings));
        EXPECT_FALSE(g->DataExists(QStringLiteral("Crossplot")));
        EXPECT_EQ(g->Data(QStringLiteral("CrossPlot")).toString(), QStringLiteral("3,100,0,1,2,45,30,0,20"));
    }
}

} // namespace
