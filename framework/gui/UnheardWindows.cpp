#include "framework/gui/UnheardWindows.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QSet>
#include <QWidget>

#include "framework/gui/Accessibility.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {

struct Hold {
    int depth = 0;
    // Installed only while a reader (or a test's ear) listens: a handler of
    // its own would have the program make notices for nobody.
    bool installed = false;
    QAccessible::UpdateHandler previous = nullptr;
    QSet<const Window*> before;
    qsizetype held = 0;
};

Hold& hold() {
    static Hold h;
    return h;
}

// The widget an event is about: a notice's own interface has no object,
// and stands under the widget it tells of.
QWidget* widgetOf(QAccessibleEvent* event) {
    if (auto* w = qobject_cast<QWidget*>(event->object()))
        return w;
    for (QAccessibleInterface* i = event->accessibleInterface(); i; i = i->parent())
        if (QObject* o = i->object())
            return qobject_cast<QWidget*>(o);
    return nullptr;
}

bool unheard(QAccessibleEvent* event) {
    QWidget* w = widgetOf(event);
    if (!w)
        return false;
    // The window that holds it, through the pop-ups of its own that a
    // window's menus and lists open (top-level widgets, as Qt sees them).
    // A window that is being deleted is no longer a Window: its going is
    // heard.
    QWidget* root = w;
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (const auto* window = dynamic_cast<const Window*>(p))
            return window->kind() == WindowKind::Document && !hold().before.contains(window);
        root = p;
    }
    // No window holds it: a widget not put in one yet, heard once it shows.
    return !root->isVisible();
}

void forward(QAccessibleEvent* event) {
    if (hold().previous) {
        hold().previous(event);
        return;
    }
    passToPlatform(event);
}

void hear(QAccessibleEvent* event) {
    if (unheard(event)) {
        ++hold().held;
        return;
    }
    forward(event);
}

} // namespace

UnheardWindows::UnheardWindows() {
    Hold& h = hold();
    if (h.depth++ > 0)
        return;
    h.held = 0;
    if (!accessibleClientListens())
        return;
    h.before.clear();
    for (Window* w : Window::windows())
        h.before.insert(w);
    h.previous = QAccessible::installUpdateHandler(hear);
    h.installed = true;
}

UnheardWindows::~UnheardWindows() {
    Hold& h = hold();
    if (--h.depth > 0 || !h.installed)
        return;
    QAccessible::installUpdateHandler(h.previous);
    h.previous = nullptr;
    h.installed = false;
    h.before.clear();
}

qsizetype UnheardWindows::held() { return hold().held; }

} // namespace fw
