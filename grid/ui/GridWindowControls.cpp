// The grid window's script console, the strip of tabs above the pages, its
// one-shot timers and its script engine, with the handlers they call.
#include <functional>

#include <QColor>

#include "document/ui/FPane.h"
#include "richtext/ui/FTScrollbar.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Fonts.h"
#include "framework/core/Timer.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/Window.h"
#include "framework/script/TavroScript.h"
#include "grid/ui/GridWindow.h"
#include "script/GridScripts.h"
#include "text/LogStream.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "util/GeneralUAlerts.h"
#include "util/VersionU.h"

namespace tv {

namespace {

} // namespace

// The window keeps ownership in timers_; the plain pointer returned is for use only and must never
// be deleted. It stays good as more timers are added, because the vector moves its unique_ptrs and
// not the timers they hold. Each timer starts Off, so its action waits until Arm switches the
// mode.
fw::Timer* GridWindow::oneShot(int periodMs, std::function<void()> action) {
    timers_.push_back(std::make_unique<fw::Timer>(periodMs, fw::Timer::Mode::Off, std::move(action)));
    return timers_.back().get();
}

// Builds the controls in dependency order: the console before the scroll bar and the GridScripts
// made from it, and all six tabs before their page keys are served. window_ and EditPanel must
// exist already, and InitColors may run only afterwards, since it uses every tab and both
// rectangles.
void GridWindow::createConsoleAndStrip() {
    fw::Window* w = window_.data();

    // The console on the Scripts page, with its own bar.
    EText = w->add<FPane>(EditPanel->page(5), QStringLiteral("EText"), 5, 49, 591, 330);
    EText->setAnchors(fw::AnchorAll);
    EText->Mode = FormattedText::Display_Mode::Edit;
    EText->UndoLimit = 128;
    EText->XChanged = false;
    EText->setDefaultFont(QStringLiteral("Arial"));
    EText->setDefaultFontSize(12);
    EText->DefaultTextColor = fw::rgb(0, 0, 0);
    EText->VScrollbarAutoHide = true;
    ScrollBarV = w->add<FTScrollbar>(EText, QStringLiteral("ScrollBarV"), 160, 161, 14, 100);
    ScrollBarV->setMinimum(0);
    ScrollBarV->setMaximum(100);
    ScrollBarV->setValue(0);
    ScrollBarV->setLineStep(1);
    ScrollBarV->setPageStep(20);
    // The console outlives the grid window for a moment when the window on
    // screen is deleted later: the pointer leaving it then reaches no one.
    const fw::WeakRef<GridWindow> self(fw::Ref<GridWindow>(sharedAs<GridWindow>()));
    // The mouse and command handlers, and locForbidden, forward to itsScripts, which is made
    // further down, so none of them may be called before this method has reached that point.
    EText->MouseMove.bind([self](int x, int y) {
        if (const auto gw = self.lock())
            gw->EText_MouseMove(x, y);
    });
    EText->MouseExit.bind([self] {
        if (const auto gw = self.lock())
            gw->EText_MouseExit();
    });
    EText->MouseDown.bind([self](int x, int y) {
        const auto gw = self.lock();
        return gw && gw->EText_MouseDown(x, y);
    });
    // With the window gone, a command is answered true and a location counts as forbidden, while a
    // mouse press is answered false.
    EText->DoCommand.bind([self](const QString& command) {
        const auto gw = self.lock();
        return !gw || gw->EText_DoCommand(command);
    });
    EText->locForbidden.bind([self](int x, int y) {
        const auto gw = self.lock();
        return !gw || gw->EText_locForbidden(x, y);
    });
    EText->selallForbidden.bind([] { return true; });
    // Needs only ScrollBarV, which exists by now, so it can be answered even before itsScripts is
    // made.
    EText->GetVerticalScrollbar.bind([self]() -> FTScrollbar* {
        const auto gw = self.lock();
        return gw ? gw->EText_GetVerticalScrollbar() : nullptr;
    });
    EText->open();
    EText->setBackColor(fw::rgb(0xA0, 0xAD, 0xCD));

    // The script button, shown with the Scripts page only.
    ScriptsKC = w->add<KClick>(QStringLiteral("ScriptsKC"), 448, 2, 150, 18);
    ScriptsKC->setAnchors(fw::AnchorTop | fw::AnchorRight);
    ScriptsKC->setHelpTag(
        QStringLiteral("Click here to run a script. Use the contextual menu to change the type of script."));
    ScriptsKC->setVisible(false);

    // The tabs: 1 + their left edges; Scripts is made last.
    const int lefts[] = {1, 72, 153, 234, 305, 376};
    // Each tab begins one pixel after the one before it ends: the second covers 72 to 151 (80
    // wide), so the third starts at 153.
    const int widths[] = {70, 80, 80, 70, 70, 70};
    // The index ties three things together: the place in Pane, the caption in InitColors and the
    // page of EditPanel that a click shows. The click handler copies it, as it outlives this call.
    const auto tab = [&](int i) {
        Pane[i] = w->add<KBase>(nullptr, QStringLiteral("Pane"), lefts[i], 1, widths[i], 23, i);
        Pane[i]->Clicked.bind([this, i] { Pane_Clicked(i); });
    };
    for (int i = 0; i < 5; ++i)
        tab(i);
    EnableMenuItemsTimer = oneShot(10, [this] { EnableMenuItemsTimer_Action(); });
    DisplaysTimer = oneShot(50, [this] { DisplaysTimer_Action(); });
    CloseStepTimer = oneShot(0, [this] { CloseStep(); });
    // Created with an empty action, like the last three timers below: what it is to run is not
    // settled here.
    LBEditTimer = oneShot(1, {});

    GridScript = std::make_shared<fw::script::TavroScript>();
    GridScript->onCompilerError = [this](int line, int number, const QString& message) {
        return GridScript_CompilerError(line, number, message);
    };
    GridScript->onRuntimeError = [this](const fw::RuntimeException& e, int line) { GridScript_RuntimeError(e, line); };
    GridScript->onPrint = [this](const QString& text) { GridScript_Print(text); };
    // Takes the console, so EText must have been created; from here on the console's handlers have
    // something to forward to.
    itsScripts = std::make_unique<GridScripts>(this, EText);
    BackRect = w->add<fw::Rectangle>(QStringLiteral("BackRect"), 404, 21, 196, 1);
    BackRect->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    BackRect->setBorderWidth(0);
    BackRect->setFillColor(Qt::white);
    BottomRect = w->add<fw::Rectangle>(QStringLiteral("BottomRect"), 0, 382, 600, 1);
    BottomRect->setAnchors(fw::AnchorLeft | fw::AnchorRight | fw::AnchorBottom);
    BottomRect->setBorderWidth(0);
    BottomRect->setFillColor(Qt::black);
    tab(5);
    // The list is copied from Pane, so this has to follow the making of the last tab.
    KBase::ServePageKeys(*w, QList<KBase*>(Pane.begin(), Pane.end()));
    SelChkTimer = oneShot(100, {});
    SelTimer = oneShot(10, {});
    LBSortTimer = oneShot(10, {});
}

void GridWindow::InitColors() {
    const fw::Color back = fw::Color::fromValue(VersionU::gBackCol);
    const fw::Color fore = fw::Color::fromValue(VersionU::gForeCol);
    // In page order: the position of a caption is the index of its tab and page.
    const char* const captions[] = {"Options", "Elements", "Constructs", "Classes", "Items", "Scripts"};
    for (int i = 0; i < 6; ++i) {
        Pane[i]->Set(QLatin1String(captions[i]), fore, back, 1, 12, QStringLiteral("System"), 1, 34, 1);
        // Only the first tab is lit, matching the page 0 selected after the loop.
        Pane[i]->SetValue(i == 0);
        Pane[i]->refresh();
    }
    EditPanel->setValue(0);
    // Replaces the white given at creation with the foreground colour of the tabs.
    BackRect->setFillColor(fore.toQColor());
    window_->setBackColor(back.toQColor());
    BottomRect->setFillColor(QColor(0xAA, 0xAA, 0xAA));
}

// CurrentPanelValue must still name the page being left. With 2 current and 4 clicked, tab 2 is
// switched off and page 4 shown; clicking 2 again leaves its tab lit. A value outside the tabs,
// such as -1, switches nothing off.
void GridWindow::Pane_Clicked(int index) {
    if (CurrentPanelValue >= 0 && CurrentPanelValue < int(Pane.size()) && CurrentPanelValue != index)
        Pane[CurrentPanelValue]->SetValue(false);
    EditPanel->setValue(index);
}

void GridWindow::EText_MouseMove(int x, int y) { itsScripts->DoSetCursor(x, y); }
// Passes -1, -1 in place of a position, since the pointer is no longer over the console.
void GridWindow::EText_MouseExit() { itsScripts->DoSetCursor(-1, -1); }
bool GridWindow::EText_MouseDown(int x, int y) { return itsScripts->DoClick(x, y); }
bool GridWindow::EText_DoCommand(const QString& command) { return itsScripts->DoCommand(command); }
bool GridWindow::EText_locForbidden(int x, int y) { return itsScripts->DoLocForbidden(x, y); }
bool GridWindow::EText_selallForbidden() { return true; }
FTScrollbar* GridWindow::EText_GetVerticalScrollbar() { return ScrollBarV; }

void GridWindow::EnableMenuItemsTimer_Action() {
    // Runs from a timer, so the window is tested again when it fires.
    if (window_)
        fw::MenuBar::updateEnabling(window_.data());
}

bool GridWindow::GridScript_CompilerError(int line, int number, const QString& message) {
    // The message is filled in last, so a percent mark and digit inside it, such as %2, are kept
    // as text and not taken for a place to fill.
    GeneralU::Log().Flushln(
        QStringLiteral("Compile error at line %1, Number: :%2 -- %3").arg(line).arg(number).arg(message), true);
    return true;
}

void GridWindow::GridScript_RuntimeError(const fw::RuntimeException& failure, int line) {
    GeneralU::Log().Flushln(QStringLiteral("Runtime error at line %1 -- %2").arg(line).arg(failure.message()), true);
}

void GridWindow::GridScript_Print(const QString& text) {
    // Adds no line end of its own, unlike the error handlers, so successive prints can share a
    // line; the flush follows each print.
    GeneralU::Log().Write(text);
    GeneralU::Log().Flush();
}

// Switches a timer made by oneShot from Off to a single run: arming DisplaysTimer, for instance,
// calls its action once, after 50 ms.
void GridWindow::Arm(fw::Timer* timer) { timer->setMode(fw::Timer::Mode::Single); }

} // namespace tv
