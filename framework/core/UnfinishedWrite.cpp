// The records of writes in place, and the mending of those cut short.
//
// Two disks are reached, each by calls of its own kind, never mixed on one
// descriptor: the records lie in the user's private folder, on the local
// disk, and are made, read, locked and removed by the system's own calls
// (their times set by futimens, which fw::sys does not make); the file
// written, its copies and what a repair keeps aside lie on the file's disk,
// which may be a share that stops answering, and are reached only through
// fw::sys, so that on a thread whose calls go to a child (CallsAside) that
// disk holds the child, never the program's end.
#include "framework/core/UnfinishedWrite.h"

#include "framework/core/CallsAside.h"
#include "framework/core/Digest.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/WriteInPlace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace fw {

namespace {

constexpr char kRecordPrefix[] = ".tavro-write-";
constexpr char kCopyPrefix[] = ".tavro-old-";
constexpr char kCutPrefix[] = ".tavro-cut-";
// The first kind of record knew a file by its device number alone; the
// second adds its file system's identity ("volume").
constexpr char kFirstHeading[] = "tavro write in place 1";
constexpr char kRecordHeading[] = "tavro write in place 2";
// How far ahead of a change of the file the record's time is set: the
// change (a write's start) comes just after, on a loaded machine too. A
// change by another program that soon after a kill is taken for the
// write's, and what the old bytes are put back over is then kept aside.
constexpr qint64 kVouchAheadNs = 1'000'000'000;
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

QString pathInWords(const QByteArray& path) { return writes::inWords(path); }

using Record = UnfinishedWrite::Record;

QByteArray headingOf(const QByteArray& file, dev_t dev, ino_t ino, const QByteArray& volume, mode_t mode) {
    return QByteArray(kRecordHeading) + "\nfile " + file.toPercentEncoding("/") + "\ninode "
        + QByteArray::number(quint64(dev)) + ' ' + QByteArray::number(quint64(ino)) + "\nvolume "
        + (volume.isEmpty() ? QByteArray("-") : volume.toPercentEncoding()) + "\nmode "
        + QByteArray::number(uint(mode & 07777), 8) + '\n';
}

QByteArray asideLine(const Record::Aside& a) {
    return "aside " + a.path.toPercentEncoding("/") + ' ' + QByteArray::number(a.size) + ' ' + a.digest.toHex()
        + '\n';
}

qint64 nsOf(const struct timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

qint64 nowNs() {
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nsOf(t);
}

// Sets the record's times to `at` (ns), as a change of the file may come
// up to then.
void stampAt(int fd, qint64 at) {
    const struct timespec t {time_t(at / 1'000'000'000), long(at % 1'000'000'000)};
    const struct timespec times[2] = {t, t};
    ::futimens(fd, times);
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
    // The heading and the lines of the file, written in one piece before
    // the record took its name: three in a record of the first kind, four
    // (its file system's identity too) in one of the second.
    if (lines.isEmpty() || (lines[0] != kRecordHeading && lines[0] != kFirstHeading))
        return std::nullopt;
    const bool first = lines[0] == kFirstHeading;
    const qsizetype heading = first ? 4 : 5;
    if (lines.size() < heading + 1)
        return std::nullopt;
    const QList<QByteArray> file = lines[1].split(' ');
    const QList<QByteArray> inode = lines[2].split(' ');
    const QList<QByteArray> volume = first ? QList<QByteArray>{"volume", "-"} : lines[3].split(' ');
    const QList<QByteArray> mode = lines[heading - 1].split(' ');
    if (file.size() != 2 || file[0] != "file" || inode.size() != 3 || inode[0] != "inode" || volume.size() != 2
        || volume[0] != "volume" || mode.size() != 2 || mode[0] != "mode")
        return std::nullopt;
    Record r;
    bool okDev = false, okIno = false, okMode = false;
    r.file = QByteArray::fromPercentEncoding(file[1]);
    r.dev = dev_t(inode[1].toULongLong(&okDev));
    r.ino = ino_t(inode[2].toULongLong(&okIno));
    r.mode = mode_t(mode[1].toUInt(&okMode, 8));
    if (volume[1] != "-") {
        r.volume = QByteArray::fromPercentEncoding(volume[1]);
        if (r.volume.isEmpty() || r.volume == "-" || r.volume.contains('\0'))
            return std::nullopt;
    }
    if (!okDev || !okIno || !okMode || r.mode > 07777 || !recordablePath(r.file))
        return std::nullopt;
    // A whole last line ends in a line end: the piece after it is empty.
    for (qsizetype i = heading; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() == 2 && fields[0] == "copy" && !r.old) {
            const QByteArray copy = QByteArray::fromPercentEncoding(fields[1]);
            if (!recordablePath(copy))
                break;
            r.copies << copy;
        } else if (fields[0] == "old" && !r.old && !r.copies.isEmpty()
                   && sizeAndDigest(fields, r.oldSize, r.oldDigest)) {
            r.old = true;
        } else if (fields.size() == 2 && fields[0] == "cut" && r.old && !r.cut && !r.fresh && r.asides.isEmpty()) {
            bool ok = false;
            r.cutSize = fields[1].toLongLong(&ok);
            if (!ok || r.cutSize < 0 || QByteArray::number(r.cutSize) != fields[1])
                break;
            r.cut = true;
        } else if (fields[0] == "new" && r.old && !r.fresh && r.asides.isEmpty()
                   && sizeAndDigest(fields, r.newSize, r.newDigest)) {
            r.fresh = true;
        } else if (fields.size() == 4 && fields[0] == "aside" && r.old) {
            Record::Aside a;
            a.path = QByteArray::fromPercentEncoding(fields[1]);
            if (!recordablePath(a.path) || !sizeAndDigest(fields.mid(1), a.size, a.digest))
                break;
            r.asides << a;
        } else {
            break;
        }
    }
    if (!r.old)
        r.oldSize = 0, r.oldDigest.clear();
    if (!r.fresh)
        r.newSize = 0, r.newDigest.clear();
    if (!r.cut)
        r.cutSize = 0;
    return r;
}

QByteArray UnfinishedWrite::recordText(const Record& r) {
    QByteArray text = headingOf(r.file, r.dev, r.ino, r.volume, r.mode);
    for (const QByteArray& copy : r.copies)
        text += copyLine(copy);
    if (r.old)
        text += contentLine("old", r.oldSize, r.oldDigest);
    if (r.old && r.cut)
        text += "cut " + QByteArray::number(r.cutSize) + '\n';
    if (r.old && r.fresh)
        text += contentLine("new", r.newSize, r.newDigest);
    if (r.old)
        for (const Record::Aside& a : r.asides)
            text += asideLine(a);
    return text;
}

namespace {

// Takes away a copy a record named, only when it is what the writer (or a
// repair) made: a regular file of the user's own under a copy's name.
void removeCopy(const QByteArray& copy) {
    struct stat st {};
    const QByteArray name = copy.mid(copy.lastIndexOf('/') + 1);
    if ((name.startsWith(kCopyPrefix) || name.startsWith(kCutPrefix)) && sys::lstat(copy.constData(), &st) == 0
        && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        sys::unlink(copy.constData());
}

bool copyIsWhole(const Record& r) {
    return r.old && digestOfFile(QFile::decodeName(r.copies.last()), r.oldSize) == r.oldDigest;
}

// Whether the file now at the record's path is the one it names.
enum class Identity {
    Same,
    Unsure,   // its inode, but on a file system of another device number or identity
    Other,
};

Identity identityOf(const Record& r, const struct stat& now, const QByteArray& volume) {
    if (!S_ISREG(now.st_mode) || now.st_ino != r.ino)
        return Identity::Other;
    if (!r.volume.isEmpty() && !volume.isEmpty())
        return r.volume == volume ? Identity::Same : Identity::Unsure;
    return now.st_dev == r.dev ? Identity::Same : Identity::Unsure;
}

bool sameFile(const Record& r, const struct stat& now, const QByteArray& volume) {
    return identityOf(r, now, volume) == Identity::Same;
}

// The record as a repair holds it: open (for its lines to be added), and
// its time, up to which the write vouched for every change of the file.
struct HeldRecord {
    QByteArray path;
    int fd = -1;
    qint64 time = 0;
};

bool appendTo(int fd, const QByteArray& line) {
    return ::lseek(fd, 0, SEEK_END) >= 0 && PrivateFile::writeWholeHere(fd, line) && ::fsync(fd) == 0;
}

// Whether something is at the path on the file's disk.
bool somethingAt(const QByteArray& path) { return sys::faccessat(AT_FDCWD, path.constData(), F_OK, 0) == 0; }

// Whether nothing but the write cut short changed the file: its content
// not changed later than the record's time, and of the old size, the new one or that
// of a head of new bytes written over the old ones (longer than they), or
// the count it was cut to.
bool asTheWriteLeftIt(const Record& r, const struct stat& now, qint64 recordTime) {
    // A later change of the file's links or its mode alone moves its change
    // time, not its content's: only a later content is another's.
    if (nsOf(now.st_mtim) > recordTime)
        return false;
    const qint64 size = now.st_size;
    return size == r.oldSize || (r.fresh && size == r.newSize) || (r.cut && size == r.cutSize)
        || (size > r.oldSize && (!r.fresh || size <= r.newSize));
}

// The first aside the record names that still holds what it was made of:
// what the file held when a repair first came to put the old bytes back.
// Any later one was kept by a look that came after a put-back had begun,
// of a mix of the old bytes and that first one's.
const Record::Aside* firstWholeAside(const Record& r) {
    for (const Record::Aside& a : r.asides)
        if (digestOfFile(QFile::decodeName(a.path), a.size) == a.digest)
            return &a;
    return nullptr;
}

// Other names of the record's file, where its path has been given to
// another file since: a file of several names whose one name an editor
// replaced still holds the write's bytes under the others. They are looked
// for in the folder of its path, then in the folder above it and in the
// user's home, on the file's own disk alone (a name of a file never lies
// on another), without following a link and within a bound, so that a
// start never walks a whole disk.
constexpr int kMostEntriesLooked = 20000;
constexpr int kDeepestFolder = 8;

// Whether a file found under another name with the record's inode is the
// one the write was of, not one that took its freed inode number since: its
// content is as the write could have left it (not changed later than the
// record's time, of a size the write could have left), or it holds the old
// or the new bytes whole.
bool mayBeTheWritesFile(const Record& r, const struct stat& st, const QByteArray& path, qint64 recordTime) {
    if (asTheWriteLeftIt(r, st, recordTime))
        return true;
    const QString file = QFile::decodeName(path);
    return (r.old && digestOfFile(file, r.oldSize) == r.oldDigest)
        || (r.fresh && digestOfFile(file, r.newSize) == r.newDigest);
}

struct NameSearch {
    NameSearch(const Record& of, qint64 recordTime) : r(of), time(recordTime) {}

    const Record& r;
    const qint64 time;
    qint64 budget = kMostEntriesLooked;
    std::set<std::pair<dev_t, ino_t>> seen;   // folders looked in: each once
    QList<QByteArray> found;

    void look(const QByteArray& folder, int depth) {
        struct stat here {};
        if (budget <= 0 || sys::lstat(folder.constData(), &here) != 0 || !S_ISDIR(here.st_mode)
            || here.st_dev != r.dev || !seen.emplace(here.st_dev, here.st_ino).second)
            return;
        const std::optional<std::vector<looks::FolderEntry>> entries =
            looks::folderEntries(QFile::decodeName(folder), size_t(budget));
        if (!entries) {
            // A folder of more entries than are left to look at ends the
            // search, as its bound is spent.
            if (errno == E2BIG)
                budget = 0;
            return;
        }
        budget -= qint64(entries->size());
        QList<QByteArray> below;
        for (const looks::FolderEntry& entry : *entries) {
            const QByteArray name = (folder == "/" ? QByteArray() : folder) + '/' + entry.name;
            if (entry.inode == quint64(r.ino)) {
                struct stat st {};
                if (name != r.file && !found.contains(name) && sys::lstat(name.constData(), &st) == 0
                    && S_ISREG(st.st_mode) && sameFile(r, st, UnfinishedWrite::volumeOf(name, st))
                    && mayBeTheWritesFile(r, st, name, time))
                    found << name;
            } else if (depth > 0 && !entry.name.startsWith('.') && (entry.type == DT_DIR || entry.type == DT_UNKNOWN)) {
                below << name;
            }
        }
        for (const QByteArray& folderBelow : below)
            look(folderBelow, depth - 1);
    }
};

QList<QByteArray> otherNamesOf(const Record& r, qint64 recordTime) {
    NameSearch search(r, recordTime);
    const QByteArray place = writes::folderOf(r.file);
    search.look(place, 0);
    search.look(writes::folderOf(place), kDeepestFolder);
    search.look(QFile::encodeName(QDir::homePath()), kDeepestFolder);
    return search.found;
}

// Keeps what the file holds aside, beside the copy: whole and on the disk,
// and named in the record, before it returns; false with why.
QString asideRefused(int error) {
    return QStringLiteral("what it holds could not be kept aside first: %1").arg(systemReason(error));
}

bool keepAside(const Record& r, HeldRecord& record, Record::Aside& made, QString& why) {
    const int from = sys::open(r.file.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (from < 0) {
        why = asideRefused(errno);
        return false;
    }
    const auto closeFrom = qScopeGuard([from] { sys::close(from); });
    const QByteArray place = writes::folderOf(r.copies.last());
    QByteArray temporary;
    const int fd = PrivateFile::makeHeld(place, temporary);
    if (fd < 0) {
        why = asideRefused(errno);
        return false;
    }
    const auto closing = qScopeGuard([fd] { sys::close(fd); });
    auto unmade = qScopeGuard([&] { sys::unlink(temporary.constData()); });
    int error = 0;
    ByteDigest digest;
    if (!writes::copyOver(from, fd, QFile::decodeName(temporary), error, &digest)) {
        why = asideRefused(error);
        return false;
    }
    made = {place + '/' + kCutPrefix + temporary.right(6), digest.size(), digest.result()};
    // Named in the record before it has its name: a kill between leaves a
    // new file that a sweep takes, never one nobody names.
    if (!appendTo(record.fd, asideLine(made)) || !PrivateFile::nameFreely(temporary, made.path)) {
        why = asideRefused(errno);
        return false;
    }
    unmade.dismiss();
    PrivateFile::syncFolder(place);
    return true;
}

QString copyNamed(const QByteArray& copy, bool whole) {
    return whole ? QStringLiteral(" What it held before that save is kept in \u201C%1\u201D.").arg(pathInWords(copy))
                 : QStringLiteral(" The copy of what it held before that save, \u201C%1\u201D, is not as it was "
                                  "written and is left as it is.")
                       .arg(pathInWords(copy));
}

QString cutShort(const QByteArray& file) {
    return QStringLiteral("A save of \u201C%1\u201D was cut short (the program that wrote it ended while it "
                          "wrote it).")
        .arg(pathInWords(file));
}

// Mends the write the record names. Nothing goes here: the record and the
// copies no longer needed go once the words are shown (told); the record
// stays where it must be looked at again (old bytes that could not be put
// back).
UnfinishedWrite::Repair mend(const Record& r, HeldRecord& record) {
    UnfinishedWrite::Repair repair;
    repair.file = QFile::decodeName(r.file);
    repair.record = record.path;
    const QString cut = cutShort(r.file);
    // The copies begun and never finished are nothing (all of them where
    // the file was never changed).
    for (qsizetype i = 0; i < r.copies.size() - (r.old ? 1 : 0); ++i)
        repair.spent << r.copies[i];
    struct stat now {};
    const bool there = sys::stat(r.file.constData(), &now) == 0;
    const Identity identity = there ? identityOf(r, now, UnfinishedWrite::volumeOf(r.file, now)) : Identity::Other;
    const QString path = QFile::decodeName(r.file);
    const QByteArray copy = r.old ? r.copies.last() : QByteArray();
    const bool copyThere = r.old && somethingAt(copy);
    // What a copy left where it is says of it.
    const auto leftCopy = [&](bool whole) {
        repair.mended = false;
        repair.copy = copyThere ? QFile::decodeName(copy) : QString();
        return copyThere ? copyNamed(copy, whole) : QString();
    };
    // What the old bytes were first put back over, kept aside by an earlier
    // look that was cut short: named whatever is done now, until told. The
    // later ones hold mixes of it and the old bytes, and go.
    const Record::Aside* aside = firstWholeAside(r);
    QString changedAsides;
    for (const Record::Aside& a : r.asides) {
        if (&a == aside || !somethingAt(a.path))
            continue;
        if (digestOfFile(QFile::decodeName(a.path), a.size) == a.digest)
            repair.spent << a.path;
        else
            changedAsides += QStringLiteral(" A copy a repair kept aside, \u201C%1\u201D, is not as it was written "
                                            "and is left as it is.")
                                 .arg(pathInWords(a.path));
    }
    Record::Aside made;
    if (r.old && identity == Identity::Other) {
        // One of the file's other names still holds it: the
        // write is mended there.
        if (const QList<QByteArray> others = otherNamesOf(r, record.time); !others.isEmpty()) {
            const QByteArray& other = others.first();
            Record through = r;
            through.file = other;
            UnfinishedWrite::Repair there = mend(through, record);
            there.file = path;
            QStringList alsoNamed;
            for (qsizetype i = 1; i < others.size(); ++i)
                alsoNamed << QStringLiteral("\u201C%1\u201D").arg(pathInWords(others[i]));
            there.words = cut
                + QStringLiteral(" Its name has been given to another file since, which is left as it is; the file "
                                 "that save wrote is still there under another name, \u201C%1\u201D%2.")
                      .arg(pathInWords(other),
                           alsoNamed.isEmpty() ? QString()
                                               : QStringLiteral(" (and under %1, the same file)")
                                                     .arg(alsoNamed.join(QStringLiteral(", "))))
                + there.words.mid(cutShort(other).size());
            return there;
        }
    }
    if (!r.old) {
        repair.words = cut + QStringLiteral(" It had not yet changed the file, which holds what it held before.");
    } else if (identity == Identity::Other) {
        const bool whole = copyIsWhole(r);
        repair.words = cut + QStringLiteral(" The file has been replaced or removed since, and is left as it is.")
            + leftCopy(whole)
            + QStringLiteral(" Where the file had other names (hard links) outside its folder, the one above "
                             "it and your home folder, each of them may still hold what the save left, cut "
                             "short: check them.");
    } else if (identity == Identity::Unsure) {
        const bool whole = copyIsWhole(r);
        repair.words = cut + QStringLiteral(" A file is at its place with its number on the disk (its inode), but "
                                            "on a disk the system now knows by another number (one taken out and "
                                            "put back, or mounted again): it may be another file, and is left as it "
                                            "is. Check it: where it is the file cut short, it may be damaged.")
            + leftCopy(whole);
    } else if (r.fresh && digestOfFile(path, r.newSize) == r.newDigest) {
        repair.spent << copy;
        repair.words = cut + QStringLiteral(" Every byte of it had been written: the file holds what that save "
                                            "wrote, and the copy of what it held before is removed.");
    } else if (digestOfFile(path, r.oldSize) == r.oldDigest) {
        repair.spent << copy;
        // Put back by an earlier look that was cut short before it told.
        repair.words = cut
            + (aside ? QStringLiteral(" It had not finished writing the file: what the file held before that save "
                                      "is put back.")
                     : QStringLiteral(" The file holds what it held before that save."));
    } else if (!copyIsWhole(r)) {
        repair.words = cut + QStringLiteral(" It had not finished writing the file, and is left as it is.")
            + (copyThere ? leftCopy(false) : QStringLiteral(" The copy of what it held before is gone."));
        repair.mended = false;
    } else if (!asTheWriteLeftIt(r, now, record.time)) {
        repair.words = cut + QStringLiteral(" The file has been changed since (by another program, or by hand), "
                                            "and is left as it is.")
            + leftCopy(true);
    } else {
        // What the old bytes go over is kept first, unless an earlier look
        // cut short kept it already: the file then holds that, or a mix of
        // it and the old bytes, which nobody needs.
        QString why;
        if (!aside && keepAside(r, record, made, why))
            aside = &made;
        auto vouch = [&record, pieces = qint64(0)]() mutable {
            stampAt(record.fd, nowNs() + kVouchAheadNs);
            UnfinishedWrite::reached(UnfinishedWrite::Point::PuttingBack, pieces++);
        };
        // A mode changed since the write (its change later than the record's
        // time) is the user's, and stays.
        const mode_t mode = nsOf(now.st_ctim) > record.time ? mode_t(now.st_mode & 07777) : r.mode;
        if (aside && UnfinishedWrite::putBack(copy, r.file, now.st_dev, now.st_ino, mode, why, vouch)
            && digestOfFile(path, r.oldSize) == r.oldDigest) {
            repair.spent << copy;
            repair.words = cut + QStringLiteral(" It had not finished writing the file: what the file held before "
                                                "that save is put back.");
        } else {
            repair.record.clear();
            repair.mended = false;
            repair.copy = QFile::decodeName(copy);
            repair.words = cut + QStringLiteral(" It had not finished writing the file, and what the file held "
                                                "before could not be put back (%1): it is kept in \u201C%2\u201D.")
                                     .arg(why.isEmpty() ? QStringLiteral("it did not read back the same") : why,
                                          pathInWords(copy));
            if (aside)
                repair.words += QStringLiteral(" What the file held before this repair is kept in \u201C%1\u201D.")
                                    .arg(pathInWords(aside->path));
            repair.words += changedAsides;
            return repair;
        }
    }
    if (aside) {
        if (repair.copy.isEmpty())
            repair.copy = QFile::decodeName(aside->path);
        repair.words += QStringLiteral(" What the save had left in the file is kept in \u201C%1\u201D.")
                            .arg(pathInWords(aside->path));
    }
    repair.words += changedAsides;
    return repair;
}

// Each record of the folders whose writer has ended, held locked while
// `act` looks at it.
void eachEndedRecord(const std::function<void(const Record&, HeldRecord& record)>& act) {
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
            constexpr int kHow = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
            int fd = ::open(path.constData(), O_RDWR | kHow);
            if (fd < 0 && (errno == EACCES || errno == EROFS))
                fd = ::open(path.constData(), O_RDONLY | kHow);   // read, where no line can be added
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
                HeldRecord held{path, fd, nsOf(st.st_mtim)};
                if (const std::optional<Record> r = UnfinishedWrite::readRecord(bytes))
                    act(*r, held);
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

QList<UnfinishedWrite::Repair> UnfinishedWrite::repairAll(const std::function<bool()>& mayGoOn) {
    QList<Repair> done;
    eachEndedRecord([&](const Record& r, HeldRecord& record) {
        if (!mayGoOn || mayGoOn())
            done << mend(r, record);
    });
    return done;
}

QList<UnfinishedWrite::Repair> UnfinishedWrite::repairOf(const QString& path) {
    QList<Repair> done;
    const QByteArray given = QFile::encodeName(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    struct stat st {};
    const bool there = sys::stat(given.constData(), &st) == 0;
    const QByteArray volume = there ? volumeOf(given, st) : QByteArray();
    const QByteArray resolved = QFile::encodeName(looks::canonical(QFile::decodeName(given)));
    eachEndedRecord([&](const Record& r, HeldRecord& record) {
        if (r.file == given || (!resolved.isEmpty() && r.file == resolved) || (there && sameFile(r, st, volume)))
            done << mend(r, record);
    });
    return done;
}

void UnfinishedWrite::told(const QList<Repair>& done) {
    for (const Repair& r : done) {
        if (r.record.isEmpty())
            continue;
        for (const QByteArray& spent : r.spent)
            removeCopy(spent);
        ::unlink(r.record.constData());
    }
}

QByteArray UnfinishedWrite::volumeOf(const QByteArray& path, const struct stat& st) {
    struct statfs fs {};
    if (sys::statfs(path.constData(), &fs) == 0) {
        quint32 halves[2] = {0, 0};
        static_assert(sizeof fs.f_fsid == sizeof halves);
        std::memcpy(halves, &fs.f_fsid, sizeof halves);
        const quint64 id = quint64(halves[0]) | quint64(halves[1]) << 32;
        // The kernel's own coding of a device number, which some file
        // systems (FAT, exFAT) give as their identity.
        const quint64 major = ::major(st.st_dev), minor = ::minor(st.st_dev);
        const quint64 device = (minor & 0xff) | (major << 8) | ((minor & ~quint64(0xff)) << 12);
        if (id != 0 && id != quint64(st.st_dev) && id != device)
            return "fsid:" + QByteArray::number(id, 16).rightJustified(16, '0');
    }
    // The UUID whose device is the file's: the system's own list of its
    // disks, on no share.
    constexpr char kByUuid[] = "/dev/disk/by-uuid";
    if (DIR* dir = ::opendir(kByUuid)) {
        QByteArray found;
        while (const struct dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            struct stat device {};
            if (name.startsWith('.') || ::stat((QByteArray(kByUuid) + '/' + name).constData(), &device) != 0)
                continue;
            if (S_ISBLK(device.st_mode) && device.st_rdev == st.st_dev) {
                found = "uuid:" + name;
                break;
            }
        }
        ::closedir(dir);
        return found;
    }
    return {};
}

void UnfinishedWrite::supersede(const QString& path, const struct stat& st) {
    const QByteArray file = QFile::encodeName(path);
    const QByteArray volume = volumeOf(file, st);
    eachEndedRecord([&](const Record& r, HeldRecord& record) {
        if (r.file != file && !sameFile(r, st, volume))
            return;
        // What a repair kept aside is another version than either: it stays.
        for (const QByteArray& copy : r.copies)
            removeCopy(copy);
        ::unlink(record.path.constData());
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
    const QByteArray heading = headingOf(target, st.st_dev, st.st_ino, volumeOf(target, st), st.st_mode);
    // The record is made by the system's own calls, as it is kept.
    const CallsHere here;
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
        if (PrivateFile::writeWholeHere(fd, heading) && ::fsync(fd) == 0 && PrivateFile::nameFreely(made, named)) {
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
    // The line gives the record its own time, which the next vouch sets
    // ahead again.
    vouched_ = 0;
    if (fd_ >= 0 && !appendTo(fd_, line))
        end();
}

void UnfinishedWrite::vouch() {
    if (fd_ < 0)
        return;
    const qint64 now = nowNs();
    if (now + kVouchAheadNs / 2 < vouched_)
        return;
    vouched_ = now + kVouchAheadNs;
    stampAt(fd_, vouched_);
}

void UnfinishedWrite::copyAt(const QByteArray& copy) { append(copyLine(copy)); }

void UnfinishedWrite::oldWhole(qint64 size, const QByteArray& digest) { append(contentLine("old", size, digest)); }

void UnfinishedWrite::newWhole(qint64 size, const QByteArray& digest) { append(contentLine("new", size, digest)); }

void UnfinishedWrite::cutTo(qint64 size) { append("cut " + QByteArray::number(size) + '\n'); }

void UnfinishedWrite::end() {
    if (fd_ < 0)
        return;
    ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
    vouched_ = 0;
}

} // namespace fw
