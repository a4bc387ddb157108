#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "framework/core/Exceptions.h"
#include "framework/core/PdfDocument.h"
#include "framework/core/Picture.h"
#include "support/TestSupport.h"

namespace {

// A 3 × 2 picture with a distinct colour in each corner.
fw::Picture sample() {
    fw::Picture p(3, 2);
    QPainter painter(&p.graphics());
    painter.fillRect(0, 0, 1, 1, QColor(255, 0, 0));
    painter.fillRect(2, 0, 1, 1, QColor(0, 255, 0));
    painter.fillRect(0, 1, 1, 1, QColor(0, 0, 255, 128));
    return p;
}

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
    EXPECT_THROW(fw::Picture(1 << 20, 1 << 20), fw::InvalidArgumentException);
}

TEST(PictureTest, PngRoundTripKeepsEveryPixel) {
    const fw::Picture p = sample();
    const QByteArray png = p.toPNG();
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    const fw::Picture back = fw::Picture::fromBytes(png);
    ASSERT_EQ(back.width(), 3);
    ASSERT_EQ(back.height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(back.image().pixelColor(x, y), p.image().pixelColor(x, y));
        }
}

TEST(PictureTest, JpegRoundTripKeepsTheSize) {
    fw::Picture p(40, 20, 32);
    QPainter(&p.graphics()).fillRect(0, 0, 40, 20, QColor(200, 40, 40));
    const QByteArray jpeg = p.toJPEG(90);
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    const fw::Picture back = fw::Picture::fromBytes(jpeg);
    EXPECT_EQ(back.width(), 40);
    EXPECT_EQ(back.height(), 20);
    EXPECT_NEAR(back.image().pixelColor(20, 10).red(), 200, 8);
    EXPECT_LT(p.toJPEG(5).size(), p.toJPEG(100).size());
}

TEST(PictureTest, BadBytesAreRefused) {
    const QByteArray png = sample().toPNG();
    // A flipped byte inside the pixel data (a damaged ancillary chunk is only a
    // warning, and the picture still reads).
    QByteArray flipped = png;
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
             QByteArray b;
             QBuffer buf(&b);
             buf.open(QIODevice::WriteOnly);
             QImage(2, 2, QImage::Format_RGB32).save(&buf, "BMP");
             return b;
         }()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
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
    EXPECT_EQ(saved, doc.bytes());
    EXPECT_EQ(saved.count("/Type /Page\n") + saved.count("/Type /Page\r") + saved.count("/Type /Page "), 2);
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
    fw::PdfDocument doc(10, 10);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(doc.save(row.path), fw::IOException);
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
}

TEST(PdfDocumentTest, SizeMustBeAtLeastOnePoint) {
    EXPECT_THROW(fw::PdfDocument(0, 10), fw::InvalidArgumentException);
    EXPECT_THROW(fw::PdfDocument(10, 0.5), fw::InvalidArgumentException);
    EXPECT_THROW(fw::PdfDocument(10, -1), fw::InvalidArgumentException);
    EXPECT_THROW(fw::PdfDocument(qQNaN(), 10), fw::InvalidArgumentException);
}

} // namespace
