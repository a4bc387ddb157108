// A collection window opened and closed again and again leaves nothing of
// itself behind: no window, no widget, no object of the system's, none of
// the pixmaps the style drew for it, and no names of them in the pixmap
// cache: the style names what it keeps after the palette drawn with, and
// the cache keeps a name until it is looked up again, so each window's
// headings draw with the palettes the first window's did.
#define Q_TEST_QPIXMAPCACHE   // the cache's own count of what it holds
#include <QPixmapCache>

#include "AppTestSupport.h"

#include <QApplication>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>

#include "collection/ui/GridsWindow.h"
#include "framework/core/Variant.h"
#include "support/HeadingPalettes.h"

namespace {

class GridsWindowClosedTest : public tvtest::AppFixture {};

TEST_F(GridsWindowClosedTest, OpenedAndClosedTheWindowLeavesNothingBehind) {
    // The application's style, the headings' palettes noted, until the end.
    const QString styleName = QApplication::style()->name();
    auto* headings = new tvtest::HeadingPalettes;
    QApplication::setStyle(headings);
    const auto putStyleBack = qScopeGuard([&] { QApplication::setStyle(QStyleFactory::create(styleName)); });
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
    const QSet<qint64> headingKeys = headings->takeKeys();
    ASSERT_FALSE(headingKeys.isEmpty());
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        openAndClose();
        EXPECT_TRUE(fw::Window::windows().isEmpty());
        EXPECT_EQ(QApplication::allWidgets().size(), widgets);
        EXPECT_EQ(fw::LiveObjects::count(), objects);
        EXPECT_EQ(QPixmapCache::totalUsed(), 0);
        EXPECT_EQ(headings->takeKeys(), headingKeys);
    }
}

} // namespace
