#pragma once
// The RTF helpers the document and its items share. Least form: the
// picture destination; colour keys, alignment and the command logs come
// with the RTF area.
#include <QImage>
#include <QString>

namespace tv::RTFUtilities {

// "\pict \pngblip \picwW \pichH " followed by the picture's PNG data in
// hexadecimal, two digits a byte, without separators.
QString convertPNG(const QImage& picture);

} // namespace tv::RTFUtilities
