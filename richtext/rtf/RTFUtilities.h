#pragma once
// What the RTF reader, the writer and the items share to move values between
// their own form and RTF's: bytes as hexadecimal text and back, a colour as
// the key of the colour tables, inches and twips, pictures as PNG bytes and
// as the body of an RTF picture group.
//
//   RTFUtilities::binaryToHex(QByteArray("\x00\x0a\xff", 3));   // "000AFF"
//   RTFUtilities::hexToBinary("ABC");                            // one byte, AB
//   RTFUtilities::colorToString(fw::rgb(255, 0, 0));             // "255 0 0"
//   RTFUtilities::inchesToTWIPS(0.9999);                         // 1439
#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QImage>
#include <QString>

#include "framework/core/Color.h"

namespace tv::RTFUtilities {

// Paragraph alignment as the reader's paragraph state and the writer's run
// contexts keep it.
enum RTFAlignment : std::int64_t { Left = 0, Center = 1, Right = 2, Full = 3, None = 4 };

// Two upper-case digits for each byte, no separators; one table lookup per
// byte. The table is filled on the first call (initialize).
QString binaryToHex(const QByteArray& bytes);
void initialize();
// One byte for each pair of characters (an unpaired last one is dropped). A
// pair whose first character is no hexadecimal digit gives 0; one whose
// second is none gives the first digit's value alone ("4G" → 04).
QByteArray hexToBinary(QByteArrayView hex);
// The same bytes added to the end of out (a run of escaped bytes read one
// escape at a time).
void appendHexToBinary(QByteArray& out, QByteArrayView hex);
QByteArray hexToBinary(const QString& hex);

// Red, green and blue in decimal, one blank between them; transparency
// plays no part, so colours differing only in it share one key.
QString colorToString(fw::Color color);

// RTF held as text, as the reader takes it: bytes. ASCII stays as it is;
// every other character is a character of the text, not a byte of some code
// page, so each run of them becomes Unicode escapes in a group of their own
// with no fallback ("{\uc0\u233}"): the group keeps the fallback count of
// the text around it, and a fallback never reaches past a brace.
//
//   RTFUtilities::bytesOfText(QStringLiteral("{\\rtf1 caf\u00e9}"));   // "{\rtf1 caf{\uc0\u233}}"
QByteArray bytesOfText(const QString& rtf);

// Truncates toward zero: 0.9999 inches is 1439 twips.
std::int64_t inchesToTWIPS(double inches);
double TWIPSToInches(std::int64_t twips);

// The picture as a PNG file; empty for a null picture.
QByteArray pictureToPNGString(const QImage& picture);
// Pictures decoded from PNG or JPEG bytes (the format is told from the data,
// whatever the function's name), or nothing. A picture wider or higher than
// kMaxPictureSide or holding more than kMaxPicturePixels is refused from its
// header, before its pixels are allocated. The bounds are a document
// picture's own, so that the RTF of any picture a document holds reads back.
constexpr int kMaxPictureSide = 16384;
constexpr std::int64_t kMaxPicturePixels = std::int64_t(16) * 1024 * 1024;
std::optional<QImage> stringToPicture(const QByteArray& bytes);
std::optional<QImage> PNGStringToPicture(const QByteArray& bytes);
std::optional<QImage> JPEGStringToPicture(const QByteArray& bytes);

// "\pict \pngblip \picwW \pichH " followed by the picture's PNG data in
// hexadecimal, without braces or line breaks. A null picture raises
// NilObjectException.
QString convertPNG(const QImage& picture);
// The same from the PNG of a picture of that size.
QString pngPicture(const QByteArray& png, QSize size);

} // namespace tv::RTFUtilities
