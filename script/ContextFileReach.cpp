// The keyed grid and net calls that name a file or open a window, in one
// table, so that a context that may not reach every folder (the web's) holds
// them to the same rule as the file commands.
//
// Every other command that takes a path or a folder code asks MayReachFile
// itself: the file commands (FileStr, FileSave, FileAppend, FileExists,
// FileDelete, FileRename), the grid and net openers (gOpen, NetOpen and their
// identifier forms, through ReachableFile and FileOfIdentifier), and the web
// context's own (SaveGridx, GetNextGridHeader); the commands that open a
// window or hand a link to the desktop ask CheckUserAtScreen.
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "script/cScriptContext.h"
#include "util/FileU.h"
#include "util/KeyedCall.h"
#include "util/Settings.h"

namespace tv {

namespace {

using KeyedCall::Is;

// A keyed call with `count` values (its key included) that names a file: the
// value that holds the path, the one that holds the folder code (0: the call
// has none, its documents-folder form), and whether it writes.
struct FileCall {
    const char* command;
    const char* key;
    qsizetype count;
    qsizetype path;
    qsizetype folder;
    bool write;
};

constexpr FileCall kFileCalls[] = {
    {"gSet", "Save", 2, 1, 0, true},      // the grid saved in the documents folder
    {"gSet", "Save", 3, 1, 2, true},      // … in the folder of the code
    {"gGet", "Compare", 4, 2, 3, false},  // the grid compared with read from there
};

// A keyed call that opens a window.
struct WindowCall {
    const char* command;
    const char* key;
    qsizetype count;
};

constexpr WindowCall kWindowCalls[] = {
    {"gGet", "Window", 2},
    {"nGet", "Window", 2},
};

bool matches(const char* command, const fw::Array<fw::Variant>& args, const char* name, const char* key,
             qsizetype count) {
    return args.count() == count && qstrcmp(command, name) == 0 && Is(args[0], key);
}

// What a place that carries the user's word is, in the words of a
// refused write; "" for any other place.
QString usersWordIn(const fw::FolderItem& item) {
    if (item.isNull())
        return {};
    if (const std::optional<QString> within = FileU::PathInside(item, AppSettings().FDoc);
        within && fw::sameText(within->section(QLatin1Char('/'), 0, 0), QStringLiteral("ServerScripts")))
        return QStringLiteral("the ServerScripts folder holds the scripts that every request to the web server runs, "
                              "which only you put there");
    if (const std::optional<QString> within = FileU::PathInside(item, AppSettings().FPref);
        within && fw::sameText(*within, QStringLiteral("server")))
        return QStringLiteral("the web server's settings hold your answers to who may reach it, which only the "
                              "start window's TavroServe page changes");
    return {};
}

} // namespace

void cScriptContext::RefuseWriteOfUsersWord(const fw::FolderItem& item, const QString& shown) const {
    const QString what = usersWordIn(item);
    if (!what.isEmpty())
        throw fw::IOException(QStringLiteral("A script may not write \"%1\": %2.").arg(shown, what));
}

void cScriptContext::RefuseWriteOfUsersWord(const QString& path, const QString& folder) const {
    RefuseWriteOfUsersWord(FileU::Destination(path, FileU::GetFolder(folder)), path);
}

bool cScriptContext::MayCallKeyed(const char* command, const fw::Array<fw::Variant>& args) const {
    if (args.isEmpty())
        return true;
    for (const WindowCall& w : kWindowCalls)
        if (matches(command, args, w.command, w.key, w.count))
            CheckUserAtScreen(QLatin1String(command) + QLatin1Char(' ') + args[0].toString());
    for (const FileCall& f : kFileCalls)
        if (matches(command, args, f.command, f.key, f.count)) {
            const QString path = args[f.path].toString();
            const QString folder = f.folder ? args[f.folder].toString() : QStringLiteral("Tavro");
            if (f.write)
                RefuseWriteOfUsersWord(path, folder);
            return MayReachFile(path, folder, f.write);
        }
    // The grid's own file: "Save" alone writes it again.
    if (matches(command, args, "gSet", "Save", 1)) {
        if (mGrid && !mGrid->itsFile().isNull())
            RefuseWriteOfUsersWord(mGrid->itsFile(), mGrid->itsFile().name());
        return !mGrid || MayReachItem(mGrid->itsFile(), true);
    }
    // The picture of a comparison reads the second grid from "ServerData/"
    // and the grid's "Origin", in the documents folder, else the application's.
    if (matches(command, args, "gGet", "Image", 3) && Is(args[1], "Compare"))
        return !mGrid || MayReachFile(QStringLiteral("ServerData/") + mGrid->Data(QStringLiteral("Origin")).toString(),
                                      QString(), false);
    return true;
}

} // namespace tv
