#include "util/KeptWorkStore.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "framework/core/DiskWorker.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/PrivateFile.h"
#include "util/FileU.h"
#include "util/Settings.h"

namespace tv {

namespace {

// How long a keep waits for a folder's disk to answer a look: a share whose
// server hangs holds any call that touches it in the kernel, and the end
// without questions keeps every other window's work within its grace.
constexpr int kFolderAnswerMs = 300;

// The folders whose look has not come back: their disk holds it still.
QSet<QString>& unansweredFolders() {
    static auto* unanswered = new QSet<QString>;   // outlives the workers that leave it
    return *unanswered;
}
std::mutex& unansweredLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

// Whether the folder's disk answers an open of the folder within the bound
// (an open, not a look at what the system keeps of it, reaches the disk).
// A folder whose earlier look is still held is not looked at again.
bool answersSoon(const fw::FolderItem& folder) {
    const QString path = folder.nativePath();
    {
        const std::lock_guard<std::mutex> lock(unansweredLock());
        if (unansweredFolders().contains(path))
            return false;
        unansweredFolders().insert(path);
    }
    return fw::DiskWorker::runWithin(
        kFolderAnswerMs,
        [path] {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            const std::lock_guard<std::mutex> lock(unansweredLock());
            unansweredFolders().remove(path);
        },
        QStringLiteral("Looking at \u201C%1\u201D\u2026").arg(path));
}

QString noAnswerInWords() {
    return QStringLiteral("its disk did not answer within %1 seconds").arg(kFolderAnswerMs / 1000.0);
}

// Every list is read, changed and written whole under this lock, so that a
// keep on a background thread and the main thread's lines never cross.
// The files of kept work take their names under it too, and their lines:
// no list is read while a file is there without its line.
std::recursive_mutex& listLock() {
    static std::recursive_mutex lock;
    return lock;
}

// The same between programs of one home: while a list is read, changed and
// written, the program holds a lock on the file ".list lock" beside it
// (taken with listLock() held, so that the threads of one program wait on
// that, never on each other's file lock), which another program's keep
// waits for. The system lets it go when the program ends, by a kill -9 too.
// Held on one folder's list at a time: no two programs wait on each other.
// Where the file cannot be made (a folder that takes no file), nothing is
// held: no list can be written there either.
//
// The wait is bounded: a list changes in a moment, so a lock held past
// kListLockPatience is held by something that is not changing a list (a
// program stopped in a debugger, a disk that hangs, a lock taken by hand),
// and the end of the program, which keeps every window's work, must not
// wait on it. Then the list is not written (its lines would be another's to
// lose): the work's line goes to the next list, or the next start finds the
// file beside the list without one. For a minute after a wait has run out,
// every list's lock is tried without waiting (a folder's again as soon as it
// is had), so that an end with many windows and lists waits once, not once
// a window or a list.
constexpr std::chrono::milliseconds kListLockPatience{2000};
constexpr std::chrono::milliseconds kListLockRetry{10};
constexpr std::chrono::seconds kListLockRespite{60};

class ListFileLock {
public:
    explicit ListFileLock(const fw::FolderItem& folder) : key_(folder.nativePath()) {
        Held& held = heldLocks()[key_];
        if (held.depth++ > 0)
            return;
        const QByteArray path = QFile::encodeName(key_ + QStringLiteral("/.list lock"));
        held.fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (held.fd < 0)
            return;
        QHash<QString, Clock::time_point>& waitedOut = heldTooLong();
        const Clock::time_point now = Clock::now();
        const bool waits = std::none_of(waitedOut.cbegin(), waitedOut.cend(),
                                        [&](const Clock::time_point at) { return now - at < kListLockRespite; });
        for (;;) {
            if (::flock(held.fd, LOCK_EX | LOCK_NB) == 0) {
                waitedOut.remove(key_);
                return;
            }
            // A file system that takes no locks: the list is written as
            // it was before there were locks.
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;
            if (errno == EWOULDBLOCK && (!waits || Clock::now() - now >= kListLockPatience))
                break;
            std::this_thread::sleep_for(kListLockRetry);
        }
        waitedOut.insert(key_, Clock::now());
        held.refused = true;
    }
    ~ListFileLock() {
        auto& locks = heldLocks();
        const auto it = locks.find(key_);
        if (it == locks.end() || --it->depth > 0)
            return;
        if (it->fd >= 0)
            ::close(it->fd);
        locks.erase(it);
    }
    ListFileLock(const ListFileLock&) = delete;
    ListFileLock& operator=(const ListFileLock&) = delete;

    // Another program held the lock past the wait: the list may be read,
    // never written.
    bool refused() const { return heldLocks().value(key_).refused; }

private:
    struct Held {
        int fd = -1;
        int depth = 0;
        bool refused = false;
    };
    // The folders whose lock this program holds, under listLock().
    static QHash<QString, Held>& heldLocks() {
        static QHash<QString, Held>* held = new QHash<QString, Held>;
        return *held;
    }
    using Clock = std::chrono::steady_clock;
    // The folders whose lock another program held past the wait, and when
    // the wait ran out, until the lock is had again; under listLock().
    static QHash<QString, Clock::time_point>& heldTooLong() {
        static QHash<QString, Clock::time_point>* folders = new QHash<QString, Clock::time_point>;
        return *folders;
    }

    const std::lock_guard<std::recursive_mutex> inProgram_{listLock()};
    QString key_;
};

// The bytes of a name as the file system is handed it.
qsizetype nameBytes(const QString& name) { return QFile::encodeName(name).size(); }

// The longest name in the folder's file system (255 bytes on most).
qsizetype longestName(const fw::FolderItem& folder) {
    const long longest = ::pathconf(QFile::encodeName(folder.nativePath()).constData(), _PC_NAME_MAX);
    return longest > 0 ? qsizetype(longest) : 255;
}

// `title` + `tail`, the title cut (by whole characters, never inside one)
// until the name's bytes fit `limit`.
QString fitted(QString title, const QString& tail, qsizetype limit) {
    // Every character takes a byte at least: more than `limit` of them can
    // never fit, and the cutting below starts from there.
    if (title.size() > limit) {
        const bool pair = title[limit - 1].isHighSurrogate() && title[limit].isLowSurrogate();
        title.truncate(pair ? limit - 1 : limit);
    }
    while (!title.isEmpty() && nameBytes(title + tail) > limit) {
        const qsizetype n = title.size();
        title.chop(n >= 2 && title[n - 1].isLowSurrogate() && title[n - 2].isHighSurrogate() ? 2 : 1);
    }
    return title.trimmed() + tail;
}

// Something is there, a link to nothing too.
bool somethingAt(const fw::FolderItem& item) {
    struct stat st {};
    return ::lstat(QFile::encodeName(item.nativePath()).constData(), &st) == 0;
}

// "<title> <date> <time><extension>", with a number before the extension
// when that name is taken, the title cut to fit the longest name; a title
// that is no file name ("a/b", ".x") is made one.
fw::FolderItem freshFile(const fw::FolderItem& folder, const QString& title, const QString& stamp,
                         const QString& extension) {
    QString base = title;
    base.replace(QLatin1Char('/'), QLatin1Char('-')).remove(QChar(0));
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    base = base.trimmed().isEmpty() ? QStringLiteral("Untitled") : base.trimmed();
    const qsizetype limit = longestName(folder);
    fw::FolderItem file;
    for (int n = 1; n < 10000; ++n) {
        const QString number = n == 1 ? QString() : QLatin1Char(' ') + QString::number(n);
        file = folder.child(fitted(base, QLatin1Char(' ') + stamp + number + extension, limit));
        if (file.isNull() || !somethingAt(file))
            break;
    }
    return file;
}

// Writes the work, in pieces where it comes in pieces, into a file beside
// its place that only its owner may read (PrivateFile).
bool writeWorkOrThrow(const KeptWorkStore::Work& work, fw::PrivateFile& file, QString& why) {
    return file.write(
        [&](const auto& put) {
            if (!work.pieces) {
                put(work.text.toUtf8());
                return;
            }
            // One encoder for every piece: a character whose two halves fall
            // in two pieces is written whole, as Save writes it.
            QStringEncoder utf8(QStringEncoder::Utf8);
            bool going = true;
            work.pieces([&](QStringView piece) { going = going && put(QByteArray(utf8.encode(piece))); });
        },
        work.bom, why);
}

// An encoder that fails on the way (out of memory) leaves nothing written;
// `failed` tells it from a write the folder refused.
bool writeWork(const KeptWorkStore::Work& work, fw::PrivateFile& file, QString& why, bool* failed = nullptr) {
    try {
        return writeWorkOrThrow(work, file, why);
    } catch (...) {
        why = KeptWorkStore::FailureInWords(std::current_exception());
        if (failed)
            *failed = true;
        return false;
    }
}

// Writes the work over the file, which it replaces whole (a link put in
// its place replaced, not followed).
bool save(const KeptWorkStore::Work& work, const fw::FolderItem& file, QString& why, bool& failed) {
    fw::PrivateFile out(file.parent().nativePath());
    return writeWork(work, out, why, &failed) && out.place(file.nativePath(), false, why);
}

// Gives the work written into the folder a new file's name: the window's
// title and the stamp or, where that name cannot be (a folder whose path
// leaves little room, a character the file system cannot hold), a short
// one; null and why when neither. The name is taken new: one taken meanwhile
// (by a link planted there, say) is passed over for the next; nothing is
// written through it.
fw::FolderItem placeFresh(fw::PrivateFile& out, const fw::FolderItem& folder, const KeptWorkStore::Work& work,
                          const QString& stamp, QString& why) {
    QString reason;
    for (const QString& title : {work.title, QStringLiteral("Unsaved")}) {
        fw::FolderItem file = freshFile(folder, title, stamp, work.extension);
        for (int again = 0; again < 100 && !file.isNull(); ++again) {
            if (out.place(file.nativePath(), true, reason))
                return file;
            // Taken between the look and now: the next free name. Any other
            // failure ends the tries under this title.
            if (!somethingAt(file))
                break;
            file = freshFile(folder, title, stamp, work.extension);
        }
        if (why.isEmpty())
            why = reason;
    }
    return {};
}

fw::FolderItem listFileOf(const fw::FolderItem& folder) { return folder.child(KeptWork::ListFileName()); }

// The folder's list as it stands; empty when there is none or it cannot be
// read. Read with files only: the display may be gone.
QList<KeptWork> readList(const fw::FolderItem& folder) {
    const fw::FolderItem list = listFileOf(folder);
    QByteArray bytes;
    QString why;
    if (list.isNull() || !list.exists() ||
        !fw::readRegularFile(list.nativePath(), FileU::kMaxSettingsBytes, bytes, why))
        return {};
    return KeptWork::FromListText(fw::decodeText(bytes));
}

bool writeList(const fw::FolderItem& folder, const QList<KeptWork>& list) {
    fw::PrivateFile out(folder.nativePath());
    QString why;
    const QByteArray text = KeptWork::ListText(list).toUtf8();
    return out.write([&](const auto& put) { put(text); }, false, why) &&
           out.place(listFileOf(folder).nativePath(), false, why);
}

// The kept file a line names: a name in the list's folder or a path.
fw::FolderItem fileOf(const fw::FolderItem& folder, const KeptWork& entry) {
    if (!entry.kept())
        return {};
    return entry.file.startsWith(QLatin1Char('/')) ? fw::FolderItem::fromNativePath(entry.file)
                                                    : folder.child(entry.file);
}

// Other users may write in the folder, so plant a link under a name the
// program is about to take or move its files away: it is world-writable,
// sticky (a shared folder like /tmp) or another user's.
bool othersMayWrite(const fw::FolderItem& folder) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder.nativePath()).constData(), &st) != 0)
        return false;
    return (st.st_mode & (S_IWOTH | S_ISVTX)) != 0 || st.st_uid != ::geteuid();
}

// ----- the programs that keep work in a folder ---------------------------------------
//
// A program marks the lines it writes with its own name ("<pid>-<random>")
// and, from before its first file or line in a folder of kept work until
// it ends, holds a lock on the file ".live <name>" there, which the system
// lets go when the program ends, by a kill -9 too. A line whose owner's lock
// is held is a living program's work: no other program tells of it, even
// one that shares no runtime folder (and so no socket) with it.

const QLatin1String kLive(".live ");

struct Owner {
    std::mutex lock;
    QString name;
    QHash<QString, int> held;   // the folder's path: the lock's descriptor
};

Owner& owner() {
    // Never destroyed: the keep on the way out of a lost display runs from
    // an exit handler.
    static Owner* own = new Owner;
    return *own;
}

QString ownName() {
    Owner& own = owner();
    const std::lock_guard<std::mutex> lock(own.lock);
    if (own.name.isEmpty())
        own.name = QStringLiteral("%1-%2").arg(::getpid()).arg(QRandomGenerator::system()->generate64(), 16, 16,
                                                                 QLatin1Char('0'));
    return own.name;
}

QByteArray livePath(const fw::FolderItem& folder, const QString& name) {
    return QFile::encodeName(folder.nativePath() + QLatin1Char('/') + kLive + name);
}

// Holds this program's lock in the folder (made again when it has been
// taken away). It is locked before it takes its name, so that nobody finds
// it there unlocked and takes it for a program's that ended.
void holdLive(const fw::FolderItem& folder) {
    const QString name = ownName();
    Owner& own = owner();
    const std::lock_guard<std::mutex> lock(own.lock);
    const QString key = folder.nativePath();
    if (const auto it = own.held.constFind(key); it != own.held.constEnd()) {
        struct stat st {};
        if (::fstat(*it, &st) == 0 && st.st_nlink > 0)
            return;
        ::close(*it);
        own.held.remove(key);
    }
    QByteArray made;
    const int fd = fw::PrivateFile::makeHeld(QFile::encodeName(key), made);
    if (fd < 0)
        return;
    if (::rename(made.constData(), livePath(folder, name).constData()) != 0) {
        ::unlink(made.constData());
        ::close(fd);
        return;
    }
    own.held.insert(key, fd);
}

// Whether another program, which wrote a line with this owner, lives.
bool livesOn(const fw::FolderItem& folder, const QString& name) {
    // The program's own lines are its own to tell of.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == ownName())
        return false;
    const int fd = ::open(livePath(folder, name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Takes away the locks of the programs that have ended; whether another
// program that lives holds one in the folder.
bool othersLive(const fw::FolderItem& folder) {
    const QString own = kLive + ownName();
    bool others = false;
    const QStringList names = QDir(folder.nativePath())
                                  .entryList({kLive + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name == own)
            continue;
        const QByteArray path = QFile::encodeName(folder.nativePath() + QLatin1Char('/') + name);
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());   // its program has ended: nobody takes the name again
        else if (errno == EWOULDBLOCK)
            others = true;
        ::close(fd);
    }
    return others;
}

// The half-written files of keeps cut short (a kill during a write leaves
// its temporary, as large as the work) are taken away only where no other
// program lives, and only once they are this old; a file still being
// written has a fresh time, and its writer holds it locked.
constexpr qint64 kLeftoverSeconds = 600;

// The room a folder's disk needs left to take kept work at all.
constexpr qint64 kLeastRoom = 64 * 1024;

} // namespace

KeptWorkStore::KeptWorkStore(const fw::FolderItem& documents) : KeptWorkStore(documents, AppSettings().FPref) {}

KeptWorkStore::KeptWorkStore(const fw::FolderItem& documents, const fw::FolderItem& records) : documents_(documents) {
    if (!documents.isNull())
        folders_ << documents.child(QStringLiteral("Unsaved Work"));
    if (const fw::FolderItem state = StateFolder(); !state.isNull())
        folders_ << state.child(QStringLiteral("Tavrola")).child(QStringLiteral("Unsaved Work"));
    if (const fw::FolderItem home = fw::FolderItem::fromNativePath(QDir::homePath()); !home.isNull())
        folders_ << home.child(QStringLiteral("Tavrola Unsaved Work"));
    folders_.removeAll(fw::FolderItem());
    lists_ = folders_;
    if (!records.isNull() && !folders_.contains(records))
        lists_ << records;
    // Where every folder above is full, the record of what could not be
    // kept (only that) goes where there is room still: the runtime folder (in memory),
    // then a folder of the user's own in the system's temporary folder.
    for (const fw::FolderItem& last : LastRecordFolders())
        if (!lists_.contains(last)) {
            lists_ << last;
            lastRecords_ << last;
        }
}

QList<fw::FolderItem> KeptWorkStore::LastRecordFolders() {
    QList<fw::FolderItem> last;
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); QDir::isAbsolutePath(runtime))
        last << fw::FolderItem::fromNativePath(runtime).child(QStringLiteral("Tavrola"));
    if (const QString temp = QDir::tempPath(); QDir::isAbsolutePath(temp))
        last << fw::FolderItem::fromNativePath(temp).child(QStringLiteral("tavrola-%1").arg(::geteuid()));
    return last;
}

bool KeptWorkStore::EnsureOwn(const fw::FolderItem& folder) { return Ensure(folder) && ownAlone(folder); }

bool KeptWorkStore::listUsable(const fw::FolderItem& folder) const {
    return folder.isFolder() && (!lastRecords_.contains(folder) || ownAlone(folder));
}

bool KeptWorkStore::ownAlone(const fw::FolderItem& folder) {
    // In a folder that others may write, a folder of that name may be
    // another's, or a link: only one that is a folder, the user's own and
    // nobody else's to enter, is read or takes the record.
    struct stat st {};
    return ::lstat(QFile::encodeName(folder.nativePath()).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

fw::FolderItem KeptWorkStore::StateFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(state))
        return fw::FolderItem::fromNativePath(state);
    const fw::FolderItem home = fw::FolderItem::fromNativePath(QDir::homePath());
    return home.child(QStringLiteral(".local")).child(QStringLiteral("state"));
}

QString KeptWorkStore::Stamp() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
}

const QStringList& KeptWorkStore::KeptExtensions() {
    static const QStringList extensions{QStringLiteral(".txt"),   QStringLiteral(".tavrodoc"),
                                        QStringLiteral(".tavroscript"), QStringLiteral(".tgrid"),
                                        QStringLiteral(".tgrids"), QStringLiteral(".tnet")};
    return extensions;
}

bool KeptWorkStore::Ensure(const fw::FolderItem& folder) {
    if (folder.isNull())
        return false;
    // A file, or a link that leads nowhere, stands where the folder would.
    const auto inTheWay = [](const fw::FolderItem& at) { return !at.isFolder() && somethingAt(at); };
    if (!folder.isFolder()) {
        // Each folder made, those above too, only its owner's.
        QList<fw::FolderItem> missing;
        for (fw::FolderItem at = folder; !at.isNull() && !at.isFolder(); at = at.parent()) {
            if (inTheWay(at))
                return false;
            missing.prepend(at);
        }
        for (const fw::FolderItem& at : missing)
            if (::mkdir(QFile::encodeName(at.nativePath()).constData(), S_IRWXU) != 0 && errno != EEXIST)
                return false;
        if (!folder.isFolder())
            return false;
    }
    // One made by an earlier version, with the umask's modes, is made the
    // owner's only: the unsaved work in it is nobody else's to read.
    struct stat st {};
    const QByteArray path = QFile::encodeName(folder.nativePath());
    if (::stat(path.constData(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 07777) != S_IRWXU)
        ::chmod(path.constData(), S_IRWXU);
    return true;
}

QString KeptWorkStore::WhyNotUsable(const fw::FolderItem& folder) {
    if (!answersSoon(folder))
        return noAnswerInWords();
    for (fw::FolderItem at = folder; !at.isNull(); at = at.parent()) {
        const QByteArray path = QFile::encodeName(at.nativePath());
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            continue;
        const QString place = at == folder ? QStringLiteral("in its place")
                                           : QStringLiteral("in its way (\u201C%1\u201D)").arg(at.nativePath());
        if (S_ISLNK(st.st_mode) && !at.exists())
            return QStringLiteral("a link to nothing is %1").arg(place);
        if (!at.isFolder())
            return QStringLiteral("a file is %1").arg(place);
        if (::access(path.constData(), W_OK) != 0)
            return fw::systemReason(errno);
        // The system says a full disk can be written: its room says it is
        // not, and a small write tells of the rest (a quota, say).
        struct statvfs room {};
        if (::statvfs(path.constData(), &room) == 0 && qint64(room.f_bavail) * qint64(room.f_frsize) < kLeastRoom)
            return QStringLiteral("its disk is full");
        fw::PrivateFile probe(at.nativePath());
        QString why;
        // Nothing is kept of it: it need not reach the disk.
        if (!probe.write([](const auto& put) { put(QByteArray(4096, ' ')); }, false, why,
                         fw::PrivateFile::Durability::Cached))
            return why;
        return {};
    }
    return QStringLiteral("no folder above it is there");
}

bool KeptWorkStore::Usable(const fw::FolderItem& folder) { return WhyNotUsable(folder).isEmpty(); }

QString KeptWorkStore::FailureInWords(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const fw::RuntimeException& e) {
        return e.message();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
        // A text past what a string holds: memory all the same.
    } catch (...) {
        return QStringLiteral("an error inside the program stopped its writing");
    }
    return QStringLiteral("there was not enough memory to write it");
}

fw::FolderItem KeptWorkStore::listFolderOf(const fw::FolderItem& file) const {
    const fw::FolderItem parent = file.parent();
    return folders_.contains(parent) ? parent : fw::FolderItem();
}

bool KeptWorkStore::addToList(const KeptWork& entry, const fw::FolderItem& file) const {
    // The list beside the file first; then the others, which name it by its
    // path; last the record where no folder of kept work takes a list.
    QList<fw::FolderItem> lists = lists_;
    if (const fw::FolderItem own = listFolderOf(file); !own.isNull()) {
        lists.removeAll(own);
        lists.prepend(own);
    }
    const std::lock_guard<std::recursive_mutex> lock(listLock());
    for (const fw::FolderItem& folder : lists) {
        // The last record folders take only what could not be kept: a kept
        // file no list names is found beside the lists all the same.
        const bool last = lastRecords_.contains(folder);
        if (last && !file.isNull())
            continue;
        if (last ? !EnsureOwn(folder) : folders_.contains(folder) ? !Ensure(folder) : !folder.isFolder())
            continue;
        const ListFileLock fileLock(folder);
        // Held by another too long: the next list names the file.
        if (fileLock.refused())
            continue;
        KeptWork line = entry;
        line.owner = ownName();
        if (!file.isNull())
            line.file = file.parent() == folder ? file.name() : file.nativePath();
        QList<KeptWork> list = readList(folder);
        // Told once of the same reason is enough.
        if (!line.kept() && std::any_of(list.begin(), list.end(),
                                        [&](const KeptWork& k) { return !k.told && k.sameWork(line); }))
            return true;
        bool replaced = false;
        for (qsizetype i = list.size() - 1; i >= 0; --i) {
            const KeptWork& k = list[i];
            // The same file's line stands for the new one; what the window's
            // work met before (kept now, or not kept for another reason) goes.
            const bool sameFile = line.kept() && k.kept() && fileOf(folder, k) == fileOf(folder, line);
            const bool superseded = !k.kept() && !k.told && k.title == line.title && k.original == line.original;
            if (sameFile && !replaced) {
                list[i] = line;
                replaced = true;
            } else if (sameFile || superseded) {
                list.removeAt(i);
            }
        }
        if (!replaced)
            list.append(line);
        // The lock first: the line is never there without it.
        holdLive(folder);
        if (writeList(folder, list))
            return true;
    }
    return false;
}

KeptWorkStore::Outcome KeptWorkStore::Keep(const Work& work, const QString& stamp, const fw::FolderItem& earlier) const {
    QStringList whys;
    fw::FolderItem file;
    QString why;
    // The work's own text could not be made (memory ran out): no other
    // folder is tried, and only that is said.
    bool failed = false;
    // Over the earlier keep of the window, when it is of the same kind.
    if (!earlier.isNull() && earlier.name().endsWith(work.extension) && !answersSoon(earlier.parent()))
        whys << QStringLiteral("\u201C%1\u201D: %2").arg(earlier.nativePath(), noAnswerInWords());
    else if (!earlier.isNull() && earlier.exists() && earlier.name().endsWith(work.extension)) {
        if (save(work, earlier, why, failed))
            file = earlier;
        else
            whys << QStringLiteral("\u201C%1\u201D: %2").arg(earlier.nativePath(), why);
    }
    // Where no folder of kept work takes it, beside the window's own file;
    // a folder that other users may write only where no other takes it.
    QList<fw::FolderItem> folders = folders_;
    if (!work.original.isEmpty())
        folders << fw::FolderItem::fromNativePath(work.original).parent();
    QList<fw::FolderItem> shared;
    for (qsizetype i = 0; i < folders.size() + shared.size() && file.isNull() && !failed; ++i) {
        const bool last = i >= folders.size();
        const fw::FolderItem folder = last ? shared[i - folders.size()] : folders[i];
        const bool ofKeptWork = folders_.contains(folder);
        // A folder not made yet answers too: its open fails at once.
        if (!answersSoon(folder)) {
            whys << QStringLiteral("\u201C%1\u201D: %2").arg(folder.nativePath(), noAnswerInWords());
            continue;
        }
        if (ofKeptWork ? !Ensure(folder) : !folder.isFolder()) {
            whys << QStringLiteral("\u201C%1\u201D: something that is no folder is in its place")
                        .arg(folder.nativePath());
            continue;
        }
        if (!last && othersMayWrite(folder)) {
            shared << folder;
            continue;
        }
        why.clear();
        fw::PrivateFile out(folder.nativePath());
        if (writeWork(work, out, why, &failed)) {
            // The file takes its name and its line under the lists' lock, so
            // that no list is read between the two.
            const std::lock_guard<std::recursive_mutex> lock(listLock());
            if (ofKeptWork)
                holdLive(folder);
            file = placeFresh(out, folder, work, stamp, why);
            if (!file.isNull()) {
                addToList({QString(), work.title, work.original}, file);
                break;
            }
        }
        whys << QStringLiteral("\u201C%1\u201D: %2").arg(folder.nativePath(), why);
    }
    if (file.isNull()) {
        const QString reason = failed ? why : whys.join(QStringLiteral("; "));
        ListNotKept(work.title, work.original, reason);
        return {{}, reason};
    }
    if (file == earlier)
        addToList({QString(), work.title, work.original}, file);
    if (!earlier.isNull() && earlier != file)
        Forget(earlier);
    return {file, {}};
}

void KeptWorkStore::ListNotKept(const QString& title, const QString& original, const QString& why) const {
    addToList({QString(), title, original, false, why}, {});
}

void KeptWorkStore::Forget(const fw::FolderItem& file) const {
    if (file.isNull())
        return;
    const std::lock_guard<std::recursive_mutex> lock(listLock());
    // The user's own file stays, whatever keep once had its name.
    if (const fw::FolderItem folder = file.parent(); folders_.contains(folder))
        for (const KeptWork& k : readList(folder))
            if (k.own && fileOf(folder, k) == file)
                return;
    if (file.exists())
        QFile::remove(file.nativePath());
    for (const fw::FolderItem& folder : lists_) {
        if (!listUsable(folder))
            continue;
        const ListFileLock fileLock(folder);
        if (fileLock.refused())
            continue;
        QList<KeptWork> list = readList(folder);
        const qsizetype before = list.size();
        list.removeIf([&](const KeptWork& k) { return fileOf(folder, k) == file; });
        if (list.size() != before)
            writeList(folder, list);
    }
}

void KeptWorkStore::ForgetNotKept(const QString& title, const QString& original) const {
    const std::lock_guard<std::recursive_mutex> lock(listLock());
    for (const fw::FolderItem& folder : lists_) {
        if (!listUsable(folder))
            continue;
        const ListFileLock fileLock(folder);
        if (fileLock.refused())
            continue;
        QList<KeptWork> list = readList(folder);
        const qsizetype before = list.size();
        list.removeIf([&](const KeptWork& k) { return !k.kept() && !k.told && k.title == title && k.original == original; });
        if (list.size() != before)
            writeList(folder, list);
    }
}

QList<KeptWorkStore::Found> KeptWorkStore::FindListed() const {
    const std::lock_guard<std::recursive_mutex> lock(listLock());
    QList<Found> found;
    QSet<QString> named;
    QList<QPair<fw::FolderItem, QList<KeptWork>>> lists;
    for (const fw::FolderItem& folder : lists_) {
        if (!listUsable(folder))
            continue;
        const ListFileLock fileLock(folder);
        QList<KeptWork> list = readList(folder);
        const qsizetype before = list.size();
        // A kept file the user has moved or deleted is nothing to tell of.
        list.removeIf([&](const KeptWork& k) { return k.kept() && !fileOf(folder, k).exists(); });
        for (const KeptWork& k : list)
            if (k.kept())
                named.insert(fileOf(folder, k).nativePath());
        lists.append({folder, list});
        // Read all the same where another holds the lock too long: each
        // list is written whole, never seen half-written.
        if (list.size() != before && !fileLock.refused())
            writeList(folder, list);
    }
    for (auto& [folder, list] : lists) {
        // Another program that lives may have placed a file and not yet its
        // line: what no list names waits until it has ended.
        const bool othersKeep = othersLive(folder);
        // A living program's work is its own to tell of, at its own end.
        // A file found beside the list before is listed without a window.
        for (const KeptWork& k : list)
            if (!k.told && !livesOn(folder, k.owner))
                found.append({folder, k, fileOf(folder, k), k.kept() && k.title.isEmpty() && k.original.isEmpty()});
        if (othersKeep || !folders_.contains(folder))
            continue;
        fw::PrivateFile::removeLeftovers(folder.nativePath(), kLeftoverSeconds);
        // Files of a keep cut short before its line was written.
        QList<KeptWork> unlisted;
        for (const fw::FolderItem& item : folder.items()) {
            const QFileInfo info(item.nativePath());
            if (!info.isFile() || info.isSymLink() || item.name() == KeptWork::ListFileName() ||
                named.contains(item.nativePath()))
                continue;
            if (std::none_of(KeptExtensions().begin(), KeptExtensions().end(),
                             [&](const QString& e) { return item.name().endsWith(e, Qt::CaseInsensitive); }))
                continue;
            unlisted.append({item.name(), QString(), QString()});
            found.append({folder, unlisted.last(), item, true});
        }
        if (!unlisted.isEmpty()) {
            // Read again: another program may have written its lines since.
            const ListFileLock fileLock(folder);
            if (!fileLock.refused())
                writeList(folder, readList(folder) + unlisted);
        }
    }
    return found;
}

fw::FolderItem KeptWorkStore::KeptFrom(const fw::FolderItem& file) const {
    const fw::FolderItem folder = listFolderOf(file);
    if (folder.isNull())
        return {};
    const std::lock_guard<std::recursive_mutex> lock(listLock());
    for (const KeptWork& k : readList(folder))
        if (k.kept() && !k.original.isEmpty() && fileOf(folder, k) == file)
            return fw::FolderItem::fromNativePath(k.original);
    return {};
}

QList<fw::FolderItem> KeptWorkStore::ListedFiles() const {
    QList<fw::FolderItem> files;
    const std::lock_guard<std::recursive_mutex> lock(listLock());
    for (const fw::FolderItem& folder : lists_)
        if (listUsable(folder))
            for (const KeptWork& k : readList(folder))
                if (const fw::FolderItem file = fileOf(folder, k); !file.isNull() && !k.own)
                    files << file;
    return files;
}

void KeptWorkStore::MarkOwn(const fw::FolderItem& file) const {
    const fw::FolderItem folder = file.isNull() ? fw::FolderItem() : file.parent();
    if (folder.isNull() || !folders_.contains(folder) || !folder.isFolder())
        return;
    const std::lock_guard<std::recursive_mutex> lock(listLock());
    const ListFileLock fileLock(folder);
    if (fileLock.refused())
        return;
    QList<KeptWork> list = readList(folder);
    list.removeIf([&](const KeptWork& k) { return fileOf(folder, k) == file; });
    list.append({file.name(), QString(), QString(), true, QString(), QString(), true});
    writeList(folder, list);
}

QString KeptWorkStore::UsersFolderFor(const fw::FolderItem& file) const {
    if (file.isNull() || !folders_.contains(file.parent()))
        return {};
    // A file the user saved there stays where they chose.
    {
        const std::lock_guard<std::recursive_mutex> lock(listLock());
        for (const KeptWork& k : readList(file.parent()))
            if (k.own && fileOf(file.parent(), k) == file)
                return {};
    }
    const fw::FolderItem original = KeptFrom(file);
    if (!original.isNull() && original.parent().isFolder())
        return original.parent().nativePath();
    return documents_.nativePath();
}

bool KeptWorkStore::IsKept(const fw::FolderItem& file) const {
    return !file.isNull() && ListedFiles().contains(file);
}

void KeptWorkStore::MarkTold(const QList<Found>& found) const {
    const std::lock_guard<std::recursive_mutex> lock(listLock());
    QList<fw::FolderItem> done;
    for (const Found& f : found) {
        if (done.contains(f.list))
            continue;
        done << f.list;
        const ListFileLock fileLock(f.list);
        if (fileLock.refused())
            continue;
        QList<KeptWork> list = readList(f.list);
        bool changed = false;
        for (KeptWork& k : list)
            for (const Found& g : found)
                if (g.list == f.list && !k.told && k.sameWork(g.entry)) {
                    k.told = true;
                    changed = true;
                }
        if (changed)
            writeList(f.list, list);
    }
}

} // namespace tv
