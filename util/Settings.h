#pragma once
// The settings the system's code reads: the program's folders, the report
// fonts and the stored page setup. The application object is made of them
// (TavroApp derives from Settings) and fills them at start-up; code below the
// windows reads them through AppSettings(), never through the application
// object. Before the application object exists, and in the tests of the lower
// libraries, AppSettings() answers a value of its own, which tests may set.
//
//   tv::AppSettings().InitFolders(roots);   // the program folders in a test's temporary folder
//   tv::AppSettings().EnsureFont("monospace");   // FontFW when it is installed
//
// The folders are set once by InitFolders at start-up:
//   FPref      <preferences>/Tavrola            (made when missing)
//   FDoc       <documents>/Tavrola              (made when missing), with the
//              folders GridScripts, NetScripts, GridsScripts, ServerScripts,
//              DocScripts, ServerData and ServerDocs inside it
//   FResources the application's shared files (fw::Folders::resources())
//   FManual    FResources/Manuals, or a null item when that is not a folder
// Each root can be given (tests give temporary folders); a null root means the
// platform's folder from fw::Folders. A folder that cannot be made or written
// (a read-only file system, a file in its place) stops nothing: it is named
// in FolderProblems with the reason, for the start to tell the user.
#include <QList>
#include <QString>
#include <QStringList>

#include "framework/core/Dictionary.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"

namespace tv {

class Settings {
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
    // The installed fonts (key and value the name), listed at start-up; nil
    // until then, when the font database is asked instead.
    fw::Ref<fw::Dictionary> Fonts;

    // The first name of a comma-separated list that is an installed font, after
    // "monospace", "sans-serif" and "serif" (any case) are replaced by FontFW,
    // Font and FontSerif; Font when none is installed.
    QString EnsureFont(const QString& fontList) const;

    // The script and server folders made inside FDoc.
    static const QStringList& DocumentFolderNames();
    // Whether one of them is a folder the web server keeps its pages or what
    // participants send in ("ServerDocs", "ServerData"): the user's alone
    // (0700), made so and, when a folder of the user's own, made so again.
    static bool IsServerFolder(const QString& name);
    // Sets up the four folders, each named even where it could not be made.
    void InitFolders(const FolderRoots& roots = {});
    // A folder of the program's that could not be made or cannot be
    // written, with the system's reason in words.
    struct FolderProblem {
        fw::FolderItem folder;
        QString why;
        bool operator==(const FolderProblem&) const = default;
    };
    QList<FolderProblem> FolderProblems;

    // The seconds between the keeps of the windows' unsaved work
    // (app/PeriodicKeep.h): the whole number written in the file
    // "keepunsaved" of FPref, from 1 to 86400; 120 (two minutes) when there
    // is none or it holds anything else.
    int KeepUnsavedSeconds() const;

    // The page setup to print with, as stored ("cpagesetup" in FPref, read at
    // the first call): valid only when it holds "<!DOCTYPE plist"; "" when
    // none (or a damaged one) is stored.
    QString StoredPageSetup();
    QString PageSetupStr;

    // Every field equal (the installed fonts: the same list).
    bool operator==(const Settings& other) const = default;
};

// The settings the system runs with: the application object's once it exists,
// else a value of their own.
Settings& AppSettings();
// Makes AppSettings() answer these settings (the application object hands
// over its own when it is made); null: the value of their own again.
void UseAppSettings(Settings* settings);

} // namespace tv
