// Every analysis's chart window, pressed on a grid window's bar as the user
// presses it, opens with what it draws in view, for a small grid and for
// grids whose charts reach far past the screen: the drawing's top-left
// corner in view, or, for a map drawn about the net's middle, that middle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
#include <QTest>

#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/ListPageKit.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/MapWindowInterface.h"
#include "net/ui/MapWindow.h"
#include "net/ui/MapWindowHandle.h"
#include "support/ChartInView.h"
#include "text/ui/KClick.h"

namespace {

enum Button { Crossplot = 2, RidiRere = 3, Synopsis = 5, Display = 6, Focus = 7 };

using tvtest::drawnBounds;
using tvtest::expectTopLeftContentShown;
using tvtest::shownOf;

TEST(ChartWindowView, EveryChartWindowOpensWithWhatItDrawsInView) {
    tv::MapWindow::Install();   // as at start-up
    const struct Analysis {
        const char* name;
        Button button;
        bool middle;   // drawn about the net's middle
    } analyses[] = {
        {"Display", Display, false},
        {"Focus Cluster", Focus, false},
        {"Synopsis", Synopsis, false},
        {"RidiRere Map", RidiRere, true},
        {"Crossplot", Crossplot, false},
    };
    for (const int n : {5, 150, 200}) {
        const fw::Ref<tv::Grid> grid = tvtest::squareGrid(n);
        tvtest::ListPage page(grid, &tv::GridWindow::LElements, 1);
        for (const Analysis& a : analyses) {
            SCOPED_TRACE(QStringLiteral("%1 of %2 x %2").arg(QLatin1String(a.name)).arg(n).toStdString());
            const QList<fw::Window*> before = fw::Window::windows();
            tv::KClick* button = page.w->AKC[a.button];
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            tv::MapWindow* window = tvtest::netWindowOpenedSince(before);
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            const tv::MapCanvas& canvas = window->itsMapCanvas();
            // In net coordinates: what the canvas shows, and what is drawn.
            const QRect shown = shownOf(canvas);
            const QRect drawn = drawnBounds(*canvas.itsMap);
            ASSERT_FALSE(shown.isEmpty());
            ASSERT_FALSE(drawn.isEmpty());
            EXPECT_TRUE(shown.intersects(drawn));
            if (a.middle)
                EXPECT_TRUE(shown.contains(drawn.center()));
            else
                expectTopLeftContentShown(canvas);
            for (fw::Window* w : fw::Window::windows())
                if (!before.contains(w))
                    delete w;
            QApplication::processEvents();
        }
    }
}

} // namespace

namespace {

// A chart centred over a far wider one below it, as a synopsis stands its
// histograms over its scree plot: the window, held to the screen, opens on
// the upper chart, not on the empty corner of the net.
TEST(ChartWindowView, AChartCentredOverAWiderOneOpensOnTheUpperChart) {
    tv::MapWindow::Install();
    tv::MapWindowHandle::Install();
    const struct Row {
        const char* name;
        int upperLeft;   // where the upper chart starts
        int lowerWidth;  // how wide the chart below it is
    } rows[] = {
        {"both at the corner", 4, 600},
        {"the upper chart within the screen", 300, 1200},
        {"the upper chart past the screen", 20000, 40000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::Ref<tv::MapWindowInterface> handle = tv::MapWindowInterface::Construct();
        ASSERT_TRUE(handle);
        tv::Map& net = *handle->itsMap();
        net.AddNode(0, row.upperLeft, 4, 160, 300, QStringLiteral("upper"), QString(), 0, false);
        net.AddNode(0, 4, 5000, row.lowerWidth, 300, QStringLiteral("lower"), QString(), 0, false);
        net.SurroundRectNormal();
        handle->Init();
        handle->WindowSize(200, 200);
        tv::MapWindow* window = nullptr;
        for (fw::Window* w : fw::Window::windows())
            if (auto* m = dynamic_cast<tv::MapWindow*>(w); m && m->itsMapCanvas().itsMap.get() == &net)
                window = m;
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const tv::MapCanvas& canvas = window->itsMapCanvas();
        expectTopLeftContentShown(canvas);
        // A net that shows from its corner with the chart in view stays so.
        if (row.upperLeft < canvas.width()) {
            EXPECT_EQ(shownOf(canvas).topLeft(), QPoint(0, 0));
        }
        delete window;
    }
}

} // namespace
