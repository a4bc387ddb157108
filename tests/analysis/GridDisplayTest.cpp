// The grid display measured with the fixed-metric fake at 10 pixels (a
// character 6 wide, ascent 8, height 10; so th 12, ta 9, w1 6): layout,
// cells, shading, names, connectors, scales, the analysis and its click map.
#include <gtest/gtest.h>

#include "analysis/GridDisplay.h"
#include "analysis/AnalysisFixtures.h"
#include "analysis/ChartRecords.h"
#include "framework/core/TextMetrics.h"
#include "grid/Construct.h"
#include "grid/GridU.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"

namespace {

using tv::GridDisplay;

QList<std::int64_t> list(const fw::Array<std::int64_t>& a) {
    QList<std::int64_t> out;
    for (qsizetype i = 0; i < a.count(); ++i)
        out << a[i];
    return out;
}

QString rect(const tv::cRect& r) { return r.Str(QStringLiteral(" "), 0, 0); }

// The grid drawn in 10-point fonts: "Style" with its size field changed.
void tenPoints(const fw::Ref<tv::Grid>& g) {
    QString style = g->Data(QStringLiteral("Style")).toString();
    style = QStringLiteral("10") + style.mid(style.indexOf(QLatin1Char(',')));
    g->setData(QStringLiteral("Style"), style);
}

class GridDisplayTest : public ::testing::Test {
protected:
    // A display of the grid with its analysis net, laid out.
    GridDisplay& laidOut(const fw::Ref<tv::Grid>& g, bool rows, bool numbers, tv::Grid* second = nullptr) {
        tenPoints(g);
        display_ = std::make_unique<GridDisplay>(g, false, false);
        fw::Ref<tv::MapWindowInterface> none;
        display_->itsMap = tv::GridU::MakeAnalysisMap(none, g, 2, QString());
        display_->Update(*g, rows, numbers, second);
        return *display_;
    }

    fw::FixedTextMetrics fixed_;
    fw::ScopedTextMetrics use_{fixed_};
    std::unique_ptr<GridDisplay> display_;
};

// 12 elements shown last first: the first columns hold the numbers 12, 11, 10.
fw::Ref<tv::Grid> twelveReversed() {
    auto g = tvtest::ratingsGrid({{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1}});
    g->ESort->Empty();
    for (int i = 11; i >= 0; --i)
        g->ESort->Push(fw::Variant::fromInt64(i));
    return g;
}

TEST_F(GridDisplayTest, LaysOutColumnsRowsAndFrame) {
    struct Case {
        const char* name;
        fw::Ref<tv::Grid> grid;
        bool rows, numbers, second;
        QList<std::int64_t> gh, gv;
        const char* frame;
    };
    auto noConstructs = tvtest::ratingsGrid({}, 4);
    const Case cases[] = {
        {"construct rows", tvtest::smallGrid(), true, false, false, {12, 24, 36, 48}, {12, 24, 36}, "-2 2 55 40"},
        {"element rows", tvtest::smallGrid(), false, false, false, {12, 24, 36}, {12, 24, 36, 48}, "-2 2 43 52"},
        // Columns grow for their item's own number (plus half a digit), not
        // for their position: 12, 11 and 10 need 15, single digits fit in 12.
        {"numbers", twelveReversed(), true, true, false,
         {15, 30, 45, 57, 69, 81, 93, 105, 117, 129, 141, 153}, {12}, "-2 2 160 16"},
        {"two grids", tvtest::smallGrid(), true, false, true, {12, 24, 36, 48}, {26, 52, 78}, "-2 3 55 80"},
        {"no constructs", noConstructs, true, false, false, {6, 12, 18, 24}, {}, "-2 2 31 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto other = tvtest::smallGrid();
        GridDisplay& d = laidOut(c.grid, c.rows, c.numbers, c.second ? other.get() : nullptr);
        EXPECT_EQ(d.th, 12);
        EXPECT_EQ(d.ta, 9);
        EXPECT_EQ(d.w1, 6);
        EXPECT_EQ(list(d.ghPos), c.gh);
        EXPECT_EQ(list(d.gvPos), c.gv);
        EXPECT_EQ(rect(d.gridRect), QLatin1String(c.frame));
        EXPECT_EQ(d.gt, d.gridRect.top);
        EXPECT_EQ(d.gb, d.gridRect.top + d.gridRect.height);
        EXPECT_EQ(d.blint, d.gb);
        EXPECT_EQ(d.ehPos.count(), d.ne);
        EXPECT_EQ(d.chpos.count(), d.nc);
    }
}

TEST_F(GridDisplayTest, WritesEveryCellRightAlignedThenTheFrame) {
    GridDisplay& d = laidOut(tvtest::smallGrid(), true, false);
    d.DrawGridC(*d.itsGrid, true);
    EXPECT_EQ(tvtest::records(*d.GRatings),
              (QStringList{"T 6 12 1", "T 18 12 2", "T 30 12 3", "T 42 12 4", "T 6 24 2", "T 18 24 3", "T 30 24 4",
                           "T 42 24 5", "T 6 36 3", "T 18 36 4", "T 30 36 5", "T 42 36 1", "R 0 -2 2 55 40"}));
    EXPECT_EQ(rect(*d.GR), QStringLiteral("-2 2 55 40"));
}

TEST_F(GridDisplayTest, ShadesEveryCellByItsThird) {
    // Offsets 0..4 of a 1..5 scale read -1, -0.5, 0, 0.5, 1: two low, one
    // middle, two high. Bands: rows from th - ta, the last to the frame's
    // bottom; columns from the frame's left, each ending w1 - 2 past its edge.
    GridDisplay& d = laidOut(tvtest::smallGrid(), true, false);
    d.DrawBackgroundC(*d.itsGrid);
    EXPECT_EQ(tvtest::records(*d.GLFill),
              (QStringList{"R 3 -2 3 18 12", "R 3 16 3 12 12", "R 3 -2 15 18 12", "R 3 40 27 12 15"}));
    EXPECT_EQ(tvtest::records(*d.GMFill), (QStringList{"R 3 28 3 12 12", "R 3 16 15 12 12", "R 3 -2 27 18 15"}));
    EXPECT_EQ(tvtest::records(*d.GHFill), (QStringList{"R 3 40 3 12 12", "R 3 28 15 12 12", "R 3 40 15 12 12",
                                               "R 3 16 27 12 15", "R 3 28 27 12 15"}));
}

TEST_F(GridDisplayTest, NamesConstructRowsOnBothSides) {
    GridDisplay& d = laidOut(tvtest::smallGrid(), true, false);
    d.DrawConstructsC(*d.itsGrid, false, false, false);
    EXPECT_EQ(tvtest::records(*d.GConstructs), (QStringList{"T -32 12 kind", "T 59 12 cruel", "T -32 24 calm",
                                                    "T 59 24 tense", "T -32 36 slow", "T 59 36 quick"}));
    EXPECT_EQ(list(d.chpos), (QList<std::int64_t>{91, 91, 91}));
    EXPECT_EQ(d.cr, 89);
    EXPECT_EQ(rect(d.RectC), QStringLiteral("-32 6 121 36"));
    EXPECT_TRUE(d.topC);

    // Then the connectors: each row's line a quarter ascent up, from the
    // name's end to the common x, which becomes every name's end.
    d.DrawConstructLinesC(95);
    EXPECT_EQ(tvtest::records(*d.GCLin), (QStringList{"L 91 10 95 10", "L 91 22 95 22", "L 91 34 95 34"}));
    EXPECT_EQ(list(d.gvPos), (QList<std::int64_t>{10, 22, 34}));
    EXPECT_EQ(list(d.chpos), (QList<std::int64_t>{95, 95, 95}));
    EXPECT_EQ(d.cr, 95);
}

TEST_F(GridDisplayTest, ListsColumnNamesUnderOrAsideTheTable) {
    struct Case {
        const char* name;
        bool numbers, aside;
        QStringList names, lines;
        QList<std::int64_t> ends, baselines;
        std::int64_t er;
        const char* covered;
    };
    const Case cases[] = {
        {"under",
         false,
         false,
         {"T 6 90 Ann", "T 18 78 Ben", "T 30 66 Cara", "T 42 54 Dan"},
         {"L 8 42 8 80", "L 20 42 20 68", "L 32 42 32 56", "L 44 42 44 44"},
         {18, 18, 24, 18},
         {54, 66, 78, 90},
         60,
         "-2 46 62 48"},
        // Numbers above and below each column move the table's edges out and
        // the list one line down; aside, two segments meet a quarter ascent
        // above each name's baseline.
        {"aside with numbers",
         true,
         true,
         {"T 6 -1 1", "T 6 52 1", "T 56 102 1 Ann", "T 18 -1 2", "T 18 52 2", "T 56 90 2 Ben", "T 30 -1 3",
          "T 30 52 3", "T 56 78 3 Cara", "T 42 -1 4", "T 42 52 4", "T 56 66 4 Dan"},
         {"L 8 54 8 100", "L 8 100 54 100", "L 20 54 20 88", "L 20 88 54 88", "L 32 54 32 76", "L 32 76 54 76",
          "L 44 54 44 64", "L 44 64 54 64"},
         {88, 88, 94, 88},
         {66, 78, 90, 102},
         92,
         "56 58 36 48"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridDisplay& d = laidOut(tvtest::smallGrid(), true, c.numbers);
        d.DrawElementsC(*d.itsGrid, c.numbers, c.aside, false, false);
        EXPECT_EQ(tvtest::records(*d.GElements), c.names);
        EXPECT_EQ(tvtest::records(*d.GELin), c.lines);
        EXPECT_EQ(list(d.ehPos), c.ends);
        EXPECT_EQ(list(d.bvPos), c.baselines);
        EXPECT_EQ(d.er, c.er);
        EXPECT_EQ(rect(d.RectE), QLatin1String(c.covered));
    }
}

TEST_F(GridDisplayTest, ChoosesScaleStepsThatKeepNumbersApart) {
    struct Case {
        std::int64_t length, minimum, extent, step, count;
        float spacing;
    };
    const Case cases[] = {
        {200, 25, 10, 5, 15, 10},  {190, 25, 10, 10, 8, 19},  {100, 60, 10, 10, 4, 10}, {90, 62, 10, 20, 2, 18},
        {50, 62, 10, 20, 2, 10},   {40, 0, 10, 50, 2, 20},    {20, 0, 10, 50, 2, 10},   {10, 0, 10, 100, 1, 10},
        {0, 0, 10, 100, 1, 0},     {200, 100, 10, 5, 0, 10},  {100, 62, 10, 10, 4, 10},
        // No extent to keep apart: no division by zero.
        {200, 50, 0, 5, 10, 10},   {0, 50, 0, 100, 1, 0},
    };
    GridDisplay d(tvtest::smallGrid(), false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.length).arg(c.minimum).arg(c.extent).toStdString());
        std::int64_t count = -1;
        float spacing = -1;
        EXPECT_EQ(d.SetupScale(c.length, c.minimum, c.extent, count, spacing), c.step);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(spacing, c.spacing);
    }
}

TEST_F(GridDisplayTest, DrawsScalesDownToTheMinimum) {
    GridDisplay& d = laidOut(tvtest::smallGrid(), true, false);
    // 200 units over "000" (18) give step 10; minimum 62 needs 4 steps, the
    // last of which passes it: kept with the axis, dropped without.
    tv::GraphItems& h = *d.GCTree;
    d.DrawScaleH(h, 0, 0, 200, 62, false);
    EXPECT_EQ(tvtest::records(h), (QStringList{"T -12 -5 100", "L 0 0 0 -3", "T 14 -5 90", "L 20 0 20 -3", "T 34 -5 80",
                                       "L 40 0 40 -3", "T 54 -5 70", "L 60 0 60 -3"}));
    h.Empty();
    d.DrawScaleH(h, 0, 0, 200, 62, true);
    EXPECT_EQ(tvtest::records(h).first(), QStringLiteral("L 0 0 80 0"));
    EXPECT_EQ(tvtest::records(h).last(), QStringLiteral("L 80 0 80 -3"));
    // Upward over th (12): step 10, 100 at the bottom.
    tv::GraphItems& v = *d.GETree;
    d.DrawScaleV(v, 0, 100, 200, 62, false);
    EXPECT_EQ(tvtest::records(v), (QStringList{"L 0 100 0 20", "T 5 101 100", "L 0 100 3 100", "T 5 81 90", "L 0 80 3 80",
                                       "T 5 61 80", "L 0 60 3 60", "T 5 41 70", "L 0 40 3 40", "T 5 21 60",
                                       "L 0 20 3 20"}));
}

// The display analysis on a real grid, by its "Display" string.
class DisplayOutputTest : public GridDisplayTest {};

TEST_F(DisplayOutputTest, DrawsTheGridAsItsStringAsksAndMapsTheClicks) {
    struct Case {
        const char* display;
        bool weights;
        bool title;
        const char* elements;
        const char* constructs;
    };
    const Case cases[] = {
        // Construct rows: elements listed bottom-up under the table.
        {"7", false, true, "3 2 1 0", "0 1 2"},
        // Element rows: the constructs' list is the one below, bottom-up.
        {"0", false, false, "0 1 2 3", "2 1 0"},
        {"abc", false, false, "0 1 2 3", "2 1 0"},
        {"31", true, true, "3 2 1 0", "0 1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        auto g = tvtest::smallGrid();
        tenPoints(g);
        g->setData(QStringLiteral("Display"), QLatin1String(c.display));
        GridDisplay d(g, c.weights, false);
        d.OutputMap(QString());
        ASSERT_TRUE(d.itsMap);
        EXPECT_EQ(d.itsMap->Data(QStringLiteral("Creator")),
                  QStringLiteral("Display\t") + QLatin1String(c.display));
        const QStringList parts = d.GetLocStr().split(QLatin1Char(';'));
        ASSERT_EQ(parts.size(), 5);
        EXPECT_EQ(parts[3], QLatin1String(c.elements));
        EXPECT_EQ(parts[4], QLatin1String(c.constructs));
        // The rectangles are those of the normalised net.
        EXPECT_EQ(parts[2], d.RectC.Str(QStringLiteral(" "), d.offx, d.offy));
        const fw::Ref<tv::Node> title = tvtest::titleNode(*d.itsMap);
        if (c.title) {
            ASSERT_TRUE(title);
            const QString expected = QStringLiteral("Display ") + g->GetShownIdentifier() +
                                     (c.weights ? QStringLiteral(" [Weights]") : QString()) + QStringLiteral("\r");
            EXPECT_EQ(title->label, expected);
            EXPECT_EQ(parts[0], QStringLiteral("%1 %2 %3 %4").arg(title->left).arg(title->top).arg(title->width).arg(
                                    title->height));
        } else {
            EXPECT_FALSE(title);
            EXPECT_EQ(parts[0], QStringLiteral("%1 %2 0 0").arg(d.offx).arg(d.offy));
        }
        // The net starts at the origin.
        d.itsMap->SurroundRect(nullptr, false);
        EXPECT_EQ(d.itsMap->left, 0);
        EXPECT_EQ(d.itsMap->top, 0);
    }
}

TEST_F(DisplayOutputTest, GivesTheConstructsTheirCategoryFlagsBackEvenWhenDrawingFails) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "fails" : "succeeds");
        auto g = tvtest::smallGrid();
        g->Constructs->GetConstruct(1)->setPlotCat(true);
        // 256: every construct shown as categories while drawing.
        g->setData(QStringLiteral("Display"), QStringLiteral("260"));
        if (fails)
            g->CSort->Push(fw::Variant::fromInt64(7));   // no such construct
        GridDisplay d(g, false, false);
        if (fails)
            EXPECT_ANY_THROW(d.OutputMap(QString()));
        else
            d.OutputMap(QString());
        for (std::int64_t k = 0; k < 3; ++k)
            EXPECT_EQ(g->Constructs->GetConstruct(k)->PlotCat(), k == 1) << k;
    }
}

TEST(GridDisplayZeroStr, CountsDigitPlacesUpToFour) {
    GridDisplay d(tv::Grid::New(), false, false);
    const std::pair<std::int64_t, const char*> cases[] = {{-5, "0"}, {9, "0"}, {10, "00"}, {99, "00"},
                                                          {999, "000"}, {1000, "0000"}, {123456, "0000"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(d.ZeroStr(n), QLatin1String(text)) << n;
}

} // namespace

namespace {

// The installed fonts: a real face gives a layout of the same shape.
TEST(GridDisplayRealFonts, DejaVuGivesASaneLayout) {
    auto g = tvtest::smallGrid();
    QString style = g->Data(QStringLiteral("Style")).toString();
    QStringList fields = style.split(QLatin1Char(','));
    fields[1] = QStringLiteral("DejaVu Sans");
    g->setData(QStringLiteral("Style"), fields.join(QLatin1Char(',')));
    g->setData(QStringLiteral("Display"), QStringLiteral("31"));
    GridDisplay d(g, false, false);
    d.OutputMap(QString());
    EXPECT_GT(d.ta, 1);
    EXPECT_GT(d.th, d.ta);
    EXPECT_GT(d.w1, 0);
    ASSERT_EQ(d.ghPos.count(), 4);
    for (qsizetype k = 1; k < d.ghPos.count(); ++k)
        EXPECT_GE(d.ghPos[k] - d.ghPos[k - 1], d.w1);
    // Left poles end before the table, right poles start after it, and the
    // element list lies below it.
    EXPECT_LT(d.RectC.left, d.gridRect.left);
    EXPECT_GT(d.cr, d.gridRect.left + d.gridRect.width);
    EXPECT_GE(d.RectE.top, d.gb);
    d.itsMap->SurroundRect(nullptr, false);
    EXPECT_EQ(d.itsMap->left, 0);
    EXPECT_EQ(d.itsMap->top, 0);
    EXPECT_GT(d.itsMap->width, d.gridRect.width);
}

} // namespace
