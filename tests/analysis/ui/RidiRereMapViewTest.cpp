// A grid's principal-components map opens in a net window with the map in
// view, whatever the grid's size: what the analysis draws (the title, the
// plot) stands about the net's middle, and a large grid's labels and chart
// widen the net past the screen.
#include <gtest/gtest.h>

#include <QRect>
#include <QTest>

#include "analysis/princom/GridPrinCom.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "net/ui/MapWindowHandle.h"
#include "support/ChartInView.h"

namespace {

TEST(RidiRereMapView, AMapOpensWithItsContentInView) {
    // As at start-up: the analyses' nets open in net windows.
    tv::MapWindow::Install();
    tv::MapWindowHandle::Install();
    const struct Row {
        int n;
        bool fits;   // the whole net fits the window on the tests' screen
    } rows[] = {{5, true}, {60, false}, {200, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        const QList<fw::Window*> before = fw::Window::windows();
        auto pc = fw::Ref<tv::GridPrinCom>::make(tvtest::squareGrid(row.n, 1));
        pc->CalcPrinCom(false, false);
        pc->OutputMap(false, false, QStringLiteral("RidiRere Map"));
        tv::MapWindow* window = tvtest::netWindowOpenedSince(before);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const tv::MapCanvas& canvas = window->itsMapCanvas();
        const tv::Map& net = *canvas.itsMap;
        // In net coordinates: what the canvas shows, and the net's extent.
        const QRect shown = tvtest::shownOf(canvas);
        const QRect bounds(int(net.left), int(net.top), int(net.width), int(net.height));
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.contains(bounds), row.fits);
        if (row.fits) {
            // As small maps opened before: from the net's top-left corner.
            EXPECT_EQ(shown.topLeft(), bounds.topLeft());
        } else {
            // Nothing but the net is shown, and its middle is in view.
            EXPECT_TRUE(bounds.intersects(shown));
            EXPECT_TRUE(shown.contains(bounds.center()))
                << "shown " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height()
                << " net " << bounds.width() << "x" << bounds.height();
            if (bounds.width() > shown.width()) {
                EXPECT_TRUE(shown.left() >= bounds.left() && shown.right() <= bounds.right());
            }
            if (bounds.height() > shown.height()) {
                EXPECT_TRUE(shown.top() >= bounds.top() && shown.bottom() <= bounds.bottom());
            }
        }
        delete window;
    }
}

} // namespace
