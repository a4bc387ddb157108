// The lock file beside a file open for editing: its name, its text, who
// holds it, and taking it (a left-over one taken over).
#include "framework/core/EditLock.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSysInfo>

#include "framework/core/CallsAside.h"
#include "framework/core/Clock.h"
#include "framework/core/Digest.h"
#include "framework/core/Encoding.h"
#include "framework/core/FolderItem.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/WriteInPlace.h"

namespace fw {

namespace {

constexpr char kLockFirstLine[] = "Tavro edit lock";

// A value of a lock file's line: printable, on one line, of a sensible length.
bool isLockValue(const QString& value) {
    if (value.size() > 255)
        return false;
    for (const QChar c : value)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            return false;
    return true;
}

// A process number as the lock writes it: digits only, 1 to 2^31 - 1.
qint64 lockPid(const QString& value) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    if (!digits.match(value).hasMatch())
        return 0;
    const qint64 pid = value.toLongLong();
    return pid >= 1 && pid <= 2147483647 ? pid : 0;
}

// The time as the lock writes it (UTC, whole seconds, "Z"); invalid for any
// other form, so that no reading depends on the reader's zone.
QDateTime lockTime(const QString& value) {
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z$"));
    if (!form.match(value).hasMatch())
        return {};
    const QDateTime t = QDateTime::fromString(value, Qt::ISODate);
    return t.isValid() ? t.toUTC() : QDateTime();
}

QString lockUserName() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    QByteArray buffer(size > 0 ? int(size) : 16384, '\0');
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return QFile::decodeName(found->pw_name);
    if (const QString user = qEnvironmentVariable("USER"); !user.isEmpty())
        return user;
    return QString::number(::geteuid());
}

QString lockHostName() { return QSysInfo::machineHostName(); }

// The name of the program a process of this host runs: its executable's
// file name (a rebuilt one's too), else, where the process is another
// user's, the name the system keeps for it (cut to 15 bytes); "" when
// neither can be read.
QByteArray programNameOf(const QByteArray& process) {
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(("/proc/" + process + "/exe").constData(), target.data(), size_t(target.size()));
    if (n > 0) {
        target.truncate(int(n));
        static const QByteArray deleted(" (deleted)");
        if (target.endsWith(deleted))
            target.chop(deleted.size());
        return target.mid(target.lastIndexOf('/') + 1);
    }
    QFile comm(QString::fromLatin1("/proc/" + process + "/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return comm.readLine(64).trimmed();
}

// Whether the process of that number is gone from this host, or runs a
// program that is no Tavro (its number was given to another since): one
// whose program cannot be told is taken for a Tavro.
bool lockProcessGone(qint64 pid) {
    if (pid <= 0)
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    const QByteArray theirs = programNameOf(QByteArray::number(pid));
    if (theirs.isEmpty())
        return false;
    static const QByteArray mine = programNameOf("self");
    const auto same = [&](const QByteArray& name) { return theirs == name || (theirs.size() == 15 && name.startsWith(theirs)); };
    return !same(QByteArrayLiteral("tavro")) && !(mine.isEmpty() || same(mine));
}

// At most `cap` bytes and one more of the open file.
QByteArray readLockText(int fd, qint64 cap) {
    QByteArray bytes(int(cap + 1), '\0');
    qint64 got = 0;
    while (got < cap + 1) {
        const ssize_t n = sys::pread(fd, bytes.data() + got, size_t(cap + 1 - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(int(got));
    return bytes;
}

bool sameLockFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether a lock file whose flock was tried (`free`: it was taken, else
// the try's errno in `error`) is left over. A lock held through the flock
// is held. A free flock does not tell of a lock of this host: a file
// system through FUSE (sshfs, bindfs) keeps flocks apart for each of its
// mounts, so that a program holding the file through another path is not
// seen by it; such a lock, and one of a file system that keeps no flocks,
// is left over only once its process is gone (or runs no Tavro). A
// program of another host is not seen from here: its lock stands. A text
// that is no lock is left over where the flock is free.
bool lockLeftOver(bool free, int error, const std::optional<EditLock::Holder>& holder, const QString& thisHost) {
    if (!free && error == EWOULDBLOCK)
        return false;
    if (!holder)
        return free;
    return holder->host == thisHost && lockProcessGone(holder->pid);
}

// Whether the lock file open as `fd` is held by a program (lockLeftOver).
enum class EditLockState { Held, LeftOver };
EditLockState editLockStateOf(int fd, const std::optional<EditLock::Holder>& holder, const QString& thisHost) {
    const bool free = sys::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const int error = errno;
    if (free)
        sys::flock(fd, LOCK_UN);
    return lockLeftOver(free, error, holder, thisHost) ? EditLockState::LeftOver : EditLockState::Held;
}

bool isThisProgramsLock(const EditLock::Holder& h, const QString& thisHost) {
    return h.host == thisHost && h.pid == qint64(::getpid());
}

// The lock file's words for a refusal: who holds it.
QString lockHeldBy(const std::optional<EditLock::Holder>& holder) {
    if (!holder)
        return QStringLiteral("another program holds its lock");
    return QStringLiteral("%1 on %2 holds its lock (process %3)").arg(holder->user, holder->host).arg(holder->pid);
}

} // namespace

QString EditLock::nameFor(const QString& fileName, qint64 nameMax) {
    const QString full = QLatin1String(kNamePrefix) + fileName + QLatin1Char('#');
    if (QFile::encodeName(full).size() <= nameMax)
        return full;
    // A name too long for its folder: a short one made from it.
    return QLatin1String(kNamePrefix) + QString::fromLatin1(digestOf({QFile::encodeName(fileName)}).toHex()) +
           QLatin1Char('#');
}

QString EditLock::pathFor(const QString& filePath) {
    // Its looks go through fw::sys: a thread whose calls a child makes is
    // never held by the file's disk.
    const QByteArray absolute = QFile::encodeName(QFileInfo(filePath).absoluteFilePath());
    QByteArray folder;
    QByteArray name;
    if (const QByteArray canonical = writes::canonicalPath(absolute); !canonical.isEmpty()) {
        folder = writes::folderOf(canonical);
        name = canonical.mid(canonical.lastIndexOf('/') + 1);
    } else {
        const QByteArray given = writes::folderOf(absolute);
        folder = writes::canonicalPath(given);
        if (folder.isEmpty())
            folder = given;
        name = absolute.mid(absolute.lastIndexOf('/') + 1);
    }
    const long nameMax = sys::pathconf(folder.constData(), _PC_NAME_MAX);
    return QFile::decodeName(folder) + QLatin1Char('/') + nameFor(QFile::decodeName(name), nameMax > 0 ? nameMax : 255);
}

QByteArray EditLock::textOf(const Holder& holder) {
    QByteArray text = QByteArray(kLockFirstLine) + '\n';
    text += "user=" + holder.user.toUtf8() + '\n';
    text += "host=" + holder.host.toUtf8() + '\n';
    text += "pid=" + QByteArray::number(holder.pid) + '\n';
    if (holder.since.isValid())
        text += "since=" + holder.since.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'")).toLatin1() + '\n';
    return text;
}

std::optional<EditLock::Holder> EditLock::holderOf(QByteArrayView text) {
    if (text.size() > kMaxTextBytes)
        return std::nullopt;
    const QByteArray bytes = text.toByteArray();
    if (!isValidUtf8(bytes))
        return std::nullopt;
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (lines.isEmpty() || lines.first() != kLockFirstLine)
        return std::nullopt;
    Holder holder;
    bool user = false, host = false, pid = false, since = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const qsizetype equals = lines[i].indexOf('=');
        if (equals < 0)
            return std::nullopt;
        const QByteArray key = lines[i].left(equals);
        const QString value = QString::fromUtf8(lines[i].mid(equals + 1));
        if (!isLockValue(value))
            return std::nullopt;
        // A key twice is no text this program wrote.
        const auto once = [](bool& seen) { return !std::exchange(seen, true); };
        if (key == "user") {
            if (!once(user))
                return std::nullopt;
            holder.user = value;
        } else if (key == "host") {
            if (!once(host))
                return std::nullopt;
            holder.host = value;
        } else if (key == "pid") {
            if (!once(pid) || (holder.pid = lockPid(value)) == 0)
                return std::nullopt;
        } else if (key == "since") {
            if (!once(since))
                return std::nullopt;
            holder.since = lockTime(value);
        }
        // Other keys are a later version's: read past.
    }
    if (!user || !host || !pid)
        return std::nullopt;
    return holder;
}

EditLock::Holder EditLock::thisProgram() {
    return {lockUserName(), lockHostName(), qint64(::getpid()),
            QDateTime::fromSecsSinceEpoch(Clock::now().toSecsSinceEpoch(), Qt::UTC)};
}

namespace {

// The host's folder of identity locks, the same for every program and
// user of the host whatever their runtime or temporary folders: the
// system's folder of lock files, else its temporary folder, each taken
// only where it is the system's own (root's) and every user may make
// files in it that no other may remove (1777). "" where neither is.
QString identityLockFolder() {
    for (const char* folder : {"/run/lock", "/var/lock", "/tmp"}) {
        struct stat st {};
        if (::stat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == 0 && (st.st_mode & S_ISVTX) &&
            (st.st_mode & 0777) == 0777)
            return QString::fromLatin1(folder);
    }
    return {};
}

// Who holds the lock file at `lock`: nothing for none or one left over,
// someone unknown (empty user and host) for what is no lock this program
// could take over.
std::optional<EditLock::Holder> heldAt(const QByteArray& lock, const QString& thisHost) {
    // A lock file replaced while it is looked at is looked at again.
    for (int tries = 0; tries < 8; ++tries) {
        const int fd = sys::open(lock.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
                return std::nullopt;
            // One there that this user may not read, a link: somebody's all
            // the same.
            return EditLock::Holder{};
        }
        struct stat opened {};
        if (sys::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            sys::close(fd);
            return EditLock::Holder{};
        }
        const std::optional<EditLock::Holder> holder = EditLock::holderOf(readLockText(fd, EditLock::kMaxTextBytes));
        const EditLockState state = editLockStateOf(fd, holder, thisHost);
        sys::close(fd);
        struct stat there {};
        if (sys::lstat(lock.constData(), &there) != 0 || !sameLockFile(there, opened))
            continue;
        // Another user's file of other words is not taken over.
        if (!holder && opened.st_uid != ::geteuid())
            return EditLock::Holder{};
        if (state == EditLockState::LeftOver)
            return std::nullopt;
        if (holder && isThisProgramsLock(*holder, thisHost))
            return std::nullopt;
        return holder ? *holder : EditLock::Holder{};
    }
    return std::nullopt;
}

// Whether this user may make files in the folder.
bool lockFolderTakesFiles(const QByteArray& folder) {
    return sys::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

struct TakeResult {
    int fd = -1;
    QString why;
    EditLock::Refusal refusal = EditLock::Refusal::None;
};

// Takes the lock file at `lockPath` (in `folder`), a left-over one taken over.
TakeResult takeAt(const QByteArray& lock, const QByteArray& folder, mode_t mode, const EditLock::Holder& me) {
    const auto refuse = [](EditLock::Refusal kind, const QString& words) {
        TakeResult r;
        r.why = words;
        r.refusal = kind;
        return r;
    };
    const auto notMade = [&](int error) {
        return refuse(lockFolderTakesFiles(folder) ? EditLock::Refusal::NotMade : EditLock::Refusal::FolderTakesNoFile,
                      systemReason(error));
    };
    for (int tries = 0; tries < 8; ++tries) {
        const int old = sys::open(lock.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (old >= 0) {
            struct stat opened {};
            if (sys::fstat(old, &opened) != 0 || !S_ISREG(opened.st_mode)) {
                sys::close(old);
                return refuse(EditLock::Refusal::PlaceTaken,
                              QStringLiteral("something that is no lock file is in its place"));
            }
            const std::optional<EditLock::Holder> holder = EditLock::holderOf(readLockText(old, EditLock::kMaxTextBytes));
            if (!holder && opened.st_uid != ::geteuid()) {
                sys::close(old);
                return refuse(EditLock::Refusal::PlaceTaken,
                              QStringLiteral("another user's file that is no lock is in its place"));
            }
            // Held while it is looked at and removed: a program that takes
            // over a left-over lock at the same moment waits on it.
            const bool free = sys::flock(old, LOCK_EX | LOCK_NB) == 0;
            if (!lockLeftOver(free, errno, holder, me.host)) {
                sys::close(old);
                return refuse(EditLock::Refusal::Held, lockHeldBy(holder));
            }
            struct stat there {};
            const bool same = sys::lstat(lock.constData(), &there) == 0 && sameLockFile(there, opened);
            const bool removed = same && (sys::unlink(lock.constData()) == 0 || errno == ENOENT);
            const int removeError = errno;
            sys::close(old);
            if (same && !removed)
                return refuse(EditLock::Refusal::PlaceTaken,
                              QStringLiteral("a lock left over cannot be removed: %1").arg(systemReason(removeError)));
            continue;
        }
        if (errno == ELOOP)
            return refuse(EditLock::Refusal::PlaceTaken, QStringLiteral("a link is in its place"));
        if (errno == EACCES)
            return refuse(EditLock::Refusal::Held, QStringLiteral("a lock this user may not read is in its place"));
        if (errno != ENOENT)
            return notMade(errno);
        // Made whole under a name of its own, held, and then given the
        // lock's name, which it takes only where it is free: no program
        // ever reads a lock half written, nor takes one still being made
        // (on a disk of few calls, where the name is first taken by an
        // empty file, that one is held from before it is looked at).
        QByteArray made;
        const int fd = PrivateFile::makeHeld(folder, made);
        if (fd < 0)
            return notMade(errno);
        // A mode that cannot be set (a file system without modes) leaves
        // the one it was made with.
        (void)PrivateFile::systemCalls.fchmod(fd, mode);
        const QByteArray text = EditLock::textOf(me);
        if (!PrivateFile::writeWhole(fd, text)) {
            const int error = errno;
            sys::unlink(made.constData());
            sys::close(fd);
            return notMade(error);
        }
        if (PrivateFile::nameFreely(made, lock)) {
            // Its child removes it should the program end without letting
            // it go (a kill -9, an end while its disk does not answer).
            (void)CallsAside::removeAtEnd(fd, lock.constData());
            TakeResult r;
            r.fd = fd;
            return r;
        }
        const int error = errno;
        sys::unlink(made.constData());
        sys::close(fd);
        if (error == EEXIST)
            continue;
        return notMade(error);
    }
    return refuse(EditLock::Refusal::Held, QStringLiteral("its lock file kept changing"));
}

} // namespace

QString EditLock::identityPathFor(const QString& filePath) {
    struct stat st {};
    if (sys::stat(QFile::encodeName(filePath).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2)
        return {};
    const QString folder = identityLockFolder();
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char('/') + QLatin1String(kNamePrefix) +
           QStringLiteral("%1-%2#").arg(qulonglong(st.st_dev)).arg(qulonglong(st.st_ino));
}

std::optional<EditLock::Holder> EditLock::heldByAnother(const QString& filePath) {
    const QString thisHost = lockHostName();
    if (std::optional<Holder> held = heldAt(QFile::encodeName(pathFor(filePath)), thisHost))
        return held;
    if (const QString identity = identityPathFor(filePath); !identity.isEmpty())
        return heldAt(QFile::encodeName(identity), thisHost);
    return std::nullopt;
}

std::unique_ptr<EditLock> EditLock::take(const QString& filePath, QString* why, Refusal* refusal) {
    const Holder me = thisProgram();
    // The lock's calls are made by a child of its own, which holds its
    // descriptors for as long as it lives: a disk that stops answering
    // holds that child, never this program's end, and the child removes
    // the lock once the disk answers should the program have ended. Made
    // here where no child can be had, or where a test plays a file system
    // through calls of its own.
    std::shared_ptr<CallsAside::Kept> kept = PrivateFile::systemsOwnCallsInUse() ? CallsAside::keep() : nullptr;
    const CallsHere here;
    const CallsAside aside(kept);
    const QString lockPath = pathFor(filePath);
    // Readable by whoever may read the file.
    struct stat file {};
    const mode_t mode =
        sys::stat(QFile::encodeName(filePath).constData(), &file) == 0 ? ((file.st_mode & 0444) | 0200) : 0644;
    const auto refuse = [why, refusal](const TakeResult& r) {
        if (why)
            *why = r.why;
        if (refusal)
            *refusal = r.refusal;
        return nullptr;
    };
    const TakeResult byName = takeAt(QFile::encodeName(lockPath), QFile::encodeName(QFileInfo(lockPath).path()), mode, me);
    if (byName.fd < 0)
        return refuse(byName);
    // A file of several names: the lock of its identity too, which a
    // program that opened another name holds.
    const QString identity = identityPathFor(filePath);
    int identityFd = -1;
    if (!identity.isEmpty()) {
        // The host's lock folder is swept of what this user's takes that
        // were cut short (a kill between the making and the naming) left
        // there, as the folder beside a file is when it is opened.
        const QString sharedFolder = QFileInfo(identity).path();
        PrivateFile::removeLeftovers(sharedFolder);
        const TakeResult byIdentity =
            takeAt(QFile::encodeName(identity), QFile::encodeName(sharedFolder), mode, me);
        if (byIdentity.refusal == Refusal::Held) {
            // The lock by name goes again.
            EditLock undo(lockPath, byName.fd, {}, -1, kept);
            return refuse(byIdentity);
        }
        identityFd = byIdentity.fd;
    }
    if (refusal)
        *refusal = Refusal::None;
    return std::unique_ptr<EditLock>(
        new EditLock(lockPath, byName.fd, identityFd >= 0 ? identity : QString(), identityFd, std::move(kept)));
}

EditLock::EditLock(QString path, int fd, QString identityPath, int identityFd, std::shared_ptr<CallsAside::Kept> kept)
    : path_(std::move(path)), fd_(fd), identityPath_(std::move(identityPath)), identityFd_(identityFd),
      kept_(std::move(kept)) {}

EditLock::~EditLock() {
    // Only the lock files this lock made: another's in their place stays.
    // Through the lock's child, the thread waits in a wait that a signal
    // ends: a program that ends meanwhile leaves the removal to the child.
    const CallsHere here;
    const CallsAside aside(kept_);
    if (identityFd_ >= 0)
        (void)CallsAside::removeIfStill(identityFd_, QFile::encodeName(identityPath_).constData());
    if (fd_ >= 0)
        (void)CallsAside::removeIfStill(fd_, QFile::encodeName(path_).constData());
}

} // namespace fw
