// A collection window opened and closed again and again leaves nothing of
// itself behind: no window, no widget, no object of the system's, and none
// of the pixmaps the style drew for it, which it keeps under keys naming the
// window's own palette, so that no later window would ever find them.
#define Q_TEST_QPIXMAPCACHE   // the cache's own count of what it holds
#include <QPixmapCache>

#include "AppTestSupport.h"

#include <QApplication>
#include <QTest>

#include "collection/ui/GridsWindow.h"
#include "framework/core/Variant.h"

namespace {

class GridsWindowClosedTest : public tvtest::AppFixture {};

TEST_F(GridsWindowClosedTest, OpenedAndClosedTheWindowLeavesNothingBehind) {
    const auto openAndClose = [] {
        auto* w = new tv::GridsWindow;
        w->showWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        // Drawn, as on the screen: the pages' lists paint their headers.
        w->repaint();
        QApplication::processEvents();
        w->closeWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    // The first opens make what the program keeps once for every window.
    openAndClose();
    const qsizetype objects = fw::LiveObjects::count();
    const qsizetype widgets = QApplication::allWidgets().size();
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        openAndClose();
        EXPECT_TRUE(fw::Window::windows().isEmpty());
        EXPECT_EQ(QApplication::allWidgets().size(), widgets);
        EXPECT_EQ(fw::LiveObjects::count(), objects);
        EXPECT_EQ(QPixmapCache::totalUsed(), 0);
    }
}

} // namespace
