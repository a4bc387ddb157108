#pragma once
// The grid files a collection takes in (a folder's walk, the grids a
// collection file names), looked at and read on a worker of the disk
// (fw::DiskWorker) under the box with Stop, every call through fw::sys made
// by the worker's child (fw::CallsAside): a share that stops answering
// holds that worker and child, never the windows nor the program's end.
// The window is then built from the bytes on the main thread.
//
//   std::optional<GridFileReads::FolderFound> found =
//       GridFileReads::walkFolders(what, {folder}, false, given);
//   if (!found) ... stopped: nothing is changed
#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "framework/core/FolderItem.h"
#include "util/FileNote.h"

namespace tv::GridFileReads {

// The most entries a folder walked may hold: a folder from outside never
// makes the walk list more (one that holds more is told and passed over).
inline constexpr size_t kMostEntries = 100000;

// A grid file read whole, as a collection takes it.
struct Read {
    fw::FolderItem file;
    QString place;        // the file however it is reached: its links followed
    QByteArray bytes;
    FileU::FileNote note;
    QString identifier;   // as the collection at the base names it
    bool read = false;    // false: not a regular file, unreadable, or too large
};

// What the walk is given from the main thread: the files the window holds
// already and the copies of kept work the lists name (found on the worker,
// as they may lie on the share too), and the collection's own file.
struct Given {
    QList<fw::FolderItem> held;
    QList<fw::FolderItem> keptFolders;
    QList<fw::FolderItem> keptFiles;
    fw::FolderItem base;
};

// What the walk of folders found, in the walk's order.
struct FolderFound {
    int there = 0;                // how many of the places given were there
    int folders = 0;              // how many of them were folders
    QSet<QString> held;           // the places of the files held before
    std::vector<Read> grids;      // each file read once
    QStringList passed;           // the folders of kept work met, as the walk reached them
    QStringList besides;          // the kept grids met beside the user's files
    QStringList overfull;         // the folders passed over as holding too many entries
    int leftOut = 0;              // the kept grids left out
};

// Walks each folder of `places` (its folders within, each once, in the
// order of names; names that begin with "." and the list of kept work
// passed over) on a worker under the box whose line is `what`, and reads
// each file met that is neither held nor a copy of kept work; with
// `dropped`, each of `places` is taken as a drop gives it: a link followed
// where a write may follow it (FileU::Resolve), and a file read too.
// Nothing once stopped.
std::optional<FolderFound> walkFolders(const QString& what, const QList<fw::FolderItem>& places, bool dropped,
                                       const Given& given);

// What the reads of a collection file's grids found: one place and read
// for each file given (null files: nothing), in their order.
struct FilesFound {
    QSet<QString> held;
    QStringList places;
    std::vector<Read> reads;
};
// Reads the files on a worker under the box whose line is `what`, in one
// job; a file met a second time (or held) is not read again. Nothing once
// stopped.
std::optional<FilesFound> readFiles(const QString& what, const QList<fw::FolderItem>& files, const Given& given);

// The identifier of each of `files` as the collection at `base` names it,
// each file looked at afresh on a worker (empty for a null file or one
// that is not a regular file there), in their order: under the box whose
// line is `what`, or, with `withinMs` at 0 or more, with no box and waited
// for that long at most (the keep, the program's end, which must never
// wait on a disk); while such a look has not come back, a look begun
// meanwhile waits only for what is left of that one's time. Nothing once
// stopped or not answered in time.
std::optional<QStringList> lookIdentifiers(const QString& what, const QList<fw::FolderItem>& files,
                                           const fw::FolderItem& base, int withinMs = -1);

// The name a walk or read gives each of its looks ("the folder's entries",
// "what an entry is", "a grid's read"), with which it calls
// fw::DiskWorker::beforeWorkForTests on the worker before that look.
QString lookName(const QString& look);

} // namespace tv::GridFileReads
