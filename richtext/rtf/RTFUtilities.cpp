/*
 * Converts values to and from the forms that RTF text uses. Bytes become hexadecimal through a
 * lookup table and come back through hexDigit, one pair at a time. Pictures leave as PNG bytes
 * that binaryToHex spells out behind the picture words, and come back through one decoder whatever
 * their format. The table and its flag are the only state kept between calls.
 */
#include "richtext/rtf/RTFUtilities.h"

#include <array>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Picture.h"

namespace tv::RTFUtilities {

namespace {

// Entry i is the two-digit upper-case form of i; filled once.
std::array<char, 512> hexConvert{};
bool hexInitFlag = false;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void initialize() {
    if (hexInitFlag)
        return;
    static constexpr char digits[] = "0123456789ABCDEF";
    // Entry i fills places 2i and 2i + 1: 175 (0xAF) puts 'A' at 350 and 'F' at 351.
    for (int i = 0; i < 256; ++i) {
        hexConvert[size_t(2 * i)] = digits[i >> 4];
        hexConvert[size_t(2 * i + 1)] = digits[i & 15];
    }
    hexInitFlag = true;
}

QString binaryToHex(const QByteArray& bytes) {
    initialize();
    QString out(bytes.size() * 2, Qt::Uninitialized);
    QChar* to = out.data();
    for (const char b : bytes) {
        // char may be signed; without the cast a byte such as 0xFF would become a negative index.
        const auto i = size_t(static_cast<unsigned char>(b)) * 2;
        *to++ = QLatin1Char(hexConvert[i]);
        *to++ = QLatin1Char(hexConvert[i + 1]);
    }
    return out;
}

void appendHexToBinary(QByteArray& out, QByteArrayView hex) {
    const qsizetype m = hex.size() / 2;
    // The old size is noted before the resize, so the bytes already in out stay and the new ones
    // start right behind them.
    const qsizetype at = out.size();
    out.resize(at + m);
    char* const bytes = out.data() + at;
    for (qsizetype k = 0; k < m; ++k) {
        // As a number read after "&h": digits until the first that is none.
        const int hi = hexDigit(hex[2 * k]);
        const int lo = hexDigit(hex[2 * k + 1]);
        int value = 0;
        if (hi >= 0)
            value = lo >= 0 ? hi * 16 + lo : hi;
        bytes[k] = char(value);
    }
}

QByteArray hexToBinary(QByteArrayView hex) {
    QByteArray out;
    appendHexToBinary(out, hex);
    return out;
}

QByteArray hexToBinary(const QString& hex) {
    // The Latin-1 bytes are a temporary that lives until the whole expression is done, so the view
    // holds while the result is built.
    return hexToBinary(QByteArrayView(hex.toLatin1()));
}

QString colorToString(fw::Color color) {
    return QStringLiteral("%1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QByteArray bytesOfText(const QString& rtf) {
    QByteArray out;
    out.reserve(rtf.size());
    for (qsizetype i = 0; i < rtf.size();) {
        if (rtf[i].unicode() < 0x80) {
            out.append(char(rtf[i++].unicode()));
            continue;
        }
        out.append("{\\uc0");
        for (; i < rtf.size() && rtf[i].unicode() >= 0x80; ++i) {
            // Each UTF-16 unit as the signed number the writer writes; the
            // reader joins the two halves of a pair in one run.
            out.append("\\u");
            out.append(QByteArray::number(std::int16_t(rtf[i].unicode())));
        }
        out.append('}');
    }
    return out;
}

std::int64_t inchesToTWIPS(double inches) {
    return fw::toInt64(inches * 1440);
}

double TWIPSToInches(std::int64_t twips) {
    return double(twips) / 1440.0;
}

QByteArray pictureToPNGString(const QImage& picture) {
    if (picture.isNull())
        return {};
    QByteArray png = fw::Picture(picture).toPNG();
    // A picture that is not null but yields no bytes raises, so an empty result can only mean a
    // null picture.
    if (png.isEmpty())
        throw fw::NilObjectException(QStringLiteral("The picture could not be written as PNG"));
    return png;
}

std::optional<QImage> stringToPicture(const QByteArray& bytes) {
    auto picture = fw::Picture::tryFromBytes(bytes, kMaxPictureSide, kMaxPicturePixels);
    if (!picture)
        return std::nullopt;
    return picture->image();
}

std::optional<QImage> PNGStringToPicture(const QByteArray& bytes) {
    return stringToPicture(bytes);
}

std::optional<QImage> JPEGStringToPicture(const QByteArray& bytes) {
    return stringToPicture(bytes);
}

QString convertPNG(const QImage& picture) {
    if (picture.isNull())
        throw fw::NilObjectException(QStringLiteral("There is no picture to write as RTF"));
    return pngPicture(pictureToPNGString(picture), picture.size());
}

QString pngPicture(const QByteArray& png, QSize size) {
    return QStringLiteral("\\pict \\pngblip \\picw%1 \\pich%2 ").arg(size.width()).arg(size.height())
           + binaryToHex(png);
}

} // namespace tv::RTFUtilities
