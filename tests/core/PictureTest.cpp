/*
 * Encodes pictures as PNG or JPEG and reads them back, and draws PDF pages whose bytes are then
 * searched. The PNG tests read size, depth and colour type straight from the header bytes, then
 * decode and compare pixels, so an encoder fault shows even if the picture looks right. Images are
 * converted to one format before they are compared, which decides whether alpha counts. Input that
 * cannot be used is expected to raise the framework's own exceptions, or to give an empty result
 * where a function offers that.
 */
#include <cstdint>
#include <optional>

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "framework/core/Exceptions.h"
#include "framework/core/PdfDocument.h"
#include "framework/core/Picture.h"
#include "framework/core/VectorPicture.h"
#include "support/TestSupport.h"

namespace {

// A 3 × 2 picture with a distinct colour in each corner.
fw::Picture sample() {
    // No depth is given, so the picture starts out transparent, and the pixels not painted below
    // stay clear.
    fw::Picture p(3, 2);
    QPainter painter(&p.graphics());
    painter.fillRect(0, 0, 1, 1, QColor(255, 0, 0));
    painter.fillRect(2, 0, 1, 1, QColor(0, 255, 0));
    // Alpha 128 makes this pixel half transparent, so a round trip also has to keep partial alpha.
    painter.fillRect(0, 1, 1, 1, QColor(0, 0, 255, 128));
    return p;
}

// Without a depth the pixels start transparent; with depth 32 they start opaque white. Other
// depths, such as 8, are refused, except 0, which makes a vector picture.
TEST(PictureTest, NewPictures) {
    const fw::Picture clear(4, 3);
    EXPECT_EQ(clear.width(), 4);
    EXPECT_EQ(clear.height(), 3);
    EXPECT_EQ(qAlpha(clear.image().pixel(1, 1)), 0);
    const fw::Picture opaque(4, 3, 32);
    EXPECT_EQ(opaque.image().pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_THROW(fw::Picture(0, 3), fw::InvalidArgumentException);
    EXPECT_THROW(fw::Picture(3, -1), fw::InvalidArgumentException);
    EXPECT_THROW(fw::Picture(3, 3, 8), fw::InvalidArgumentException);
    // This would be 2^40 pixels. The same size is accepted below at depth 0, where no pixels are
    // held.
    EXPECT_THROW(fw::Picture(1 << 20, 1 << 20), fw::InvalidArgumentException);
    // Depth 0: a vector picture of that size, no pixels, its drawing held.
    fw::Picture vector(1 << 20, 1 << 20, 0);
    EXPECT_EQ(QList<int>({vector.width(), vector.height(), vector.depth()}), QList<int>({1 << 20, 1 << 20, 0}));
    EXPECT_TRUE(vector.image().isNull());
    EXPECT_FALSE(vector.objects());
    auto drawing = std::make_shared<fw::Group2D>();
    vector.setObjects(drawing);
    EXPECT_EQ(vector.objects(), drawing);
    EXPECT_EQ(opaque.depth(), 32);
    // Depth 0 lifts the limit on large sizes but not the rule that a side must be positive.
    EXPECT_THROW(fw::Picture(0, 3, 0), fw::InvalidArgumentException);
}

TEST(PictureTest, PngRoundTripKeepsEveryPixel) {
    const fw::Picture p = sample();
    const QByteArray png = p.toPNG();
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    const fw::Picture back = fw::Picture::fromBytes(png);
    // The size is asserted, because the loop below would ask for pixels outside a smaller picture.
    ASSERT_EQ(back.width(), 3);
    ASSERT_EQ(back.height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(back.image().pixelColor(x, y), p.image().pixelColor(x, y));
        }
}

// The fast PNG of an opaque picture reads back pixel for pixel: a single
// pixel, rows that repeat and rows that change (over more rows than go to
// the compressor at once), noise, a picture with transparency, whose
// colours it keeps and whose alpha it leaves out, and one large enough to
// be packed in several bands. Its header says 8-bit RGB.
TEST(PictureTest, OpaquePngReadsBackPixelForPixel) {
    // Calls colour once for each pixel, row by row from the left. The noise colour relies on this
    // order, as it advances its seed with each call.
    auto make = [](int w, int h, auto colour) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, colour(x, y));
        return image;
    };
    std::uint32_t seed = 7;
    auto noise = [&seed](int, int) {
        // The unsigned product is meant to wrap at 32 bits, so the noise is the same in each run.
        // The lowest byte is not used for a colour, because the low bits of such a generator
        // repeat after a short period.
        seed = seed * 1664525u + 1013904223u;
        return qRgb(int(seed >> 24), int(seed >> 16) & 255, int(seed >> 8) & 255);
    };
    // The format has an alpha channel, but each pixel here has alpha 255, so the comparison as
    // RGB32 below loses nothing.
    QImage withAlpha(5, 4, QImage::Format_ARGB32);
    withAlpha.fill(qRgba(10, 200, 30, 255));
    withAlpha.setPixel(2, 1, qRgba(250, 5, 6, 255));
    const struct {
        const char* what;
        QImage image;
    } rows[] = {
        {"one pixel", make(1, 1, [](int, int) { return qRgb(1, 2, 3); })},
        {"repeated and changed rows", make(7, 75, [](int x, int y) {
             return y % 10 < 6 ? qRgb(255, 255, 255) : qRgb(x * 30, y * 3, 255 - y);
         })},
        {"a line above white", make(9, 3, [](int, int y) { return y == 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255); })},
        {"noise", make(33, 40, noise)},
        {"with alpha", withAlpha},
        {"large: packed in bands side by side", make(2100, 1400, [](int x, int y) {
             return (x / 7 + y / 5) % 9 == 0 ? qRgb(x & 255, y & 255, 90) : qRgb(255, 255, 255);
         })},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QByteArray png = fw::Picture::opaquePNG(r.image);
        // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum
        // 4). More than 33 bytes therefore keeps the header reads below within the array.
        ASSERT_GT(png.size(), 33);
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
        // PNG stores its numbers with the high byte first. Each byte goes through quint8 because a
        // plain char may be signed, and one of 128 or more would then set all the higher bits.
        const auto big32 = [&png](int at) {
            return (quint32(quint8(png[at])) << 24) | (quint32(quint8(png[at + 1])) << 16) |
                   (quint32(quint8(png[at + 2])) << 8) | quint32(quint8(png[at + 3]));
        };
        // The width starts at byte 16, after the signature, the chunk's length and its type; the
        // height follows at 20.
        EXPECT_EQ(int(big32(16)), r.image.width());
        EXPECT_EQ(int(big32(20)), r.image.height());
        EXPECT_EQ(int(png[24]), 8);
        // Colour type 2 is RGB without alpha.
        EXPECT_EQ(int(png[25]), 2);
        const fw::Picture back = fw::Picture::fromBytes(png);
        ASSERT_EQ(back.width(), r.image.width());
        ASSERT_EQ(back.height(), r.image.height());
        // Both sides become RGB32, so a difference of format alone does not count as a difference
        // of pixels.
        EXPECT_TRUE(back.image().convertToFormat(QImage::Format_RGB32) == r.image.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_TRUE(fw::Picture::opaquePNG(QImage()).isEmpty());
}

// The lossless PNG reads back as the same pixels, transparency and all:
// RGB for a picture whose every pixel is opaque, whatever its format,
// RGBA (its colours as they are, not premultiplied) for one with any pixel
// that is not, in one band or several, and for a premultiplied picture the
// pixels it holds.
TEST(PictureTest, LosslessPngReadsBackEveryPixelAndItsAlpha) {
    std::uint32_t seed = 11;
    const auto noise = [&seed](int w, int h, bool alpha) {
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const QRgb c = seed >> 8;
                // The shift above leaves the top byte of c zero. It is filled either with the
                // seed's lowest byte, for a random alpha, or with FF, for an opaque pixel.
                image.setPixel(x, y, alpha ? (c | (QRgb(seed) << 24)) : (c | 0xFF000000u));
            }
        return image;
    };
    QImage premultiplied(6, 5, QImage::Format_ARGB32_Premultiplied);
    // The format stores colours already scaled by alpha: red 200 at alpha 128 is held as about
    // 100. Reading back need not give 200 exactly, so the test compares with what the image holds.
    premultiplied.fill(QColor(200, 100, 50, 128));
    QImage clear(4, 3, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QImage opaqueBands(2100, 1400, QImage::Format_ARGB32);
    // Every third row gets one odd pixel, 7 columns further on for each row, so rows lost or
    // swapped where two bands meet would show.
    opaqueBands.fill(qRgb(30, 60, 90));
    for (int y = 0; y < opaqueBands.height(); y += 3)
        opaqueBands.setPixel((y * 7) % opaqueBands.width(), y, qRgb(250, 1, 2));
    // Each row gets a pixel whose alpha runs from 0 to 255 and starts again. Where it is 0, the
    // colour 5, 6, 7 must still be kept, since the comparison looks at all four channels.
    QImage softBands = opaqueBands;
    for (int y = 0; y < softBands.height(); ++y)
        softBands.setPixel(y % softBands.width(), y, qRgba(5, 6, 7, y % 256));
    const struct {
        const char* what;
        QImage image;
        int colourType;   // 2 RGB, 6 RGBA
    } rows[] = {
        {"opaque, with an alpha channel", noise(33, 40, false), 2},
        {"of a format without alpha", noise(17, 9, false).convertToFormat(QImage::Format_RGB32), 2},
        {"transparent in places", noise(33, 40, true), 6},
        {"fully transparent", clear, 6},
        {"premultiplied", premultiplied, 6},
        {"large and opaque: packed in bands", opaqueBands, 2},
        {"large and transparent in places: packed in bands", softBands, 6},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QByteArray png = fw::Picture::losslessPNG(r.image);
        ASSERT_GT(png.size(), 33);
        EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
        EXPECT_EQ(int(png[24]), 8);
        EXPECT_EQ(int(png[25]), r.colourType);
        const std::optional<fw::Picture> back = fw::Picture::tryFromBytes(png);
        // Asserted, because the next line reads through the optional.
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->image().convertToFormat(QImage::Format_ARGB32) == r.image.convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_TRUE(fw::Picture::losslessPNG(QImage()).isEmpty());
}

TEST(PictureTest, OpaquePngDrawnInBandsDecodesToTheWholePicture) {
    // The colour depends on both x and y, so a band drawn at the wrong height does not match.
    const auto colour = [](int x, int y) {
        return (x / 5 + y / 3) % 7 == 0 ? qRgb(x & 255, y & 255, (x + y) & 255) : qRgb(255, 255, 255);
    };
    const struct {
        const char* what;
        int width, height;
    } cases[] = {{"one band", 40, 30}, {"a few rows a band", 300000, 7}, {"several bands", 700, 4000}};
    // At four bytes a pixel, a row 300000 wide takes 1.2 MB, so even 7 rows make a large picture;
    // 700 by 4000 is large through its many rows instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage whole(c.width, c.height, QImage::Format_RGB32);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                whole.setPixel(x, y, colour(x, y));
        int last = -1;   // bands come from the top down
        // The callback gets a band to fill and the picture row at which the band starts. It must
        // be called from the top down, as the growing value of last checks.
        const QByteArray png = fw::Picture::opaquePNG(c.width, c.height, [&](QImage& band, int top) {
            EXPECT_GT(top, last);
            EXPECT_EQ(band.width(), c.width);
            last = top;
            band.fill(Qt::black);   // what an earlier band left is drawn over
            // Drawing at -top puts row top of the whole picture on the band's first row; what
            // falls outside the band is clipped. The temporary painter ends with the statement, so
            // it no longer holds the band when the callback returns.
            QPainter(&band).drawImage(0, -top, whole);
        });
        // If the callback were never called, last would still be -1 and the checks inside it would
        // have tested nothing.
        EXPECT_GE(last, 0);
        const fw::Picture back = fw::Picture::fromBytes(png);
        EXPECT_TRUE(back.image().convertToFormat(QImage::Format_RGB32) == whole);
    }
    EXPECT_TRUE(fw::Picture::opaquePNG(0, 5, [](QImage&, int) {}).isEmpty());
    // A callback may replace the band it is given. One of another size, here 7 wide instead of 8,
    // must raise an exception rather than be packed.
    EXPECT_THROW(fw::Picture::opaquePNG(8, 8, [](QImage& band, int) { band = QImage(7, 9, QImage::Format_RGB32); }),
                 fw::UnsupportedFormatException);
}

TEST(PictureTest, JpegRoundTripKeepsTheSize) {
    fw::Picture p(40, 20, 32);
    QPainter(&p.graphics()).fillRect(0, 0, 40, 20, QColor(200, 40, 40));
    const QByteArray jpeg = p.toJPEG(90);
    // FF D8 is the marker that opens a JPEG.
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    const fw::Picture back = fw::Picture::fromBytes(jpeg);
    EXPECT_EQ(back.width(), 40);
    EXPECT_EQ(back.height(), 20);
    // JPEG loses detail, so the colour is only near the one drawn. The point lies in the middle of
    // a single flat colour.
    EXPECT_NEAR(back.image().pixelColor(20, 10).red(), 200, 8);
    EXPECT_LT(p.toJPEG(5).size(), p.toJPEG(100).size());
}

TEST(PictureTest, BadBytesAreRefused) {
    const QByteArray png = sample().toPNG();
    // A flipped byte inside the pixel data (a damaged ancillary chunk is only a
    // warning, and the picture still reads).
    QByteArray flipped = png;
    // The index is that of the chunk's type, so its data starts 4 bytes on. Offset 6 lies past the
    // two-byte zlib header, within the compressed data, and the exclusive or with a value that is
    // not zero is sure to change the byte.
    const qsizetype idat = png.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    flipped[idat + 6] = char(flipped[idat + 6] ^ 0x5A);
    struct Row {
        const char* name;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("hello, this is not a picture")},
        {"PNG signature only", png.left(8)},
        {"truncated PNG", png.left(png.size() / 2)},
        {"damaged PNG", flipped},
        {"other format (BMP)", [] {
             // A whole and valid BMP, so it is its format that is refused and not any damage.
             QByteArray b;
             QBuffer buf(&b);
             buf.open(QIODevice::WriteOnly);
             QImage(2, 2, QImage::Format_RGB32).save(&buf, "BMP");
             return b;
         }()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same bytes go to both readers: one throws, the other answers with an empty optional.
        EXPECT_THROW(fw::Picture::fromBytes(row.bytes), fw::UnsupportedFormatException);
        EXPECT_FALSE(fw::Picture::tryFromBytes(row.bytes).has_value());
    }
}

// The numbers of the first /MediaBox in the PDF's bytes.
QList<double> mediaBox(const QByteArray& pdf) {
    static const QRegularExpression re(
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    const auto m = re.match(QString::fromLatin1(pdf));
    QList<double> out;
    // With no match the list stays empty, which cannot equal the four numbers the caller expects.
    if (m.hasMatch())
        for (int i = 1; i <= 4; ++i)
            out << m.captured(i).toDouble();
    return out;
}

TEST(PdfDocumentTest, PageIsTheGivenSizeInPoints) {
    struct Row {
        const char* name;
        double width;
        double height;
        int boxWidth;
        int boxHeight;
    };
    // Fractions go to the nearest whole point, so 100.4 by 50.6 gives a box of 100 by 51.
    const Row rows[] = {
        {"wide", 200, 100, 200, 100},
        {"tall", 8, 300, 8, 300},
        {"letter", 612, 792, 612, 792},
        {"fractions round to whole points", 100.4, 50.6, 100, 51},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::PdfDocument doc(row.width, row.height);
        // One painter unit is one point: the page's own rectangle is the box.
        EXPECT_EQ(doc.painter().device()->width(), row.boxWidth);
        EXPECT_EQ(doc.painter().device()->height(), row.boxHeight);
        // Something is drawn before the bytes are taken, along the diagonal of the size asked for.
        doc.painter().drawLine(QPointF(0, 0), QPointF(row.width, row.height));
        const QByteArray pdf = doc.bytes();
        ASSERT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_EQ(mediaBox(pdf), (QList<double>{0, 0, double(row.boxWidth), double(row.boxHeight)}));
    }
}

TEST(PdfDocumentTest, PagesSaveAndFinish) {
    fw::PdfDocument doc(100, 50);
    doc.painter().drawText(QPointF(10, 20), QStringLiteral("one"));
    doc.addPage();
    doc.painter().drawText(QPointF(10, 20), QStringLiteral("two"));
    EXPECT_EQ(doc.pageCount(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("net.pdf"));
    doc.save(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Asking for the bytes after a save must give exactly what the file holds.
    EXPECT_EQ(saved, doc.bytes());
    // "/Type /Page" also begins "/Type /Pages", the node of the page tree. Counting it only with a
    // line end or a space after it leaves that node out.
    EXPECT_EQ(saved.count("/Type /Page\n") + saved.count("/Type /Page\r") + saved.count("/Type /Page "), 2);
    // By now the document is finished, so both drawing and adding a page raise an exception.
    EXPECT_THROW(doc.painter(), fw::IOException);
    EXPECT_THROW(doc.addPage(), fw::IOException);
}

TEST(PdfDocumentTest, FailedSaveRaises) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    struct Row {
        const char* name;
        QString path;
    };
    const Row rows[] = {
        {"missing folder", dir.filePath(QStringLiteral("missing/x.pdf"))},
        {"a folder in the way", dir.filePath(QStringLiteral("folder"))},
    };
    // One document serves both rows, so a failed save must leave it able to fail with the same
    // exception on the next path.
    fw::PdfDocument doc(10, 10);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(doc.save(row.path), fw::IOException);
    }
    // The failed save must not have replaced or removed the folder that stood at its path.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
}

TEST(PdfDocumentTest, SizeMustBeAtLeastOnePoint) {
    EXPECT_THROW(fw::PdfDocument(0, 10), fw::InvalidArgumentException);
    EXPECT_THROW(fw::PdfDocument(10, 0.5), fw::InvalidArgumentException);
    EXPECT_THROW(fw::PdfDocument(10, -1), fw::InvalidArgumentException);
    // Not-a-number makes every ordering comparison false, so a test such as width < 1 would not
    // catch it. It has to be refused all the same.
    EXPECT_THROW(fw::PdfDocument(qQNaN(), 10), fw::InvalidArgumentException);
}

} // namespace
