#pragma once
// The mark a program leaves beside a file it holds open for editing, so that
// another program opening the file can say so before its user types: a small
// lock file ".~tavro-lock.NAME#" in the file's folder (an office suite's
// form, under a name of its own that no office suite takes for its lock),
// naming the user, the host, the process and since when. Its holder keeps
// it locked (flock) for as long as it holds the file; the system drops that
// lock when the holder ends, a kill -9 too, so that a lock file left by a
// program that ended on this host is known as left over and taken over
// without a question. Where the flock is free the lock is left over only
// once its process is gone from this host (or runs no Tavro): a file
// system through FUSE (sshfs, bindfs) keeps the flocks of each of its
// mounts apart, so that a program holding the file through another path
// holds no flock seen here. A lock file of another host is believed: its
// program cannot be seen from here. What stands in a lock's place and is no lock
// this program could take over (a folder, a link, another user's file of
// other words, one that cannot be read) is taken for the lock of someone
// unknown: nobody can switch the question off by putting it there.
//
// A file of several names (hard links) is held also by its identity: a
// second lock named by its device and inode in the host's folder of lock
// files (/run/lock, else /tmp), which every name of the file finds from
// every program of the host, whatever its runtime folder.
//
// On a file system that gives no file a second name and renames none
// without replacing (a FAT or exFAT stick through FUSE) the lock file is
// made under its name at once (created exclusively) and held before its
// text goes in; one whose mode cannot be set keeps the mode it was made
// with.
//
//   if (const auto other = fw::EditLock::heldByAnother(path)) ask(*other);
//   std::unique_ptr<fw::EditLock> mine = fw::EditLock::take(path);   // null: not taken
//   mine.reset();                                                    // the lock file goes
#include <memory>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include "framework/core/CallsAside.h"

namespace fw {

class EditLock {
public:
    // Who holds a file, as the lock file names them.
    struct Holder {
        QString user;
        QString host;
        qint64 pid = 0;
        QDateTime since;   // UTC, whole seconds; invalid when the lock names no time
        bool operator==(const Holder&) const = default;
    };

    // The start of a lock file's name.
    static constexpr char kNamePrefix[] = ".~tavro-lock.";
    // The most of a lock file's text that is read.
    static constexpr qint64 kMaxTextBytes = 4096;

    // The lock file's name for a file of that name in a folder whose names
    // may be `nameMax` bytes long: ".~tavro-lock.NAME#", or, when that is
    // longer, ".~tavro-lock." with the hex digest of the name and "#".
    static QString nameFor(const QString& fileName, qint64 nameMax = 255);
    // The lock file's path for the file at `filePath`: beside the file its
    // links lead to, so that every name of one file finds one lock.
    static QString pathFor(const QString& filePath);

    // The text of a lock file that names the holder, and the holder a lock
    // file's text names: nothing for a text that is not one (another
    // program's file of the name, bytes cut short), a value that is no
    // printable single line, or a text past kMaxTextBytes.
    static QByteArray textOf(const Holder& holder);
    static std::optional<Holder> holderOf(QByteArrayView text);

    // This program as a holder: the user it runs for, the host, its process
    // and now (fw::Clock).
    static Holder thisProgram();

    // The lock file of the file at `filePath` found by its identity, for a
    // file of more than one name: "" for a file of one name, or where the
    // host has no folder of lock files that every user may make files in
    // and none may remove another's from.
    static QString identityPathFor(const QString& filePath);

    // The holder of the lock of the file at `filePath` when that is another
    // program that may still run: nothing when there is no lock, when its
    // program ended on this host (the lock is left over), and for this
    // program's own. What is no lock this program could take over (a lock
    // file that cannot be read, a folder, a link, another user's file of
    // other words) names nobody (empty user and host): someone unknown.
    static std::optional<Holder> heldByAnother(const QString& filePath);

    // Why a lock was not taken.
    enum class Refusal {
        None,
        Held,                // another program that may run holds it
        FolderTakesNoFile,   // read-only, not the user's: nothing can be marked there
        PlaceTaken,          // what stands in its place is no lock to take over
        NotMade,             // the folder takes files, but no lock file could be made
    };
    // Takes the lock of the file at `filePath` for this program, a lock left
    // over taken over: null, with the reason in words in `why` and its kind
    // in `refusal` when given, when another program that may run holds it,
    // something else stands in its place, or no lock file can be made.
    static std::unique_ptr<EditLock> take(const QString& filePath, QString* why = nullptr, Refusal* refusal = nullptr);

    // The lock file goes (when it is still this lock's).
    ~EditLock();
    EditLock(const EditLock&) = delete;
    EditLock& operator=(const EditLock&) = delete;

    const QString& path() const { return path_; }

private:
    EditLock(QString path, int fd, QString identityPath, int identityFd, std::shared_ptr<CallsAside::Kept> kept);

    QString path_;
    int fd_ = -1;   // the child's where `kept_` is one
    QString identityPath_;   // "" for none
    int identityFd_ = -1;
    std::shared_ptr<CallsAside::Kept> kept_;   // the child that makes the lock's calls; null: made here
};

} // namespace fw
