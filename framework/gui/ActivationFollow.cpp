#include "framework/gui/ActivationFollow.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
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
        if (e->type() != QEvent::Hide || !watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        hidden_.append(static_cast<QWidget*>(watched));
        if (hidden_.size() > 1)
            return false;
        // After the hide is done: the focus the platform moves meanwhile
        // has come, and a pop-up closing takes itself off Qt's list last.
        QTimer::singleShot(0, this, [this] {
            const QList<QPointer<QWidget>> hidden = std::exchange(hidden_, {});
            // A window hidden and shown again is not one the focus came
            // back to: its own show activates it or not.
            const QWindow* focus = QGuiApplication::focusWindow();
            for (const QPointer<QWidget>& w : hidden)
                if (w && focus && w->windowHandle() == focus)
                    return;
            activateFocusWindow();
        });
        return false;
    }

private:
    QList<QPointer<QWidget>> hidden_;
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
