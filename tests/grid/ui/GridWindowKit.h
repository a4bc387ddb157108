#pragma once
// A grid window on screen for the window's tests: made after the program's
// settings and menu bar (so that its own bar carries the Edit menu and its shortcuts),
// shown, active and filled from its grid.
#include <gtest/gtest.h>

#include <QTest>

#include "app/MenuBarNormal.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "util/VersionU.h"

namespace tvtest {

// The program's colours and undo limit are set as at start-up.
inline fw::Ref<tv::GridWindow> windowWithMenus(const fw::Ref<tv::Grid>& grid) {
    tv::VersionU::InitSettings();
    tv::MenuBarNormal();
    return tv::GridWindow::New(grid);
}

// The user picks a row of the pop-up menu with the keyboard.
inline void chooseWithKeys(fw::PopupMenu& menu, int index) {
    QWidget* target = menu.focusTarget();
    target->setFocus();
    while (menu.listIndex() > index)
        QTest::keyClick(target, Qt::Key_Up);
    while (menu.listIndex() < index)
        QTest::keyClick(target, Qt::Key_Down);
}

struct ShownGridWindow {
    explicit ShownGridWindow(const fw::Ref<tv::Grid>& grid = tv::Grid::New()) : w(windowWithMenus(grid)) {
        w->Show();
        w->InitFromGrid();
        w->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
    }
    ~ShownGridWindow() { w->Close(); }
    fw::Ref<tv::GridWindow> w;
};

} // namespace tvtest
