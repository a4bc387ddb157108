#pragma once
// The places a kind of script or default file is looked for: a folder of the
// given name in the user's documents folder (FDoc) and then in the
// application's resources (FResources). The user's copy of a file wins.
//
//   ScriptFolders folders;
//   folders.Add("GridScripts");
//   folders.FileInScriptsFolder("Study/Default.tgrid");   // user's, else the application's
//   folders.GetScriptFilenames("", ".tgrid");              // {"Alpha", "Beta", "-", "Shipped"}
#include <QList>
#include <QStringList>

#include "framework/core/FolderItem.h"

namespace tv {

class ScriptFolders {
public:
    // Adds the two folders of that name that exist as folders, the user's first.
    void Add(const QString& name);
    const QList<fw::FolderItem>& Folders() const { return folders_; }
    // Puts a folder first, unless one of the same path is listed already;
    // true when it was added.
    bool AddFront(const fw::FolderItem& folder);
    bool AddBack(const fw::FolderItem& folder);
    // Whether a folder of the same path is listed.
    bool Contains(const fw::FolderItem& folder) const;
    void Clear() { folders_.clear(); }
    // The existing folders of that name inside the given folder and each
    // folder above it, root first, the given folder's own last. The looks
    // go through fw::sys (fw::looks), so that on a worker under a
    // fw::CallsAside a disk that stops answering holds its child only.
    static QList<fw::FolderItem> FoldersAbove(const QString& name, const fw::FolderItem& folder);

    // The first plain file of the relative path ("/" between steps, names
    // ignoring case) in the folders in order; a null item when none. A path
    // that could lead outside the folders (a ".." or "." step, an empty step,
    // an absolute path) finds nothing.
    fw::FolderItem FileInScriptsFolder(const QString& path) const;

    // The base names of the plain files ending in the extension (ignoring
    // case; names starting with "." left out) in the subfolder of each folder,
    // each folder's sorted ignoring case. A name listed from an earlier folder
    // is not listed again. A "-" follows the names of each folder that gave
    // some, but the last folder. Looked at through fw::sys, as FoldersAbove.
    QStringList GetScriptFilenames(const QString& subfolder, const QString& extension) const;

    // The box's line over the looks for the scripts folders of a window's
    // file (made on a worker: LookAside); a window of no file yet has a line
    // of no name.
    static QString LookingInWords(const fw::FolderItem& file);

private:
    QList<fw::FolderItem> folders_;
};

} // namespace tv
