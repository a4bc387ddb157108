#include "framework/gui/Accessibility.h"

#include <QAccessibleEvent>
#include <QAccessibleWidget>
#include <QWidget>

#include "framework/gui/Control.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {

std::function<void(QAccessibleEvent&)>& listener() {
    static std::function<void(QAccessibleEvent&)> heard;
    return heard;
}

// A window of the program's: Qt's own answer for a plain widget is a bare
// client area.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(Window* w) : QAccessibleWidget(w, QAccessible::Window) {}

    QAccessible::Role role() const override {
        const auto* w = static_cast<const Window*>(widget());
        if (w->isAlert())
            return QAccessible::AlertMessage;
        const WindowKind kind = w->kind();
        return kind == WindowKind::Document || kind == WindowKind::Floating ? QAccessible::Window
                                                                           : QAccessible::Dialog;
    }
    QString text(QAccessible::Text t) const override {
        // The title as the title bar shows it, without the mark of changes.
        const auto* w = static_cast<const Window*>(widget());
        if (t == QAccessible::Name && w->accessibleName().isEmpty())
            return w->title() + w->titleTag();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    (void)className;
    if (auto* control = dynamic_cast<Control*>(object))
        return control->makeAccessible();
    if (auto* window = dynamic_cast<Window*>(object))
        return new WindowAccessible(window);
    return nullptr;
}

} // namespace

void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    (void)installed;
}

namespace {

// Qt tells its update handler only by swapping it: it is put straight back.
QAccessible::UpdateHandler installedHandler() {
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
}

} // namespace

bool accessibleClientListens() { return listener() || QAccessible::isActive() || installedHandler(); }

void sendAccessibleEvent(QAccessibleEvent* event) {
    if (listener())
        listener()(*event);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(event);
    else if (const auto handler = installedHandler())
        handler(event);
}

void notifyAccessibleFocus(QWidget* w, int child) {
    if (!w || !accessibleClientListens())
        return;
    QAccessibleEvent event(w, QAccessible::Focus);
    event.setChild(child);
    sendAccessibleEvent(&event);
}

void notifyAccessibleState(QWidget* w, const QAccessible::State& changed, int child) {
    if (!w || !accessibleClientListens())
        return;
    QAccessibleStateChangeEvent event(w, changed);
    event.setChild(child);
    sendAccessibleEvent(&event);
}

void notifyAccessibleNameChanged(QWidget* w, int child) {
    if (!w || !accessibleClientListens())
        return;
    QAccessibleEvent event(w, QAccessible::NameChanged);
    event.setChild(child);
    sendAccessibleEvent(&event);
}

void notifyAccessibleChecked(QWidget* w, int child) {
    QAccessible::State what;
    what.checked = what.selected = what.pressed = true;
    notifyAccessibleState(w, what, child);
}

void notifyAccessibleValue(QWidget* w, const QString& value) {
    if (!w || !accessibleClientListens())
        return;
    QAccessibleValueChangeEvent event(w, value);
    sendAccessibleEvent(&event);
}

void notifyAccessibleAlert(QWidget* w) {
    if (!w || !accessibleClientListens())
        return;
    QAccessibleEvent event(w, QAccessible::Alert);
    sendAccessibleEvent(&event);
}

void setAccessibleListener(std::function<void(QAccessibleEvent&)> heard) { listener() = std::move(heard); }

} // namespace fw
