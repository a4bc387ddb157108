#pragma once
// A new file written so that no link can lead it elsewhere.
#include <functional>

#include <QByteArray>
#include <QString>

#include "framework/core/FolderItem.h"

namespace fw {

// A new file of a folder that only its owner may read or write (0600
// whatever the umask), written so that no link can lead it elsewhere: the
// bytes go into a file made in the folder under a name of its own (created
// exclusively, never through a link), which then takes its name. Where the
// name must be free (`fresh`), anything there, even a link to nothing, makes
// it fail ("File exists"); else it takes the place of what is there, a link
// replaced and never followed.
//
//   fw::PrivateFile file(folder);
//   if (!file.write(pieces, true, why) || !file.place(folder + "/notes.txt", true, why)) report(why);
class PrivateFile {
public:
    // The start of the name a new file has until it takes its own (a
    // save's too): a program that finds one left by a write cut short knows
    // it by this. Each is held locked (flock) from before anyone could take
    // it for a leftover until it has its name, so that one still being
    // written is told from one left over.
    static constexpr char kNewNamePrefix[] = ".tavro-new-";

    // Makes a new file "<folder>/.tavro-new-XXXXXX" (created exclusively,
    // never through a link, 0600) and holds it locked: once it returns, no
    // sweep of leftovers takes it. A file a sweep took between its making
    // and its lock is let go and another made. The descriptor (the lock
    // goes with its last copy) and, in `path`, the file's path; -1 with
    // errno set when none can be made.
    static int makeHeld(const QByteArray& folder, QByteArray& path);
    // Removes from the folder the files of writes cut short: regular files
    // of the user's own named ".tavro-new-XXXXXX" that no program holds
    // locked (and, with `olderThanSeconds`, not changed for that long);
    // links, others' files and any other name are left. The count removed.
    // Every call goes through fw::sys (a thread's child, where its calls go
    // to one), the folder listed by looks::folderEntries.
    static int removeLeftovers(const QString& folder, qint64 olderThanSeconds = 0);
    // removeLeftovers of the folder of `file`, done when that folder is
    // opened or saved in: skipped while the folder has not changed since
    // this program last swept it, so that many files of one folder opened
    // one after another cost one look.
    static void removeLeftoversBeside(const QString& file);
    // Gives the made file `named` only where that name is free: a second
    // name, then the first goes (a rename that replaces nothing on a file
    // system without second names; on one without either, a FAT or exFAT
    // stick through FUSE, the name is first taken by an empty file made
    // under it exclusively and held, which the made file then replaces:
    // nothing that stood there before is ever replaced); false with errno
    // set, EEXIST for a name taken. The file and its descriptors, locks
    // too, stay the same.
    static bool nameFreely(const QByteArray& made, const QByteArray& named);
    // The calls a new file is named and given its mode by, which a test
    // replaces to play a file system that refuses some of them (a FAT or
    // exFAT stick through FUSE: link EPERM, a rename that keeps the name
    // EINVAL, fchmod ENOSYS; a disk that refuses even a new file under the
    // name). Each answers as the system call does; `createNew` as
    // open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC |
    // O_NOCTTY, mode).
    struct SystemCalls {
        int (*link)(const char* from, const char* to);
        int (*renameNoReplace)(const char* from, const char* to);
        int (*fchmod)(int fd, unsigned mode);
        int (*createNew)(const char* path, unsigned mode);
    };
    // Whether a failed fchmod says only that the file system keeps no
    // modes (ENOSYS, ENOTSUP): the file keeps the one it was made with.
    static bool keepsNoModes(int error);
    static SystemCalls systemCalls;
    // The system's own calls, made through fw::sys (by a thread's child,
    // where its calls go to one).
    static SystemCalls systemsOwnCalls();
    // Whether systemCalls are the system's own: a test's that play a file
    // system are functions of this process, which no child can make.
    static bool systemsOwnCallsInUse();
    // Every byte to the descriptor (fw::sys::write); false once a write fails.
    static bool writeWhole(int fd, QByteArrayView bytes);
    // The same by the system's own call, for a descriptor it gave.
    static bool writeWholeHere(int fd, QByteArrayView bytes);
    // The folder's entries on the disk (a file's new name in it).
    static void syncFolder(const QByteArray& folder);
    // For tests: `watch` is told of each folder syncFolder puts on the disk,
    // before it does.
    static void setFolderSyncWatch(std::function<void(const QByteArray& folder)> watch);

    explicit PrivateFile(const QString& folder);
    // The file, when it has not taken its name, goes.
    ~PrivateFile();
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;
    // Whether the bytes are on the disk before write returns, or may stay
    // in the system's cache a while (a probe of whether the folder takes a
    // file, which goes again at once).
    enum class Durability { OnDisk, Cached };
    // Writes the bytes; false with the reason in words. An exception from
    // `write` passes on.
    bool write(const BytePieces& write, bool withBom, QString& why, Durability durability = Durability::OnDisk);
    // Gives the written file its name, `path` in the folder; the name is
    // on the disk (the folder synced) before it returns where the bytes
    // were written to be (Durability::OnDisk), so that a power cut after it
    // finds the file under its name.
    bool place(const QString& path, bool fresh, QString& why);

private:
    QByteArray folder_;
    QByteArray made_;   // empty until made, and once placed
    int held_ = -1;     // the made file's lock, held until it is placed or goes
    bool onDisk_ = true;   // written with Durability::OnDisk
};

} // namespace fw
