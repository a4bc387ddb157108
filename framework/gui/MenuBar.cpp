#include "framework/gui/MenuBar.h"

#include <QApplication>
#include <QMenu>

#include "framework/core/Exceptions.h"
#include "framework/gui/Control.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {

struct AppMenu {
    QHash<QString, std::function<bool(int)>> handlers;
    std::function<void()> enableMenuItems;
};

AppMenu& app() {
    static AppMenu a;
    return a;
}

void fillPopUp(QMenu* menu, MenuItem& model, QHash<QAction*, MenuItem*>& map) {
    for (MenuItem* item : model.items()) {
        if (!item->visible())
            continue;
        if (item->isSeparator()) {
            menu->addSeparator();
        } else if (item->count() > 0) {
            QMenu* sub = menu->addMenu(item->text());
            sub->setEnabled(item->enabled());
            fillPopUp(sub, *item, map);
        } else {
            QAction* a = menu->addAction(item->text());
            a->setEnabled(item->enabled());
            a->setCheckable(item->checked());
            a->setChecked(item->checked());
            map.insert(a, item);
        }
    }
}

} // namespace

MenuItem& MenuBar::model() {
    static MenuItem* root = new MenuItem(QStringLiteral("MenuBar"));
    return *root;
}

void MenuBar::changed() {
    for (Window* w : Window::windows())
        w->rebuildMenuBar();
}

void MenuBar::addAppMenuHandler(const QString& itemName, std::function<bool(int)> handler) {
    app().handlers.insert(itemName.toLower(), std::move(handler));
}

void MenuBar::removeAppMenuHandlers() {
    app().handlers.clear();
    app().enableMenuItems = nullptr;
}

void MenuBar::setAppEnableMenuItems(std::function<void()> handler) { app().enableMenuItems = std::move(handler); }

void MenuBar::updateEnabling(Window* window, MenuItem& root) {
    root.forEach([](MenuItem& m) { m.setEnabled(m.autoEnabled() || m.count() > 0 || m.isSeparator()); });
    if (window) {
        if (Control* c = window->focusControl())
            c->Event_EnableMenuItems();
        window->Event_EnableMenuItems();
    }
    if (app().enableMenuItems)
        app().enableMenuItems();
}

bool MenuBar::dispatch(const MenuItem& item, Window* window) {
    if (window) {
        if (Control* c = window->focusControl())
            if (c->handleMenu(item))
                return true;
        if (window->handleMenu(item))
            return true;
    }
    auto it = app().handlers.constFind(item.name().toLower());
    return it != app().handlers.constEnd() && (*it)(item.index());
}

bool MenuBar::choose(MenuItem& item, Window* window) {
    QPointer<MenuItem> guard(&item);
    updateEnabling(window);
    if (!guard || !guard->enabled())
        return false;
    return dispatch(*guard, window);
}

MenuItem* MenuBar::popUp(MenuItem& base, QPoint globalPos) {
    if (auto answer = TestHooks::takePopUp())
        return (*answer)(base);
    if (TestHooks::mustAnswer())
        throw RuntimeException(QStringLiteral("No scripted answer for the pop-up menu \"%1\"").arg(base.name()));
    QMenu menu;
    QHash<QAction*, MenuItem*> map;
    fillPopUp(&menu, base, map);
    QAction* chosen = menu.exec(globalPos);
    return chosen ? map.value(chosen) : nullptr;
}

} // namespace fw
