#pragma once
// A grid window on screen for the window's tests: made after the program's
// settings and menu bar (so that its own bar carries the Edit menu and its shortcuts),
// shown, active and filled from its grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>

#include "app/MenuBarNormal.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "util/cText.h"
#include "text/ui/KBase.h"
#include "text/LogStream.h"
#include "text/cUndo.h"
#include "util/GeneralUAlerts.h"
#include "util/VersionU.h"

namespace tvtest {

// The program's colours and undo limit are set as at start-up.
inline fw::Ref<tv::GridWindow> windowWithMenus(const fw::Ref<tv::Grid>& grid) {
    tv::VersionU::InitSettings();
    tv::MenuBarNormal();
    return tv::GridWindow::New(grid);
}

// The grid as its own native text reads back: what an undo step restores.
inline fw::Ref<tv::Grid> readBack(const fw::Ref<tv::Grid>& grid) {
    auto read = tv::Grid::New();
    read->Decode(fw::Ref<tv::cText>::make(grid->Encode(QStringLiteral("TavroGrid"))));
    return read;
}

// The small grid (three rating constructs) as a file gives it back.
inline fw::Ref<tv::Grid> threeConstructs() { return readBack(smallGrid()); }

// What DumpUndo writes to the log: its heading, then the steps newest first.
inline QStringList dumpedUndo(tv::GridWindow& w) {
    const qsizetype from = tv::GeneralU::Log().Text().size();
    w.DumpUndo();
    QStringList lines = tv::GeneralU::Log().Text().mid(from).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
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

// The visible window of that kind (an editor the last action opened),
// waited for; null if none came.
template <class D>
D* openEditor(int waitMs = 1000) {
    D* found = nullptr;
    (void)QTest::qWaitFor(
        [&found] {
            for (fw::Window* win : fw::Window::windows())
                if (auto* d = dynamic_cast<D*>(win); d && d->isVisible())
                    found = d;
            return found != nullptr;
        },
        waitMs);
    return found;
}

// The one grid window open, made active and showing the page (0 Options to
// 5 Scripts) as a click on its tab shows it; null when not exactly one is open.
inline tv::GridWindow* onlyGridWindowAt(int page) {
    if (tv::GridWindow::OpenWindows().size() != 1)
        return nullptr;
    tv::GridWindow* w = tv::GridWindow::OpenWindows().last().get();
    w->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
    QTest::mouseClick(w->Pane[page], Qt::LeftButton, {}, w->Pane[page]->rect().center());
    QApplication::processEvents();
    return w;
}

struct ShownGridWindow {
    explicit ShownGridWindow(const fw::Ref<tv::Grid>& grid = tv::Grid::New()) : w(windowWithMenus(grid)) {
        w->Show();
        w->InitFromGrid();
        w->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
    }
    ~ShownGridWindow() { w->Close(); }

    QString text() const { return w->Document()->Encode(QStringLiteral("TavroGrid")); }
    // Cmd+Z from a check box of the Options page (a text field would take
    // it for its own undo); a field being edited commits as it loses the focus.
    void pressUndo() {
        QWidget* box = w->STypes[0]->focusTarget();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // The undo steps' captions, oldest first.
    QStringList steps() const {
        QStringList names;
        for (const auto& u : w->UndoData)
            names << u->name;
        return names;
    }

    fw::Ref<tv::GridWindow> w;
};

} // namespace tvtest
