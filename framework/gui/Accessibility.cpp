#include "framework/gui/Accessibility.h"

#include <QAccessibleEvent>
#include <QWidget>

#include "framework/gui/Control.h"

namespace fw {

namespace {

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
    if (!w || !QAccessible::isActive())
        return;
    QAccessibleEvent event(w, QAccessible::Focus);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void notifyAccessibleState(QWidget* w, const QAccessible::State& changed, int child) {
    if (!w || !QAccessible::isActive())
        return;
    QAccessibleStateChangeEvent event(w, changed);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void notifyAccessibleNameChanged(QWidget* w, int child) {
    if (!w || !QAccessible::isActive())
        return;
    QAccessibleEvent event(w, QAccessible::NameChanged);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace fw
