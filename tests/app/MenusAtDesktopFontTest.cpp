// The menus under a large desktop font. The start scales every window by the
// ratio of the desktop's font to the program's own; the menu bar and the
// menus, which take the desktop's font, come out at the desktop's size on
// the screen, not scaled once more. The scale is fixed when the program
// starts, so the test runs itself again on a desktop of 20 pt and of 24 pt:
// there each menu of a document window's bar shows whole on the screen, its
// text and the bar's at the desktop's size.
#include "AppTestSupport.h"

#include <cmath>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "document/ui/FWindow.h"
#include "framework/gui/DesktopFont.h"

namespace {

constexpr char kFontVariable[] = "TAVRO_TEST_DESKTOP_POINTS";

// The desktop's font: the application's, at that size.
QFont desktopFont(int points) {
    QFont f = QApplication::font();
    f.setPointSize(points);
    return f;
}

// What a font's text takes on the screen, in the screen's pixels, under the
// windows' scale.
double shownHeight(const QFont& f, double scale) { return QFontMetricsF(f).height() * scale; }

class MenusAtDesktopFont : public tvtest::AppFixture {};

TEST_F(MenusAtDesktopFont, MenusShowWholeAtTheDesktopsSize) {
    const struct {
        int points, width, height;
    } desktops[] = {{20, 1280, 800}, {24, 1280, 800}};
    const QString asked = qEnvironmentVariable(kFontVariable);
    if (asked.isEmpty()) {
        for (const auto& d : desktops) {
            SCOPED_TRACE(d.points);
            const double scale = fw::desktopFontScale(desktopFont(d.points), 96);
            ASSERT_GT(scale, 1.3);
            const tvtest::ChildRun child = tvtest::runAgainOnScreens(
                QStringLiteral(R"({"screens": [{"name": "large text", "x": 0, "y": 0, "width": %1, "height": %2,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(d.width)
                    .arg(d.height)
                    .toUtf8(),
                QStringLiteral("MenusAtDesktopFont.MenusShowWholeAtTheDesktopsSize"),
                {{QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale, 'g', 6)},
                 {QString::fromLatin1(kFontVariable), QString::number(d.points)}});
            EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
        }
        return;
    }
    // The run on the desktop of large text, made as the start makes it.
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    const QFont desktop = desktopFont(asked.toInt());
    QApplication::setFont(desktop);
    fw::keepMenusAtDesktopSize(scale);
    const double desktopText = shownHeight(desktop, 1);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    auto* window = new tv::FWindow;
    window->showWindow();
    QApplication::processEvents();
    QMenuBar* bar = window->qtMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->font().pointSizeF() * scale, asked.toDouble(), 0.5);
    EXPECT_NEAR(shownHeight(bar->font(), scale), desktopText, desktopText * 0.1);
    // The bar takes a line of the desktop's text and its margins.
    EXPECT_LE(bar->sizeHint().height() * scale, desktopText * 1.6) << bar->sizeHint().height();
    int menus = 0;
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (!menu || !title->isVisible())
            continue;
        SCOPED_TRACE(menu->title().toStdString());
        ++menus;
        emit menu->aboutToShow();
        EXPECT_NEAR(menu->font().pointSizeF() * scale, asked.toDouble(), 0.5);
        EXPECT_NEAR(shownHeight(menu->font(), scale), desktopText, desktopText * 0.1);
        // Whole on the screen: every item in one column, none below its foot
        // (a menu taller than the screen scrolls, or breaks into columns).
        menu->ensurePolished();
        (void)menu->sizeHint();
        int left = -1;
        for (QAction* item : menu->actions()) {
            if (!item->isVisible())
                continue;
            const QRect at = menu->actionGeometry(item);
            if (left < 0)
                left = at.left();
            EXPECT_EQ(at.left(), left) << item->text().toStdString();
            EXPECT_LE(at.bottom(), screen.height()) << item->text().toStdString();
        }
    }
    EXPECT_GE(menus, 4);
    window->close();
}

} // namespace
