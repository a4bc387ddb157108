#pragma once
// Looks at a path made through fw::sys, so that on a thread whose calls go
// to a child (fw::CallsAside) a disk that stops answering holds that child,
// never the program's end; elsewhere they are the system's own calls. The
// answers are those QFileInfo gives of the same path.
//
//   const fw::CallsAside aside;   // on a worker that looks at a share
//   if (fw::looks::isLink(path)) target = fw::looks::linkTarget(path);
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace fw::looks {

// Whether a symbolic link is at the path (one to nothing too).
bool isLink(const QString& path);
// Whether something is at the path, its links followed (a link to nothing: no).
bool exists(const QString& path);
// Whether a folder is at the path, its links followed.
bool isFolder(const QString& path);
// The size of the regular file at the path, its links followed; 0 for
// anything else or nothing.
qint64 fileLength(const QString& path);
// Where the link at the path leads, as an absolute path with no "." or ".."
// (not followed further); "" where no link is there.
QString linkTarget(const QString& path);
// The path with every link followed, as QFileInfo::canonicalFilePath gives
// it; "" where a part is missing.
QString canonical(const QString& path);

// What is at the path, its links followed, as QFileInfo tells it: whether
// a regular file, its size, its birth (invalid where the disk keeps none)
// and its last change; nothing where nothing is there.
struct Stamp {
    bool regular = false;
    qint64 size = 0;
    QDateTime birth;
    QDateTime modified;
};
std::optional<Stamp> stamp(const QString& path);

// One entry of a folder ("." and ".." left out): its name as the disk has
// it, its kind as the folder tells it (DT_DIR, DT_REG, DT_LNK…;
// DT_UNKNOWN where the disk does not say, a look at the entry then tells),
// and its inode number as the folder tells it (a mount's root gives the
// number below the mount: a look at the entry tells the file's own).
struct FolderEntry {
    QByteArray name;
    unsigned char type = 0;
    quint64 inode = 0;
};
// The entries of the folder at the path, its links followed, in the
// folder's own order; nothing (errno set) where it cannot be read, or
// (E2BIG) where it holds more than `most` entries, so that a folder from
// outside never makes more than that.
std::optional<std::vector<FolderEntry>> folderEntries(const QString& path, size_t most);

} // namespace fw::looks
