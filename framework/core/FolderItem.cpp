#include "framework/core/FolderItem.h"

#include "framework/core/Date.h"
#include "framework/core/Digest.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderNames.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/Text.h"
#include "framework/core/UnfinishedWrite.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <utility>

#include <climits>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

namespace fw {

namespace {

bool isAcceptableName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString joinPath(const QString& folder, const QString& name) {
    return folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
}

// Something is there, even a symbolic link whose target is missing.
bool entryExists(const QString& path) {
    // One look at the entry itself, where asking whether it exists and then
    // whether it is a link takes two when it is not there.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

IOException ioError(const QString& verb, const QString& path, const QString& reason) {
    return IOException(QStringLiteral("Cannot %1 \"%2\": %3").arg(verb, QDir::toNativeSeparators(path), reason));
}

// The error number every write fails with while a WriteRefusal lives; 0 for none.
std::atomic<int> gRefusedWriteError{0};
// The folders whose writes fail while a WriteRefusal of a folder lives,
// with their error numbers and the size a write passes to fail; the count
// tells without the lock that there are none.
struct RefusedFolder {
    QString folder;
    int error;
    qint64 above;
};
std::mutex gRefusedFoldersLock;
QList<RefusedFolder> gRefusedFolders;
std::atomic<int> gRefusedFolderCount{0};

// The characters a NameRefusal's disk takes in no file's name; none while
// no NameRefusal lives.
std::mutex gRefusedNamesLock;
QString gRefusedNameCharacters;
std::atomic<int> gNameRefusals{0};

// Whether a NameRefusal refuses the last step of the path.
bool nameRefusedForTests(const QByteArray& path) {
    if (gNameRefusals.load() == 0)
        return false;
    const QString name = QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
    const std::lock_guard<std::mutex> lock(gRefusedNamesLock);
    return std::any_of(gRefusedNameCharacters.begin(), gRefusedNameCharacters.end(),
                       [&](QChar c) { return name.contains(c); });
}

// The error number a write of `size` bytes to the file fails with under the
// WriteRefusals that live; 0 for none.
int refusedWriteOf(const QString& path, qint64 size) {
    if (const int refused = gRefusedWriteError.load())
        return refused;
    if (gRefusedFolderCount.load() == 0)
        return 0;
    const std::lock_guard<std::mutex> lock(gRefusedFoldersLock);
    for (const RefusedFolder& r : gRefusedFolders)
        if (path.startsWith(r.folder + QLatin1Char('/')) && size > r.above)
            return r.error;
    return 0;
}

// Writes every byte to the descriptor of the file at `path`, going on after
// a write cut short by a signal; false with the system's error number
// otherwise. `before` is what the file already holds of this write, so that
// a refusal above a size counts a file written in pieces whole.
bool writeEveryByte(int fd, QByteArrayView bytes, int& error, const QString& path, qint64 before = 0) {
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        if (const int refused = refusedWriteOf(path, before + bytes.size())) {
            error = refused;
            return false;
        }
        const ssize_t n = ::write(fd, at, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

QString kindNotAFile(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a file");
    return QStringLiteral("it is not a regular file");
}

} // namespace

QString systemReason(int error) {
    // Every failure says why; a path that lost its error number says so
    // in words rather than as "Unknown error".
    return error == 0 ? QStringLiteral("the system gave no reason") : qt_error_string(error);
}

QString sizeInWords(qint64 bytes) {
    constexpr qint64 mib = qint64(1) << 20;
    if (bytes >= mib && bytes % mib == 0)
        return QStringLiteral("%1 MiB").arg(bytes / mib);
    return QStringLiteral("%1 bytes").arg(bytes);
}

bool openRegularFile(QFile& file, const QString& path, QString& why) {
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a
    // writer, and a device may wait too. The kind is taken from what was
    // opened (fstat), so nothing can be put in the file's place in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = systemReason(errno);
        return false;
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        why = statted ? kindNotAFile(st.st_mode) : systemReason(errno);
        ::close(fd);
        return false;
    }
    // A regular file never waits; its reads are ordinary blocking ones.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        why = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

bool readRegularFile(const QString& path, qint64 limit, QByteArray& bytes, QString& why, bool* pastLimit) {
    bytes.clear();
    if (pastLimit)
        *pastLimit = false;
    const auto tooLarge = [&] {
        why = QStringLiteral("it holds more than %1, the most that is read").arg(sizeInWords(limit));
        if (pastLimit)
            *pastLimit = true;
        return false;
    };
    QFile f;
    if (!openRegularFile(f, path, why))
        return false;
    if (f.size() > limit)
        return tooLarge();
    // The size is only what the file said when it was opened: a file of
    // /proc says 0, and a file may grow. One byte past the cap tells. The
    // file's own size (and a byte more, to see it end) is read first into
    // room of exactly that size (a read Qt sizes itself rounds its room up
    // to a power of two, up to twice the file), and what follows in pieces.
    constexpr qint64 kReadPiece = qint64(1) << 20;
    QByteArray data(qsizetype(std::min(f.size(), limit) + 1), Qt::Uninitialized);
    const qint64 first = f.read(data.data(), data.size());
    data.truncate(qsizetype(std::max<qint64>(first, 0)));
    while (f.error() == QFileDevice::NoError && data.size() <= limit) {
        const QByteArray more = f.read(std::min(kReadPiece, limit + 1 - data.size()));
        if (more.isEmpty())
            break;
        data += more;
    }
    if (f.error() != QFileDevice::NoError) {
        why = f.errorString();
        return false;
    }
    if (data.size() > limit)
        return tooLarge();
    bytes = std::move(data);
    return true;
}

void refuseWritesPastFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

WriteRefusal::WriteRefusal(int error) : previous_(gRefusedWriteError.exchange(error)) {}

WriteRefusal::WriteRefusal(int error, const FolderItem& folder, qint64 above)
    : previous_(-1), folder_(folder.nativePath()) {
    const std::lock_guard<std::mutex> lock(gRefusedFoldersLock);
    gRefusedFolders.append({folder_, error, above});
    gRefusedFolderCount.store(int(gRefusedFolders.size()));
}

WriteRefusal::~WriteRefusal() {
    if (folder_.isEmpty()) {
        gRefusedWriteError.store(previous_);
        return;
    }
    const std::lock_guard<std::mutex> lock(gRefusedFoldersLock);
    for (qsizetype i = gRefusedFolders.size() - 1; i >= 0; --i)
        if (gRefusedFolders[i].folder == folder_) {
            gRefusedFolders.removeAt(i);
            break;
        }
    gRefusedFolderCount.store(int(gRefusedFolders.size()));
}

NameRefusal::NameRefusal(const QString& characters) {
    const std::lock_guard<std::mutex> lock(gRefusedNamesLock);
    previous_ = std::exchange(gRefusedNameCharacters, characters);
    gNameRefusals.fetch_add(1);
}

NameRefusal::~NameRefusal() {
    const std::lock_guard<std::mutex> lock(gRefusedNamesLock);
    gRefusedNameCharacters = previous_;
    gNameRefusals.fetch_sub(1);
}

FolderItem FolderItem::fromNativePath(const QString& path) {
    if (path.isEmpty())
        return {};
    return FolderItem(QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath()));
}

FolderItem FolderItem::fromUrl(const QString& url) {
    if (!url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return {};
    QString rest = url.mid(5);
    if (rest.startsWith(QLatin1String("//"))) {
        const qsizetype slash = rest.indexOf(QLatin1Char('/'), 2);
        const QString host = rest.mid(2, slash < 0 ? -1 : slash - 2);
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            return {};
        rest = slash < 0 ? QStringLiteral("/") : rest.mid(slash);
    }
    if (!rest.startsWith(QLatin1Char('/')))
        return {};
    QStringList names;
    for (const QString& segment : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(segment.toUtf8()));
        if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
            return {};
        names << name;
    }
    return FolderItem(QDir::cleanPath(QLatin1Char('/') + names.join(QLatin1Char('/'))));
}

FolderItem FolderItem::fromUrlList(const QByteArray& list) {
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray url = line.trimmed();
        if (!url.isEmpty() && !url.startsWith('#'))
            return fromUrl(QString::fromUtf8(url));
    }
    return {};
}

void FolderItem::checkNotNull(const char* operation) const {
    if (isNull())
        throw NilObjectException(QStringLiteral("Cannot %1: the file item is null").arg(QLatin1String(operation)));
}

FolderItem FolderItem::child(const QString& name) const {
    if (isNull() || !isAcceptableName(name))
        return {};
    const QString exact = joinPath(path_, name);
    if (entryExists(exact) || !QFileInfo(path_).isDir())
        return FolderItem(exact);
    // None, or two that would do: only the exact name will do.
    const QString match = caseMatchIn(path_, name);
    return FolderItem(match.isEmpty() ? exact : joinPath(path_, match));
}

FolderItem FolderItem::parent() const {
    if (isNull() || path_ == QLatin1String("/"))
        return {};
    return FolderItem(QFileInfo(path_).absolutePath());
}

bool FolderItem::exists() const {
    return !isNull() && QFileInfo::exists(path_);
}

bool FolderItem::isFolder() const {
    return !isNull() && QFileInfo(path_).isDir();
}

QString FolderItem::name() const {
    checkNotNull("read the name");
    return QFileInfo(path_).fileName();
}

QList<FolderItem> FolderItem::items() const {
    checkNotNull("list the folder");
    QStringList names = entryNamesOf(path_);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = compareText(a, b);
        return c != 0 ? c < 0 : compareExact(a, b) < 0;
    });
    QList<FolderItem> result;
    result.reserve(names.size());
    for (const QString& n : names)
        result << FolderItem(joinPath(path_, n));
    return result;
}

int FolderItem::count() const {
    checkNotNull("count the folder's entries");
    return static_cast<int>(entryNamesOf(path_).size());
}

FolderItem FolderItem::item(int index) const {
    const QList<FolderItem> all = items();
    if (index < 1 || index > all.size())
        return {};
    return all[index - 1];
}

qint64 FolderItem::length() const {
    checkNotNull("read the length");
    const QFileInfo fi(path_);
    return fi.isFile() ? fi.size() : 0;
}

Date FolderItem::creationDate() const {
    checkNotNull("read the creation date");
    const QFileInfo fi(path_);
    if (!fi.exists())
        throw ioError(QStringLiteral("read the dates of"), path_, QStringLiteral("it does not exist"));
    const QDateTime birth = fi.birthTime();
    return Date::fromQDateTime(birth.isValid() ? birth : fi.lastModified());
}

Date FolderItem::modificationDate() const {
    checkNotNull("read the modification date");
    const QFileInfo fi(path_);
    if (!fi.exists())
        throw ioError(QStringLiteral("read the dates of"), path_, QStringLiteral("it does not exist"));
    return Date::fromQDateTime(fi.lastModified());
}

void FolderItem::rename(const QString& newName) {
    checkNotNull("rename");
    if (!isAcceptableName(newName))
        throw InvalidArgumentException(QStringLiteral("\"%1\" cannot be the name of a file").arg(newName));
    const QFileInfo current(path_);
    if (!entryExists(path_))
        throw ioError(QStringLiteral("rename"), path_, QStringLiteral("it does not exist"));
    const QString target = joinPath(current.absolutePath(), newName);
    if (target == path_)
        return;
    const QFileInfo existing(target);
    // A change of letter case alone is allowed where the file system treats
    // both spellings as the same entry.
    const QString canonical = current.canonicalFilePath();
    const bool sameEntry = !canonical.isEmpty() && existing.canonicalFilePath() == canonical;
    if (entryExists(target) && !sameEntry)
        throw ioError(QStringLiteral("rename"), path_,
                      QStringLiteral("\"%1\" already exists in that folder").arg(newName));
    if (!QDir().rename(path_, target))
        throw ioError(QStringLiteral("rename"), path_, qt_error_string(errno));
    path_ = target;
}

void FolderItem::remove() const {
    checkNotNull("delete");
    const QFileInfo fi(path_);
    if (fi.isSymLink() || fi.isFile()) {
        QFile f(path_);
        if (!f.remove())
            throw ioError(QStringLiteral("delete"), path_, f.errorString());
    } else if (fi.isDir()) {
        if (!entryNamesOf(path_).isEmpty())
            throw ioError(QStringLiteral("delete"), path_, QStringLiteral("the folder is not empty"));
        if (!QDir().rmdir(path_))
            throw ioError(QStringLiteral("delete"), path_, qt_error_string(errno));
    } else if (fi.exists()) {
        QFile f(path_);  // a device, socket or pipe
        if (!f.remove())
            throw ioError(QStringLiteral("delete"), path_, f.errorString());
    } else {
        throw ioError(QStringLiteral("delete"), path_, QStringLiteral("it does not exist"));
    }
}

void FolderItem::createAsFolder() const {
    checkNotNull("create a folder");
    const QFileInfo fi(path_);
    if (fi.isDir())
        return;
    if (entryExists(path_))
        throw ioError(QStringLiteral("create the folder"), path_, QStringLiteral("a file of that name exists"));
    if (!QFileInfo(fi.absolutePath()).isDir())
        throw ioError(QStringLiteral("create the folder"), path_, QStringLiteral("its parent folder does not exist"));
    if (!QDir().mkdir(path_))
        throw ioError(QStringLiteral("create the folder"), path_, qt_error_string(errno));
}

QString FolderItem::nativePath() const {
    checkNotNull("read the path");
    return QDir::toNativeSeparators(path_);
}

QString FolderItem::urlPath() const {
    checkNotNull("read the URL");
    QString url = QStringLiteral("file://");
    const QStringList segments = path_.split(QLatin1Char('/'));
    for (qsizetype i = 1; i < segments.size(); ++i)
        url += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(segments[i]));
    return url;
}

QByteArray FolderItem::readAll(qint64 limit) const {
    checkNotNull("read the file");
    QByteArray bytes;
    QString why;
    if (!readRegularFile(path_, limit, bytes, why))
        throw ioError(QStringLiteral("read"), path_, why);
    return bytes;
}

void FolderItem::writeAll(const QByteArray& bytes, bool withBom) const {
    checkNotNull("write the file");
    QString why;
    if (!writeFileAtomically(path_, bytes, withBom, why))
        throw ioError(QStringLiteral("write"), path_, why);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, bool withBom, QString& why,
                         std::optional<QFileDevice::Permissions> permissions) {
    return writeFileAtomicallyInPieces(path, [&](const auto& put) { put(bytes); }, withBom, why, permissions);
}

namespace {

// What is told of each piece once it is written, with the bytes written
// so far.
using PieceWatch = std::function<void(QByteArrayView piece, qint64 written)>;

// Hands every piece, the byte-order mark first when asked, to the
// descriptor; false with the system's error number once a write failed.
// `written` counts the bytes that went.
bool writePieces(int fd, const QString& path, const BytePieces& write, bool withBom, int& error, qint64& written,
                 const PieceWatch& watch = {}) {
    static const QByteArray bom("\xEF\xBB\xBF");
    bool whole = !withBom || writeEveryByte(fd, bom, error, path);
    written = whole && withBom ? bom.size() : 0;
    if (whole && withBom && watch)
        watch(bom, written);
    write([&](QByteArrayView piece) {
        whole = whole && writeEveryByte(fd, piece, error, path, written);
        if (whole) {
            written += piece.size();
            if (watch)
                watch(piece, written);
        }
        return whole;
    });
    return whole;
}

// Reads every byte of `fd` from the start as pieces of a write.
BytePieces piecesOf(int fd, int& error) {
    return [fd, &error](const std::function<bool(QByteArrayView)>& put) {
        QByteArray room(qsizetype(1) << 20, Qt::Uninitialized);
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd, room.data(), size_t(room.size()), at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = errno;
                return;
            }
            if (n == 0 || !put(QByteArrayView(room.constData(), n)))
                return;
            at += n;
        }
    };
}

// Copies the whole content of `from` over the content of `to` (cut to its
// length), on the disk before it returns; false with the error number.
// `digest`, when given, takes the bytes copied.
bool copyOver(int from, int to, const QString& toPath, int& error, ByteDigest* digest = nullptr) {
    int readError = 0;
    qint64 written = 0;
    if (::lseek(to, 0, SEEK_SET) != 0) {
        error = errno;
        return false;
    }
    const PieceWatch watch = [digest](QByteArrayView piece, qint64) {
        if (digest)
            digest->add(piece);
    };
    if (!writePieces(to, toPath, piecesOf(from, readError), false, error, written, watch))
        return false;
    if (readError != 0) {
        error = readError;
        return false;
    }
    if (::ftruncate(to, off_t(written)) != 0 || ::fsync(to) != 0) {
        error = errno;
        return false;
    }
    return true;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// Where a write to `path` lands: a symbolic link is kept and what it leads
// to written, link after link (the last may name a file still to be made).
QByteArray writtenPath(const QByteArray& path) {
    QByteArray at = path;
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(at.constData(), target, sizeof target);
        if (n <= 0)
            return at;
        const QByteArray next(target, n);
        at = next.startsWith('/') ? next : folderOf(at) + '/' + next;
    }
    return path;  // a loop of links: the look at it says so
}

QString inWords(const QByteArray& path) { return QDir::toNativeSeparators(QFile::decodeName(path)); }

QString folderRefusal(const QByteArray& folder, int error) {
    return QStringLiteral("the folder \"%1\" cannot be written: %2").arg(inWords(folder), systemReason(error));
}

QString fileAndFolderRefusal(const QByteArray& folder, int error) {
    return QStringLiteral("neither the file nor its folder \"%1\" can be written: %2")
        .arg(inWords(folder), systemReason(error));
}

// Why the written file could not take its name. A name the file system
// refuses (one holding ":" or "?" on a FAT or exFAT disk) is EINVAL, which
// the system words as an "Invalid argument", or from some drivers ENOENT,
// "No such file or directory" although the file just written and its
// folder are there: the words say what is wrong with the name.
QString renameRefusal(const QByteArray& made, const QByteArray& target, int error) {
    struct stat st {};
    if (error == EINVAL || (error == ENOENT && ::lstat(made.constData(), &st) == 0))
        return QStringLiteral("its name \u201C%1\u201D holds characters that this disk does not take in a file's "
                              "name (a disk of the FAT or exFAT kind takes none of : ? * \" < > | \\)")
            .arg(QFile::decodeName(target.mid(target.lastIndexOf('/') + 1)));
    return systemReason(error);
}

bool folderTakesFiles(const QByteArray& folder) {
    return ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The mask the process gives new files, read from the system without
// changing it (a change would be seen by another thread making a file
// meanwhile); only where the system does not tell it is it set and put back.
mode_t fileMask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask);
            }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

constexpr char kAclName[] = "system.posix_acl_access";
constexpr char kDefaultAclName[] = "system.posix_acl_default";

// Gives the new file the old one's owner, group, mode (or `permissions`),
// extended attributes and access list; false when one of them cannot be
// kept so (another's file, a group the user is not in, an attribute only
// its owner may set). An access list the new file had from its folder's
// default one goes where the old file had none: the new file's is the
// old one's, none where it had none.
bool takeAttributes(int fd, const QByteArray& old, const struct stat& was, mode_t mode, bool ownMode) {
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != was.st_uid || now.st_gid != was.st_gid)
        && ::fchown(fd, now.st_uid != was.st_uid ? was.st_uid : uid_t(-1),
                    now.st_gid != was.st_gid ? was.st_gid : gid_t(-1)) != 0)
        return false;
    ssize_t size = ::listxattr(old.constData(), nullptr, 0);
    if (size < 0 && errno != ENOTSUP)
        return false;
    QByteArray names(std::max<ssize_t>(size, 0), '\0');
    if (size > 0) {
        size = ::listxattr(old.constData(), names.data(), size_t(names.size()));
        if (size < 0)
            return false;   // changed meanwhile: written in place, which keeps them all
        names.truncate(size);
    }
    const QList<QByteArray> oldNames = names.split('\0');
    // A mode of its own replaces the old file's access list, and any other.
    for (const char* acl : {kAclName, kDefaultAclName}) {
        if (!ownMode && oldNames.contains(QByteArray(acl)))
            continue;
        if (::fremovexattr(fd, acl) != 0 && errno != ENODATA && errno != ENOTSUP && errno != EOPNOTSUPP)
            return false;
    }
    if (::fchmod(fd, mode) != 0)
        return false;
    for (const QByteArray& name : oldNames) {
        // A mode of its own replaces the old file's access list.
        if (name.isEmpty() || (ownMode && name == kAclName))
            continue;
        const ssize_t length = ::getxattr(old.constData(), name.constData(), nullptr, 0);
        if (length < 0)
            continue;   // one the user cannot read
        QByteArray value(length, '\0');
        const ssize_t got = ::getxattr(old.constData(), name.constData(), value.data(), size_t(value.size()));
        if (got < 0 || ::fsetxattr(fd, name.constData(), value.constData(), size_t(got), 0) != 0)
            return false;
    }
    return true;
}

// Six letters and digits, as mkostemp chooses them.
QByteArray randomLetters(int count) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray letters;
    for (int i = 0; i < count; ++i)
        letters += kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
    return letters;
}

// A copy of the old bytes of a file written in place, beside it where its
// folder takes one, else in the program's cache; it goes once the file is
// whole again. A name of its own, apart from a new file's: a copy left by a
// save cut short holds the only old bytes and is no temporary to sweep.
class OldCopy {
public:
    ~OldCopy() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!keep_ && !path_.isEmpty())
            ::unlink(path_.constData());
    }
    // The copy is named in the record before it is made, and its size and
    // digest recorded once it and its folder are on the disk.
    bool make(int from, const QByteArray& folder, bool besideToo, UnfinishedWrite& record, QString& why) {
        static constexpr char kPrefix[] = ".tavro-old-";
        int error = ENOENT;
        for (const bool beside : {true, false}) {
            if (beside && !besideToo)
                continue;
            QByteArray place = folder;
            if (!beside) {
                QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
                if (cache.isEmpty())
                    cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
                if (cache.isEmpty() || !QDir().mkpath(cache))
                    break;
                place = QFile::encodeName(cache);
            }
            int fd = -1;
            QByteArray made;
            for (int tries = 0; tries < 100 && fd < 0; ++tries) {
                made = place + '/' + kPrefix + randomLetters(6);
                record.copyAt(made);
                fd = ::open(made.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
                if (fd < 0 && errno != EEXIST)
                    break;
            }
            if (fd < 0) {
                error = errno;
                continue;
            }
            UnfinishedWrite::reached(UnfinishedWrite::Point::CopyBegun);
            ByteDigest digest;
            if (copyOver(from, fd, QFile::decodeName(made), error, &digest)) {
                PrivateFile::syncFolder(place);
                record.oldWhole(digest.size(), digest.result());
                fd_ = fd;
                path_ = made;
                return true;
            }
            ::close(fd);
            ::unlink(made.constData());
        }
        why = QStringLiteral("no copy of its old content could be kept while it is written: %1").arg(systemReason(error));
        return false;
    }
    int fd() const { return fd_; }
    // Left where it is, holding what the file held.
    QString keep() {
        keep_ = true;
        return inWords(path_);
    }

private:
    int fd_ = -1;
    QByteArray path_;
    bool keep_ = false;
};

// Writes the file where it stands, its name, links, owner and attributes
// kept: its old bytes are copied aside first, the new ones written over
// them and the file cut to their length; a write that fails puts the old
// bytes back. The write is recorded while it runs (UnfinishedWrite), so
// that one cut short by a kill is mended after. `folderError` is why the folder takes no file (0 when it does);
// `sourceError`, when given, tells of a failure to read what `write` hands on.
bool writeInPlace(const QByteArray& target, const struct stat& was, const BytePieces& write, bool withBom,
                  QString& why, std::optional<mode_t> mode, int folderError, const int* sourceError = nullptr) {
    const QString path = QFile::decodeName(target);
    const int fd = ::open(target.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        why = folderError == 0 ? systemReason(error) : fileAndFolderRefusal(folderOf(target), error);
        return false;
    }
    auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = systemReason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode) || st.st_ino != was.st_ino || st.st_dev != was.st_dev) {
        why = S_ISREG(st.st_mode) ? QStringLiteral("it was replaced while it was being saved") : kindNotAFile(st.st_mode);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The record first, then the copy: a save that cannot keep the old
    // bytes leaves the file as it was, its mode too. The copy goes before
    // the record (declared after it).
    UnfinishedWrite record;
    record.begin(target, st);
    OldCopy copy;
    if (!copy.make(fd, folderOf(target), folderError == 0, record, why))
        return false;
    UnfinishedWrite::reached(UnfinishedWrite::Point::CopyWhole);
    // Set before a byte of the new content is there to be read.
    if (mode && (st.st_mode & 07777) != *mode && ::fchmod(fd, *mode) != 0) {
        why = systemReason(errno);
        return false;
    }
    int error = 0;
    qint64 written = 0;
    ByteDigest fresh;
    const auto putBack = [&] {
        if (copyOver(copy.fd(), fd, path, error))
            return;
        why += QStringLiteral("; its old content is kept in \"%1\"").arg(copy.keep());
    };
    try {
        const PieceWatch watch = [&fresh](QByteArrayView piece, qint64 sofar) {
            fresh.add(piece);
            UnfinishedWrite::reached(UnfinishedWrite::Point::PieceWritten, sofar);
        };
        const bool whole = writePieces(fd, path, write, withBom, error, written, watch)
            && (!sourceError || *sourceError == 0 || ((error = *sourceError), false))
            && (::ftruncate(fd, off_t(written)) == 0 || ((error = errno), false))
            && (::fsync(fd) == 0 || ((error = errno), false));
        if (!whole) {
            why = systemReason(error);
            putBack();
            return false;
        }
    } catch (...) {
        putBack();
        throw;
    }
    UnfinishedWrite::reached(UnfinishedWrite::Point::AllWritten, written);
    record.newWhole(fresh.size(), fresh.result());
    UnfinishedWrite::reached(UnfinishedWrite::Point::NewRecorded, written);
    closing.dismiss();
    if (::close(fd) != 0) {
        why = QStringLiteral("%1; its old content is kept in \"%2\"").arg(systemReason(errno), copy.keep());
        return false;
    }
    return true;
}

} // namespace

bool writeFileAtomicallyInPieces(const QString& path, const BytePieces& write, bool withBom, QString& why,
                                 std::optional<QFileDevice::Permissions> permissions) {
    // A symbolic link stays, and what it leads to is written.
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : QDir::current().absoluteFilePath(path);
    const QByteArray target = writtenPath(QFile::encodeName(absolute));
    const QByteArray folder = folderOf(target);
    // What is there already must be a file: the new content would otherwise
    // take the place of a named pipe, or be written beside a device.
    struct stat was {};
    const bool existed = ::stat(target.constData(), &was) == 0;
    if (!existed && errno != ENOENT) {
        why = systemReason(errno);
        return false;
    }
    if (existed && !S_ISREG(was.st_mode)) {
        why = kindNotAFile(was.st_mode);
        return false;
    }
    // A file the user may not change is not replaced either.
    if (existed && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
        const int error = errno;
        why = folderTakesFiles(folder) ? systemReason(error) : fileAndFolderRefusal(folder, error);
        return false;
    }
    std::optional<mode_t> ownMode;
    if (permissions) {
        // Qt's permission bits, owner/user alike: 0xABCD → owner A, group C, others D.
        const int p = int(*permissions);
        ownMode = mode_t(((p >> 12) & 7) << 6 | ((p >> 4) & 7) << 3 | (p & 7));
    }
    // The new content goes into a file of its own beside the old, under a
    // short name whatever the length of the file's, and takes its place
    // whole; it is written in place where the old file's links, owner,
    // group or attributes would not survive that, or the folder takes no
    // new file. In a shared folder where only a file's owner may replace it
    // (sticky, as the system's temporary folder is), another's file is
    // written in place too.
    // What saves cut short left beside it goes first.
    PrivateFile::removeLeftoversBeside(QFile::decodeName(target));
    // A write that leaves the file whole ends what earlier writes of it,
    // cut short, recorded.
    const auto whole = [&](bool saved) {
        if (saved && existed)
            UnfinishedWrite::supersede(QFile::decodeName(target), was.st_dev, was.st_ino);
        return saved;
    };
    struct stat in {};
    const bool stickyForeign = existed && ::stat(folder.constData(), &in) == 0 && (in.st_mode & S_ISVTX) != 0
        && was.st_uid != ::geteuid();
    if (existed && (was.st_nlink > 1 || stickyForeign))
        return whole(writeInPlace(target, was, write, withBom, why, ownMode, 0));
    QByteArray made;
    const int fd = PrivateFile::makeHeld(folder, made);
    if (fd < 0) {
        const int folderError = errno;
        if (existed)
            return whole(writeInPlace(target, was, write, withBom, why, ownMode, folderError));
        why = folderRefusal(folder, folderError);
        return false;
    }
    // Held until it has taken the file's place (its descriptor closes
    // before, to hear of a write the file system could not keep), so that
    // a sweep of leftovers passes it by.
    const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    const auto letGo = qScopeGuard([held] {
        if (held >= 0)
            ::close(held);
    });
    auto unmade = qScopeGuard([&] { ::unlink(made.constData()); });
    auto closing = qScopeGuard([fd] { ::close(fd); });
    const mode_t mode = ownMode ? *ownMode : existed ? (was.st_mode & 07777) : (0666 & ~fileMask());
    if (!existed && ::fchmod(fd, mode) != 0) {
        why = systemReason(errno);
        return false;
    }
    if (existed && !takeAttributes(fd, target, was, mode, ownMode.has_value())) {
        closing.dismiss();
        ::close(fd);
        unmade.dismiss();
        ::unlink(made.constData());
        return whole(writeInPlace(target, was, write, withBom, why, ownMode, 0));
    }
    int error = 0;
    qint64 written = 0;
    if (!writePieces(fd, QFile::decodeName(target), write, withBom, error, written)
        || (::fsync(fd) != 0 && ((error = errno), true))) {
        why = systemReason(error);
        return false;
    }
    // Some file systems tell of a write they cannot keep (a quota, say)
    // only as the file closes.
    closing.dismiss();
    if (::close(fd) != 0) {
        why = systemReason(errno);
        return false;
    }
    const bool refusedForTests = nameRefusedForTests(target);
    if (refusedForTests || ::rename(made.constData(), target.constData()) != 0) {
        // A name that cannot be replaced (a file mounted on its own, a
        // folder that refuses): the written bytes go in place.
        const int refused = refusedForTests ? EINVAL : errno;
        if (!existed || (refused != EBUSY && refused != EPERM && refused != EACCES)) {
            why = renameRefusal(made, target, refused);
            return false;
        }
        const int newBytes = ::open(made.constData(), O_RDONLY | O_CLOEXEC);
        if (newBytes < 0) {
            why = systemReason(refused);
            return false;
        }
        const auto closeMade = qScopeGuard([newBytes] { ::close(newBytes); });
        int readError = 0;
        return whole(writeInPlace(target, was, piecesOf(newBytes, readError), false, why, ownMode, 0, &readError));
    }
    unmade.dismiss();
    PrivateFile::syncFolder(folder);
    return whole(true);
}

PrivateFile::PrivateFile(const QString& folder) : folder_(QFile::encodeName(folder)) {}

PrivateFile::~PrivateFile() {
    if (!made_.isEmpty())
        ::unlink(made_.constData());
    if (held_ >= 0)
        ::close(held_);
}

bool PrivateFile::write(const BytePieces& write, bool withBom, QString& why, Durability durability) {
    if (!made_.isEmpty())
        ::unlink(made_.constData());
    made_.clear();
    if (held_ >= 0)
        ::close(held_);
    held_ = -1;
    // A short name, whatever the length of the name it takes, ending in no
    // extension, so that no reader takes it for a file of its kind. Made
    // exclusively (a name already there, a link among them, is passed over),
    // 0600, and held locked, as a save's own file is, until it has its name.
    QByteArray made;
    const int fd = makeHeld(folder_, made);
    if (fd < 0) {
        why = systemReason(errno);
        return false;
    }
    made_ = made;
    held_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    const QString path = QFile::decodeName(made_);
    int error = 0;
    qint64 written = 0;
    bool whole = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 || ((error = errno), false);
    {
        auto closing = qScopeGuard([fd] { ::close(fd); });
        whole = whole && writePieces(fd, path, write, withBom, error, written);
        if (durability == Durability::OnDisk)
            whole = whole && (::fsync(fd) == 0 || ((error = errno), false));
        // Some file systems tell of a write they cannot keep (a quota, say)
        // only as the file closes.
        closing.dismiss();
        const bool closedWell = ::close(fd) == 0;
        if (!closedWell && whole) {
            error = errno;
            whole = false;
        }
    }
    if (!whole) {
        why = systemReason(error);
        return false;
    }
    return true;
}

bool PrivateFile::place(const QString& path, bool fresh, QString& why) {
    if (made_.isEmpty()) {
        why = QStringLiteral("nothing was written");
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    bool placed = false;
    if (!fresh) {
        placed = ::rename(made_.constData(), name.constData()) == 0;
    } else {
        placed = nameFreely(made_, name);
    }
    if (!placed) {
        why = systemReason(errno);
        return false;
    }
    made_.clear();
    if (held_ >= 0)
        ::close(held_);
    held_ = -1;
    return true;
}

bool UnfinishedWrite::putBack(const QByteArray& copy, const QByteArray& file, dev_t dev, ino_t ino, mode_t mode,
                              QString& why) {
    const int from = ::open(copy.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (from < 0) {
        why = systemReason(errno);
        return false;
    }
    const auto closeFrom = qScopeGuard([from] { ::close(from); });
    const int to = ::open(file.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (to < 0) {
        why = systemReason(errno);
        return false;
    }
    auto closing = qScopeGuard([to] { ::close(to); });
    struct stat st {};
    if (::fstat(to, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != dev || st.st_ino != ino) {
        why = QStringLiteral("it was replaced meanwhile");
        return false;
    }
    ::fcntl(to, F_SETFL, ::fcntl(to, F_GETFL) & ~O_NONBLOCK);
    int error = 0;
    if (!copyOver(from, to, QFile::decodeName(file), error)
        || ((st.st_mode & 07777) != mode && ::fchmod(to, mode) != 0 && ((error = errno), true))) {
        why = systemReason(error);
        return false;
    }
    closing.dismiss();
    if (::close(to) != 0) {
        why = systemReason(errno);
        return false;
    }
    return true;
}

void FolderItem::append(const QByteArray& bytes) const {
    checkNotNull("append to the file");
    if (QFileInfo(path_).isDir())
        throw ioError(QStringLiteral("append to"), path_, QStringLiteral("it is a folder"));
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw ioError(QStringLiteral("append to"), path_, f.errorString());
    int error = 0;
    if (!writeEveryByte(f.handle(), bytes, error, path_))
        throw ioError(QStringLiteral("append to"), path_, systemReason(error));
    f.close();
    if (f.error() != QFileDevice::NoError)
        throw ioError(QStringLiteral("append to"), path_, f.errorString());
}

} // namespace fw
