/*
 * Joins a picture and a grey mask of equal size into one image with alpha: black in the mask keeps
 * a pixel, white makes it transparent, greys lie between. Both inputs stay unchanged, as the work
 * is done on converted copies.
 */
#include "framework/gui/MaskedPicture.h"

#include "framework/core/Exceptions.h"

namespace fw {

MaskedPicture::MaskedPicture(int width, int height) {
    if (width < 1 || height < 1)
        throw InvalidArgumentException(
            QStringLiteral("A masked picture must be at least 1 by 1 pixel (asked for %1 by %2).").arg(width).arg(height));
    picture_ = QImage(width, height, QImage::Format_RGB32);
    mask_ = QImage(width, height, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null, not by throwing.
    if (picture_.isNull() || mask_.isNull())
        throw InvalidArgumentException(QStringLiteral("A masked picture of %1 by %2 pixels is too large.").arg(width).arg(height));
    picture_.fill(Qt::white);
    // Black is opaque, so an untouched mask hides nothing.
    mask_.fill(Qt::black);
}

QImage MaskedPicture::toImage() const {
    return applyGreyMask(picture_, mask_);
}

QImage applyGreyMask(const QImage& picture, const QImage& mask) {
    if (picture.size() != mask.size())
        throw InvalidArgumentException(QStringLiteral("A mask of %1 by %2 pixels does not fit a picture of %3 by %4.")
                                           .arg(mask.width())
                                           .arg(mask.height())
                                           .arg(picture.width())
                                           .arg(picture.height()));
    // Not premultiplied, so the alpha can change while the colours stay as they are.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage grey = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int opacity = 255 - qGray(m[x]);
            const QRgb p = line[x];
            // The picture's own alpha is scaled, not replaced; 127 rounds to nearest: alpha 200
            // under grey 100 gives (200 * 155 + 127) / 255 = 122.
            line[x] = qRgba(qRed(p), qGreen(p), qBlue(p), (qAlpha(p) * opacity + 127) / 255);
        }
    }
    return out;
}

} // namespace fw
