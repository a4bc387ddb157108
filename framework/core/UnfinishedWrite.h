#pragma once
// The record of a write in place while it runs (fw::writeFileAtomically,
// where a file is written where it stands), so that one cut short by a
// kill or a crash is mended at the program's next start or at the next
// open of the file, and the user told what was done.
//
// A write in place keeps a record, a small file ".tavro-write-XXXXXX" in
// the first of the folders given (setFolders) that takes one, made whole
// and on the disk before anything is written: it names the file (its path;
// its inode with its device and its file system's identity, volumeOf; its
// mode), then each copy of the old bytes as it is begun, then, once the
// copy is whole and on the disk (file and folder), the old content's size
// and digest ("old"), and once every new byte is written and on the disk,
// the new content's size and digest ("new"). Only after "old" does a byte
// of the file change, and before each change the record's time is set a
// moment ahead of it (vouch), so that the file's change time, not later
// than the record's, tells that nothing but this write has changed it. The
// writer holds the record locked (flock) from before it has its name until
// it is gone, so that no program mends a write still running; when the
// write ends, whole or put back, the copy goes and then the record.
//
// A record whose writer has ended is mended so (repairAll, repairOf):
//   - no "old": the file was never changed; the copy begun goes;
//   - the file holds exactly the "new" bytes: they stay and the copy goes;
//   - the file holds the old bytes: the copy goes;
//   - else, where the file is still as the write could have left it (its
//     change time not later than the record's, its size the old, the new,
//     the one it was cut to or that of a written head: a later change of its
//     links or its mode alone does not count, and its mode then stays as
//     it is) and the copy whole (its digest the "old"
//     one): what the file holds is kept aside first (".tavro-cut-XXXXXX"
//     beside the copy, named in the record, "aside"), then the copy is put
//     back, checked, and goes; where it cannot be put back, it stays, named,
//     and so does the record (told again at the next look);
//   - a file changed since (later, or of another size): it is left as it
//     is, and the copy kept and named;
//   - a file replaced or removed since: it is left, and so is a whole copy,
//     named; where another name in its folder still holds the inode written
//     (a file of several names) and what it holds is as the write could
//     have left it (as above) or the old or the new bytes whole (a file
//     that took the inode's number since is none of these), the write is
//     mended through that name, and the words say that names elsewhere may
//     hold what the save left; one at its place with its inode but on a
//     file system of another device number (or identity) may be the same
//     file: it is left too, and the words ask the user to check it;
// and each says in words what was done and where any copy is left. Nothing
// a record names goes, the record neither, until the words are shown (told):
// a look that is cut short before finds the same and says the same again.
// A copy no record names is never touched. Without a folder given no record
// is kept: the write runs as it did, the copy still on the disk first.
//
//   fw::UnfinishedWrite::setFolders({keptWork}, ensureFolder);   // at start-up
//   const auto done = fw::UnfinishedWrite::repairAll();
//   for (const auto& r : done) tell(r.words);
//   fw::UnfinishedWrite::told(done);
#include <functional>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/types.h>

namespace fw {

class UnfinishedWrite {
public:
    // Where records go and are looked for; `ensure`, when given, makes a
    // missing folder (false when it cannot).
    static void setFolders(const QStringList& folders, std::function<bool(const QString&)> ensure = {});
    static QStringList folders();

    struct Repair {
        QString file;    // the file whose write was cut short
        QString copy;    // where a copy of its other content is left (the old one, or
                         // what the old one was put back over); "" for none
        QString words;   // what was done, in words (sentences)
        bool mended = true;   // false where the file could not be made whole
        // For told: the record, "" where it stays to be looked at again, and
        // the files that go with it.
        QByteArray record;
        QList<QByteArray> spent;
    };
    // Mends every write the records name whose writer has ended, each
    // record apart; `mayGoOn`, when given, is asked before each, and once
    // it says no the records left stay as they are for a later look.
    static QList<Repair> repairAll(const std::function<bool()>& mayGoOn = {});
    // The same for the writes of the file at `path` only (by its path or,
    // for a file of several names, any of them), before it is opened.
    static QList<Repair> repairOf(const QString& path);
    // The words of these repairs are shown, or kept where they will be read:
    // their records go, and with them the copies no longer needed.
    static void told(const QList<Repair>& done);

    // The identity of the file system that holds the file at `path` (its
    // stat `st`), which stays when the disk comes back under another device
    // number: its statfs f_fsid, or the UUID its device is known by where
    // the f_fsid is only the device's number; "" where the system tells
    // neither.
    static QByteArray volumeOf(const QByteArray& path, const struct stat& st);

    // What a record says, as far as it is whole: a line cut short by a kill
    // (and anything after it) is not read. Paths are absolute and hold no
    // NUL; the digests are fw::digestOf's.
    struct Record {
        QByteArray file;
        dev_t dev = 0;
        ino_t ino = 0;
        QByteArray volume;   // volumeOf; "" where unknown, and in a record of the first kind
        mode_t mode = 0;
        QList<QByteArray> copies;   // each copy begun, the last the one "old" speaks of
        bool old = false;           // the last copy whole and on the disk
        qint64 oldSize = 0;
        QByteArray oldDigest;
        // Every new byte written, fewer than the old ones: the count the file
        // is about to be cut to.
        bool cut = false;
        qint64 cutSize = 0;
        bool fresh = false;         // the new bytes whole and on the disk
        qint64 newSize = 0;
        QByteArray newDigest;
        // What the file held when a repair was to put the old bytes back,
        // kept aside whole first (its size and digest).
        struct Aside {
            QByteArray path;
            qint64 size = 0;
            QByteArray digest;
            bool operator==(const Aside&) const = default;
        };
        QList<Aside> asides;
        bool operator==(const Record&) const = default;
    };
    // A record's bytes read, or nullopt for what is no record.
    static std::optional<Record> readRecord(const QByteArray& bytes);
    // The bytes of a record as the writer writes them, line after line.
    static QByteArray recordText(const Record& record);

    // For tests: the points of a write in place at which `hook` is called,
    // on the writer's thread, so that a test can stop or kill it there.
    enum class Point {
        CopyBegun,     // the record made and a copy's file made, empty
        CopyWhole,     // the copy whole and "old" recorded; the file untouched
        PieceWritten,  // a piece of the new bytes written over the file (`written` so far)
        AllWritten,    // every new byte written and on the disk, "new" not yet recorded
        NewRecorded,   // "new" recorded; the copy and the record not yet gone
        // A repair's: the old bytes being put back over the file (`written`:
        // the pieces put back so far), on the thread of the look.
        PuttingBack,
    };
    static void setTestHook(std::function<void(Point point, qint64 written)> hook);
    static void reached(Point point, qint64 written = 0);

    // The writer's side. A record of a write of the file at `target`
    // (opened, its stat `st`), made in the first folder that takes one;
    // false (and no record) where none does or none is given.
    UnfinishedWrite() = default;
    ~UnfinishedWrite();
    UnfinishedWrite(const UnfinishedWrite&) = delete;
    UnfinishedWrite& operator=(const UnfinishedWrite&) = delete;
    bool begin(const QByteArray& target, const struct stat& st);
    bool kept() const { return fd_ >= 0; }
    // Each line is on the disk before it returns. A record that cannot be
    // kept up goes at once, so that it never says less than was done (a
    // copy it does not name, an old content it takes for untouched): the
    // write goes on as one without a record.
    void copyAt(const QByteArray& copy);
    void oldWhole(qint64 size, const QByteArray& digest);
    void newWhole(qint64 size, const QByteArray& digest);
    // Before the file is cut to the new bytes' count, fewer than the old.
    void cutTo(qint64 size);
    // Before each change of the file (after "old"): the record's time is
    // set a moment ahead, when it is not already, so that the change is not
    // later than it.
    void vouch();
    // The write is over: the record goes (its copy gone before).
    void end();
    // After a write that left the file whole: the records of earlier
    // writes of it whose writers have ended name bytes that are no longer
    // its own, and go with their copies.
    static void supersede(const QString& path, const struct stat& st);
    // Writes the copy's bytes over the file (which must still be the one of
    // that device and inode) and gives it the mode back; false with why.
    // `beforeEachPiece` is called before each piece is written over it.
    static bool putBack(const QByteArray& copy, const QByteArray& file, dev_t dev, ino_t ino, mode_t mode,
                        QString& why, const std::function<void()>& beforeEachPiece = {});

private:
    void append(const QByteArray& line);

    int fd_ = -1;
    QByteArray path_;
    qint64 vouched_ = 0;   // the time set ahead, in ns; 0 once a line has set it to its own
};

} // namespace fw
