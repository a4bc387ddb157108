// The document's style panel on a screen of 1280 × 800 at a scale of 2
// (640 × 400 for the windows), narrower than the panel: every control of
// its upper part is brought inside the window and the screen, by the
// mouse on the panel's own scroll bar and by Tab from control to control.
// The screen is fixed when the program starts, so the test runs itself
// again on the offscreen platform set to that screen.
#include "AppTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include "app/ManagerWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/TextField.h"
#include "support/Soon.h"

namespace {

using namespace tv;

constexpr char kPanelScreenVariable[] = "TAVRO_TEST_STYLE_PANEL_SCREEN";

class StylePanelSmallScreenTest : public tvtest::AppFixture {
protected:
    // A new document with its style area opened by Ctrl+Y.
    FWindow* newDocumentWithPanel() {
        auto* manager = new ManagerWindow;
        manager->showWindow();
        QList<fw::Window*> before = fw::Window::windows();
        fw::MenuBar::dispatch(NewDocument(), nullptr);
        FWindow* w = nullptr;
        for (fw::Window* each : fw::Window::windows())
            if (!before.contains(each))
                w = dynamic_cast<FWindow*>(each);
        if (!w || !QTest::qWaitForWindowExposed(w))
            return nullptr;
        w->activateWindow();
        QTest::keyClick(w->ftc(), Qt::Key_Y, Qt::ControlModifier);
        QApplication::processEvents();
        return w->getFTCtop() == FWindow::kSplitStyles ? w : nullptr;
    }
    // The panel's controls of its upper part (the style editor's lie below
    // it), on the panel or on its paragraph and document canvases; the
    // separators left out.
    static QList<QWidget*> upperControls(FWindow& w) {
        ccStyles& panel = *w.ccStyl();
        QList<QWidget*> found;
        for (QWidget* c : panel.findChildren<QWidget*>()) {
            const QWidget* parent = c->parentWidget();
            if (!dynamic_cast<fw::Control*>(c) || dynamic_cast<fw::Rectangle*>(c) || c == panel.ParaCnv ||
                c == panel.DocCnv || (parent != &panel && parent != panel.ParaCnv && parent != panel.DocCnv))
                continue;
            if (!c->isHidden() && c->mapTo(&panel, QPoint(0, c->height())).y() <= FWindow::kSplitStyles)
                found.append(c);
        }
        return found;
    }
    // The control the focus stands in (the control itself or a part of it).
    static bool holds(const QWidget* control, const QWidget* focus) {
        return focus && (control == focus || control->isAncestorOf(focus));
    }
    // Whether the control shows whole inside the style area and the screen.
    static bool wholeInView(FWindow& w, QWidget* c) {
        const QRect inArea(c->mapTo(w.Styles(), QPoint(0, 0)), c->size());
        const QRect onScreen(c->mapToGlobal(QPoint(0, 0)), c->size());
        return w.Styles()->rect().contains(inArea) && w.screen()->availableGeometry().contains(onScreen);
    }
};

TEST_F(StylePanelSmallScreenTest, EveryControlOfThePanelComesInsideTheScreen) {
    if (!tvtest::onScreenOfItsOwn(1280, 800, QStringLiteral("2"),
                                  QStringLiteral("StylePanelSmallScreenTest.EveryControlOfThePanelComesInsideTheScreen"),
                                  kPanelScreenVariable))
        return;
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(640, 400));
    FWindow* w = newDocumentWithPanel();
    ASSERT_NE(w, nullptr);
    ccStyles& panel = *w->ccStyl();
    auto* bar = w->Styles()->findChild<QScrollBar*>(QStringLiteral("PanelBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    ASSERT_LT(w->contentWidth(), ccStyles::kWidth);
    // The bar lies below the panel's upper part, above the pane, inside the window.
    EXPECT_EQ(bar->y(), FWindow::kSplitStyles);
    EXPECT_EQ(w->ftc()->y(), bar->geometry().bottom() + 1);
    EXPECT_TRUE(wholeInView(*w, bar));
    const QList<QWidget*> controls = upperControls(*w);
    ASSERT_GT(controls.size(), 40);

    // The mouse: a click after the bar's handle scrolls a page at a time;
    // each control shows whole at one of the places, and the last of them
    // shows the Document format group and the header column.
    QSet<QWidget*> seen;
    for (int click = 0; click < 10; ++click) {
        for (QWidget* c : controls)
            if (wholeInView(*w, c))
                seen.insert(c);
        if (bar->value() == bar->maximum())
            break;
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
        QApplication::processEvents();
    }
    EXPECT_EQ(bar->value(), bar->maximum());
    for (QWidget* c : {static_cast<QWidget*>(panel.chkTitle), static_cast<QWidget*>(panel.chkTime),
                       static_cast<QWidget*>(panel.chkPage), static_cast<QWidget*>(panel.TSLabel),
                       static_cast<QWidget*>(panel.TabStopTF), static_cast<QWidget*>(panel.ScaleCMB)})
        EXPECT_TRUE(wholeInView(*w, c)) << c->objectName().toStdString();
    for (QWidget* c : controls)
        EXPECT_TRUE(seen.contains(c)) << c->objectName().toStdString() << " never came whole into view";

    // The keyboard: from a field, Tab forward to the tab-stop field and
    // Shift+Tab back to the first control, each control that takes the
    // focus scrolled whole into view.
    QSet<QWidget*> focused;
    const auto walk = [&](Qt::KeyboardModifiers mods, QWidget* last) {
        QWidget* from = panel.beforeTxt->qt();
        QTest::mouseClick(from, Qt::LeftButton, {}, QPoint(4, from->height() / 2));
        ASSERT_SOON(from->hasFocus());
        focused.insert(panel.beforeTxt);
        for (int press = 0; press < 60 && !holds(last, QApplication::focusWidget()); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
            QWidget* now = QApplication::focusWidget();
            ASSERT_TRUE(now && panel.isAncestorOf(now)) << "the focus left the panel";
            for (QWidget* c : controls)
                if (holds(c, now)) {
                    focused.insert(c);
                    EXPECT_TRUE(wholeInView(*w, c)) << c->objectName().toStdString() << " has the focus out of view";
                }
        }
        EXPECT_TRUE(holds(last, QApplication::focusWidget()));
    };
    walk(Qt::NoModifier, panel.TabStopTF);
    walk(Qt::ShiftModifier, panel.shadowOffsetCMB);
    for (QWidget* c : controls) {
        const QWidget* target = dynamic_cast<fw::Control*>(c)->focusTarget();
        if ((target->focusPolicy() & Qt::TabFocus) && target->isEnabled()) {
            EXPECT_TRUE(focused.contains(c)) << c->objectName().toStdString() << " is not reached by Tab";
        }
    }
    EXPECT_FALSE(w->ftc()->XChanged);
}

} // namespace
