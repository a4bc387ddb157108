#pragma once
// The application object, as far as the helper modules need it so far: the
// program's folders and opening a file in the window for its kind. The
// start-up, menus and windows join it as they are built.
//
// The folders are set once by InitFolders at start-up:
//   FPref      <preferences>/Tavrola            (made when missing)
//   FDoc       <documents>/Tavrola              (made when missing), with the
//              folders GridScripts, NetScripts, GridsScripts, ServerScripts,
//              DocScripts, ServerData and ServerDocs inside it
//   FResources the application's shared files (fw::Folders::resources())
//   FManual    FResources/Manuals, or a null item when that is not a folder
// Each root can be given (tests give temporary folders); a null root means the
// platform's folder from fw::Folders.
#include <functional>

#include <QString>
#include <QStringList>

#include "framework/core/FolderItem.h"

namespace fw {
class RuntimeException;
}

namespace tv {

class TavroApp {
public:
    struct FolderRoots {
        fw::FolderItem documents;
        fw::FolderItem preferences;
        fw::FolderItem resources;
    };

    fw::FolderItem FDoc;
    fw::FolderItem FPref;
    fw::FolderItem FResources;
    fw::FolderItem FManual;

    // The three report fonts: sans-serif (report headings), monospace (report
    // data and the pane streams' starting font) and serif. Start-up chooses
    // them; until then they hold the first candidate of each list, which the
    // framework's font rule maps to an installed family when drawn.
    QString Font = QStringLiteral("Arial");
    QString FontFW = QStringLiteral("Courier");
    QString FontSerif = QStringLiteral("Times");

    // The first name of a comma-separated list that is an installed font, after
    // "monospace", "sans-serif" and "serif" (any case) are replaced by FontFW,
    // Font and FontSerif; Font when none is installed.
    QString EnsureFont(const QString& fontList) const;

    // The script and server folders made inside FDoc.
    static const QStringList& DocumentFolderNames();

    // Sets up the four folders; raises IOException when a folder cannot be made.
    void InitFolders(const FolderRoots& roots = {});
    // The part of the start-up that the helper modules need, in its order:
    // window tabbing off, the program-wide colours and undo limit, the
    // interface module's start-up, the program folders.
    void InitApp(const FolderRoots& roots = {});

    // Opens a file that was chosen, dropped or linked in the window for its
    // kind. Until the document windows exist the opening is handed to
    // `fileOpener`; without one, UnsupportedFormatException says so.
    void OpenFile(const fw::FolderItem& item);
    std::function<void(const fw::FolderItem&)> fileOpener;

    // The report of an error nobody caught: "Error <n>:  <description>" with
    // the call stack goes to the clipboard, and the line is shown with "Internal
    // error. Save your work and restart the application."; true (handled), so
    // the program carries on.
    bool Event_UnhandledException(const fw::RuntimeException& e);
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
