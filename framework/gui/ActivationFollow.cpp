#include "framework/gui/ActivationFollow.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace fw {

namespace {

class FocusWindowFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
            !pending_) {
            // After the hide is done: the focus the platform moves meanwhile
            // has come, and a pop-up closing takes itself off Qt's list last.
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                activateFocusWindow();
            });
        }
        return false;
    }

private:
    bool pending_ = false;
};

} // namespace

bool activateFocusWindow() {
    if (QApplication::activePopupWidget())
        return false;
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!focus)
        return false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != focus)
            continue;
        if (!w->isVisible() || w->windowType() == Qt::Popup || QApplication::activeWindow() == w)
            return false;
        QApplication::setActiveWindow(w);
        return QApplication::activeWindow() == w;
    }
    return false;
}

void followFocusWindow() {
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    QCoreApplication::instance()->installEventFilter(new FocusWindowFollower(QCoreApplication::instance()));
}

} // namespace fw
