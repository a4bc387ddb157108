// A menu opened from the keyboard opens at the control the user is at, with
// the mouse pointer left elsewhere: the menu key, Shift+F10 and Alt+Down on
// a button with a menu open it below the button, as does a screen reader's
// action; a right click opens it at the pointer, as before.
#include "input/InputFixture.h"

#include <QAccessibleActionInterface>
#include <QCursor>
#include <QMenu>

#include "app/App.h"
#include "grid/ui/GridWindow.h"
#include "support/FocusKeys.h"
#include "support/MenuPlayer.h"
#include "text/ui/KClick.h"

namespace {

using namespace tv;

class KeyboardMenuPlaceInputTest : public tvtest::InputFixture {
protected:
    // Where the menu that `open` opens shows its top-left corner, on the
    // screen; the menu closed again by Escape.
    static QPoint menuOpenedBy(const std::function<void()>& open) {
        QPoint at(-1, -1);
        tvtest::whenMenuOpens([&at](QMenu& menu) {
            at = menu.geometry().topLeft();
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
        fw::TestHooks::letPopUpOpen();
        open();
        QApplication::processEvents();
        return at;
    }
};

TEST_F(KeyboardMenuPlaceInputTest, AMenuFromTheKeyboardOpensAtTheFocusedControl) {
    const char* const grid = tvtest::kStudyGrid;
    App().OpenFile(write(QStringLiteral("study.txt"), grid));
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
    const fw::Ref<GridWindow> gw = GridWindow::OpenWindows().last();
    activate(gw->window());
    KClick* web = gw->NBKC;
    const QRect button(web->mapToGlobal(QPoint(0, 0)), web->size());
    // The pointer far from the button.
    const QPoint away = button.topLeft().x() > 300 ? QPoint(5, 5) : QPoint(button.right() + 300, button.bottom() + 200);
    // Below the button, at its left edge (a screen too short below it puts
    // the menu above it, at the same edge).
    const auto atTheButton = [&button](QPoint p) {
        return std::abs(p.x() - button.left()) <= 2 &&
               (std::abs(p.y() - (button.bottom() + 1)) <= 2 || p.y() < button.top());
    };
    for (const auto& k : tvtest::kMenuKeys) {
        SCOPED_TRACE(k.name);
        QCursor::setPos(away);
        web->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(web->hasFocus());
        const QPoint at = menuOpenedBy([&] { QTest::keyClick(web, k.key, k.modifiers); });
        EXPECT_TRUE(atTheButton(at)) << at.x() << "," << at.y() << " for the button at " << button.x() << ","
                                     << button.y() << " " << button.width() << "x" << button.height();
    }
    {
        SCOPED_TRACE("a screen reader's action");
        QCursor::setPos(away);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(web);
        ASSERT_NE(i, nullptr);
        ASSERT_NE(i->actionInterface(), nullptr);
        const QPoint at = menuOpenedBy([&] {
            i->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
            QApplication::processEvents();
        });
        EXPECT_TRUE(atTheButton(at)) << at.x() << "," << at.y();
    }
    {
        SCOPED_TRACE("a right click, at the pointer");
        const QPoint inside(web->width() / 2, web->height() / 2);
        QCursor::setPos(web->mapToGlobal(inside));
        const QPoint at = menuOpenedBy([&] { QTest::mouseClick(web, Qt::RightButton, {}, inside); });
        EXPECT_LE((at - web->mapToGlobal(inside)).manhattanLength(), 4) << at.x() << "," << at.y();
    }
}

} // namespace
