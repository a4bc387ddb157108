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

void setAccessibleListener(std::function<void(QAccessibleEvent&)> heard) { listener() = std::move(heard); }

} // namespace fw
