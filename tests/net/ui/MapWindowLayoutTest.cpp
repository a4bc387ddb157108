// The net window's layout arithmetic: scroll-bar settings, rows of
// link-type buttons, the size that shows a net and the saved window state.
#include <gtest/gtest.h>

#include "net/ui/MapWindowLayout.h"

namespace {

using tv::MapWindowLayout;

// The values are offset by 10000, so an origin below zero still gives a positive setting. The
// maximum adds what the net exceeds the canvas by (1000 - 485 = 515), and a negative origin pulls
// the minimum down with it (-50 gives 9950). An excess of 5 collapses both ends to 10005, while 8
// keeps 10000 to 10008. The steps are a tenth of the canvas and the canvas less 10, but not under
// 10 and 20. The far origin stops at 10000 + 2^30 - 1.
TEST(MapWindowLayoutTest, ScrollBarsFollowTheNetTheCanvasAndTheOrigin) {
    const struct {
        const char* name;
        std::int64_t extent, canvas, origin;
        int minimum, maximum, value, line, page;
    } cases[] = {
        {"wide net", 1000, 485, 0, 10000, 10515, 10000, 48, 475},
        {"short net: at its start", 300, 384, 0, 10000, 10000, 10000, 38, 374},
        {"short net scrolled down", 300, 384, -30, 9970, 10000, 9970, 38, 374},
        {"5 wider collapses", 490, 485, 0, 10005, 10005, 10000, 48, 475},
        {"8 wider keeps its range", 493, 485, 0, 10000, 10008, 10000, 48, 475},
        {"scrolled back", 685, 485, -50, 9950, 10200, 9950, 48, 475},
        {"small canvas steps", 10, 50, 0, 10000, 10000, 10000, 10, 40},
        {"tiny canvas", 10, 5, 0, 10005, 10005, 10000, 10, 20},
        {"far origin kept in range", 10, 100, std::int64_t(1) << 40, 10000, 1073751823, 1073751823, 10, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = MapWindowLayout::Scroll(c.extent, c.canvas, c.origin);
        EXPECT_EQ(s.minimum, c.minimum);
        EXPECT_EQ(s.maximum, c.maximum);
        EXPECT_EQ(s.value, c.value);
        EXPECT_EQ(s.lineStep, c.line);
        EXPECT_EQ(s.pageStep, c.page);
    }
}

// A button takes its length plus 2 across and 14 + 2 down. With 25 buttons of length 44 in a
// window of 500, ten fit in a row, so three rows are needed; the 25 are then spread evenly, 9
// across and 9 * 46 = 414 wide. A window narrower than one button still gets one per row.
TEST(MapWindowLayoutTest, LinkButtonsRowsAreBalanced) {
    const struct {
        const char* name;
        std::int64_t count, length, windowWidth;
        std::int64_t across, rows, width, height;
    } cases[] = {
        {"one", 1, 32, 500, 1, 1, 34, 16},
        {"25 in three rows", 25, 44, 500, 9, 3, 414, 48},
        {"10 fit exactly", 10, 48, 504, 10, 1, 500, 16},
        {"11 in two even rows", 11, 48, 504, 6, 2, 300, 32},
        {"narrower than one button", 3, 100, 50, 1, 3, 102, 48},
        {"none", 0, 44, 500, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto g = MapWindowLayout::LinkButtons(c.count, c.length, 14, c.windowWidth);
        EXPECT_EQ(g.across, c.across);
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
    }
}

TEST(MapWindowLayoutTest, WindowSizeAndState) {
    // w and h go in as the least size and come out larger only where the net plus 16 needs it:
    // 1000 + 16 replaces 400, 300 + 16 does not.
    std::int64_t w = 400, h = 400;
    MapWindowLayout::WindowSize(1000, 0, 300, w, h);
    EXPECT_EQ(w, 1016);
    EXPECT_EQ(h, 400);
    w = 400, h = 400;
    MapWindowLayout::WindowSize(100, 0, 100, w, h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 400);
    w = 10, h = 10;
    MapWindowLayout::WindowSize(100, 50, 100, w, h);   // the height counts the net's top, the width not its left
    EXPECT_EQ(w, 116);
    EXPECT_EQ(h, 166);
    EXPECT_EQ(MapWindowLayout::WindowState(100, 60, 1015, 400, -12, 0), QStringLiteral("100,60,1015,400,-12,0"));
}

TEST(MapWindowLayoutTest, PrintedNetsAreCutIntoPageTiles) {
    using Tiles = QList<std::pair<std::int64_t, std::int64_t>>;
    const struct {
        const char* name;
        double width, height;
        bool fit;
        double scale;
        Tiles tiles;
    } cases[] = {
        {"2.5 by 1.2 pages", 1250, 480, false, 1, {{0, 0}, {-500, 0}, {-1000, 0}, {0, -400}, {-500, -400}, {-1000, -400}}},
        {"exactly one page", 500, 400, false, 1, {{0, 0}}},
        {"fit: twice the width at half size", 1000, 300, true, 0.5, {{0, 0}}},
        {"fit: never enlarged", 100, 100, true, 1, {{0, 0}}},
        {"fit: the taller side decides", 250, 1600, true, 0.25, {{0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double scale = 0;
        Tiles tiles;
        // A tile is the shift that brings its part of the net onto the page, hence the negative
        // offsets, row by row. The call also sets scale: when fitting, the smaller of 500 / width
        // and 400 / height, at most 1.
        for (const auto& t : MapWindowLayout::PrintTiles(c.width, c.height, 500, 400, c.fit, scale))
            tiles.append({t.x, t.y});
        EXPECT_EQ(tiles, c.tiles);
        EXPECT_EQ(scale, c.scale);
    }
}

} // namespace
