/*
 * Answers questions about a path through the calls of `sys`, each answer from a fresh look with
 * nothing kept between calls. A path is first made absolute and encoded to the disk's bytes, then
 * handed to one call whose result is turned into Qt types. Failure comes back as a plain value
 * (false, 0, an empty string or no value), and the folder listing also leaves its reason in errno.
 */
#include "framework/core/DiskLooks.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "framework/core/CallsAside.h"
#include "framework/core/WriteInPlace.h"

namespace fw::looks {

namespace {

// An empty path would come out as the current folder, so callers turn it away before they get
// here.
QByteArray absolute(const QString& path) {
    return QFile::encodeName(path.startsWith(QLatin1Char('/')) ? path : QDir::current().absoluteFilePath(path));
}

// `st` means something only after true, so callers read its mode behind the `&&`.
bool statted(const QString& path, struct stat& st) {
    return !path.isEmpty() && sys::stat(absolute(path).constData(), &st) == 0;
}

} // namespace

bool isLink(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && sys::lstat(absolute(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool exists(const QString& path) {
    struct stat st {};
    return statted(path, st);
}

bool isFolder(const QString& path) {
    struct stat st {};
    return statted(path, st) && S_ISDIR(st.st_mode);
}

qint64 fileLength(const QString& path) {
    struct stat st {};
    return statted(path, st) && S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
}

QString linkTarget(const QString& path) {
    if (path.isEmpty())
        return {};
    const QByteArray at = absolute(path);
    char text[PATH_MAX];
    const ssize_t n = sys::readlink(at.constData(), text, sizeof text);
    if (n <= 0)
        return {};
    // readlink ends its text with no zero byte, so the length has to come from `n`.
    const QString target = QFile::decodeName(QByteArray(text, n));
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target);
    // A relative target counts from the link's own folder, not the current one: "../c" in a link
    // at /a/b/l gives /a/c. cleanPath works on the text alone and looks at no disk.
    return QDir::cleanPath(QFile::decodeName(writes::folderOf(at)) + QLatin1Char('/') + target);
}

std::optional<Stamp> stamp(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    struct statx stx {};
    if (sys::statx(absolute(path).constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return std::nullopt;
    const auto moment = [](const struct statx_timestamp& t) {
        // Nanoseconds are cut to whole milliseconds: 2 s and 345678901 ns give 2345.
        return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
    };
    Stamp found;
    found.regular = S_ISREG(stx.stx_mode);
    found.size = found.regular ? qint64(stx.stx_size) : 0;
    if (stx.stx_mask & STATX_BTIME)
        found.birth = moment(stx.stx_btime);
    found.modified = moment(stx.stx_mtime);
    return found;
}

QString canonical(const QString& path) {
    if (path.isEmpty())
        return {};
    // One call, made by the child where this thread's calls go to one.
    char real[PATH_MAX];
    const ssize_t n = sys::realpath(absolute(path).constData(), real, sizeof real);
    return n <= 0 ? QString() : QFile::decodeName(QByteArray(real, n));
}

std::optional<std::vector<FolderEntry>> folderEntries(const QString& path, size_t most) {
    if (path.isEmpty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    const int fd = sys::open(absolute(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::vector<FolderEntry> entries;
    // Records as the kernel lays them out (struct linux_dirent64): the
    // inode, the next offset, the record's length, the kind, the name.
    constexpr size_t kHead = offsetof(struct dirent64, d_name);
    std::vector<char> buffer(64 * 1024);
    char* const records = buffer.data();
    // Holds the reason until the descriptor is closed, since close may change errno.
    int failed = 0;
    for (;;) {
        const ssize_t n = sys::getdents64(fd, records, buffer.size());
        if (n < 0) {
            failed = errno;
            break;
        }
        if (n == 0)
            break;
        for (size_t at = 0; at + kHead < size_t(n);) {
            unsigned short length = 0;
            // Copied out byte by byte, as `records` is a plain char buffer.
            std::memcpy(&length, records + at + offsetof(struct dirent64, d_reclen), sizeof length);
            // A length of 0 would keep the loop at the same record for ever, and one past `n`
            // would read bytes the call never filled.
            if (length <= kHead || at + length > size_t(n)) {
                failed = EIO;
                break;
            }
            const char* name = records + at + kHead;
            const size_t nameLength = ::strnlen(name, length - kHead);
            const unsigned char type = static_cast<unsigned char>(records[at + offsetof(struct dirent64, d_type)]);
            std::uint64_t inode = 0;
            static_assert(sizeof(dirent64::d_ino) == sizeof inode);
            std::memcpy(&inode, records + at + offsetof(struct dirent64, d_ino), sizeof inode);
            // Moved on before the `continue` below, or "." would be met again without end.
            at += length;
            if ((nameLength == 1 && name[0] == '.') || (nameLength == 2 && name[0] == '.' && name[1] == '.'))
                continue;
            // Checked after "." and ".." are skipped, so they don't count: with `most` 2, a third
            // real entry fails the whole listing.
            if (entries.size() >= most) {
                failed = E2BIG;
                break;
            }
            entries.push_back({QByteArray(name, qsizetype(nameLength)), type, quint64(inode)});
        }
        // The breaks above leave only the loop over records; this one ends the reading.
        if (failed)
            break;
    }
    sys::close(fd);
    if (failed) {
        errno = failed;
        return std::nullopt;
    }
    return entries;
}

} // namespace fw::looks
