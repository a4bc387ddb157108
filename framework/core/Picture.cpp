#include "framework/core/Picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "framework/core/Exceptions.h"

namespace fw {

namespace {

QImage makeImage(int width, int height, QImage::Format format) {
    if (width < 1 || height < 1)
        throw InvalidArgumentException(
            QStringLiteral("A picture must be at least 1 by 1 pixel (asked for %1 by %2).").arg(width).arg(height));
    // Refused before allocating: 4 bytes a pixel, at most 1 GiB.
    constexpr qint64 maxBytes = qint64(1) << 30;
    QImage image;
    if (qint64(width) * height * 4 <= maxBytes)
        image = QImage(width, height, format);
    if (image.isNull())
        throw InvalidArgumentException(
            QStringLiteral("A picture of %1 by %2 pixels is too large to make.").arg(width).arg(height));
    return image;
}

QByteArray encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        throw UnsupportedFormatException(QStringLiteral("The picture could not be encoded as %1: %2")
                                             .arg(QString::fromLatin1(format).toUpper(), writer.errorString()));
    return bytes;
}

} // namespace

Picture::Picture(int width, int height) : image_(makeImage(width, height, QImage::Format_ARGB32_Premultiplied)) {
    image_.fill(Qt::transparent);
}

Picture::Picture(int width, int height, int depth) : image_(makeImage(width, height, QImage::Format_RGB32)) {
    if (depth != 32)
        throw InvalidArgumentException(
            QStringLiteral("A raster picture's depth must be 32 (asked for %1).").arg(depth));
    image_.fill(Qt::white);
}

Picture::Picture(const QImage& image) : image_(image) {}

std::optional<Picture> Picture::tryFromBytes(const QByteArray& bytes) {
    return tryFromBytes(bytes, 0, 0);
}

std::optional<Picture> Picture::tryFromBytes(const QByteArray& bytes, int maxSide, qint64 maxPixels) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        return std::nullopt;
    if (maxSide > 0 || maxPixels > 0) {
        const QSize size = reader.size();
        if (!size.isValid() || size.width() < 1 || size.height() < 1)
            return std::nullopt;
        if (maxSide > 0 && (size.width() > maxSide || size.height() > maxSide))
            return std::nullopt;
        if (maxPixels > 0 && qint64(size.width()) * size.height() > maxPixels)
            return std::nullopt;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return Picture(image);
}

Picture Picture::fromBytes(const QByteArray& bytes) {
    if (auto p = tryFromBytes(bytes))
        return std::move(*p);
    throw UnsupportedFormatException(
        QStringLiteral("The data (%1 bytes) is not a PNG or JPEG picture, or it is damaged.").arg(bytes.size()));
}

QByteArray Picture::toPNG() const {
    return encode(image_, "png", -1);
}

QByteArray Picture::toJPEG(int quality) const {
    return encode(image_, "jpeg", quality < -1 ? -1 : std::min(quality, 100));
}

} // namespace fw
