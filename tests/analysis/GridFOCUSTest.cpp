// FOCUS: its parameters, the trees drawn from the chains, the map's title,
// the results by key and the labels of the match tables.
#include <limits>

#include <gtest/gtest.h>

#include "analysis/AnalysisFixtures.h"
#include "analysis/ChartRecords.h"
#include "analysis/GridFOCUS.h"
#include "analysis/MatchMatrix.h"
#include "framework/core/TextMetrics.h"
#include "grid/Construct.h"
#include "grid/OrderFlags.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/Map.h"
#include "net/Node.h"

namespace {

using tv::GridFOCUS;

struct Link {
    std::int64_t first, second;
    float match;
};

// A construct tree's drawing state by hand: three constructs on rows 40, 55
// and 70, every name ending at 300, the tree's base at 300, the chain's links
// joining display positions as given.
struct TreeBench {
    // Four constructs and four elements, of which the first three are drawn.
    explicit TreeBench(const QList<Link>& links)
        : grid(tvtest::ratingsGrid({{0, 1, 2, 3}, {1, 2, 3, 4}, {2, 3, 4, 0}, {3, 4, 0, 1}})) {
        focus = std::make_unique<GridFOCUS>(grid, false, false);
        GridFOCUS& f = *focus;
        f.itsMap = tv::Map::New();
        f.nc = f.ne = 3;
        f.gvPos = {40, 55, 70};
        f.chpos = {300, 300, 300};
        f.ghPos = {20, 40, 60};
        f.cr = 300;
        f.gt = 5;
        f.w1 = 7;
        f.GR = fw::Ref<tv::Graph>::make(f.itsMap);
        f.GCTree = fw::Ref<tv::GraphItems>::make(f.itsMap, 2, 0);
        f.GETree = fw::Ref<tv::GraphItems>::make(f.itsMap, 1, 0);
        f.CMatch = fw::Ref<tv::MatchMatrix>::make(4, grid->CSort, false);
        f.EMatch = fw::Ref<tv::MatchMatrix>::make(4, grid->ESort, true);
        for (const Link& l : links) {
            // The first item of a link is its Col, the second its Row.
            f.CMatch->Links->Add(l.second, l.first, l.match, 1, -1, -1);
            f.EMatch->Links->Add(l.second, l.first, l.match, 1, -1, -1);
        }
    }
    fw::Ref<tv::Grid> grid;
    std::unique_ptr<GridFOCUS> focus;
};

TEST(FocusTrees, JoinClustersOfAdjacentRowsAtTheirMatch) {
    // Scale 200: one point is two units. Link 1 joins the rows of positions
    // 1 and 2 (55 and 70), not the node that position 1 already has.
    TreeBench b({{0, 1, 90}, {1, 2, 70}});
    std::int64_t cutOff = 25;
    b.focus->DrawConstructTreeC(200, cutOff);
    EXPECT_EQ(tvtest::records(*b.focus->GCTree),
              (QStringList{"L 300 40 320 47", "L 300 55 320 47", "L 320 47 360 62", "L 300 70 360 62"}));
    EXPECT_EQ(cutOff, 70);
    // The chart grows at the join drawn before the last one.
    EXPECT_EQ(b.focus->GR->Str(QStringLiteral(" "), 0, 0), QStringLiteral("320 5 1 1"));
}

TEST(FocusTrees, StopAtTheFirstLinkBelowTheCutOff) {
    const struct Case {
        std::int64_t cutOff;
        qsizetype lines;
        std::int64_t back;
        const char* grown;
    } cases[] = {
        {95, 0, 100, "0 5 1 1"},   // nothing drawn: the zero point
        {90, 2, 90, "0 5 1 1"},    // a link at the cut-off is drawn
        {71, 2, 90, "0 5 1 1"},
        {0, 6, 62, "360 5 1 1"},   // 62.9 comes back as 62
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutOff);
        // The last link matches better than the one before: the tree still
        // ends at the first link below the cut-off.
        TreeBench b({{0, 1, 90}, {1, 2, 70}});
        b.focus->nc = 4;
        b.focus->gvPos.append(85);
        b.focus->chpos.append(300);
        b.focus->CMatch->Links->Add(3, 2, 62.9f, 1, -1, -1);
        std::int64_t cutOff = c.cutOff;
        b.focus->DrawConstructTreeC(200, cutOff);
        EXPECT_EQ(tvtest::records(*b.focus->GCTree).size(), c.lines);
        EXPECT_EQ(cutOff, c.back);
        EXPECT_EQ(b.focus->GR->Str(QStringLiteral(" "), 0, 0), QLatin1String(c.grown));
    }
}

TEST(FocusTrees, TreesOnTopHalveTheDigitTheirOwnWay) {
    // w1 = 7: elements whole-number halving (ghPos - 3), constructs real
    // halving truncated (ghPos - 4); the join stands between the columns,
    // 20 units above gt - 1 for a match of 90.
    TreeBench b({{0, 1, 90}, {1, 2, 70}});
    std::int64_t cutE = 80, cutC = 80;
    b.focus->DrawElementTreeTop(200, cutE);
    b.focus->DrawConstructTreeTop(200, cutC);
    EXPECT_EQ(tvtest::records(*b.focus->GETree), (QStringList{"L 17 4 30 -16", "L 37 4 30 -16"}));
    EXPECT_EQ(tvtest::records(*b.focus->GCTree), (QStringList{"L 16 4 30 -16", "L 36 4 30 -16"}));
    EXPECT_EQ(cutE, 90);
}

TEST(FocusCalculation, ReadsVariantAndPowerFromTheString) {
    const struct Case {
        const char* focus;
        bool interior;
        double power;
    } cases[] = {
        {"567,25,25,100,62,1.0", true, 1},  {"55,25,25,100,62,1.0", false, 1}, {"567,25,25,100,62,", true, 0.01},
        {"567,25,25,100,62,abc", true, 0.01}, {"567,25,25,100,62,250", true, 100}, {"567,25,25,100,62,2", true, 2},
        {"567", true, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        auto g = tvtest::smallGrid();
        g->setData(QStringLiteral("Focus"), QLatin1String(c.focus));
        GridFOCUS f(g, false, false);
        f.CalcFOCUS();
        EXPECT_EQ(f.interior, c.interior);
        EXPECT_DOUBLE_EQ(f.power, c.power);
        EXPECT_EQ(f.EMatch->Links->Bound(), 2);   // n - 1 links over 4 elements
        EXPECT_EQ(f.CMatch->Links->Bound(), 1);
    }
}

TEST(FocusMap, TitleNamesTheVariantWeightsAndPower) {
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    const struct Case {
        const char* focus;
        bool weightElements;
        const char* notes;
    } cases[] = {
        {"567,25,25,100,62,1.0", false, " [Interior]"},
        {"567,25,25,100,62,2", true, " [Interior, Weighted, Power: 2]"},
        {"55,25,25,100,62,1.0", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        auto g = tvtest::smallGrid();
        g->setData(QStringLiteral("Focus"), QLatin1String(c.focus));
        GridFOCUS f(g, c.weightElements, false);
        f.CalcFOCUS();
        f.OutputMap(QLatin1String(c.focus), QString());
        EXPECT_EQ(f.itsMap->Data(QStringLiteral("Creator")),
                  QStringLiteral("Focus\t") + QLatin1String(c.focus));
        const fw::Ref<tv::Node> title = tvtest::titleNode(*f.itsMap);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->label, QStringLiteral("Focus Cluster ") + g->GetShownIdentifier() + QLatin1String(c.notes) +
                                    QStringLiteral("\r"));
        // The grid now stands in the FOCUS orders the map shows.
        EXPECT_EQ(f.GetLocStr().split(QLatin1Char(';')).size(), 5);
    }
}

TEST(FocusMap, TreeLengthsAreTheScalesDoubledAndHeld) {
    const struct {
        const char* scales;
        std::int64_t element, construct;
    } rows[] = {
        {"100", 200, 200},
        {"70 150", 140, 300},
        {"70", 140, 140},
        {"70 0.3", 140, 140},   // 0.6 cut to 0: the element tree's length
        {"150 70", 300, 140},
        {"1e9 30000", 20000, 20000},
        {"-5 x", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scales);
        const auto lengths = GridFOCUS::TreeLengths(QStringLiteral("567,25,25,%1,62,1.0").arg(QLatin1String(row.scales)));
        EXPECT_EQ(lengths.first, row.element);
        EXPECT_EQ(lengths.second, row.construct);
    }
}

// Where each tree stands in each of the four layouts: beside the rows it
// joins, or above or beside the list of the other kind's labels.
TEST(FocusMap, EachLayoutPutsItsTreesInTheirPlaces) {
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    // The least or greatest x (coordinate 0) or y (1) of a tree's lines.
    const auto extent = [](const tv::GraphItems& tree, int coordinate, bool least) {
        std::int64_t out = least ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
        for (const QString& r : tvtest::records(tree)) {
            const QStringList f = r.split(QLatin1Char(' '));
            if (f[0] == QStringLiteral("L"))
                for (int k : {1 + coordinate, 3 + coordinate})
                    out = least ? std::min<std::int64_t>(out, f[k].toLongLong()) : std::max<std::int64_t>(out, f[k].toLongLong());
        }
        return out;
    };
    const auto xs = [&extent](const tv::GraphItems& tree, bool least) { return extent(tree, 0, least); };
    const auto ys = [&extent](const tv::GraphItems& tree, bool least) { return extent(tree, 1, least); };
    const struct {
        const char* name;
        std::int64_t flags;
    } layouts[] = {
        {"construct rows, element tree aside", 567},
        {"construct rows, element tree on top", 535},
        {"element rows, construct tree aside", 563},
        {"element rows, construct tree on top", 531},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        auto g = tvtest::smallGrid();
        const QString focus = QStringLiteral("%1,0,0,100,62,1.0").arg(layout.flags);
        g->setData(QStringLiteral("Focus"), focus);
        GridFOCUS f(g, false, false);
        f.CalcFOCUS();
        f.OutputMap(focus, QString());
        const bool rows = (layout.flags & 4) != 0, aside = (layout.flags & 32) != 0;
        // The tree of the rows starts at their lines' end, right of the grid.
        const tv::GraphItems& rowTree = rows ? *f.GCTree : *f.GETree;
        const tv::GraphItems& otherTree = rows ? *f.GETree : *f.GCTree;
        EXPECT_EQ(xs(rowTree, true), rows ? f.cr : f.er);
        if (aside) {
            // Beside the list of the other kind, below the grid.
            EXPECT_EQ(xs(otherTree, true), rows ? f.er : f.cr);
            EXPECT_GE(ys(otherTree, true), f.gb - f.th);
        } else {
            // Above the columns of the other kind.
            EXPECT_LE(ys(otherTree, false), f.gt);
        }
    }
}

// Elements A, B and C with the matches 75, 50 and 60.
fw::Ref<tv::MatchMatrix> abcMatches(const fw::Ref<tv::Grid>& g) {
    auto m = fw::Ref<tv::MatchMatrix>::make(3, g->ESort, true);
    const float cells[3][3] = {{100, 75, 50}, {75, 100, 60}, {50, 60, 100}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m->Data(i, j) = cells[i][j];
    return m;
}

TEST(FocusResultsByKey, WriteTheAskedEntriesWithTheGivenLineEnd) {
    auto g = tvtest::smallGrid({"A", "B", "C"});
    GridFOCUS f(g, false, false);
    f.ne = 3;
    f.EMatch = abcMatches(g);
    auto results = fw::Dictionary::create();
    results->setValue(fw::Variant(QStringLiteral("CSort")), fw::Variant(QStringLiteral("kept")));
    f.OutputText(2 | 1 | 128, 0, results, QStringLiteral("\r\n"));
    EXPECT_EQ(results->count(), 2);
    EXPECT_EQ(results->value(fw::Variant(QStringLiteral("EMatch"))).toString(),
              QStringLiteral("        1   2   3\r\n"
                             " \u2014\u2014\u2014|\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\r\n"
                             "  1 | 100  75  50  A\r\n"
                             "  2 |  75 100  60  B\r\n"
                             "  3 |  50  60 100  C\r\n"));
    EXPECT_EQ(results->value(fw::Variant(QStringLiteral("CSort"))).toString(), QStringLiteral("kept"));
}

TEST(FocusResultsByKey, AllSixInTheirOrder) {
    auto g = tvtest::smallGrid();
    GridFOCUS f(g, false, false);
    f.CalcFOCUS();
    f.ReplaceSorts();
    auto results = fw::Dictionary::create();
    f.OutputText(126, 0, results, QStringLiteral("\n"));
    QStringList keys;
    for (std::int64_t i = 0; i < results->count(); ++i)
        keys << results->key(i).toString();
    EXPECT_EQ(keys, (QStringList{"EMatch", "ELink", "ESort", "CMatch", "CLink", "CSort"}));
    for (const QString& key : keys)
        EXPECT_TRUE(results->value(fw::Variant(key)).toString().endsWith(QLatin1Char('\n'))) << key.toStdString();
}

// Row k of a match table is the item at position k of the order the matrix
// was built on, whatever the grid's own list order: under a selection or a
// changed order every row keeps its own name.
TEST(FocusLabels, NameEveryRowByTheItemItStandsFor) {
    const struct Case {
        const char* name;
        QList<int> order;   // element order list
        QStringList labels;
    } cases[] = {
        {"stored order", {0, 1, 2, 3}, {"A", "B", "C", "D"}},
        {"changed order", {2, 0, 3, 1}, {"C", "A", "D", "B"}},
        {"a selection", {1, 3}, {"B", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = tvtest::smallGrid({"A", "B", "C", "D"});
        g->ESort->Empty();
        for (int e : c.order)
            g->ESort->Push(fw::Variant::fromInt64(e));
        GridFOCUS f(g, false, false);
        f.CalcFOCUS();
        fw::Array<QString> names;
        f.SetupENames(names, false, false);
        EXPECT_EQ(QStringList(names.begin(), names.end()), c.labels);
    }
}

TEST(FocusLabels, ConstructRowsShowTheirPolesAsTheMatrixTookThem) {
    auto g = tvtest::smallGrid();
    g->CSort->Empty();
    for (std::int64_t e : {std::int64_t(1) + tv::kReversedFlag, std::int64_t(0), std::int64_t(2)})
        g->CSort->Push(fw::Variant::fromInt64(e));
    GridFOCUS f(g, false, true);
    f.CalcFOCUS();
    // What the window shows of the construct stays as it was.
    const auto shown = (*g->Constructs)[1].toRef<tv::Construct>();
    shown->rev = false;
    fw::Array<QString> names;
    f.SetupCNames(names, false, true);
    EXPECT_EQ(QStringList(names.begin(), names.end()),
              (QStringList{"tense\u2014calm [1]", "kind\u2014cruel [1]", "slow\u2014quick [1]"}));
    EXPECT_FALSE(shown->rev);
}

} // namespace
