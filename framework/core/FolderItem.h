#pragma once
// A file item: a value that names a path, whether or not anything exists there.
// A null item (isNull()) names nothing; it is what a refused or impossible
// lookup gives.
//
// - child(name) refuses "", ".", "..", and names holding "/" or NUL: it returns a
//   null item. When no entry of that exact name exists but exactly one entry's
//   name matches it ignoring letter case, the child is that entry; otherwise it
//   is the (possibly missing) item of the exact name. Symbolic links are
//   followed by every query and by reading and writing.
// - count() and item(i) list a folder's entries (hidden ones included) in name
//   order ignoring case; i counts from 1, and an index out of range gives a null
//   item. items() gives the whole listing at once.
// - creationDate() is the file system's birth time, or the modification time
//   where the file system keeps none; the choice is fixed for a given file.
// - urlPath() is "file://" and the absolute path with every segment
//   percent-encoded as UTF-8 (all but A-Z a-z 0-9 - . _ ~), with no "/" at the
//   end: "/home/a b/é.txt" gives "file:///home/a%20b/%C3%A9.txt".
// - exists() and isFolder() of a null item are false and child() of it is null;
//   every other operation on a null item raises NilObjectException.
// - Failures of the file system raise IOException naming the path and the reason.
#include <cerrno>
#include <functional>
#include <optional>

#include <sys/stat.h>

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>

class QFile;

namespace fw {

class Date;

class FolderItem {
public:
    FolderItem() = default;  // null
    // An absolute path (a relative one is taken from the working folder);
    // "" gives a null item.
    static FolderItem fromNativePath(const QString& path);
    // A "file:" URL as urlPath() writes it (host empty or "localhost"); empty
    // segments are skipped. Anything else, or a segment that decodes to a text
    // holding "/" or NUL, gives a null item.
    static FolderItem fromUrl(const QString& url);
    // The first URL of a URL list (text/uri-list: one a line, "#" lines
    // skipped) as fromUrl reads it; null when that first URL names no local
    // file or the list holds none.
    static FolderItem fromUrlList(const QByteArray& list);

    bool isNull() const { return path_.isEmpty(); }

    FolderItem child(const QString& name) const;
    // The folder that holds this item; null at the root.
    FolderItem parent() const;

    bool exists() const;
    bool isFolder() const;
    // The last segment of the path ("" for the root).
    QString name() const;

    int count() const;
    FolderItem item(int index) const;
    QList<FolderItem> items() const;
    // The entries `names` of the folder at `folder`, in the order items()
    // gives a folder's entries (for names listed elsewhere, as on a worker).
    static QList<FolderItem> inNameOrder(const QString& folder, QStringList names);

    // Bytes in a file; 0 for a folder or a missing item.
    qint64 length() const;
    Date creationDate() const;
    Date modificationDate() const;

    // Gives the item a new name in its folder, after which this value names it
    // there. The name follows child()'s rules (InvalidArgumentException); an
    // existing entry of that name is never replaced (IOException).
    void rename(const QString& newName);
    // Deletes a file, a symbolic link or an empty folder.
    void remove() const;
    // Makes this item a folder; nothing happens when it already is one. Its
    // parent must exist.
    void createAsFolder() const;

    QString nativePath() const;
    QString urlPath() const;

    // The most readAll reads unless told otherwise: far above any file the
    // system writes, and below what would exhaust memory once decoded.
    static constexpr qint64 kReadLimit = qint64(1) << 30;
    // The whole file. Only a regular file is read (a named pipe, a device, a
    // socket or a folder is refused without being waited on), and never more
    // than `limit` bytes: a file larger than that, or one that holds more
    // than it said (a file of /proc, one still growing), is refused with
    // IOException in words after at most limit + 1 bytes, none of them kept.
    QByteArray readAll(qint64 limit = kReadLimit) const;
    // Replaces the file's content as writeFileAtomically does, with the
    // UTF-8 byte-order mark first when withBom is true.
    void writeAll(const QByteArray& bytes, bool withBom = false) const;
    // Adds the bytes at the end of the file, making the file when missing.
    void append(const QByteArray& bytes) const;

    // Same path, compared exactly.
    bool operator==(const FolderItem& o) const { return path_ == o.path_; }
    bool operator!=(const FolderItem& o) const { return !(*this == o); }

private:
    explicit FolderItem(QString cleanPath) : path_(std::move(cleanPath)) {}
    void checkNotNull(const char* operation) const;

    QString path_;  // absolute, cleaned, "/"-separated; empty when null
};

// What writeAll does, without raising: false with the reason in words (the
// system's: "No space left on device", "Read-only file system", "Permission
// denied", "File too large"; "the folder "/x" cannot be written: Permission
// denied" for a new file where the folder takes none), the old file left
// as it was. With `permissions` the new file has them from the moment it is
// made (a page only its owner may read).
//
// The new bytes go into a file of a short name of its own in the folder
// (PrivateFile::kNewNamePrefix, whatever the length of the file's name),
// held locked while it is written and on the disk before it takes the old
// file's place; a symbolic link stays and what it leads to is written. The
// new files of earlier saves cut short that lie in the folder, which no
// program holds, go first (PrivateFile::removeLeftoversBeside). The new
// file keeps the old one's mode, group, owner and extended attributes: its
// access list is the old one's, none where it had none (not the one its
// folder gives new files). Where a new file would lose any of that (a
// second name, another's file, an attribute the user may not set, an
// access list that cannot be taken away) or cannot be made (a folder the
// user may not write, a shared sticky folder) or put in its place (a file
// mounted on its own), the file is written in place: its old bytes are
// copied aside first (beside it, else in the program's cache folder), the
// copy and its folder on the disk before a byte of the file changes, the
// new ones written over them and the file cut to their length; the write
// is recorded while it runs (UnfinishedWrite), so that one a kill cuts
// short is mended after; a write that fails puts the old bytes back and
// names the failure (and, where even that fails, the copy that holds
// them). What is there must be a regular file the user may write.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, bool withBom, QString& why,
                         std::optional<QFileDevice::Permissions> permissions = std::nullopt);
// The same with the bytes made a piece at a time, so that they are never
// held whole: `write` is called once and hands each piece in order to the
// function it is given, which answers false once a write has failed (the
// pieces after it are not written). An exception from `write` passes on,
// the old file left as it was.
using BytePieces = std::function<void(const std::function<bool(QByteArrayView)>& put)>;
bool writeFileAtomicallyInPieces(const QString& path, const BytePieces& write, bool withBom, QString& why,
                                 std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Where a write to `path` lands: a symbolic link is kept and what it leads
// to is written, link after link (the last may name a file still to be
// made). A link in a folder other users may write (sticky, as the system's
// temporary folder is, or writable by every user) is followed only where
// the system's own guard of such folders would follow it for this user
// (fs.protected_symlinks: the link is the user's own or the folder
// owner's), whether or not that guard is on: another user's link there
// could lead a save of the user's over any file the user may write. Every
// link on the way is looked at, those of the folders above the file too;
// for one that may not be followed the answer is "", and `why` names the
// link, where it leads and who made it. Every write of a file's whole
// content (writeFileAtomically, writeAll) and every append goes where this
// says, and refuses where it refuses.
QString writtenPath(const QString& path, QString& why);

// Opens `path` for reading only when it is a regular file (symbolic links
// followed). Its kind is taken from the opened file itself, and the opening
// never waits: a named pipe without a writer, a terminal or a device is
// closed again at once. False, with the reason in words in `why` ("it is a
// named pipe, not a file"; the system's reason when it cannot be opened),
// for anything else.
bool openRegularFile(QFile& file, const QString& path, QString& why);
// The same as a descriptor given by fw::sys (a thread's child's, where its
// calls go to one: every call on it goes through fw::sys), -1 otherwise;
// `kind`, when given, takes what the opened file said of itself.
int openRegularDescriptor(const QString& path, QString& why, struct stat* kind = nullptr);
// Reads a regular file whole as readAll does, at most `limit` bytes, through
// fw::sys (by the thread's child, where its calls go to one); false
// with the reason in words (and `bytes` empty) otherwise, and `pastLimit`,
// when given, told whether the file holds more than `limit` bytes.
bool readRegularFile(const QString& path, qint64 limit, QByteArray& bytes, QString& why, bool* pastLimit = nullptr);
// "the file holds more than 96 MiB": the words of a size cap.
QString sizeInWords(qint64 bytes);

// A write the system refuses for a file-size limit (ulimit -f) raises SIGXFSZ,
// which ends the program; from this call on such a write fails as a write
// (EFBIG, "File too large") and the save says so. The program calls it once
// at start-up.
void refuseWritesPastFileSizeLimit();

// The system's words for an error number ("No space left on device",
// "Read-only file system", "Permission denied").
QString systemReason(int error);

// For tests: while one lives, every write the file layer makes (writeAll,
// append) fails with the given error number, as the system would refuse it
// (ENOSPC for a full disk, EROFS, EACCES). The old file stays as it was.
//
// A refusal of a folder fails only the writes of files inside it (a
// read-only or full folder beside others that take writes), and of those
// only the writes of more than `above` bytes (a disk with a little room left).
class WriteRefusal {
public:
    explicit WriteRefusal(int error);
    WriteRefusal(int error, const FolderItem& folder, qint64 above = 0);
    ~WriteRefusal();
    WriteRefusal(const WriteRefusal&) = delete;
    WriteRefusal& operator=(const WriteRefusal&) = delete;

private:
    int previous_;
    QString folder_;
};

// The words of a file's name that a disk refused with `error` (EINVAL,
// ENOENT, EPERM): the characters of it such a disk takes in no name, one
// by one; the system's words for an EPERM where it holds none.
QString refusedNameWords(const QString& name, int error);

// For tests: while one lives, a file written whole (writeFileAtomically)
// cannot take a new name that holds one of the characters, as a FAT disk
// refuses ":" and "?": the system's `error` (EINVAL from the kernel's
// driver, EPERM through FUSE), which the write words as a name this disk
// does not take.
class NameRefusal {
public:
    explicit NameRefusal(const QString& characters, int error = EINVAL);
    ~NameRefusal();
    NameRefusal(const NameRefusal&) = delete;
    NameRefusal& operator=(const NameRefusal&) = delete;

private:
    QString previous_;
    int previousError_ = 0;
};

} // namespace fw
