#pragma once
// The application object: the program's settings (util/Settings.h, which it
// is made of and fills at start-up), the start-up, the menus, and opening a
// file in the window for its kind. Code below the windows reads the settings
// through AppSettings(), never through App().
#include <cstdint>
#include <functional>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "framework/core/Dictionary.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "framework/core/UnfinishedWrite.h"
#include "app/PeriodicKeep.h"
#include "util/Openers.h"
#include "util/KeptWorkStore.h"
#include "util/Settings.h"
#include "util/cRect.h"

namespace fw {
class RuntimeException;
class Window;
}

namespace tv {

class cText;
class ManagerWindow;
class MapWindow;

class TavroApp : public Settings {
public:
    // The start-up, in its order: window tabbing off, the program-wide colours
    // and undo limit, the fonts, the interface module's start-up, the net
    // drawing module's settings, two empty memory snapshots, the program
    // folders, the Help menu, the recent files and the start window.
    void InitApp(const FolderRoots& roots = {});

    // Opens a file that was chosen, dropped or linked in the window for its
    // kind (app/AppOpen.cpp). A set `fileOpener` takes the opening instead
    // (tests of the callers).
    // Its file is read on a worker under the box with Stop (fw::DiskWorker):
    // a stopped read opens nothing and says so.
    void OpenFile(const fw::FolderItem& item, OpenSource source = OpenSource::User);
    std::function<void(const fw::FolderItem&)> fileOpener;
    // The box's line while OpenFile looks at the file's disk and reads it.
    static QString OpeningInWords(const fw::FolderItem& file);
    static QString OpeningInWords(const QString& name);
    // Says in an alert that the open of `file` (or of what is so named) was
    // given up, its disk not answering (a Stop in its box).
    static void SayOpenStopped(const fw::FolderItem& file);
    static void SayOpenStopped(const QString& name);
    // Reads the file whole into `text` (its bytes, its note, its file) as
    // OpenFile reads it: a regular file only, within the cap its name's kind
    // has, on a worker under the box with Stop. "" once read; else why not,
    // in words (a stopped read among them).
    static QString ReadToOpen(const fw::FolderItem& item, cText& text);
    // The name OpenFile gives a look of its at the file's disk ("link",
    // "where the link leads", "what it is", "saves cut short", "what saves
    // left beside it", "size"), with which it calls
    // fw::DiskWorker::beforeWorkForTests on the worker before that look.
    static QString OpenLookName(const QString& look);
    // The open window that shows the file as its own document (links
    // followed), or null.
    static fw::Window* WindowShowing(const fw::FolderItem& file);
    // The file a window shows as its own document; null for none.
    static fw::FolderItem DocumentFileOf(fw::Window* w);
    // Whether the window shows its file read-only, as the user chose when
    // another program had it open (FileU::FileNote::readOnly).
    static bool ShowsReadOnly(fw::Window* w);

    // The report of an error nobody caught: "Error <n>:  <description>" with
    // the call stack goes to the clipboard, and the line is shown with "Internal
    // error. Save your work and restart the application."; true (handled), so
    // the program carries on.
    bool Event_UnhandledException(const fw::RuntimeException& e);

    // ===== start-up, menus, opening, recent files, Windows and Help menus =====
    // (app/AppStartup.cpp, AppMenus.cpp, AppOpen.cpp, AppOpenMap.cpp,
    // RecentFiles.cpp, WindowsMenu.cpp, HelpMenu.cpp)

    // --- start-up (AppStartup.cpp) ---
    // Installs the menu bar as the application's and registers the
    // application's handler of every menu item by name, and its menu enabling.
    void InstallMenuBar();
    // The framework's Open event: the whole start-up (InitApp).
    void Event_Open();
    // The end of the start-up: the Help menu, the recent files, the start
    // window, and, from the event loop once the start is over, the notice of
    // work kept at the last end (TellKeptWork).
    void InitAppMenusAndWindows();
    // The last visible window has closed. A hidden start window comes back,
    // so that a window is always there to reach the program from; without
    // one (the user closed it, or a failed start-up never made it, whose
    // report was the last window) the program ends. main() turns Qt's own
    // quitting on the last window off and calls this instead.
    void Event_LastWindowClosed();
    // The framework's Close event as the program ends: nothing is saved
    // here (windows save as they close); after a clean end (Quit, the last
    // window closed) the copies the keeping every few minutes made go.
    void Event_Close();
    // The program ends without asking (a SIGTERM at the session's end, a
    // lost display): each window's editors in progress are taken in
    // (fw::Window::takeInEdits) and each window with unsaved work of the
    // user's (fw::Window::holdsUsersWork) then writes it, asking nothing, as its own Save would write its kind,
    // over the copy the keeping every few minutes made of it, or into a new
    // file of the folder "Unsaved Work" in FDoc (or of the folders after it,
    // KeptWorkStore), named after the window as its title bar shows it and
    // the moment ("Notes 2024-05-01 17-30-05.txt", "Untitled (3) 2024-05-01
    // 17-30-05.txt"), the window's title cut to fit the file
    // system's limit on a name; where that file cannot be written, under a
    // short name ("Unsaved 2024-05-01 17-30-05.txt"). The window's own file
    // is never written: nobody said to replace it. Each kept file is named
    // on the error output and listed as it is written, with where its
    // window's document came from, in the folder's list (util/KeptWork.h),
    // and work that could not be kept with why. Only files are written (no
    // window is shown or asked), so that this runs when the display is gone.
    // The files kept.
    QList<fw::FolderItem> KeepUnsavedWork();
    // What keeps every window's unsaved work when memory runs out (the
    // periodic keep's round at once, fw::setOutOfMemoryKeeper) and at an end
    // by std::terminate (KeepUnsavedWork, fw::keepWorkAtTerminate); made by
    // the start.
    static void InstallOutOfMemoryKeepers();
    // A window's work as its Save would write it, with its title and file,
    // for the keeping every few minutes (app/PeriodicKeep.h); nothing for a
    // window without work of the user's. A grid's comes as a copy taken in
    // parts, its text made on the writing thread. Throws where the work
    // cannot be written.
    static std::optional<PeriodicKeep::Taken> WorkOf(fw::Window* w);
    // A number that moves whenever the window's work may have changed: its
    // own (a field typed into) with its document's changes.
    static quint64 WorkStampOf(fw::Window* w);
    // At start-up: when the lists of kept work (in every folder of kept
    // work) hold work the user was not told of, or a folder holds kept files
    // no list names (a keep cut short), a notice lists each with where it
    // came from, and the work that could not be kept with why, and offers to
    // open the folders or the files; once the user has closed it the lists
    // record them as told, so the notice shows once. The notice, or null
    // when there was nothing to tell.
    fw::Window* TellKeptWork();
    // At start-up: the folders the program cannot make or write
    // (Settings::FolderProblems), each with the system's reason and what it
    // costs (scripts, the web server's data, the unsaved work kept, the
    // recent files), and where the unsaved work is kept instead, or that no
    // folder can hold it; "" when all is well. TellFolderProblems shows it
    // in an alert.
    QString FolderProblemsText() const;
    void TellFolderProblems();
    // Where the saves written in place record themselves while they run
    // (fw::UnfinishedWrite): beside the kept work, in the folders of
    // KeptWorkStore (the first that takes a record, made when missing).
    // Set by InitApp.
    void RecordUnfinishedWrites() const;
    // At start-up and at the open of a file: the saves written in place that
    // a kill or a crash cut short (every one the records name, or those of
    // the file opened) are mended, and an alert says what was done to each
    // file and where a copy of its other content is (nobody at the screen:
    // the log); the records go once the alert is closed, so that a start
    // ended before tells it again. What was told, "" for nothing.
    // The mending runs on a worker under the box with Stop (its line:
    // MendingInWords()); stopped, an alert says so and the records stay.
    static QString TellUnfinishedWrites(const fw::FolderItem& opened = {});
    static QString MendingInWords();
    // The same for repairs made already (fw::UnfinishedWrite::repairOf, on
    // a worker): told, then their records and the copies no longer needed
    // go, on a worker under the box of `line` with Stop; false when that
    // was stopped (the records stay, and are told again).
    static bool TellRepairs(const QList<fw::UnfinishedWrite::Repair>& done, const QString& line);
    // The first folder of the kept work: "Unsaved Work" in FDoc (null
    // without FDoc); the others, where it cannot be written, are
    // KeptWorkStore's.
    fw::FolderItem KeptWorkFolder() const;
    // The installed fonts (key and value the name) and the three choices:
    // Font from "Arial,Verdana", FontSerif from "Times New Roman,Times",
    // FontFW from "Consolas,Courier New,Courier", each list followed by the
    // Linux families; an empty choice falls back to the system's font.
    void InitFonts();
    // The folder that holds the application's executable.
    fw::FolderItem FAppFolder;
    // The start window, made last by start-up.
    QPointer<ManagerWindow> mManager;

    // --- menu commands and enabling (AppMenus.cpp) ---
    // Enables the items that are always available and rebuilds the Windows menu.
    void Event_EnableMenuItems();
    bool _NewGrid_Action();
    bool _NewGrids_Action();
    bool _NewMap_Action();
    bool _NewDocument_Action();
    bool _NewScript_Action();
    bool _NewText_Action();
    bool _FileOpen_Action();
    bool _FileClose_Action();
    bool _FilePageSetup_Action();
    bool _TextExecute_Action();
    bool _FileQuit_Action();
    // The developer windows, for menu items of these names (the menu bar
    // carries none); NewAtom and NewInduct also place their window on its
    // screen. Each answers true.
    bool _NewMail_Action();
    bool _NewTest_Action();
    bool _NewAtom_Action();
    bool _NewInduct_Action();
    bool _NewReasoner_Action();
    bool _NewExpt_Action();
    bool _NewDebug_Action();
    bool _NewNull_Action();
    bool _NewMovie_Action();
    bool _NewHTML_Action();
    bool _NewVector_Action();
    bool _NewGraphics_Action();
    // The names of the developer window commands, NewMail … NewGraphics.
    static const QStringList& DeveloperWindowCommands();
    // Shows the text in a new HTML window, its relative addresses read in the
    // ServerData folder of the program's documents.
    bool OpenHTMLx(const cText& source);
    // The page setup to print with: the stored one (StoredPageSetup), or the
    // page-setup dialog's choice when `force` or when none is stored; "" when
    // none and cancelled. `chosen`, when given, is told whether the dialog
    // was shown and answered OK (a Cancel leaves the stored setup).
    QString GetPageSetup(bool force, bool* chosen = nullptr);
    // The web grid server's address, from the start window.
    QString GetTavroServeURI(bool start);
    // The screen capture of the rectangle a net canvas recorded last.
    void DoShellCommand();
    QString ScreenshotName;
    cRect ScreenshotRect;

    // --- opening documents by kind (AppOpen.cpp, AppOpenMap.cpp, AppOpenLinkToNothing.cpp, AppOpeners.cpp) ---
    // Registers the openers of the windows this build has (util/Openers.h).
    void RegisterOpeners();
    // The framework's Open-document event (a file named on the command line):
    // a name with nothing at it is said to be missing; a link to nothing
    // opens as OpenFile opens it.
    void Event_OpenDocument(const fw::FolderItem& item);
    // Files a second start of the program handed over (absolute paths,
    // AppOpenMany.cpp): they open as the command line's open them
    // (OpenDocuments), one hand-over after another in the order they came,
    // what comes while one opens waiting behind it; with none, the front
    // window (or the start window) comes to the front.
    void OpenHandedOver(const QStringList& paths);
    // The files named on the command line, in their order (AppOpenMany.cpp):
    // each as Event_OpenDocument opens it, under the box with Stop shown
    // after its delay, the events answered between files (the windows drawn
    // as they come, the web server answered, a signal obeyed). Past a few
    // hundred files it asks first, once the first file's window is drawn,
    // saying what the windows would take; Cancel closes that window too.
    // At the process's limit of open files the files still to open are
    // refused together, in one alert.
    void OpenDocuments(const QStringList& paths);
    // Files refused as the process's limit of open files was met: told
    // together in one alert at the next turn of the event loop.
    static void RefuseForWantOfFiles(const QStringList& names);
    // The box's delay (1000 ms; tests set it shorter).
    static void SetOpenDocumentsBoxAfterMs(int ms);
    // Tests stand for the memory the open measures (the bytes the first
    // file's window took) and reads (the machine's free bytes) through it.
    static inline std::function<void(std::optional<std::int64_t>& windowBytes, std::optional<std::int64_t>& freeBytes)>
        OpenDocumentsMemorySeen;
    // The open dialog, any file; the chosen file goes to OpenFile.
    void DoOpen();
    // File dialogs start in the front document's folder, else in the last
    // folder chosen, else in the documents folder (FDoc).
    void InstallDialogFolders();
    // A folder as a new grid collection of the grids it holds; its window,
    // or null when none came up.
    fw::Window* OpenDirectory(const fw::FolderItem& folder);
    // A symbolic link that leads to nothing, as OpenFile opens it
    // (AppOpenLinkToNothing.cpp): a new, empty document of the kind the
    // link's name gives (a grid, a collection, a net, a document, a script;
    // a text for any other name), titled with the link's name and bound to
    // the file the link leads to, which its Save makes; the link stays a
    // link. Opened again before it is saved, its window comes forward. Where
    // that file cannot be made (its folder is not there, a loop of links)
    // an alert says why and nothing opens. The window, or null. What it
    // needs of the disk OpenFile looked at on a worker already:
    struct LinkToNothing {
        fw::FolderItem end;            // the file it leads to; null for a loop of links
        bool folderThere = false;      // that file's folder is there
        fw::Window* shownIn = nullptr; // the window made of it before, still unsaved
    };
    fw::Window* OpenLinkToNothing(const fw::FolderItem& link, const LinkToNothing& looked);
    // The text in the window of its kind; plain text when !byKind, when the
    // kind has no opener or when its opener cannot show it. The window that
    // came up, or null (refused with an alert).
    fw::Window* OpenItem(cText& text, bool byKind, OpenSource source = OpenSource::User);
    // The openers by kind; each answers its window or null (not shown as that kind).
    fw::Window* OpenGrid(cText& text);
    fw::Window* OpenGrids(cText& text);
    fw::Window* OpenSocio(cText& text);
    fw::Window* OpenIData(cText& text);
    // A formatted document (kind 16, document XML) or RTF (kind 17) in a new
    // document window, through the Doc opener when one is registered. Modes:
    // 1 the file itself (titled with its name, saved to it), 2 a copy (no
    // file, marked changed), 3 a copy of the styles (content emptied, no
    // file, marked changed), any other (4) new from a default document (no
    // file, not changed). Null for any other kind or a text its reader
    // refuses; no window is left behind then. A refused document says why in
    // an alert, or, with whyNot given, puts the reason there for the
    // caller's message.
    // An open that lasts a second shows its progress with Stop; a stopped
    // open leaves no window, raises no alert and says nothing in whyNot.
    fw::Window* OpenDoc(cText& text, std::int64_t mode, QString* whyNot = nullptr);
    // Whether the last OpenDoc was stopped by the user (nothing else is
    // then opened in its place).
    bool LastDocumentOpenWasStopped() const { return lastDocumentOpenStopped_; }
    // A script in a new script window, titled with the file's name, bound to
    // the file and counted as unchanged; through the Script opener when one
    // is registered.
    fw::Window* OpenScript(cText& text);
    fw::Window* OpenText(cText& text);
    // A text that is no readable net makes no window (none flashes behind
    // the alert). With whyNot given it raises no alert of its own: the
    // reader's reason is put there for the caller's message.
    MapWindow* OpenMap(cText& text, std::int64_t mode, OpenSource source = OpenSource::User,
                       QString* whyNot = nullptr);

    // --- recent files (RecentFiles.cpp) ---
    // Oldest first; at most 20 after an update.
    QList<fw::FolderItem> RecentFiles;
    void RecentUpdate(const fw::FolderItem& file);
    void RecentRemove(const fw::FolderItem& file);
    void RecentMenuSetup(bool save);
    void RecentMenuSave();
    void RecentMenuRestore();
    void RecentMenuAction(const fw::FolderItem& file);
    bool _MenuRecent_Action(std::int64_t index);
    // The folder of a file as a menu names it: its path, the home folder as
    // "~". Entries of Open Recent and the Windows menu that read alike add it.
    static QString FolderAsShown(const fw::FolderItem& file);

    // --- Windows menu (WindowsMenu.cpp) ---
    // Each entry is the window's title, with "*" while its title shows
    // unsaved changes; entries that would read alike add what tells them
    // apart: the folder of the window's file (the file's name too when the
    // folder is one), and for windows of no file a number in the order they
    // were first listed ("Untitled (2)").
    void SetupWindowsMenu();
    // From now on the title bar of every window of no file shows the number
    // its entry in the Windows menu gives ("Untitled (2)"), kept as windows
    // come and go.
    static void NameTitleBarsAsTheWindowsMenu();
    bool _WindowsName_Action(std::int64_t index);
    // Closes every window but the start window, back-most first.
    void CloseWindows();

    // --- Help menu (HelpMenu.cpp) ---
    void InitHelp();
    bool _HelpItem_Action(std::int64_t index);
    // ===== end of start-up, menus, opening… =====

private:
    bool lastDocumentOpenStopped_ = false;
};

// The one application object.
TavroApp& App();

} // namespace tv

// ===== Developer diagnostics (app/AppDiagnostics.cpp) ==========================
// The snapshots of live objects, the listings and the eleven developer
// commands. The commands run only from a menu item bearing their name (the
// menu bar has none): start-up registers one handler per name in
// DebugCommandNames() that calls HandleDebugCommand. Output goes to the log
// (GeneralU::Log) or to a new report stream from gReportOpener.
#include <memory>
#include <vector>

#include "app/MemDump.h"

namespace tv {

class OStream;

namespace AppDiagnostics {
// The baseline (filled only by DebugRecord) and the comparison snapshot.
inline MemDump MDa;
inline MemDump MDb;
// Opens a report window's stream (title, number format, buffer bytes).
// Until the formatted-text report windows exist, an in-memory stream that
// is kept in gReports.
inline std::function<OStream&(const QString&, const QString&, std::int64_t)> gReportOpener;
inline std::vector<std::shared_ptr<OStream>> gReports;

// Empties MDa and captures the live objects into it.
void DebugRecord();
// Empties and captures MDb; the objects alive now that were not at the record.
QString DebugDiff();
// One line per live object ("   1: tv::OStyle"), then flush and mark.
void DebugAnalyze();
// The four folder lines of the application object, then flush and mark.
void DumpFolders(OStream& stream);
// "Macintosh", "Windows" or "Unknown".
QString GetMachine();
// "DebugA" … "DebugList".
const QStringList& DebugCommandNames();
// Runs the command of that name; false for a name that is none of them.
bool HandleDebugCommand(const QString& name);
} // namespace AppDiagnostics

} // namespace tv
