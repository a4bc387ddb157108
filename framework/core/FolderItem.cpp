#include "framework/core/FolderItem.h"

#include "framework/core/Date.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
bool entryExists(const QFileInfo& fi) {
    return fi.exists() || fi.isSymLink();
}

QStringList entryNames(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::NoSort);
}

IOException ioError(const QString& verb, const QString& path, const QString& reason) {
    return IOException(QStringLiteral("Cannot %1 \"%2\": %3").arg(verb, QDir::toNativeSeparators(path), reason));
}

} // namespace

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
    if (entryExists(QFileInfo(exact)) || !QFileInfo(path_).isDir())
        return FolderItem(exact);
    QString match;
    for (const QString& entry : entryNames(path_)) {
        if (!sameText(entry, name))
            continue;
        if (!match.isEmpty())
            return FolderItem(exact);  // ambiguous: only the exact name will do
        match = entry;
    }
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
    QStringList names = entryNames(path_);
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
    return static_cast<int>(entryNames(path_).size());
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
    if (!entryExists(current))
        throw ioError(QStringLiteral("rename"), path_, QStringLiteral("it does not exist"));
    const QString target = joinPath(current.absolutePath(), newName);
    if (target == path_)
        return;
    const QFileInfo existing(target);
    // A change of letter case alone is allowed where the file system treats
    // both spellings as the same entry.
    const QString canonical = current.canonicalFilePath();
    const bool sameEntry = !canonical.isEmpty() && existing.canonicalFilePath() == canonical;
    if (entryExists(existing) && !sameEntry)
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
        if (!entryNames(path_).isEmpty())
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
    if (entryExists(fi))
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

QByteArray FolderItem::readAll() const {
    checkNotNull("read the file");
    if (QFileInfo(path_).isDir())
        throw ioError(QStringLiteral("read"), path_, QStringLiteral("it is a folder"));
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        throw ioError(QStringLiteral("read"), path_, f.errorString());
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ioError(QStringLiteral("read"), path_, f.errorString());
    return data;
}

void FolderItem::writeAll(const QByteArray& bytes, bool withBom) const {
    checkNotNull("write the file");
    if (QFileInfo(path_).isDir())
        throw ioError(QStringLiteral("write"), path_, QStringLiteral("it is a folder"));
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly))
        throw ioError(QStringLiteral("write"), path_, f.errorString());
    static const QByteArray bom("\xEF\xBB\xBF");
    if ((withBom && f.write(bom) != bom.size()) || f.write(bytes) != bytes.size()) {
        const QString reason = f.errorString();
        f.cancelWriting();
        throw ioError(QStringLiteral("write"), path_, reason);
    }
    if (!commitWhole(f))
        throw ioError(QStringLiteral("write"), path_, f.errorString());
}

bool commitWhole(QSaveFile& file) {
    // Not committed, the temporary file goes with the QSaveFile, and its
    // error string keeps the write's reason.
    if (!file.flush())
        return false;
    return file.commit();
}

void FolderItem::append(const QByteArray& bytes) const {
    checkNotNull("append to the file");
    if (QFileInfo(path_).isDir())
        throw ioError(QStringLiteral("append to"), path_, QStringLiteral("it is a folder"));
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw ioError(QStringLiteral("append to"), path_, f.errorString());
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw ioError(QStringLiteral("append to"), path_, f.errorString());
    f.close();
    if (f.error() != QFileDevice::NoError)
        throw ioError(QStringLiteral("append to"), path_, f.errorString());
}

} // namespace fw
