#include "framework/gui/Accessibility.h"

#include <functional>
#include <utility>

#include <QAccessibleEvent>
#include <QAccessibleWidget>
#include <QWidget>

#include "framework/gui/Control.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {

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

std::function<void(QAccessibleEvent&)>& testClient() {
    static std::function<void(QAccessibleEvent&)> client;
    return client;
}

void send(QAccessibleEvent& event) {
    if (testClient())
        testClient()(event);
    else
        send(event);
}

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

bool assistiveClientListens() { return testClient() || QAccessible::isActive(); }

void setTestClient(std::function<void(QAccessibleEvent&)> client) { testClient() = std::move(client); }

void notifyAccessibleFocus(QWidget* w, int child) {
    if (!w || !assistiveClientListens())
        return;
    QAccessibleEvent event(w, QAccessible::Focus);
    event.setChild(child);
    send(event);
}

void notifyAccessibleState(QWidget* w, const QAccessible::State& changed, int child) {
    if (!w || !assistiveClientListens())
        return;
    QAccessibleStateChangeEvent event(w, changed);
    event.setChild(child);
    send(event);
}

void notifyAccessibleNameChanged(QWidget* w, int child) {
    if (!w || !assistiveClientListens())
        return;
    QAccessibleEvent event(w, QAccessible::NameChanged);
    event.setChild(child);
    send(event);
}

void notifyAccessibleChecked(QWidget* w, int child) {
    QAccessible::State what;
    what.checked = what.selected = what.pressed = true;
    notifyAccessibleState(w, what, child);
}

void notifyAccessibleValue(QWidget* w, const QString& value) {
    if (!w || !assistiveClientListens())
        return;
    QAccessibleValueChangeEvent event(w, value);
    send(event);
}

void notifyAccessibleAlert(QWidget* w) {
    if (!w || !assistiveClientListens())
        return;
    QAccessibleEvent event(w, QAccessible::Alert);
    send(event);
}

} // namespace fw
