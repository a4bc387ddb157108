#include "framework/gui/Accessibility.h"

#include <QAccessibleEvent>
#include <QWidget>

#include "framework/gui/Control.h"

namespace fw {

namespace {

std::function<void(QAccessibleEvent&)>& listener() {
    static std::function<void(QAccessibleEvent&)> heard;
    return heard;
}

// The event goes to the listener, and to Qt while a client is active.
void tell(QAccessibleEvent& event) {
    if (listener())
        listener()(event);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    (void)className;
    if (auto* control = dynamic_cast<Control*>(object))
        return control->makeAccessible();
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

bool accessibleClientListens() { return QAccessible::isActive() || installedHandler(); }

void sendAccessibleEvent(QAccessibleEvent* event) {
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(event);
    else if (const auto handler = installedHandler())
        handler(event);
}

void notifyAccessibleFocus(QWidget* w, int child) {
    if (!w || !accessibleNoticesHeard())
        return;
    QAccessibleEvent event(w, QAccessible::Focus);
    event.setChild(child);
    tell(event);
}

void notifyAccessibleState(QWidget* w, const QAccessible::State& changed, int child) {
    if (!w || !accessibleNoticesHeard())
        return;
    QAccessibleStateChangeEvent event(w, changed);
    event.setChild(child);
    tell(event);
}

void notifyAccessibleNameChanged(QWidget* w, int child) {
    if (!w || !accessibleNoticesHeard())
        return;
    QAccessibleEvent event(w, QAccessible::NameChanged);
    event.setChild(child);
    tell(event);
}

bool accessibleNoticesHeard() { return listener() || QAccessible::isActive(); }

void setAccessibleListener(std::function<void(QAccessibleEvent&)> heard) { listener() = std::move(heard); }

} // namespace fw
