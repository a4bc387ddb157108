#include "framework/core/DiskLooks.h"

#include <climits>

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "framework/core/CallsAside.h"
#include "framework/core/WriteInPlace.h"

namespace fw::looks {

namespace {

QByteArray absolute(const QString& path) {
    return QFile::encodeName(path.startsWith(QLatin1Char('/')) ? path : QDir::current().absoluteFilePath(path));
}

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
    const QString target = QFile::decodeName(QByteArray(text, n));
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target);
    return QDir::cleanPath(QFile::decodeName(writes::folderOf(at)) + QLatin1Char('/') + target);
}

QString canonical(const QString& path) {
    if (path.isEmpty())
        return {};
    // One call, made by the child where this thread's calls go to one.
    char real[PATH_MAX];
    const ssize_t n = sys::realpath(absolute(path).constData(), real, sizeof real);
    return n <= 0 ? QString() : QFile::decodeName(QByteArray(real, n));
}

} // namespace fw::looks
