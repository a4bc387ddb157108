// Start-up: the menu bar and its handlers, the fonts, and the end of the
// start-up sequence.
#include "app/App.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QThread>

#include "app/ManagerWindow.h"
#include "app/DeveloperMenu.h"
#include "app/MenuBarNormal.h"
#include "app/PeriodicKeep.h"
#include "framework/gui/WindowNote.h"
#include "framework/core/CallsAside.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/Folders.h"
#include "framework/core/MemoryReserve.h"
#include "framework/core/UnfinishedWrite.h"
#include "framework/gui/Application.h"
#include "framework/gui/MenuBar.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "util/GeneralUAlerts.h"
#include "util/KeptWorkStore.h"

namespace tv {

namespace {

// Linux families that follow the lists of the other systems, so that a machine
// with only the common free fonts still finds one of each kind.
const char* const kSansList = "Arial,Verdana,Liberation Sans,DejaVu Sans";
const char* const kSerifList = "Times New Roman,Times,Liberation Serif,DejaVu Serif";
const char* const kFixedList = "Consolas,Courier New,Courier,Liberation Mono,DejaVu Sans Mono";

// The program's icon on its windows; the icon theme's picture wins over the
// shared files' own. Given once the start window has painted: finding it
// loads the picture format's plugin and looks through the icon theme, and a
// window made while there is one draws it at each size its frame may show,
// all of which kept the first window waiting. A window already open takes
// it up when it comes.
void giveWindowsTheIcon() {
    const fw::FolderItem icon =
        fw::Folders::resources().child(QStringLiteral("icons")).child(QStringLiteral("tavro.svg"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tavro"), QIcon(icon.nativePath())));
}

} // namespace

void TavroApp::InstallMenuBar() {
    MenuBarNormal();
    NameTitleBarsAsTheWindowsMenu();
    using Handler = bool (TavroApp::*)();
    const struct {
        const char* name;
        Handler handler;
    } plain[] = {
        {"NewGrid", &TavroApp::_NewGrid_Action},
        {"NewGrids", &TavroApp::_NewGrids_Action},
        {"NewMap", &TavroApp::_NewMap_Action},
        {"NewDocument", &TavroApp::_NewDocument_Action},
        {"NewScript", &TavroApp::_NewScript_Action},
        {"NewText", &TavroApp::_NewText_Action},
        {"FileOpen", &TavroApp::_FileOpen_Action},
        {"FileClose", &TavroApp::_FileClose_Action},
        {"FilePageSetup", &TavroApp::_FilePageSetup_Action},
        {"TextExecute", &TavroApp::_TextExecute_Action},
        {"FileQuit", &TavroApp::_FileQuit_Action},
        {"NewMail", &TavroApp::_NewMail_Action},
        {"NewTest", &TavroApp::_NewTest_Action},
        {"NewAtom", &TavroApp::_NewAtom_Action},
        {"NewInduct", &TavroApp::_NewInduct_Action},
        {"NewReasoner", &TavroApp::_NewReasoner_Action},
        {"NewExpt", &TavroApp::_NewExpt_Action},
        {"NewDebug", &TavroApp::_NewDebug_Action},
        {"NewNull", &TavroApp::_NewNull_Action},
        {"NewMovie", &TavroApp::_NewMovie_Action},
        {"NewHTML", &TavroApp::_NewHTML_Action},
        {"NewVector", &TavroApp::_NewVector_Action},
        {"NewGraphics", &TavroApp::_NewGraphics_Action},
    };
    // Each handler reaches the one application object at the time of the
    // command, not the object that registered it.
    for (const auto& h : plain)
        fw::MenuBar::addAppMenuHandler(QString::fromLatin1(h.name), [f = h.handler](int) { return (App().*f)(); });
    fw::MenuBar::addAppMenuHandler(QStringLiteral("WindowsName"),
                                   [](int index) { return App()._WindowsName_Action(index); });
    fw::MenuBar::addAppMenuHandler(QStringLiteral("HelpItem"), [](int index) { return App()._HelpItem_Action(index); });
    fw::MenuBar::addAppMenuHandler(QStringLiteral("MenuRecent"),
                                   [](int index) { return App()._MenuRecent_Action(index); });
    // The developer commands answer a menu item of their name wherever one is
    // added; the shipped menu bar has none.
    for (const QString& name : AppDiagnostics::DebugCommandNames())
        fw::MenuBar::addAppMenuHandler(name, [name](int) { return AppDiagnostics::HandleDebugCommand(name); });
    fw::MenuBar::setAppEnableMenuItems([] { App().Event_EnableMenuItems(); });
    if (qEnvironmentVariableIsSet("TAVRO_DEVELOPER"))
        InstallDeveloperMenu();
}

void TavroApp::Event_Open() { InitApp(); }

void TavroApp::Event_LastWindowClosed() {
    // Quitting closes every window on purpose: nothing comes back then.
    if (fw::Application::isQuitting())
        return;
    // Only a start window that is merely hidden comes back; one that is
    // closing (it was the last window the user closed) is on its way out.
    if (mManager && fw::Window::windows().contains(mManager.data()) && !mManager->isVisible()) {
        mManager->showWindow();
        return;
    }
    QCoreApplication::quit();
}

void TavroApp::Event_Close() {
    // After a clean end every window was saved or let go: the copies kept
    // against a crash have nothing more to keep. After an end without
    // questions they are the work kept, and stay.
    PeriodicKeep::Instance().ForgetAll();
}

void TavroApp::InitFonts() {
    Fonts = fw::Dictionary::create();
    for (const QString& family : QFontDatabase::families())
        Fonts->setValue(family, family);
    Font.clear();
    FontSerif.clear();
    FontFW.clear();
    Font = EnsureFont(QString::fromLatin1(kSansList));
    if (Font.isEmpty())
        Font = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    FontSerif = EnsureFont(QString::fromLatin1(kSerifList));
    FontFW = EnsureFont(QString::fromLatin1(kFixedList));
    if (FontFW == Font) {
        const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        if (Fonts->hasKey(fixed))
            FontFW = fixed;
    }
}

void TavroApp::InitAppMenusAndWindows() {
    MenuBarNormal();
    InitHelp();
    RecentMenuRestore();
    // A saved grid joins the recent files as an opened one does. Through App()
    // rather than this object, which may be replaced by a copy.
    Grid::RecentUpdate = [](const fw::FolderItem& file) { App().RecentUpdate(file); };
    Map::RecentUpdate = [](const fw::FolderItem& file) { App().RecentUpdate(file); };
    mManager = new ManagerWindow;
    // Work kept when the program last ended without asking is told of once,
    // and folders that cannot be written at every start, from the event
    // loop: after the files named on the command line have opened, so that
    // the notice is in front of them, and after the start window's first
    // paint, so that their checks of the folders do not hold it back. The
    // windows' icon comes just before them.
    fw::callLater(0, mManager, [] {
        // One after the other, and none over an alert of the start's (a
        // file it was given that cannot be opened): the folders' alert waits
        // for that, the saves cut short for it, and the notice, which asks
        // nothing, for those.
        const auto tell = [] {
            giveWindowsTheIcon();
            fw::Window::whenNoModal([] {
                App().TellFolderProblems();
                fw::Window::whenNoModal([] {
                    TellUnfinishedWrites();
                    fw::Window::whenNoModal([] { App().TellKeptWork(); });
                });
            });
        };
        if (ManagerWindow* m = App().mManager)
            m->afterFirstPaint(tell);
        else
            tell();
    });
    PeriodicKeep::Instance().Start(FDoc, KeepUnsavedSeconds(), &TavroApp::WorkOf, &TavroApp::WorkStampOf);
    // A keep that fails is said in its window, where the user types on.
    PeriodicKeep::Instance().SetTeller([](fw::Window* w, const QString& why) {
        fw::WindowNote::show(
            w, why.isEmpty() ? QString()
                             : QStringLiteral("The unsaved work of this window could not be kept (%1). Tavro "
                                              "tries again as you go on.")
                                   .arg(why));
    });
    InstallOutOfMemoryKeepers();
    fw::holdMemoryReserve();
}

void TavroApp::InstallOutOfMemoryKeepers() {
    // When memory runs out, a reserve goes back and every window's unsaved
    // work is kept before anything else is made (the words that say so).
    fw::setOutOfMemoryKeeper([] {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            PeriodicKeep::Instance().KeepNow();
    });
    // A failure that cannot be caught ends the program as a SIGTERM does,
    // the work kept first.
    fw::keepWorkAtTerminate([] { App().KeepUnsavedWork(); });
}

QString TavroApp::FolderProblemsText() const {
    const KeptWorkStore store(FDoc);
    QStringList lines;
    for (const FolderProblem& p : FolderProblems) {
        QString cost;
        const QString name = p.folder.name();
        if (p.folder == FPref)
            cost = QStringLiteral("The recent files, the page setup and the settings are not kept.");
        else if (p.folder == FDoc)
            cost = QStringLiteral("Scripts, the web server's data and the unsaved work Tavro keeps cannot be kept there.");
        else if (name == QLatin1String("ServerData"))
            cost = QStringLiteral("The web server cannot keep what participants send.");
        else if (name == QLatin1String("ServerDocs"))
            cost = QStringLiteral("The web server's pages cannot be kept there.");
        else if (name == QLatin1String("ServerScripts"))
            cost = QStringLiteral("The web server's scripts cannot be kept there.");
        else
            cost = QStringLiteral("The scripts of the start window's lists cannot be kept there.");
        lines << QStringLiteral("\u201C%1\u201D: %2. %3").arg(p.folder.nativePath(), p.why, cost);
    }
    // Where the unsaved work goes when the program cannot ask, or crashes,
    // and why each folder before it cannot take it.
    const QList<fw::FolderItem>& folders = store.Folders();
    QStringList whys;
    auto usable = folders.begin();
    for (; usable != folders.end(); ++usable) {
        const QString why = KeptWorkStore::WhyNotUsable(*usable);
        if (why.isEmpty())
            break;
        whys << QStringLiteral("\u201C%1\u201D: %2").arg(usable->nativePath(), why);
    }
    if (usable == folders.end())
        lines << QStringLiteral("No folder can hold the unsaved work Tavro keeps every few minutes and when it ends "
                                "without asking (%1): it is kept beside each window's own file where that folder "
                                "can be written, and lost in a crash or at the session's end where not.")
                     .arg(whys.join(QStringLiteral("; ")));
    else if (usable != folders.begin())
        lines << QStringLiteral("The unsaved work Tavro keeps is kept in \u201C%1\u201D instead of \u201C%2\u201D (%3).")
                     .arg(usable->nativePath(), folders.first().nativePath(), whys.join(QStringLiteral("; ")));
    return lines.join(QLatin1Char('\n'));
}

void TavroApp::RecordUnfinishedWrites() const {
    const KeptWorkStore store(FDoc);
    QStringList folders;
    for (const fw::FolderItem& folder : store.Folders())
        folders << folder.nativePath();
    // Made when missing only while the program's own folder is there: a
    // documents folder taken away (a test's, once it is over) is not made
    // again by a save.
    fw::UnfinishedWrite::setFolders(folders, [documents = FDoc](const QString& folder) {
        return documents.isFolder() && KeptWorkStore::Ensure(fw::FolderItem::fromNativePath(folder));
    });
}

namespace {

// The repairs in words, shown in an alert (nobody at the screen: the log);
// the words, "" for none.
QString sayRepairs(const QList<fw::UnfinishedWrite::Repair>& done) {
    if (done.isEmpty())
        return {};
    QStringList words;
    for (const fw::UnfinishedWrite::Repair& r : done)
        words << r.words;
    const bool allMended = std::all_of(done.begin(), done.end(), [](const auto& r) { return r.mended; });
    const QString heading = done.size() == 1
        ? (allMended ? QStringLiteral("A save that was cut short is mended")
                     : QStringLiteral("A save that was cut short could not be mended"))
        : (allMended ? QStringLiteral("%1 saves that were cut short are mended")
                     : QStringLiteral("Of %1 saves that were cut short, some could not be mended"))
              .arg(done.size());
    const QString text = words.join(QStringLiteral("\n\n"));
    GeneralU::ShowAlert(heading, text, nullptr);
    return text;
}

// The records of repairs told of, and the copies no longer needed (beside
// the file, on its disk), go on a worker under the box of `line` with
// Stop; false when that was stopped (the records stay, and are told again).
bool letRepairsGo(const QList<fw::UnfinishedWrite::Repair>& done, const QString& line) {
    if (done.isEmpty())
        return true;
    const fw::DiskWorker::Scope offThread;
    return fw::DiskWorker::run(line, [done] {
        // Made by a child: a disk that holds the removal holds that child,
        // never the program's end.
        const fw::CallsAside aside;
        fw::UnfinishedWrite::told(done);
    });
}

} // namespace

QString TavroApp::MendingInWords() { return QStringLiteral("Mending the saves that were cut short\u2026"); }

QString TavroApp::TellUnfinishedWrites(const fw::FolderItem& opened) {
    // The records name files that may lie on a share that stops answering:
    // they are mended on a worker under the box with Stop, by a child, so
    // that such a share holds that child, never the windows or the
    // program's end. The worker holds the list until it is done.
    auto done = std::make_shared<QList<fw::UnfinishedWrite::Repair>>();
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    const QString path = opened.isNull() ? QString() : opened.nativePath();
    {
        const fw::DiskWorker::Scope offThread;
        if (!fw::DiskWorker::run(MendingInWords(), [done, stopped, path] {
                const fw::CallsAside aside;
                *done = path.isEmpty() ? fw::UnfinishedWrite::repairAll([stopped] { return !*stopped; })
                                       : fw::UnfinishedWrite::repairOf(path);
            })) {
            // What the worker had not begun to mend when Stop came it leaves
            // as it is, and the records stay for the next start.
            *stopped = true;
            const QString text = QStringLiteral(
                "Their disk did not answer, and the mending was stopped: what was not mended yet is left as it "
                "is. Tavro mends it at its next start, or when the file is opened.");
            GeneralU::ShowAlert(QStringLiteral("The saves that were cut short were not mended"), text, nullptr);
            return text;
        }
    }
    const QString text = sayRepairs(*done);
    // Only once the words are read (or logged) do the records go: a kill
    // before finds them at the next start, which says the same again.
    letRepairsGo(*done, MendingInWords());
    return text;
}

bool TavroApp::TellRepairs(const QList<fw::UnfinishedWrite::Repair>& done, const QString& line) {
    if (done.isEmpty())
        return true;
    sayRepairs(done);
    return letRepairsGo(done, line);
}

void TavroApp::TellFolderProblems() {
    const QString text = FolderProblemsText();
    if (!text.isEmpty())
        GeneralU::ShowAlert(QStringLiteral("Tavro cannot write some of its folders"), text, nullptr);
}

} // namespace tv
