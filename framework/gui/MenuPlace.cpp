#include "framework/gui/MenuPlace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QPointer>
#include <QWidget>

namespace fw {

namespace {

bool menuLastInputByKeyboard = false;
int menuKeyboardOpenings = 0;
// The control a screen reader's action was done on, while it runs.
QPointer<const QWidget> menuOpeningAt;

// Tells each key and each press of the mouse as it comes to the program.
class MenuInputWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: menuLastInputByKeyboard = true; break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: menuLastInputByKeyboard = false; break;
        case QEvent::ContextMenu:
            menuLastInputByKeyboard = static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard;
            break;
        default: break;
        }
        return QObject::eventFilter(watched, e);
    }
};

// Where in `w` the user is: its caret, its current item, or all of it.
QRect menuSpotIn(const QWidget& w) {
    const QRect all = w.rect();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&w)) {
        const QRect item = view->visualRect(view->currentIndex());
        if (item.isValid()) {
            const QRect in(view->viewport()->mapTo(&w, item.topLeft()), item.size());
            if (in.intersects(all))
                return in.intersected(all);
        }
        return all;
    }
    if (w.testAttribute(Qt::WA_InputMethodEnabled)) {
        const QRect caret = w.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        if (caret.isValid() && caret.intersects(all))
            return caret.intersected(all);
    }
    return all;
}

} // namespace

void watchInputForMenus() {
    static MenuInputWatch* watch = nullptr;
    if (watch || !qApp)
        return;
    watch = new MenuInputWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

bool menuByKeyboard() { return menuKeyboardOpenings > 0 || menuLastInputByKeyboard; }

QPoint menuPlace(const QWidget* opener) {
    if (!menuByKeyboard())
        return QCursor::pos();
    const QWidget* at = opener ? opener : menuOpeningAt ? menuOpeningAt.data() : QApplication::focusWidget();
    if (!at || !at->isVisible())
        return QCursor::pos();
    // Below the spot, so that the menu leaves the caret or the item in sight.
    const QRect spot = menuSpotIn(*at);
    return at->mapToGlobal(QPoint(spot.left(), spot.bottom() + 1));
}

KeyboardOpening::KeyboardOpening(const QWidget* at) : before_(menuOpeningAt) {
    ++menuKeyboardOpenings;
    if (at)
        menuOpeningAt = at;
}

KeyboardOpening::~KeyboardOpening() {
    --menuKeyboardOpenings;
    menuOpeningAt = before_;
}

} // namespace fw
