#pragma once
// What the tests of the edit lock between programs share: the files of
// every kind (KindFilesFixture), the other program that holds their locks
// (`other`, ended with the test, as are the grid windows left open and the
// wait a save's hold was given), and Ctrl+S pressed where the window's
// focus is, as the user saves.
#include <memory>

#include <QApplication>
#include <QTest>

#include "KindFiles.h"
#include "framework/core/SaveLock.h"
#include "grid/ui/GridWindow.h"
#include "support/OtherProgram.h"

namespace tvtest {

class EditLockFixture : public KindFilesFixture {
protected:
    void TearDown() override {
        fw::SaveLock::whileWaiting = nullptr;
        other.reset();
        while (!tv::GridWindow::OpenWindows().isEmpty())
            tv::GridWindow::OpenWindows().last()->Close();
        KindFilesFixture::TearDown();
    }
    static void pressSave(fw::Window* w) {
        activate(w);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : static_cast<QWidget*>(w), Qt::Key_S, Qt::ControlModifier);
    }

    std::unique_ptr<OtherProgram> other;
};

} // namespace tvtest
