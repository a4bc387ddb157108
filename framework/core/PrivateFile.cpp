// The new files of writes, held while they are written, and the sweep of
// those that writes cut short left behind.
#include "framework/core/PrivateFile.h"

#include "framework/core/CallsAside.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/WriteInPlace.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>

namespace fw {

namespace {

// The name of a new file as makeHeld (and mkostemp's six letters and digits
// after the prefix) makes it; a longer one (a database's journal beside
// such a file) is another program's to take away.
bool isNewFileName(const char* name) {
    constexpr size_t prefix = sizeof PrivateFile::kNewNamePrefix - 1;
    if (std::strncmp(name, PrivateFile::kNewNamePrefix, prefix) != 0 || std::strlen(name) != prefix + 6)
        return false;
    for (const char* c = name + prefix; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

// What a folder was when this program last swept it: its identity and the
// time of its last change of entries.
struct SweptFolder {
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec changed {};
};

std::mutex gSweptLock;

// A test's watch on the folders synced; the flag tells without the lock
// that there is none.
std::mutex gSyncWatchLock;
std::function<void(const QByteArray&)> gSyncWatch;
std::atomic<bool> gSyncWatched{false};
QHash<QByteArray, SweptFolder>& sweptFolders() {
    static auto* swept = new QHash<QByteArray, SweptFolder>;
    return *swept;
}

bool folderState(const QByteArray& folder, SweptFolder& state) {
    struct stat st {};
    if (sys::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    state = {st.st_dev, st.st_ino, st.st_mtim};
    return true;
}

// The most entries a folder swept is listed with: one of more (a folder
// from outside made to hold millions) is left unswept.
constexpr size_t kMostEntriesSwept = 200000;

bool sameState(const SweptFolder& a, const SweptFolder& b) {
    return a.dev == b.dev && a.ino == b.ino && a.changed.tv_sec == b.changed.tv_sec
        && a.changed.tv_nsec == b.changed.tv_nsec;
}

} // namespace

int PrivateFile::makeHeld(const QByteArray& folder, QByteArray& path) {
    // A sweep takes a file it can lock, and the file is locked only once it
    // is made: one made and taken before its lock has no name any more,
    // which its lock tells. A sweep holds a file only for a moment.
    for (int tries = 0; tries < 100; ++tries) {
        // Made by an open of the system's, so that a child that makes this
        // thread's calls (CallsAside) makes it too; named as mkostemp names.
        QByteArray made;
        int fd = -1;
        for (int names = 0; names < 100 && fd < 0; ++names) {
            made = folder + '/' + kNewNamePrefix + writes::randomLetters(6);
            fd = sys::open(made.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (fd < 0 && errno != EEXIST)
                return -1;
        }
        if (fd < 0)
            return -1;
        while (sys::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat st {};
        if (sys::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            path = made;
            return fd;
        }
        sys::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

int PrivateFile::removeLeftovers(const QString& folder, qint64 olderThanSeconds) {
    // Every call through fw::sys, by path: on a thread whose calls go to a
    // child (CallsAside), a disk that stops answering holds that child,
    // never the program's end. The folder is listed once, each name looked
    // at as the entry it is before it is opened (a device or a pipe under
    // such a name is never opened, a link never followed) and again just
    // before it goes.
    const QByteArray place = QFile::encodeName(folder);
    const std::optional<std::vector<looks::FolderEntry>> entries = looks::folderEntries(folder, kMostEntriesSwept);
    if (!entries)
        return 0;
    const uid_t me = ::geteuid();
    const time_t before = ::time(nullptr) - time_t(olderThanSeconds);
    const QByteArray prefix = place.endsWith('/') ? place : place + '/';
    int removed = 0;
    for (const looks::FolderEntry& entry : *entries) {
        if (!isNewFileName(entry.name.constData()) || (entry.type != DT_REG && entry.type != DT_UNKNOWN))
            continue;
        const QByteArray path = prefix + entry.name;
        struct stat seen {};
        if (sys::lstat(path.constData(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != me
            || (olderThanSeconds > 0 && seen.st_mtime >= before))
            continue;
        const int fd = sys::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat opened {};
        struct stat still {};
        // Held by nobody, and still the file of that name.
        if (sys::fstat(fd, &opened) == 0 && opened.st_ino == seen.st_ino && opened.st_dev == seen.st_dev
            && sys::flock(fd, LOCK_EX | LOCK_NB) == 0 && sys::lstat(path.constData(), &still) == 0
            && still.st_ino == opened.st_ino && still.st_dev == opened.st_dev && sys::unlink(path.constData()) == 0)
            ++removed;
        sys::close(fd);
    }
    return removed;
}

namespace {

int systemLink(const char* from, const char* to) { return sys::link(from, to); }
int systemRenameNoReplace(const char* from, const char* to) { return sys::renameNoReplace(from, to); }
int systemFchmod(int fd, unsigned mode) { return sys::fchmod(fd, mode_t(mode)); }
int systemCreateNew(const char* path, unsigned mode) {
    return sys::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode_t(mode));
}

// The name taken by an empty file made under it exclusively, held (flock)
// from before it is looked at, and the made file renamed over that one,
// which is this program's own. A program that takes what it finds under a
// name it locks for one left over (an edit lock) and took this one before
// the hold has removed it: the name is then not this program's to take.
bool nameOverOwnPlaceholder(const QByteArray& made, const QByteArray& named) {
    const int placeholder = PrivateFile::systemCalls.createNew(named.constData(), 0600);
    if (placeholder < 0)
        return false;
    while (sys::flock(placeholder, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat mine {}, there {};
    if (sys::fstat(placeholder, &mine) != 0 || sys::lstat(named.constData(), &there) != 0
        || mine.st_dev != there.st_dev || mine.st_ino != there.st_ino) {
        sys::close(placeholder);
        errno = EEXIST;
        return false;
    }
    if (sys::rename(made.constData(), named.constData()) != 0) {
        const int error = errno;
        sys::unlink(named.constData());
        sys::close(placeholder);
        errno = error;
        return false;
    }
    sys::close(placeholder);
    return true;
}

} // namespace

PrivateFile::SystemCalls PrivateFile::systemsOwnCalls() {
    return {systemLink, systemRenameNoReplace, systemFchmod, systemCreateNew};
}

bool PrivateFile::systemsOwnCallsInUse() {
    const SystemCalls own = systemsOwnCalls();
    return systemCalls.link == own.link && systemCalls.renameNoReplace == own.renameNoReplace
        && systemCalls.fchmod == own.fchmod && systemCalls.createNew == own.createNew;
}

// Set before any code runs: no file is made before the calls are there.
PrivateFile::SystemCalls PrivateFile::systemCalls{systemLink, systemRenameNoReplace, systemFchmod, systemCreateNew};

bool PrivateFile::keepsNoModes(int error) { return error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP; }

bool PrivateFile::nameFreely(const QByteArray& made, const QByteArray& named) {
    if (systemCalls.link(made.constData(), named.constData()) == 0) {
        sys::unlink(made.constData());
        return true;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK)
        return false;
    if (systemCalls.renameNoReplace(made.constData(), named.constData()) == 0)
        return true;
    // A rename that cannot keep a name (its flag unknown to the file system
    // or to the system).
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP)
        return false;
    return nameOverOwnPlaceholder(made, named);
}

namespace {

bool writeWholeBy(ssize_t (*write)(int, const void*, size_t), int fd, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t n = write(fd, bytes.constData(), size_t(bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes = bytes.sliced(n);
    }
    return true;
}

} // namespace

bool PrivateFile::writeWhole(int fd, QByteArrayView bytes) { return writeWholeBy(sys::write, fd, bytes); }

bool PrivateFile::writeWholeHere(int fd, QByteArrayView bytes) { return writeWholeBy(::write, fd, bytes); }

void PrivateFile::setFolderSyncWatch(std::function<void(const QByteArray&)> watch) {
    const std::lock_guard<std::mutex> lock(gSyncWatchLock);
    gSyncWatched = bool(watch);
    gSyncWatch = std::move(watch);
}

void PrivateFile::syncFolder(const QByteArray& folder) {
    if (gSyncWatched.load(std::memory_order_relaxed)) {
        std::function<void(const QByteArray&)> watch;
        {
            const std::lock_guard<std::mutex> lock(gSyncWatchLock);
            watch = gSyncWatch;
        }
        if (watch)
            watch(folder);
    }
    if (const int dir = sys::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        sys::fsync(dir);
        sys::close(dir);
    }
}

void PrivateFile::removeLeftoversBeside(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash <= 0 ? QByteArray("/") : path.left(slash);
    SweptFolder now;
    if (!folderState(folder, now))
        return;
    {
        const std::lock_guard<std::mutex> lock(gSweptLock);
        const auto it = sweptFolders().constFind(folder);
        if (it != sweptFolders().constEnd() && sameState(*it, now))
            return;
    }
    removeLeftovers(QFile::decodeName(folder));
    if (folderState(folder, now)) {
        const std::lock_guard<std::mutex> lock(gSweptLock);
        sweptFolders().insert(folder, now);
    }
}

} // namespace fw
