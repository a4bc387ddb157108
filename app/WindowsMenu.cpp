// The Windows menu: "Close Windows", a separator, then one entry per open
// window, front-most first, rebuilt at every menu update.
#include "app/App.h"

#include <QPointer>

#include "app/ManagerWindow.h"
#include "app/MenuBarNormal.h"
#include "app/WindowsNameItem.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/Window.h"

namespace tv {

WindowsNameItem::WindowsNameItem() : fw::MenuItem(QStringLiteral("WindowsName"), QStringLiteral("-")) {
    setAutoEnabled(false);
    setVisible(true);
    fw::MenuItem& menu = WindowsMenu();
    setIndex(menu.count());
    menu.append(this);
}

void TavroApp::SetupWindowsMenu() {
    fw::MenuItem& menu = WindowsMenu();
    const QList<fw::Window*> windows = fw::Window::windows();
    const int w = int(windows.size());
    if (w > 0)
        FileClose().setEnabled(true);
    while (menu.count() > w + 2)
        menu.remove(menu.count() - 1);
    while (menu.count() < w + 2)
        new WindowsNameItem;
    for (int i = 0; i < w; ++i) {
        fw::MenuItem& entry = *menu.item(i + 2);
        entry.setText(fw::MenuBar::literalCaption(windows[i]->title()));
        entry.setEnabled(true);
    }
}

bool TavroApp::_WindowsName_Action(std::int64_t index) {
    if (index == 0) {
        CloseWindows();
        return true;
    }
    const QList<fw::Window*> windows = fw::Window::windows();
    if (index >= 2 && index - 2 < windows.size()) {
        fw::Window* window = windows[index - 2];
        window->showWindow();
        window->raise();
        window->activateWindow();
    }
    return true;
}

void TavroApp::CloseWindows() {
    QList<QPointer<fw::Window>> windows;
    for (fw::Window* w : fw::Window::windows())
        windows.append(w);
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        fw::Window* w = windows[i];
        if (w && !dynamic_cast<ManagerWindow*>(w))
            w->closeWindow();
    }
}

} // namespace tv
