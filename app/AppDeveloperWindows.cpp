// The developer window commands: each makes its window, which opens itself.
#include "app/App.h"

#include "app/DeveloperMenu.h"
#include "app/MenuBarNormal.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"

#include "numeric/ui/AtomWindow.h"
#include "tools/DeveloperWindow.h"
#include "util/cText.h"
#include "tools/devtests/ui/DebugWindow.h"
#include "tools/devtests/ui/GraphicsTesting.h"
#include "tools/devtests/ui/HTMLWindow.h"
#include "tools/devtests/ui/MovieWindow.h"
#include "tools/devtests/ui/NullWindow.h"
#include "tools/devtests/ui/TestWindow.h"
#include "tools/induction/ui/InductWindow.h"
#include "tools/mail/ui/Experiment.h"
#include "tools/mail/ui/MailWindow.h"
#include "tools/ui/ReasonerClient.h"
#include "tools/vector/ui/O2DWindow.h"
#include "util/ExtendsU.h"
#include "util/FileU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

// These strings serve as both the names and the visible labels of the items InstallDeveloperMenu
// makes, and each matches one of the _New…_Action methods below. A new developer window needs an
// entry here as well as its action. The list is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const QStringList& TavroApp::DeveloperWindowCommands() {
    static const QStringList names{
        QStringLiteral("NewMail"),  QStringLiteral("NewTest"),  QStringLiteral("NewAtom"),
        QStringLiteral("NewInduct"), QStringLiteral("NewReasoner"), QStringLiteral("NewExpt"),
        QStringLiteral("NewDebug"), QStringLiteral("NewNull"),  QStringLiteral("NewMovie"),
        QStringLiteral("NewHTML"),  QStringLiteral("NewVector"), QStringLiteral("NewGraphics")};
    return names;
}

// Can be called repeatedly: a menu already in the bar under this name ends the call before
// anything is made, so no second Developer menu appears.
void InstallDeveloperMenu() {
    fw::MenuItem& bar = MenuBarNormal();
    if (bar.find(QStringLiteral("DeveloperMenu")))
        return;
    auto* menu = new fw::MenuItem(QStringLiteral("DeveloperMenu"), QStringLiteral("Developer"));
    menu->setVisible(true);
    for (const QString& name : TavroApp::DeveloperWindowCommands()) {
        auto* item = new fw::MenuItem(name, name);
        item->setAutoEnabled(true);
        item->setVisible(true);
        menu->append(item);
    }
    // Inserting at the Help menu's own index puts Developer just before it: with Help at 6,
    // Developer takes 6 and Help moves to 7.
    bar.insert(int(bar.items().indexOf(&HelpMenu())), menu);
    fw::MenuBar::changed();
}

namespace {

// A developer window opens itself when made; some are then kept on their screen.
template <class W>
bool openWindow(bool place = false) {
    // The pointer is needed only for the placing, which has to follow construction because it
    // works on the finished window. The result is true in either case, so it says nothing about
    // what the window shows.
    W* window = new W;
    if (place)
        ExtendsU::PlaceWindow(window, true);
    return true;
}

} // namespace

bool TavroApp::_NewMail_Action() { return openWindow<MailWindow>(); }
bool TavroApp::_NewTest_Action() { return openWindow<TestWindow>(); }
bool TavroApp::_NewAtom_Action() { return openWindow<AtomWindow>(true); }
bool TavroApp::_NewInduct_Action() { return openWindow<InductWindow>(true); }
bool TavroApp::_NewReasoner_Action() { return openWindow<ReasonerClient>(); }
bool TavroApp::_NewExpt_Action() { return openWindow<Experiment>(); }
bool TavroApp::_NewDebug_Action() { return openWindow<DebugWindow>(); }
bool TavroApp::_NewNull_Action() { return openWindow<NullWindow>(); }
bool TavroApp::_NewMovie_Action() { return openWindow<MovieWindow>(); }
// Makes its window directly, since openWindow can only call a constructor without arguments.
bool TavroApp::OpenHTMLx(const cText& source) {
    new HTMLWindow(source, FileU::GetFolder(QStringLiteral("Tavro")).child(QStringLiteral("ServerData")));
    return true;
}

// Unlike OpenHTMLx, this passes neither a text nor a folder, so the window starts from its own
// defaults.
bool TavroApp::_NewHTML_Action() { return openWindow<HTMLWindow>(); }
bool TavroApp::_NewVector_Action() { return openWindow<O2DWindow>(); }
bool TavroApp::_NewGraphics_Action() { return openWindow<GraphicsTesting>(); }

} // namespace tv
