#include "framework/core/FolderItem.h"

#include "framework/core/CallsAside.h"

#include "framework/core/Date.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderNames.h"
#include "framework/core/OwnerOnlyFiles.h"
#include "framework/core/PrivateFile.h"
#include "framework/core/Text.h"
#include "framework/core/UnfinishedWrite.h"
#include "framework/core/WriteInPlace.h"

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
#include <QScopeGuard>
#include <QTextBoundaryFinder>
#include <QUrl>

namespace fw {

using namespace writes;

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
    return sys::lstat(QFile::encodeName(path).constData(), &st) == 0;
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
int gRefusedNameError = EINVAL;
std::atomic<int> gNameRefusals{0};

// The error a NameRefusal's disk refuses a name with.
int refusedNameError() {
    const std::lock_guard<std::mutex> lock(gRefusedNamesLock);
    return gRefusedNameError;
}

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
        const ssize_t n = sys::write(fd, at, size_t(std::min<qint64>(left, qint64(1) << 30)));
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

int openRegularDescriptor(const QString& path, QString& why, struct stat* kind) {
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a
    // writer, and a device may wait too. The kind is taken from what was
    // opened (fstat), so nothing can be put in the file's place in between.
    const int fd = sys::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = systemReason(errno);
        return -1;
    }
    struct stat st {};
    const bool statted = sys::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        why = statted ? kindNotAFile(st.st_mode) : systemReason(errno);
        sys::close(fd);
        return -1;
    }
    // A regular file never waits; its reads are ordinary blocking ones.
    const int flags = sys::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)sys::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (kind)
        *kind = st;
    return fd;
}

bool openRegularFile(QFile& file, const QString& path, QString& why) {
    // Made here: the QFile reads the descriptor with calls of its own.
    const CallsHere here;
    const int fd = openRegularDescriptor(path, why);
    if (fd < 0)
        return false;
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
    // Read through fw::sys: on a thread whose calls go to a child, a disk
    // that holds the read holds that child, never the program's end.
    struct stat st {};
    const int fd = openRegularDescriptor(path, why, &st);
    if (fd < 0)
        return false;
    const auto closing = qScopeGuard([fd] { sys::close(fd); });
    const qint64 size = qint64(st.st_size);
    if (size > limit)
        return tooLarge();
    // The size is only what the file said when it was opened: a file of
    // /proc says 0, and a file may grow. One byte past the cap tells. The
    // file's own size (and a byte more, to see it end) is read first into
    // room of exactly that size, and what follows in pieces.
    constexpr qint64 kReadPiece = qint64(1) << 20;
    QByteArray data(qsizetype(std::min(size, limit) + 1), Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > limit)
                break;
            data.resize(qsizetype(std::min(got + kReadPiece, limit + 1)));
        }
        const ssize_t n = sys::pread(fd, data.data() + got, size_t(data.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = systemReason(errno);
            return false;
        }
        if (n == 0)
            break;
        got += n;
    }
    data.truncate(qsizetype(got));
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

NameRefusal::NameRefusal(const QString& characters, int error) {
    const std::lock_guard<std::mutex> lock(gRefusedNamesLock);
    previous_ = std::exchange(gRefusedNameCharacters, characters);
    previousError_ = std::exchange(gRefusedNameError, error);
    gNameRefusals.fetch_add(1);
}

NameRefusal::~NameRefusal() {
    const std::lock_guard<std::mutex> lock(gRefusedNamesLock);
    gRefusedNameCharacters = previous_;
    gRefusedNameError = previousError_;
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
    // Through fw::sys: a worker that walks a path on a disk that may stop
    // answering makes its looks by its child.
    struct stat st {};
    if (entryExists(exact) || sys::stat(QFile::encodeName(path_).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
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
    return inNameOrder(path_, entryNamesOf(path_));
}

QList<FolderItem> FolderItem::inNameOrder(const QString& folder, QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = compareText(a, b);
        return c != 0 ? c < 0 : compareExact(a, b) < 0;
    });
    QList<FolderItem> result;
    result.reserve(names.size());
    for (const QString& n : names)
        result << FolderItem(joinPath(folder, n));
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
    // Owner-only from the moment it is made (the mask may only take away).
    if (!(OwnerOnlyFiles::active() ? QDir().mkdir(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner)
                                    : QDir().mkdir(path_)))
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

namespace writes {

bool writePieces(int fd, const QString& path, const BytePieces& write, bool withBom, int& error, qint64& written,
                 const PieceWatch& watch) {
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

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QString inWords(const QByteArray& path) { return QDir::toNativeSeparators(QFile::decodeName(path)); }

QString fileAndFolderRefusal(const QByteArray& folder, int error) {
    return QStringLiteral("neither the file nor its folder \"%1\" can be written: %2")
        .arg(inWords(folder), systemReason(error));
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

} // namespace writes

namespace {

QString folderRefusal(const QByteArray& folder, int error) {
    return QStringLiteral("the folder \"%1\" cannot be written: %2").arg(inWords(folder), systemReason(error));
}

} // namespace

QString refusedNameWords(const QString& name, int error) {
    // The characters, one by one as the reader sees them, that a disk of
    // the FAT kind takes in no name; and, where there are none, those
    // outside plain ASCII, which some of its drivers (fusefat) take in none.
    static const QString kFat = QStringLiteral(":?*\"<>|\\");
    QStringList refused;
    QStringList beyondAscii;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    for (qsizetype from = 0; from < name.size();) {
        qsizetype to = graphemes.toNextBoundary();
        if (to <= from)
            to = name.size();
        const QString one = name.mid(from, to - from);
        from = to;
        const bool control =
            std::any_of(one.begin(), one.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
        // A control character shows nothing between quotes: it is named.
        const QString shown = control
            ? QStringLiteral("U+%1").arg(one.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper()
            : QStringLiteral("\u201C%1\u201D").arg(one);
        if (control || std::any_of(one.begin(), one.end(), [](QChar c) { return kFat.contains(c); })) {
            if (!refused.contains(shown))
                refused << shown;
        } else if (std::any_of(one.begin(), one.end(), [](QChar c) { return c.unicode() > 0x7e; })) {
            if (!beyondAscii.contains(shown))
                beyondAscii << shown;
        }
    }
    const QString head = QStringLiteral("its name \u201C%1\u201D holds characters that this disk does not take in a "
                                        "file's name")
                             .arg(name);
    if (!refused.isEmpty())
        return head
            + QStringLiteral(": %1 (a disk of the FAT or exFAT kind takes none of : ? * \" < > | \\, nor control "
                             "characters)")
                  .arg(refused.join(QStringLiteral(", ")));
    if (!beyondAscii.isEmpty())
        return head
            + QStringLiteral(": %1 (a disk of the FAT kind, through some drivers, takes no letter outside plain "
                             "ASCII)")
                  .arg(beyondAscii.join(QStringLiteral(", ")));
    // EPERM is a refusal of other kinds too: only a name that holds what
    // such a disk refuses is said to be the cause.
    return error == EPERM ? systemReason(error)
                          : head + QStringLiteral(" (a disk of the FAT or exFAT kind takes none of : ? * \" < > | \\)");
}

namespace {

// Why the written file could not take its name, the file just written and
// its folder there. A name the file system refuses (one holding ":" or "?"
// on a FAT or exFAT disk) is EINVAL, which the system words as an "Invalid
// argument", from some drivers ENOENT, "No such file or directory", and
// from FAT through FUSE EPERM, "Operation not permitted" (fusefat has then
// taken the written file away too): the words say what is wrong with the
// name, where it holds what such a disk refuses.
QString renameRefusal(const QByteArray& made, const QByteArray& target, int error) {
    struct stat st {};
    if (error == EINVAL || error == EPERM || (error == ENOENT && sys::lstat(made.constData(), &st) == 0))
        return refusedNameWords(QFile::decodeName(target.mid(target.lastIndexOf('/') + 1)), error);
    return systemReason(error);
}

bool folderTakesFiles(const QByteArray& folder) {
    return sys::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0;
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
    if (sys::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != was.st_uid || now.st_gid != was.st_gid)
        && sys::fchown(fd, now.st_uid != was.st_uid ? was.st_uid : uid_t(-1),
                    now.st_gid != was.st_gid ? was.st_gid : gid_t(-1)) != 0)
        return false;
    ssize_t size = sys::listxattr(old.constData(), nullptr, 0);
    if (size < 0 && errno != ENOTSUP)
        return false;
    QByteArray names(std::max<ssize_t>(size, 0), '\0');
    if (size > 0) {
        size = sys::listxattr(old.constData(), names.data(), size_t(names.size()));
        if (size < 0)
            return false;   // changed meanwhile: written in place, which keeps them all
        names.truncate(size);
    }
    const QList<QByteArray> oldNames = names.split('\0');
    // A mode of its own replaces the old file's access list, and any other.
    for (const char* acl : {kAclName, kDefaultAclName}) {
        if (!ownMode && oldNames.contains(QByteArray(acl)))
            continue;
        if (sys::fremovexattr(fd, acl) != 0 && errno != ENODATA && errno != ENOTSUP && errno != EOPNOTSUPP)
            return false;
    }
    // A disk without modes (a FAT stick through FUSE) gives the new file
    // the mode the old one has, or it is written in place.
    if (PrivateFile::systemCalls.fchmod(fd, mode) != 0
        && !(PrivateFile::keepsNoModes(errno) && (now.st_mode & 07777) == mode))
        return false;
    for (const QByteArray& name : oldNames) {
        // A mode of its own replaces the old file's access list.
        if (name.isEmpty() || (ownMode && name == kAclName))
            continue;
        const ssize_t length = sys::getxattr(old.constData(), name.constData(), nullptr, 0);
        if (length < 0)
            continue;   // one the user cannot read
        QByteArray value(length, '\0');
        const ssize_t got = sys::getxattr(old.constData(), name.constData(), value.data(), size_t(value.size()));
        if (got < 0 || sys::fsetxattr(fd, name.constData(), value.constData(), size_t(got), 0) != 0)
            return false;
    }
    return true;
}

} // namespace

bool writeFileAtomicallyInPieces(const QString& path, const BytePieces& write, bool withBom, QString& why,
                                 std::optional<QFileDevice::Permissions> permissions) {
    // A disk that does not answer must not hold the windows.
    if (DiskWorker::offThisThread())
        return writes::writeOffThread(path, write, withBom, why, permissions);
    return writes::writeHere(path, write, withBom, why, permissions);
}

bool writes::writeHere(const QString& path, const BytePieces& write, bool withBom, QString& why,
                       std::optional<QFileDevice::Permissions> permissions) {
    // A symbolic link stays, and what it leads to is written.
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : QDir::current().absoluteFilePath(path);
    const std::optional<QByteArray> lands = writtenPath(QFile::encodeName(absolute), why);
    if (!lands)
        return false;
    const QByteArray target = *lands;
    const QByteArray folder = folderOf(target);
    // What is there already must be a file: the new content would otherwise
    // take the place of a named pipe, or be written beside a device.
    struct stat was {};
    const bool existed = sys::stat(target.constData(), &was) == 0;
    if (!existed && errno != ENOENT) {
        why = systemReason(errno);
        return false;
    }
    if (existed && !S_ISREG(was.st_mode)) {
        why = kindNotAFile(was.st_mode);
        return false;
    }
    // A file the user may not change is not replaced either.
    if (existed && sys::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0) {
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
            UnfinishedWrite::supersede(QFile::decodeName(target), was);
        return saved;
    };
    // Its calls on the file's disk go through fw::sys as the rest of the
    // save's do (to a worker's child), its records' by the system's own.
    const auto inPlace = [&](const BytePieces& pieces, bool bom, int folderError, int* readError = nullptr) {
        return writeInPlace(target, was, pieces, bom, why, ownMode, folderError, readError);
    };
    struct stat in {};
    const bool stickyForeign = existed && sys::stat(folder.constData(), &in) == 0 && (in.st_mode & S_ISVTX) != 0
        && was.st_uid != ::geteuid();
    if (existed && (was.st_nlink > 1 || stickyForeign))
        return whole(inPlace(write, withBom, 0));
    QByteArray made;
    const int fd = PrivateFile::makeHeld(folder, made);
    if (fd < 0) {
        const int folderError = errno;
        if (existed)
            return whole(inPlace(write, withBom, folderError));
        why = folderRefusal(folder, folderError);
        return false;
    }
    // Held until it has taken the file's place (its descriptor closes
    // before, to hear of a write the file system could not keep), so that
    // a sweep of leftovers passes it by.
    const int held = sys::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    const auto letGo = qScopeGuard([held] {
        if (held >= 0)
            sys::close(held);
    });
    auto unmade = qScopeGuard([&] { sys::unlink(made.constData()); });
    auto closing = qScopeGuard([fd] { sys::close(fd); });
    const mode_t madeMode = OwnerOnlyFiles::active() ? mode_t(0600) : (0666 & ~fileMask());
    const mode_t mode = ownMode ? *ownMode : existed ? (was.st_mode & 07777) : madeMode;
    // A disk without modes keeps the new file's as the disk gives it.
    if (!existed && PrivateFile::systemCalls.fchmod(fd, mode) != 0 && !PrivateFile::keepsNoModes(errno)) {
        why = systemReason(errno);
        return false;
    }
    if (existed && !takeAttributes(fd, target, was, mode, ownMode.has_value())) {
        closing.dismiss();
        sys::close(fd);
        unmade.dismiss();
        sys::unlink(made.constData());
        return whole(inPlace(write, withBom, 0));
    }
    int error = 0;
    qint64 written = 0;
    if (!writePieces(fd, QFile::decodeName(target), write, withBom, error, written)
        || (sys::fsync(fd) != 0 && ((error = errno), true))) {
        why = systemReason(error);
        return false;
    }
    // Some file systems tell of a write they cannot keep (a quota, say)
    // only as the file closes.
    closing.dismiss();
    if (sys::close(fd) != 0) {
        why = systemReason(errno);
        return false;
    }
    // The last moment a save stopped from its caller leaves the file as it was.
    if (!mayChangeFile(true)) {
        why = givenUpInWords();
        return false;
    }
    const bool refusedForTests = nameRefusedForTests(target);
    if (refusedForTests || sys::rename(made.constData(), target.constData()) != 0) {
        // A name that cannot be replaced (a file mounted on its own, a
        // folder that refuses): the written bytes go in place.
        const int refused = refusedForTests ? refusedNameError() : errno;
        if (!existed || (refused != EBUSY && refused != EPERM && refused != EACCES)) {
            why = renameRefusal(made, target, refused);
            return false;
        }
        // Read back through fw::sys, as the write in place writes.
        const int newBytes = sys::open(made.constData(), O_RDONLY | O_CLOEXEC);
        if (newBytes < 0) {
            why = systemReason(refused);
            return false;
        }
        const auto closeMade = qScopeGuard([newBytes] { sys::close(newBytes); });
        int readError = 0;
        return whole(inPlace(piecesOf(newBytes, readError), false, 0, &readError));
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
    // The folder is reached through its links: each must be one a write
    // may follow (a keep beside a window's file, in a shared folder).
    if (const QString refused = refusedLinkOn(folder_); !refused.isEmpty()) {
        why = refused;
        return false;
    }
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
    onDisk_ = durability == Durability::OnDisk;
    const QString path = QFile::decodeName(made_);
    int error = 0;
    qint64 written = 0;
    // A disk without modes (a FAT stick through FUSE) keeps the file as it
    // was made.
    bool whole = PrivateFile::systemCalls.fchmod(fd, S_IRUSR | S_IWUSR) == 0 || PrivateFile::keepsNoModes(errno)
        || ((error = errno), false);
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
    if (onDisk_)
        syncFolder(folder_);
    return true;
}

void FolderItem::append(const QByteArray& bytes) const {
    checkNotNull("append to the file");
    // The file is opened through its links: each must be one a write may
    // follow.
    if (QString why; writtenPath(path_, why).isEmpty())
        throw ioError(QStringLiteral("append to"), path_, why);
    if (QFileInfo(path_).isDir())
        throw ioError(QStringLiteral("append to"), path_, QStringLiteral("it is a folder"));
    QFile f(path_);
    // A file made here is owner-only from the moment it is made; one that is
    // there keeps its mode.
    const QIODevice::OpenMode appending = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
    if (!(OwnerOnlyFiles::active() ? f.open(appending, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                                   : f.open(appending)))
        throw ioError(QStringLiteral("append to"), path_, f.errorString());
    int error = 0;
    if (!writeEveryByte(f.handle(), bytes, error, path_))
        throw ioError(QStringLiteral("append to"), path_, systemReason(error));
    f.close();
    if (f.error() != QFileDevice::NoError)
        throw ioError(QStringLiteral("append to"), path_, f.errorString());
}

} // namespace fw
