#include "framework/core/UnfinishedWrite.h"

#include "framework/core/Digest.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PrivateFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fw {

namespace {

constexpr char kRecordPrefix[] = ".tavro-write-";
constexpr char kCopyPrefix[] = ".tavro-old-";
constexpr char kRecordHeading[] = "tavro write in place 1";
// A record is a few lines; anything larger is no record of ours.
constexpr qint64 kMostRecordBytes = 64 * 1024;

struct RecordFolders {
    std::mutex lock;
    QStringList folders;
    std::function<bool(const QString&)> ensure;
    std::function<void(UnfinishedWrite::Point, qint64)> hook;
    // Whether a hook is set: a write told of each of its pieces looks at
    // this alone.
    std::atomic<bool> hooked{false};
};

RecordFolders& recordFolders() {
    static auto* folders = new RecordFolders;
    return *folders;
}

QString pathInWords(const QByteArray& path) { return QDir::toNativeSeparators(QFile::decodeName(path)); }

using Record = UnfinishedWrite::Record;

QByteArray headingOf(const QByteArray& file, dev_t dev, ino_t ino, mode_t mode) {
    return QByteArray(kRecordHeading) + "\nfile " + file.toPercentEncoding("/") + "\ninode "
        + QByteArray::number(quint64(dev)) + ' ' + QByteArray::number(quint64(ino)) + "\nmode "
        + QByteArray::number(uint(mode & 07777), 8) + '\n';
}

QByteArray copyLine(const QByteArray& copy) { return "copy " + copy.toPercentEncoding("/") + '\n'; }

QByteArray contentLine(const char* what, qint64 size, const QByteArray& digest) {
    return what + (' ' + QByteArray::number(size)) + ' ' + digest.toHex() + '\n';
}

bool sizeAndDigest(const QList<QByteArray>& fields, qint64& size, QByteArray& digest) {
    if (fields.size() != 3)
        return false;
    bool ok = false;
    size = fields[1].toLongLong(&ok);
    digest = QByteArray::fromHex(fields[2]);
    return ok && size >= 0 && QByteArray::number(size) == fields[1] && !digest.isEmpty()
        && digest.toHex() == fields[2];
}

// A path a record may name: absolute, of no NUL (which the system would
// take for its end, naming another file).
bool recordablePath(const QByteArray& path) { return path.startsWith('/') && !path.contains('\0'); }

} // namespace

std::optional<Record> UnfinishedWrite::readRecord(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    // The heading and the three lines of the file, written in one piece
    // before the record took its name.
    if (lines.size() < 5 || lines[0] != kRecordHeading)
        return std::nullopt;
    const QList<QByteArray> file = lines[1].split(' ');
    const QList<QByteArray> inode = lines[2].split(' ');
    const QList<QByteArray> mode = lines[3].split(' ');
    if (file.size() != 2 || file[0] != "file" || inode.size() != 3 || inode[0] != "inode" || mode.size() != 2
        || mode[0] != "mode")
        return std::nullopt;
    Record r;
    bool okDev = false, okIno = false, okMode = false;
    r.file = QByteArray::fromPercentEncoding(file[1]);
    r.dev = dev_t(inode[1].toULongLong(&okDev));
    r.ino = ino_t(inode[2].toULongLong(&okIno));
    r.mode = mode_t(mode[1].toUInt(&okMode, 8));
    if (!okDev || !okIno || !okMode || r.mode > 07777 || !recordablePath(r.file))
        return std::nullopt;
    // A whole last line ends in a line end: the piece after it is empty.
    for (qsizetype i = 4; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() == 2 && fields[0] == "copy" && !r.old) {
            const QByteArray copy = QByteArray::fromPercentEncoding(fields[1]);
            if (!recordablePath(copy))
                break;
            r.copies << copy;
        } else if (fields[0] == "old" && !r.old && !r.copies.isEmpty()
                   && sizeAndDigest(fields, r.oldSize, r.oldDigest)) {
            r.old = true;
        } else if (fields[0] == "new" && r.old && !r.fresh && sizeAndDigest(fields, r.newSize, r.newDigest)) {
            r.fresh = true;
        } else {
            break;
        }
    }
    if (!r.old)
        r.oldSize = 0, r.oldDigest.clear();
    if (!r.fresh)
        r.newSize = 0, r.newDigest.clear();
    return r;
}

QByteArray UnfinishedWrite::recordText(const Record& r) {
    QByteArray text = headingOf(r.file, r.dev, r.ino, r.mode);
    for (const QByteArray& copy : r.copies)
        text += copyLine(copy);
    if (r.old)
        text += contentLine("old", r.oldSize, r.oldDigest);
    if (r.old && r.fresh)
        text += contentLine("new", r.newSize, r.newDigest);
    return text;
}

namespace {

// Takes away a copy a record named, only when it is what the writer made:
// a regular file of the user's own under the copy's name.
void removeCopy(const QByteArray& copy) {
    struct stat st {};
    const QByteArray name = copy.mid(copy.lastIndexOf('/') + 1);
    if (name.startsWith(kCopyPrefix) && ::lstat(copy.constData(), &st) == 0 && S_ISREG(st.st_mode)
        && st.st_uid == ::geteuid())
        ::unlink(copy.constData());
}

bool copyIsWhole(const Record& r) {
    return r.old && digestOfFile(QFile::decodeName(r.copies.last()), r.oldSize) == r.oldDigest;
}

// Mends the write the record names; the record goes unless it must be
// looked at again (old bytes that could not be put back).
UnfinishedWrite::Repair mend(const Record& r, const QByteArray& recordPath) {
    const QString file = pathInWords(r.file);
    UnfinishedWrite::Repair repair{QFile::decodeName(r.file), QString(), QString()};
    const QString cut = QStringLiteral("A save of \u201C%1\u201D was cut short (the program that wrote it ended "
                                       "while it wrote it).")
                            .arg(file);
    bool keepRecord = false;
    // The copies begun and never finished are nothing (all of them where
    // the file was never changed).
    for (qsizetype i = 0; i < r.copies.size() - (r.old ? 1 : 0); ++i)
        removeCopy(r.copies[i]);
    struct stat now {};
    const bool same = ::stat(r.file.constData(), &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == r.dev
        && now.st_ino == r.ino;
    const QString path = QFile::decodeName(r.file);
    if (!r.old) {
        repair.words = cut + QStringLiteral(" It had not yet changed the file, which holds what it held before.");
    } else if (!same) {
        const bool whole = copyIsWhole(r);
        const bool there = whole || ::access(r.copies.last().constData(), F_OK) == 0;
        repair.copy = there ? QFile::decodeName(r.copies.last()) : QString();
        repair.words = cut + QStringLiteral(" The file has been replaced or removed since")
            + (whole   ? QStringLiteral("; what it held before that save is kept in \u201C%1\u201D.")
               : there ? QStringLiteral("; the copy of what it held before that save, \u201C%1\u201D, is not as "
                                        "it was written and is left as it is.")
                       : QStringLiteral(".%1"))
                  .arg(there ? pathInWords(r.copies.last()) : QString());
        repair.mended = false;
    } else if (r.fresh && digestOfFile(path, r.newSize) == r.newDigest) {
        removeCopy(r.copies.last());
        repair.words = cut + QStringLiteral(" Every byte of it had been written: the file holds what that save "
                                            "wrote, and the copy of what it held before is removed.");
    } else if (digestOfFile(path, r.oldSize) == r.oldDigest) {
        removeCopy(r.copies.last());
        repair.words = cut + QStringLiteral(" The file holds what it held before that save.");
    } else if (copyIsWhole(r)) {
        QString why;
        if (UnfinishedWrite::putBack(r.copies.last(), r.file, r.dev, r.ino, r.mode, why)
            && digestOfFile(path, r.oldSize) == r.oldDigest) {
            removeCopy(r.copies.last());
            repair.words = cut + QStringLiteral(" It had not finished writing the file: what the file held before "
                                                "that save is put back, and what the save had written is gone.");
        } else {
            keepRecord = true;
            repair.mended = false;
            repair.copy = QFile::decodeName(r.copies.last());
            repair.words = cut + QStringLiteral(" It had not finished writing the file, and what the file held "
                                                "before could not be put back (%1): it is kept in \u201C%2\u201D.")
                                     .arg(why.isEmpty() ? QStringLiteral("it did not read back the same") : why,
                                          pathInWords(r.copies.last()));
        }
    } else {
        repair.mended = false;
        const bool there = ::access(r.copies.last().constData(), F_OK) == 0;
        repair.copy = there ? QFile::decodeName(r.copies.last()) : QString();
        repair.words = cut + (there ? QStringLiteral(" It had not finished writing the file, and the copy of what the "
                                                     "file held before, \u201C%1\u201D, is not as it was written: "
                                                     "both are left as they are.")
                                          .arg(pathInWords(r.copies.last()))
                                    : QStringLiteral(" It had not finished writing the file, and the copy of what "
                                                     "the file held before is gone."));
    }
    if (!keepRecord)
        ::unlink(recordPath.constData());
    return repair;
}

// Each record of the folders whose writer has ended, held locked while
// `act` looks at it (and, for one it mends, takes it away).
void eachEndedRecord(const std::function<void(const Record&, const QByteArray& recordPath)>& act) {
    const uid_t me = ::geteuid();
    for (const QString& folder : UnfinishedWrite::folders()) {
        const QByteArray place = QFile::encodeName(folder);
        DIR* dir = ::opendir(place.constData());
        if (!dir)
            continue;
        QList<QByteArray> names;
        while (const struct dirent* entry = ::readdir(dir))
            if (std::strncmp(entry->d_name, kRecordPrefix, sizeof kRecordPrefix - 1) == 0)
                names << QByteArray(entry->d_name);
        ::closedir(dir);
        for (const QByteArray& name : names) {
            const QByteArray path = place + '/' + name;
            const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            if (fd < 0)
                continue;
            struct stat st {};
            // A writer that still runs holds it; one that has just ended
            // took it away.
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == me && st.st_size <= kMostRecordBytes
                && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
                QByteArray bytes(qsizetype(st.st_size), '\0');
                const ssize_t got = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
                bytes.truncate(got < 0 ? 0 : got);
                if (const std::optional<Record> r = UnfinishedWrite::readRecord(bytes))
                    act(*r, path);
                else if (got >= 0)
                    ::unlink(path.constData());   // no record a writer made: it names nothing to mend
            }
            ::close(fd);
        }
    }
}

} // namespace

void UnfinishedWrite::setFolders(const QStringList& folders, std::function<bool(const QString&)> ensure) {
    RecordFolders& r = recordFolders();
    const std::lock_guard<std::mutex> lock(r.lock);
    r.folders = folders;
    r.ensure = std::move(ensure);
}

QStringList UnfinishedWrite::folders() {
    RecordFolders& r = recordFolders();
    const std::lock_guard<std::mutex> lock(r.lock);
    return r.folders;
}

void UnfinishedWrite::setTestHook(std::function<void(Point, qint64)> hook) {
    RecordFolders& r = recordFolders();
    const std::lock_guard<std::mutex> lock(r.lock);
    r.hooked = bool(hook);
    r.hook = std::move(hook);
}

void UnfinishedWrite::reached(Point point, qint64 written) {
    if (!recordFolders().hooked.load(std::memory_order_relaxed))
        return;
    std::function<void(Point, qint64)> hook;
    {
        RecordFolders& r = recordFolders();
        const std::lock_guard<std::mutex> lock(r.lock);
        hook = r.hook;
    }
    if (hook)
        hook(point, written);
}

QList<UnfinishedWrite::Repair> UnfinishedWrite::repairAll() {
    QList<Repair> done;
    eachEndedRecord([&](const Record& r, const QByteArray& path) { done << mend(r, path); });
    return done;
}

QList<UnfinishedWrite::Repair> UnfinishedWrite::repairOf(const QString& path) {
    QList<Repair> done;
    const QByteArray given = QFile::encodeName(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    struct stat st {};
    const bool there = ::stat(given.constData(), &st) == 0;
    const QByteArray resolved = QFile::encodeName(QFileInfo(QFile::decodeName(given)).canonicalFilePath());
    eachEndedRecord([&](const Record& r, const QByteArray& recordPath) {
        if (r.file == given || (!resolved.isEmpty() && r.file == resolved)
            || (there && r.dev == st.st_dev && r.ino == st.st_ino))
            done << mend(r, recordPath);
    });
    return done;
}

void UnfinishedWrite::supersede(const QString& path, dev_t dev, ino_t ino) {
    const QByteArray file = QFile::encodeName(path);
    eachEndedRecord([&](const Record& r, const QByteArray& recordPath) {
        if (r.file != file && !(r.dev == dev && r.ino == ino))
            return;
        for (const QByteArray& copy : r.copies)
            removeCopy(copy);
        ::unlink(recordPath.constData());
    });
}

UnfinishedWrite::~UnfinishedWrite() { end(); }

bool UnfinishedWrite::begin(const QByteArray& target, const struct stat& st) {
    end();
    std::function<bool(const QString&)> ensure;
    QStringList places;
    {
        RecordFolders& r = recordFolders();
        const std::lock_guard<std::mutex> lock(r.lock);
        places = r.folders;
        ensure = r.ensure;
    }
    const QByteArray heading = headingOf(target, st.st_dev, st.st_ino, st.st_mode);
    for (const QString& folder : places) {
        if (!QFileInfo(folder).isDir() && !(ensure && ensure(folder)))
            continue;
        const QByteArray place = QFile::encodeName(folder);
        QByteArray made;
        const int fd = PrivateFile::makeHeld(place, made);
        if (fd < 0)
            continue;
        // Whole and on the disk before it has the name a repair looks for.
        const QByteArray named = place + '/' + kRecordPrefix + made.right(6);
        if (PrivateFile::writeWhole(fd, heading) && ::fsync(fd) == 0 && PrivateFile::nameFreely(made, named)) {
            PrivateFile::syncFolder(place);
            fd_ = fd;
            path_ = named;
            return true;
        }
        ::unlink(made.constData());
        ::close(fd);
    }
    return false;
}

void UnfinishedWrite::append(const QByteArray& line) {
    if (fd_ >= 0 && !(::lseek(fd_, 0, SEEK_END) >= 0 && PrivateFile::writeWhole(fd_, line) && ::fsync(fd_) == 0))
        end();
}

void UnfinishedWrite::copyAt(const QByteArray& copy) { append(copyLine(copy)); }

void UnfinishedWrite::oldWhole(qint64 size, const QByteArray& digest) { append(contentLine("old", size, digest)); }

void UnfinishedWrite::newWhole(qint64 size, const QByteArray& digest) { append(contentLine("new", size, digest)); }

void UnfinishedWrite::end() {
    if (fd_ < 0)
        return;
    ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

} // namespace fw
