#pragma once
// Where the program keeps the unsaved work of its windows when it cannot ask
// (the end of a session, a lost display) and, every few minutes, against a
// crash or a kill: the files of kept work with their lists (util/KeptWork.h).
//
// The work goes into the first of these folders that takes it:
//   1. "<documents>/Tavrola/Unsaved Work";
//   2. "Tavrola/Unsaved Work" in the desktop's state folder ($XDG_STATE_HOME,
//      or ~/.local/state);
//   3. "Tavrola Unsaved Work" in the home folder;
// and where none does (each read-only, full, a file, a link to nothing),
// beside the window's own file (a folder that other users may write, as a
// shared one, only where no other takes it). Every file is made new, only
// its owner's (0600, in folders 0700), through no link: a link planted
// under its name is passed over, never written through. The list names each
// kept file as it is written (every list written whole, atomically), in
// the first of the folders whose list can be written, else in the record
// folder (the settings'), and where the work could not be kept anywhere,
// that with the reason; where even the record folder is full, in the
// runtime folder or a private folder in the temporary one, which the next
// start reads as well. A list is read, changed and written under a lock
// that holds between programs too (two programs of one home lose no line
// of each other's), waited for two seconds at most: a list whose lock
// another holds longer is read but not written, the line going to the next
// list, and a kept file no list names is found beside them at the next
// start all the same. Each write is its own: nothing but the list's lock
// is held while a file is written, so that a background thread may keep
// while the main thread lists or tells. The lines of a program that still
// runs are told of by no other.
//
//   KeptWorkStore store(AppSettings().FDoc);
//   const auto kept = store.Keep({text, ".txt", true, "Notes", "/home/u/Notes.txt"}, stamp);
//   if (!kept.kept()) report(kept.why);
//   store.Forget(kept.file);          // the window was saved: its copy goes
#include <exception>

#include <QList>
#include <QString>

#include "framework/core/FolderItem.h"
#include "util/FileU.h"
#include "util/KeptWork.h"

namespace tv {

class KeptWorkStore {
public:
    // The work of one window as its kind's Save writes it.
    struct Work {
        QString text;
        QString extension;       // ".txt", ".tgrid", …
        bool bom = true;         // written after a byte-order mark
        QString title;           // the window's title as its title bar shows it ("Untitled (3)")
        QString original;        // the native path of the window's own file; "" for none
        // Where set, what writes the work in pieces in place of `text`, so
        // that a long document is kept without its whole text in memory.
        FileU::TextPieces pieces{};
    };
    struct Outcome {
        fw::FolderItem file;     // the kept file; null when the work was not kept
        QString why;             // why not, in words
        bool kept() const { return !file.isNull(); }
    };
    // Work listed at an earlier end, found for the next start.
    struct Found {
        fw::FolderItem list;     // the folder whose list names it
        KeptWork entry;
        fw::FolderItem file;     // the kept file; null for work not kept
        // Not named by the list when first found (a keep cut short between
        // the file and its line): listed since without a window.
        bool unlisted = false;
    };

    // The folders of kept work for the documents folder given
    // ("<documents>/Tavrola"), and the record folder: the folder whose list
    // names the work kept where no folder of kept work takes a list (beside
    // the windows' own files), so that the next start finds it too; the
    // settings folder unless given.
    explicit KeptWorkStore(const fw::FolderItem& documents);
    KeptWorkStore(const fw::FolderItem& documents, const fw::FolderItem& records);
    const QList<fw::FolderItem>& Folders() const { return folders_; }
    // The state folder of the desktop's conventions: $XDG_STATE_HOME when it
    // is an absolute path, else ~/.local/state.
    static fw::FolderItem StateFolder();
    // The moment as kept files are named after it: "2024-05-01 17-30-05".
    static QString Stamp();
    // The extensions of the files work is kept in.
    static const QStringList& KeptExtensions();

    // Keeps the work in a new file "<title> <stamp><extension>" (the title
    // cut to fit the file system's longest name, a number added when the name
    // is taken, a short name "Unsaved <stamp>" where the long one cannot be
    // written), or, when `earlier` names a file this store kept of the same
    // window, over that file. The file is listed as soon as it is written;
    // work that could not be kept anywhere is listed with why (once).
    Outcome Keep(const Work& work, const QString& stamp, const fw::FolderItem& earlier = {}) const;
    // Lists work that could not be kept, with why (once for the same reason).
    void ListNotKept(const QString& title, const QString& original, const QString& why) const;
    // Removes a file this store kept and its line; and the line of work not
    // kept of the window with this title and original.
    void Forget(const fw::FolderItem& file) const;
    void ForgetNotKept(const QString& title, const QString& original) const;

    // What the lists name that is there to tell of (work kept whose file is
    // still there, work not kept) and the files of kept work no list names.
    // The lines of kept files that are gone are taken out of the lists, and
    // the files no list named are listed. The lines of another program that
    // still runs are left to it, and while one runs, so are the files no
    // list names (it may be about to list them). Where none runs, the
    // half-written files of keeps cut short are taken away.
    QList<Found> FindListed() const;
    // The window's own file that the list beside a kept file names for it;
    // null for a file that is not in a folder of kept work, or kept from
    // a window without a file.
    fw::FolderItem KeptFrom(const fw::FolderItem& file) const;
    // Every kept file the lists name, whether it is there or not.
    QList<fw::FolderItem> ListedFiles() const;
    // Whether a list names the file as work this program kept (its
    // window's, with or without a file of its own).
    bool IsKept(const fw::FolderItem& file) const;
    // Marks these as told in their lists.
    void MarkTold(const QList<Found>& found) const;
    // The user saved `file` into a folder of kept work (a kept file opened
    // and saved, or a Save As there): it is theirs, listed as such, never
    // told of, taken for a keep cut short, nor removed with a keep. Nothing
    // for a file in no folder of kept work.
    void MarkOwn(const fw::FolderItem& file) const;
    // The folder a chooser proposes for a window whose file is `file`: for
    // a kept file, the folder of the file it was kept from where that is
    // there, else the documents folder given; "" for any other file (one the
    // user saved among the keeps included).
    QString UsersFolderFor(const fw::FolderItem& file) const;

    // A folder of kept work: made when missing (with the folders above it,
    // each 0700), and made its owner's only when it is not; false when it
    // cannot be (a file or a link to nothing in the way).
    static bool Ensure(const fw::FolderItem& folder);
    // The same for a folder that takes only the record of what could not
    // be kept, and only where it is a folder of the user's alone.
    static bool EnsureOwn(const fw::FolderItem& folder);
    // Those folders, last of the lists: "Tavrola" in the runtime folder
    // ($XDG_RUNTIME_DIR), "tavrola-<uid>" in the temporary folder.
    static QList<fw::FolderItem> LastRecordFolders();
    // Why kept work cannot be written there, in words ("its disk is full",
    // "Read-only file system", "a file is in its place", "a link to nothing
    // is in its place"…); "" when it can: the folder is there and takes a
    // small file, or can be made in the nearest folder above it that does.
    static QString WhyNotUsable(const fw::FolderItem& folder);
    static bool Usable(const fw::FolderItem& folder);
    // What stopped work from being kept, in words: a runtime error's own,
    // "there was not enough memory to write it" where memory ran out; never
    // an exception's name.
    static QString FailureInWords(const std::exception_ptr& failure);

private:
    fw::FolderItem listFolderOf(const fw::FolderItem& file) const;
    // Whether the folder's list is read and written: a last record folder
    // only where it is the user's alone.
    bool listUsable(const fw::FolderItem& folder) const;
    static bool ownAlone(const fw::FolderItem& folder);
    bool addToList(const KeptWork& entry, const fw::FolderItem& file) const;

    QList<fw::FolderItem> folders_;
    fw::FolderItem documents_;
    // The folders with lists: those of kept work, then the record folder,
    // then the last record folders.
    QList<fw::FolderItem> lists_;
    QList<fw::FolderItem> lastRecords_;
};

} // namespace tv
