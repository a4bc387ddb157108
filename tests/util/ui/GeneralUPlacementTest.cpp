/*
 * Checks where GeneralU and ExtendsU put windows, using a fixed pair of screens so that
 * coordinates can be written out. The Placement fixture sets GeneralU::gScreens before a test and
 * resets it afterwards. It also deletes open windows at both ends, because several helpers depend
 * on the global front-to-back list fw::Window::windows(). Most expected values are content
 * rectangles; a 20-pixel band for a title bar is kept at the top of an available area, which puts
 * the usable top of the main screen at 25 + 20 = 45. The tests on whole windows use outerMargins
 * or frameGeometry.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QMenuBar>

#include "framework/core/Exceptions.h"
#include "framework/gui/Window.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"
#include "util/cRect.h"
#include "util/ui/GeneralUPlacement.h"

namespace {

using namespace tv;

// Two screens side by side: a main one with a 25-pixel menu bar and a second
// one to its right, 1280 by 1024, with no reserved area.
QList<GeneralU::ScreenArea> twoScreens() {
    // The first rectangle is the whole screen and the second its available area: 1080 less the
    // menu bar's 25 leaves 1055. The second screen starts at x = 1920, directly at the first one's
    // right edge, which the edge cases below rely on.
    return {{QRect(0, 0, 1920, 1080), QRect(0, 25, 1920, 1055)},
            {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)}};
}

class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        // Windows left open by an earlier test would change the front-to-back order.
        for (fw::Window* w : fw::Window::windows())
            delete w;
        GeneralU::gScreens = twoScreens;
    }
    void TearDown() override {
        for (fw::Window* w : fw::Window::windows())
            delete w;
        // With nullptr the platform's screens are used again, so the pair above does not leak into
        // other tests.
        GeneralU::gScreens = nullptr;
    }
    fw::Window* window(int left, int top, int width, int height,
                       fw::WindowKind kind = fw::WindowKind::Document) {
        // The window is not shown here; tests that need it visible call showWindow themselves.
        auto* w = new fw::Window(kind, width, height);
        w->setBounds(left, top, width, height);
        return w;
    }
    // Content position and size, without the menu bar and frame around them.
    static QRect rectOf(const fw::Window* w) { return QRect(w->left(), w->top(), w->contentWidth(), w->contentHeight()); }
};

TEST_F(Placement, WindowPositionCodes) {
    struct Row {
        const char* name;
        QRect parent;
        QSize size;
        int h, v;
        QPoint expected;
    };
    // In both directions 0 centres, -1 and 1 align the near and far edges, and -2 and 2 put the
    // window just before or after the parent. Centring gives 100 + (800 - 300) / 2 = 350.
    // Truncation applies to the finished coordinate and not to the half alone: a width of 805
    // gives 100 - 2.5 = 97.5 and so 97, but with the parent at 0 it gives -2.5 and so -2.
    const Row rows[] = {
        {"centred", {100, 50, 800, 600}, {300, 200}, 0, 0, {350, 250}},
        {"centring truncates a positive half", {100, 50, 800, 600}, {805, 200}, 0, 0, {97, 250}},
        {"centring truncates toward zero", {0, 50, 800, 600}, {805, 200}, 0, 0, {-2, 250}},
        {"right of, tops aligned", {100, 50, 800, 600}, {300, 200}, 2, -1, {900, 50}},
        {"left of, above", {500, 400, 800, 600}, {300, 200}, -2, -2, {200, 200}},
        {"far edges aligned", {100, 50, 800, 600}, {300, 200}, 1, 1, {600, 450}},
        {"just below", {100, 50, 800, 600}, {300, 200}, -1, 2, {100, 650}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::Window* parent = window(row.parent.x(), row.parent.y(), row.parent.width(), row.parent.height());
        fw::Window* dialog = window(5, 5, row.size.width(), row.size.height(), fw::WindowKind::MovableModal);
        GeneralU::WindowPosition(dialog, parent, row.h, row.v);
        EXPECT_EQ(QPoint(dialog->left(), dialog->top()), row.expected);
        // Placing moves the dialog and keeps its width.
        EXPECT_EQ(dialog->contentWidth(), row.size.width());
        delete dialog;
        delete parent;
    }
    GeneralU::WindowPosition(nullptr, nullptr, 0, 0);   // nothing to place: no error
}

TEST_F(Placement, ScreenLocateIsStrict) {
    struct Row {
        const char* name;
        int x, y, margin, expected;
    };
    // The point must be further from every edge than the margin: 30 fails and 31 passes. Distances
    // count from the available area, so y = 40 is only 15 below the menu bar and fails. At x =
    // 1900 the main screen's edge is 20 away and the second screen has not begun, so no screen
    // takes the point.
    const Row rows[] = {
        {"inside the main screen", 500, 500, 30, 0},
        {"exactly the margin from the left edge", 30, 500, 30, -1},
        {"one past the margin", 31, 500, 30, 0},
        {"in the menu bar band", 500, 40, 30, -1},
        {"on the second screen", 2000, 500, 30, 1},
        {"near the shared edge", 1900, 500, 30, -1},
        {"off every screen", 5000, 500, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GeneralU::ScreenLocate(row.x, row.y, row.margin), row.expected);
    }
}

TEST_F(Placement, GetScreenMakesTheCornerRelative) {
    struct Row {
        const char* name;
        int x, y, expected, relX, relY;
    };
    // Here edges count as inside, unlike in ScreenLocate, and the first matching screen wins: x =
    // 1920 belongs to both and goes to screen 0. The corner becomes relative to the whole screen,
    // so 2000 turns into 80 on the second one, and y = 200 on the main screen is not reduced by
    // the menu bar. Off every screen the corner stays as it is.
    const Row rows[] = {
        {"main screen", 100, 200, 0, 100, 200},
        {"second screen", 2000, 10, 1, 80, 10},
        {"shared edge goes to the lower index", 1920, 10, 0, 1920, 10},
        {"bottom edge counts as inside", 2000, 1024, 1, 80, 1024},
        {"off every screen stays", 4000, 10, -1, 4000, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cRect r;
        r.left = row.x;
        r.top = row.y;
        r.width = 33;
        r.height = 44;
        EXPECT_EQ(GeneralU::GetScreen(r), row.expected);
        EXPECT_EQ(r.left, row.relX);
        EXPECT_EQ(r.top, row.relY);
        // The size is arbitrary and must come through unchanged, since the corner alone is
        // converted.
        EXPECT_EQ(r.width, 33);
        EXPECT_EQ(r.height, 44);
    }
}

TEST_F(Placement, PlatformScreensAreUsedWhenNoneAreSet) {
    GeneralU::gScreens = nullptr;
    const QList<GeneralU::ScreenArea> screens = GeneralU::Screens();
    // Checked before screens[0] is read.
    ASSERT_FALSE(screens.isEmpty());
    const QRect a = screens[0].available;
    // The centre is strictly inside, so a margin of 0 must find screen 0.
    EXPECT_EQ(GeneralU::ScreenLocate(a.center().x(), a.center().y(), 0), 0);
}

TEST_F(Placement, KeepOnScreen) {
    struct Row {
        const char* name;
        QRect start;
        QSize size;
        QRect expected;
    };
    // Each direction is handled on its own. 1700 + 500 = 2200 passes the right edge at 1920, so
    // left becomes 0 while top stays 100; 900 + 400 = 1300 passes the bottom at 1080, so top
    // becomes 45. Too large a size is cut to 1920 by 1055 - 20 = 1035. A top of 30 lies in the
    // band but below the menu bar, and is left alone as the window fits. The second screen has no
    // menu bar, so its usable top is 0 + 20 = 20.
    const Row rows[] = {
        {"fits: stays with the asked size", {100, 100, 300, 200}, {500, 400}, {100, 100, 500, 400}},
        {"sticks out on the right: to the area's left edge", {1700, 100, 300, 200}, {500, 400}, {0, 100, 500, 400}},
        {"wider than the area: cut", {100, 100, 300, 200}, {2500, 400}, {0, 100, 1920, 400}},
        {"too low: to the area's top below the band", {100, 900, 300, 200}, {500, 400}, {100, 45, 500, 400}},
        {"taller than the area: cut to the area less the band", {100, 100, 300, 200}, {500, 1200}, {100, 45, 500, 1035}},
        {"top in the band is not moved", {100, 30, 300, 200}, {500, 400}, {100, 30, 500, 400}},
        {"on the second screen", {3000, 100, 300, 200}, {500, 400}, {1920, 100, 500, 400}},
        {"off every screen: the nearest screen's available area", {4000, 2000, 300, 200}, {500, 400}, {1920, 20, 500, 400}},
        // A rectangle stored above or beside the screens would put the
        // window's menu bar out of reach.
        {"above the area: to its top below the band", {100, -500, 300, 200}, {500, 400}, {100, 45, 500, 400}},
        {"left of every screen: to the nearest screen's left edge", {-2000, 100, 300, 200}, {500, 400}, {0, 100, 500, 400}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The starting size differs from the asked one, so the expected rectangle also proves the
        // resize.
        fw::Window* w = window(row.start.x(), row.start.y(), row.start.width(), row.start.height());
        ExtendsU::PlaceWindow(w, row.size.width(), row.size.height(), false);
        EXPECT_EQ(rectOf(w), row.expected);
        // Called with false as its last argument, PlaceWindow leaves the window hidden.
        EXPECT_FALSE(w->isVisible());
        delete w;
    }
}

// A window opened taller than the screen (a histogram net, a map with a
// large margin) fits the available area whole: its menu bar and frame as
// well as its content, wherever it was before it was placed.
TEST_F(Placement, AWindowLargerThanTheAreaFitsItWhole) {
    const struct Row {
        const char* name;
        QPoint corner;   // before placing
        QSize asked;
        QRect area;      // the available area of the screen it opens on
    } rows[] = {
        {"a tall window at the top", {0, 0}, {500, 1500}, {0, 25, 1920, 1055}},
        {"a tall and wide one", {40, 30}, {5000, 5000}, {0, 25, 1920, 1055}},
        {"on the second screen", {2000, 10}, {500, 3000}, {1920, 0, 1280, 1024}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* w = new fw::Window(fw::WindowKind::Document, 300, 200);
        // A menu bar taller than the band kept for a title bar: above the
        // content it stood out of the area.
        QFont large = w->qtMenuBar()->font();
        // The large font makes the menu bar tall, so that the space above the content exceeds the
        // usual 20 pixels.
        large.setPixelSize(40);
        w->qtMenuBar()->setFont(large);
        w->qtMenuBar()->addMenu(QStringLiteral("File"));
        w->setMenuBarVisible(true);
        w->setContentSize(300, 200);
        w->move(row.corner);
        const QMargins outer = w->outerMargins();
        // If the margin were no larger than the band, the cases would pass without showing that
        // the real margins are respected.
        ASSERT_GT(outer.top(), 20);
        ExtendsU::PlaceWindow(w, row.asked.width(), row.asked.height(), false);
        // Content plus margins gives the window as it appears on screen, which is what has to fit.
        const QRect whole = QRect(w->left(), w->top(), w->contentWidth(), w->contentHeight()).marginsAdded(outer);
        EXPECT_TRUE(row.area.contains(whole)) << whole.x() << "," << whole.y() << " " << whole.width() << "x"
                                              << whole.height();
        // Names the top edge by itself, since that is where the menu bar would go out of reach.
        EXPECT_GE(w->top() - outer.top(), row.area.top());
        // Cut to the area, no more.
        EXPECT_EQ(whole.bottom(), row.area.bottom());
        // The next case builds its own window, with a corner of its own before placing.
        delete w;
    }
}

TEST_F(Placement, StoredRectangle) {
    fw::Window* w = window(0, 0, 100, 100);
    // This form takes left, top, width and height. The corner is more than 30 pixels inside the
    // area and the far corner, at 800 and 650, fits as well, so nothing is corrected.
    ExtendsU::PlaceWindow(w, 200, 150, 600, 500, true);
    EXPECT_EQ(rectOf(w), QRect(200, 150, 600, 500));
    EXPECT_FALSE(w->isVisible()) << "room to spare: kept as stored, not shown";

    // 1920 - 1900 leaves 20 pixels, less than the 30 required, so the stored corner is not
    // accepted. In this test such a window ends up shown, while one whose corner is accepted stays
    // hidden.
    ExtendsU::PlaceWindow(w, 1900, 150, 600, 500, true);  // within 30 of the edge
    EXPECT_EQ(rectOf(w), QRect(0, 150, 600, 500)) << "near the edge: kept on screen";
    EXPECT_TRUE(w->isVisible());

    // Stored on a larger screen: its corner is on this one, the rest is not.
    w->hide();
    // The corner passes, but 200 + 2600 = 2800 goes beyond 1920 and the height beyond 1035, so
    // both are cut and the corner moves to 0 and 45. The window was hidden just before, so that
    // the visibility check is about this call.
    ExtendsU::PlaceWindow(w, 200, 150, 2600, 1500, true);
    EXPECT_EQ(rectOf(w), QRect(0, 45, 1920, 1035)) << "cut to the area, menu bar in reach";
    EXPECT_FALSE(w->isVisible());
    // Stored above and beside the screens.
    ExtendsU::PlaceWindow(w, -3000, -900, 600, 500, true);
    // The main screen is the nearest one, and the stored size fits there, so only the corner
    // changes.
    EXPECT_EQ(rectOf(w), QRect(0, 45, 600, 500));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Placement, BesideTheReference) {
    fw::Window* manager = window(100, 100, 400, 300);
    fw::Window* w = window(0, 0, 500, 400);
    ExtendsU::PlaceWindow(w, manager);
    // Placed 20 pixels to the right of the reference and 20 below its top: 100 + 400 + 20 = 520
    // and 100 + 20 = 120.
    EXPECT_EQ(rectOf(w), QRect(520, 120, 500, 400));
    EXPECT_TRUE(w->isVisible());

    // With more than two windows open the third in front-to-back order is
    // the anchor: here w (shown), manager, then `third`.
    fw::Window* third = window(300, 400, 200, 100);
    fw::Window* fourth = window(0, 0, 200, 100);
    // The expected position depends on this order, so the test stops if it is different.
    ASSERT_EQ(fw::Window::windows()[2], third);
    ExtendsU::PlaceWindow(fourth, manager);
    // An anchor taken from the window list is overlapped and not placed beside: 300 + 20 = 320 and
    // 400 + 20 = 420, with its width left out.
    EXPECT_EQ(rectOf(fourth), QRect(320, 420, 200, 100));
    EXPECT_THROW(ExtendsU::PlaceWindow(nullptr, manager), fw::NilObjectException);
}

TEST_F(Placement, SecondAndFront) {
    fw::Window* a = window(100, 100, 300, 200);
    ExtendsU::PlaceWindowSecond(a);   // the only window: nothing happens
    EXPECT_EQ(fw::Window::windows().front(), a);

    fw::Window* b = window(200, 200, 300, 200);
    // The window shown last comes to the front, so the order of these two calls decides that b is
    // in front of a.
    a->showWindow();
    b->showWindow();
    ASSERT_EQ(fw::Window::windows().front(), b);
    ExtendsU::PlaceWindowSecond(a);   // not the front one: nothing happens
    EXPECT_EQ(fw::Window::windows().front(), b);
    // b is the front window, so it changes places with a.
    ExtendsU::PlaceWindowSecond(b);
    EXPECT_EQ(fw::Window::windows().front(), a);
    EXPECT_EQ(fw::Window::windows()[1], b);
    EXPECT_THROW(ExtendsU::PlaceWindowSecond(nullptr), fw::NilObjectException);

    // The front document window passes over dialogs and hidden windows.
    EXPECT_EQ(GeneralU::GetFrontWindow(), a);
    fw::Window* dialog = window(0, 0, 100, 100, fw::WindowKind::MovableModal);
    dialog->showWindow();
    ASSERT_EQ(fw::Window::windows().front(), dialog);
    EXPECT_EQ(GeneralU::GetFrontWindow(), a);
    // Hidden one after the other: b takes over from a, and then no document window is left. The
    // dialog is still shown at that point and does not count.
    a->hide();
    EXPECT_EQ(GeneralU::GetFrontWindow(), b);
    b->hide();
    EXPECT_EQ(GeneralU::GetFrontWindow(), nullptr);
}

} // namespace

namespace {

// A window opened over another that must stay in sight (the log) moves
// beside it where the screen has room, else to the far edge of the screen.
TEST_F(Placement, ClearOfAnotherWindow) {
    // Right and Left mean directly beside the other window; FarLeft and FarRight mean at an edge
    // of the screen's available area.
    enum class Side { Right, Left, FarLeft, FarRight, Unmoved };
    const struct Row {
        const char* name;
        QRect other;     // content rectangles
        QRect mine;
        Side side;
    } rows[] = {
        {"room on the right", {100, 100, 500, 400}, {150, 150, 400, 300}, Side::Right},
        {"room on the left only", {1300, 100, 500, 400}, {1320, 120, 400, 300}, Side::Left},
        {"no room beside, other to the right", {500, 100, 1000, 400}, {520, 120, 600, 300}, Side::FarLeft},
        {"no room beside, other to the left", {300, 100, 1000, 400}, {320, 120, 700, 300}, Side::FarRight},
        {"apart already", {100, 100, 500, 400}, {900, 100, 400, 300}, Side::Unmoved},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The windows of the previous case would otherwise still be open.
        for (fw::Window* w : fw::Window::windows())
            delete w;
        fw::Window* other = window(row.other.left(), row.other.top(), row.other.width(), row.other.height());
        other->showWindow();
        fw::Window* mine = window(row.mine.left(), row.mine.top(), row.mine.width(), row.mine.height());
        mine->showWindow();
        // Whole frames are compared here, since a frame could still cover the other window when
        // the contents are clear of each other.
        const QRect before = mine->frameGeometry();
        ExtendsU::PlaceClearOf(mine, other);
        const QRect theirs = other->frameGeometry();
        const QRect now = mine->frameGeometry();
        const QRect area = twoScreens()[0].available;
        switch (row.side) {
        // QRect::right() is the last pixel inside, left + width - 1, so + 1 gives the first free
        // column. The far right case adds 1 for the same reason.
        case Side::Right: EXPECT_EQ(now.topLeft(), QPoint(theirs.right() + 1, theirs.top())); break;
        case Side::Left: EXPECT_EQ(now.topLeft(), QPoint(theirs.left() - now.width(), theirs.top())); break;
        case Side::FarLeft: EXPECT_EQ(now.topLeft(), QPoint(area.left(), theirs.top())); break;
        case Side::FarRight: EXPECT_EQ(now.topLeft(), QPoint(area.right() + 1 - now.width(), theirs.top())); break;
        case Side::Unmoved: EXPECT_EQ(now, before); break;
        }
        // At a far edge the windows may still overlap, because neither side had room, so this
        // holds for the two beside cases alone.
        if (row.side == Side::Right || row.side == Side::Left) {
            EXPECT_FALSE(now.intersects(theirs));
        }
    }
    // Nothing beside a window that is not shown, or none.
    fw::Window* hidden = window(100, 100, 300, 300);
    fw::Window* mine = window(120, 120, 300, 300);
    mine->showWindow();
    const QRect before = mine->frameGeometry();
    ExtendsU::PlaceClearOf(mine, hidden);
    ExtendsU::PlaceClearOf(mine, nullptr);
    EXPECT_EQ(mine->frameGeometry(), before);
}

} // namespace
