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
