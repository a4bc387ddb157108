// Picture files, their identifiers with the picture embedded, and MIME types.
#include <QImageReader>

#include "framework/core/Codecs.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"

namespace tv::FileU {

namespace {

QString lastDotPart(const QString& name) { return name.section(QLatin1Char('.'), -1); }

} // namespace

QImage OpenImageFile(const fw::FolderItem& file) {
    if (file.isNull() || !file.exists() || file.isFolder())
        return QImage();
    QImageReader reader(file.nativePath());
    reader.setDecideFormatFromContent(true);
    return reader.read();  // a null image when it cannot be decoded
}

QImage OpenImageFile(const fw::FolderItem& file, const fw::FolderItem& base, QString& identifier, bool embed) {
    QImage picture = OpenImageFile(file);
    if (picture.isNull())
        return picture;
    identifier = GetFID(file, base);
    if (embed)
        identifier += QLatin1Char('\t') + GetBase64(file);
    return picture;
}

QImage OpenImageFile(const fw::FolderItem& base, QString& identifier, bool embed) {
    const QString chosen = ChooseOpenFile();
    if (chosen.isEmpty())
        return QImage();
    return OpenImageFile(fw::FolderItem::fromNativePath(chosen), base, identifier, embed);
}

QString GetBase64(const fw::FolderItem& file) {
    if (file.isNull())
        return QString();
    return fw::encodeBase64(file.readAll());  // a file that cannot be read raises
}

QString GetMimeType(const fw::FolderItem& file) {
    if (file.isNull())
        throw fw::NilObjectException(QStringLiteral("GetMimeType was given no file"));
    return GetMimeTypeStr(lastDotPart(file.name()));
}

QString GetMimeType(const QString& identifier) {
    return GetMimeTypeStr(lastDotPart(identifier.section(QLatin1Char(' '), 0, 0)));
}

QString GetMimeTypeStr(const QString& extension) {
    const QString e = extension.toLower();
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (e == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (e == QLatin1String("gif"))
        return QStringLiteral("image/gif");
    if (e == QLatin1String("emf"))
        return QStringLiteral("image/emf");
    return QString();
}

} // namespace tv::FileU
