// The menu commands that belong to no single document, the application's
// menu enabling, the page setup and the screen capture.
#include "app/App.h"

#include <QApplication>

#include "app/ManagerWindow.h"
#include "app/MenuBarNormal.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Application.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/Printing.h"
#include "framework/gui/Window.h"
#include "script/FSWindow.h"
#include "util/Openers.h"
#include "util/cText.h"
#include "util/DeclareU.h"
#include "util/FileU.h"

namespace tv {

namespace {

ManagerWindow& manager(const TavroApp& app) {
    if (!app.mManager)
        throw fw::NilObjectException(QStringLiteral("The start window does not exist"));
    return *app.mManager;
}

// A new, empty window of a kind that opens texts.
void newEmpty(OpenerKind kind, const QString& what) {
    const Opener& opener = Openers::Get(kind);
    if (!opener) {
        ManagerWindow::NotAvailable(what);
        return;
    }
    cText empty;
    opener(empty, 1);
}

} // namespace

void TavroApp::Event_EnableMenuItems() {
    for (fw::MenuItem* item : {&FileNew(), &NewGrid(), &NewMap(), &NewDocument(), &NewScript(), &NewText(),
                               &FileOpen(), &FileOpenRecent(), &FilePageSetup(), &FileQuit()})
        item->setEnabled(true);
    // Execute captures the area a net canvas recorded: nothing to do before
    // one was. A window that runs its text has enabled it already.
    if (ScreenshotRect.width > 0 && ScreenshotRect.height > 0)
        TextExecute().setEnabled(true);
    SetupWindowsMenu();
}

bool TavroApp::_NewGrid_Action() {
    manager(*this).MakeNewGrid();
    return true;
}

bool TavroApp::_NewGrids_Action() {
    GridsWindow::Construct()->showWindow();
    return true;
}

bool TavroApp::_NewMap_Action() {
    manager(*this).MakeNewMap();
    return true;
}

bool TavroApp::_NewDocument_Action() {
    manager(*this).MakeNewDoc();
    return true;
}

bool TavroApp::_NewScript_Action() {
    if (Openers::Get(OpenerKind::Script))
        newEmpty(OpenerKind::Script, QStringLiteral("Scripts"));
    else
        new FSWindow;
    return true;
}

bool TavroApp::_NewText_Action() {
    newEmpty(OpenerKind::Text, QStringLiteral("Text windows"));
    return true;
}

bool TavroApp::_FileOpen_Action() {
    DoOpen();
    return true;
}

bool TavroApp::_FileClose_Action() {
    // The window in front of the user through its normal closing, which may
    // ask to save: the one the command was chosen in, else the active one,
    // else the first shown in the list, whose order alone may not be the
    // screen's. A window shown again after it closed (a stream that kept it)
    // is no longer listed, and is closed all the same.
    const auto shown = [](QWidget* w) -> fw::Window* {
        auto* window = dynamic_cast<fw::Window*>(w);
        return window && window->isVisible() ? window : nullptr;
    };
    fw::Window* target = shown(fw::MenuBar::choosingWindow());
    // A tool window of the window the command came from (a net's Styles)
    // takes that window's shortcuts: when it is in front, it is the one meant.
    if (fw::Window* active = shown(QApplication::activeWindow()); target && active && active != target)
        for (QWidget* owner = active->parentWidget(); owner; owner = owner->parentWidget())
            if (owner == target) {
                target = active;
                break;
            }
    if (!target)
        target = shown(QApplication::activeWindow());
    for (fw::Window* w : fw::Window::windows())
        if (!target)
            target = shown(w);
    if (target)
        target->closeWindow();
    return false;
}

bool TavroApp::_FilePageSetup_Action() {
    GetPageSetup(true);
    return true;
}

bool TavroApp::_TextExecute_Action() {
    DoShellCommand();
    return true;
}

bool TavroApp::_FileQuit_Action() {
    fw::Application::quit();
    return true;
}

QString TavroApp::GetPageSetup(bool force, bool* chosen) {
    if (chosen)
        *chosen = false;
    if (!force && !StoredPageSetup().isEmpty())
        return PageSetupStr;
    fw::PrinterSetup setup;
    try {
        setup.setSetupString(PageSetupStr);
    } catch (const fw::XMLException&) {
        // A damaged stored setup counts as none; the dialog starts from the defaults.
        PageSetupStr.clear();
    }
    if (setup.pageSetupDialog()) {
        if (chosen)
            *chosen = true;
        PageSetupStr = setup.setupString();
        FileU::SaveData(PageSetupStr, QStringLiteral("Tavro Text"), FPref.child(QStringLiteral("cpagesetup")), false);
    }
    return PageSetupStr;
}

QString TavroApp::GetTavroServeURI(bool start) { return manager(*this).GetTavroServeURI(start); }

void TavroApp::DoShellCommand() {
    // Nothing to capture until a net canvas has recorded a rectangle.
    if (ScreenshotRect.width <= 0 || ScreenshotRect.height <= 0)
        return;
    DeclareU::ScreenShot(ScreenshotRect, ScreenshotName);
}

} // namespace tv
