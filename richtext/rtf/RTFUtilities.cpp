#include "richtext/rtf/RTFUtilities.h"

#include "framework/core/Picture.h"

namespace tv::RTFUtilities {

QString convertPNG(const QImage& picture) {
    const QByteArray png = fw::Picture(picture).toPNG();
    return QStringLiteral("\\pict \\pngblip \\picw%1 \\pich%2 ").arg(picture.width()).arg(picture.height())
           + QString::fromLatin1(png.toHex());
}

} // namespace tv::RTFUtilities
