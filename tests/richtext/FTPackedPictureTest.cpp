// A picture held packed as PNG, or as the drawing that makes it: it holds
// its bytes, not its pixels, and is painted, printed, copied and resized as
// the plain picture of the same pixels is; it is stored as the PNG of those
// pixels, which reads back as a packed picture holding that PNG.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include <QBuffer>
#include <QPainter>
#include <QPicture>

#include "ItemKit.h"
#include "framework/core/Graphics.h"
#include "richtext/items/FTPackedPicture.h"
#include "richtext/items/FTPicture.h"
#include "richtext/rtf/RTFWriter.h"

namespace {

using tv::FTPackedPicture;
using tv::FTPicture;

// A chart's kind of picture: flat colour over white, lines and a gradient.
void drawChart(QPainter& p, int w, int h) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(10, 10, w / 3, h / 2, QColor(40, 90, 200));
    p.setPen(QPen(QColor(200, 30, 30), 3));
    p.drawLine(0, h - 1, w - 1, 0);
    p.drawEllipse(QPointF(w * 0.7, h * 0.6), w / 6.0, h / 5.0);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int x = 0; x < w; ++x) {
        p.setPen(QColor(x % 256, 255 - x % 256, 128));
        p.drawPoint(x, h - 3);
    }
}

QImage chart(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    drawChart(p, w, h);
    return image;
}

// The two forms a packed picture holds, each with the pixels it makes: the
// plain picture of those pixels is what it is held against.
struct Form {
    const char* name;
    std::function<fw::Ref<FTPackedPicture>(const fw::Ref<tv::HeadlessTextControl>&, int, int, QImage&)> make;
};

const Form kForms[] = {
    {"its PNG",
     [](const fw::Ref<tv::HeadlessTextControl>& control, int w, int h, QImage& source) {
         source = chart(w, h);
         return fw::Ref<FTPackedPicture>::make(control, source, true);
     }},
    {"its drawing",
     [](const fw::Ref<tv::HeadlessTextControl>& control, int w, int h, QImage& source) {
         QPicture drawing;
         QPainter p(&drawing);
         drawChart(p, w, h);
         p.end();
         source = QImage(w, h, QImage::Format_ARGB32);
         source.fill(Qt::white);
         QPainter played(&source);
         played.drawPicture(0, 0, drawing);
         played.end();
         return fw::Ref<FTPackedPicture>::make(control, drawing, QSize(w, h), true);
     }},
};

// The bytes a packed picture holds, and the memory they take.
qsizetype heldBytes(const FTPackedPicture& p) { return p.packed().size() + p.packedDrawing().size(); }
qsizetype heldCapacity(const FTPackedPicture& p) { return p.packed().capacity() + p.packedDrawing().capacity(); }

QImage painted(FTPicture& p, bool printing, double scale) {
    QImage page(400, 300, QImage::Format_ARGB32_Premultiplied);
    page.fill(QColor(0, 200, 0));
    fw::Graphics g(&page);
    p.drawForeground(g, 0, 10, 280, 0, 500, 0, 0, printing, scale);
    return page;
}

// What a stored element says of its picture: its attributes but the
// pixels' own ("d" raw, "dp" a plain picture's PNG, "p" PNG, "g" drawing),
// and the pixels it holds,
// read as the reader reads each form.
struct Stored {
    QStringList attributes;
    QImage pixels;
    bool operator==(const Stored&) const = default;
};

QStringList rtf(const FTPicture& p) {
    tv::RTFWriter w(tv::RTFWriter::CallRecord::On);
    p.getRTF(w);
    return w.calls();
}

class PackedPictures : public ::testing::Test, public tvtest::ItemTest {
protected:
    Stored stored(const QString& element) {
        const fw::XmlDocument xml(element);
        const fw::XmlNode e = xml.documentElement();
        Stored s;
        for (int i = 0; i < e.attributeCount(); ++i)
            if (!QStringList{QStringLiteral("d"), QStringLiteral("dp"), QStringLiteral("p"), QStringLiteral("g")}
                     .contains(e.attributeName(i)))
                s.attributes << e.attributeName(i) + QLatin1Char('=') + e.attributeValue(i);
        s.pixels = FTPackedPicture::isPackedElement(e) ? fw::Ref<FTPackedPicture>::make(control, e, true)->sourcePicture()
                                                       : fw::Ref<FTPicture>::make(control, e, true)->getOriginalPicture();
        return s;
    }
    struct Placed {
        QImage source;
        fw::Ref<FTPicture> plain;
        fw::Ref<FTPackedPicture> packed;
        // Their paragraph; the next one is free.
        std::int64_t at = 0;
    };
    // Runs `check` on each form's chart of w × h, placed beside the plain
    // picture of the pixels it makes, in paragraphs of its own.
    void eachForm(int w, int h, const std::function<void(const Placed&)>& check) {
        for (std::size_t f = 0; f < std::size(kForms); ++f) {
            SCOPED_TRACE(kForms[f].name);
            Placed p;
            p.at = 2 * std::int64_t(f);
            p.packed = kForms[f].make(control, w, h, p.source);
            p.plain = fw::Ref<FTPicture>::make(control, p.source, true, true);
            place(p.at, {p.plain, p.packed});
            check(p);
        }
    }
};

TEST_F(PackedPictures, HoldsItsBytesAndDoesWhatThePlainPictureDoes) {
    eachForm(240, 160, [&](const Placed& placed) {
        const QImage& source = placed.source;
        const auto& plain = placed.plain;
        const auto& packed = placed.packed;
        const std::int64_t at = placed.at;
        EXPECT_FALSE(packed->holdsPixels());
        EXPECT_EQ(packed->pictureSize(), source.size());
        EXPECT_NE(packed->packedDrawing().isEmpty(), packed->packed().isEmpty());
        // Far less than its pixels, with no screen copy beside them.
        EXPECT_LT(heldBytes(*packed) * 10, 4 * source.width() * source.height());
        // No more than those bytes: a buffer the size of what was packed is not kept.
        EXPECT_LE(heldCapacity(*packed), heldBytes(*packed) + 64);
        EXPECT_TRUE(packed->getOriginalPicture().isNull());
        EXPECT_TRUE(packed->getDisplayPicture().isNull());
        EXPECT_EQ(packed->getLength(), 1);
        EXPECT_EQ(packed->sourcePicture(), plain->getOriginalPicture());
        EXPECT_EQ(packed->getWidth(1, 0), plain->getWidth(1, 0));
        EXPECT_EQ(packed->getHeight(1), plain->getHeight(1));
        EXPECT_EQ(packed->shownSize(), plain->shownSize());
        EXPECT_EQ(packed->isPointWithin(239, 159), plain->isPointWithin(239, 159));
        EXPECT_EQ(packed->isPointWithin(241, 10), plain->isPointWithin(241, 10));

        struct Step {
            const char* name;
            std::function<void(FTPicture&)> act;
        };
        const Step steps[] = {
            {"as it came", [](FTPicture&) {}},
            {"resized", [](FTPicture& p) { p.setPictureSize(120, 100); }},
            {"resized back", [](FTPicture& p) { p.resetSize(); }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.act(*plain);
            step.act(*packed);
            // (A resize leaves the plain picture's stored forms as they were.)
            plain->markForUpdate();
            EXPECT_FALSE(packed->holdsPixels());
            for (const bool printing : {false, true}) {
                EXPECT_EQ(painted(*packed, printing, 2), painted(*plain, printing, 2)) << "printing " << printing;
                EXPECT_FALSE(packed->holdsPixels());
            }
            // Stored as the plain picture is, its pixels as their PNG: a
            // small part of its raw pixels, four bytes a pixel in Base64.
            // (A drawing as its commands compressed, a PNG as itself.)
            const QString element = written(*packed);
            const bool drawing = !packed->packedDrawing().isEmpty();
            EXPECT_TRUE(element.contains(drawing ? QStringLiteral(" g=\"") : QStringLiteral(" p=\"")));
            EXPECT_FALSE(element.contains(QStringLiteral(" d=\"")));
            EXPECT_FALSE(element.contains(QStringLiteral(" dp=\"")));
            EXPECT_LT(element.size() * 5, plain->getPictureHexData().size());
            EXPECT_EQ(stored(element), stored(written(*plain)));
            EXPECT_EQ(rtf(*packed), rtf(*plain));
            EXPECT_EQ(written(*packed->clone().as<FTPicture>()), element);
            EXPECT_FALSE(packed->holdsPixels());

            // It reads back packed, holding the PNG it wrote and no pixels,
            // and writes itself again as it was written.
            const auto into = paragraphAt(at + 1);
            into->clearItems(-1);
            const fw::XmlDocument xml(QStringLiteral("<FTParagraph>") + element + QStringLiteral("</FTParagraph>"));
            into->addXmlNode(xml.documentElement());
            const auto back = into->getItem(0).as<FTPackedPicture>();
            ASSERT_TRUE(back);
            EXPECT_FALSE(back->holdsPixels());
            EXPECT_EQ(back->packedDrawing(), packed->packedDrawing());
            EXPECT_EQ(back->packed(), drawing ? QByteArray() : packed->storedPNG());
            EXPECT_EQ(back->sourcePicture(), packed->sourcePicture());
            EXPECT_EQ(back->shownSize(), plain->shownSize());
            EXPECT_EQ(painted(*back, false, 2), painted(*plain, false, 2));
            EXPECT_EQ(written(*back), element);
        }
    });
}

// A stored PNG or drawing that is no picture, or one past the bounds a
// picture may have, is refused in words before its pixels are made: the
// paragraph reads on without it, and the old raw form still reads.
TEST_F(PackedPictures, AStoredPngThatCannotBeReadIsLeftOutInWords) {
    QByteArray wide;
    {
        QBuffer buffer(&wide);
        buffer.open(QIODevice::WriteOnly);
        QImage line(int(FTPicture::kMaxSide) + 1, 1, QImage::Format_RGB32);
        line.fill(Qt::white);
        ASSERT_TRUE(line.save(&buffer, "PNG"));
    }
    const struct {
        const char* name;
        QString attributes;
        bool read;
    } rows[] = {
        {"no picture", QStringLiteral("p=\"%1\"").arg(QString::fromLatin1(QByteArray("not a PNG").toBase64())), false},
        {"a side past the bounds", QStringLiteral("p=\"%1\"").arg(QString::fromLatin1(wide.toBase64())), false},
        {"a drawing that claims more than it may take",
         QStringLiteral("w=\"10\" h=\"10\" g=\"%1\"").arg(QString::fromLatin1(QByteArray("\x7f\xff\xff\xffxyz").toBase64())),
         false},
        {"commands that are no drawing",
         QStringLiteral("w=\"10\" h=\"10\" g=\"%1\"").arg(QString::fromLatin1(qCompress(QByteArray(64, 'x')).toBase64())),
         false},
        {"a drawing past the bounds",
         QStringLiteral("w=\"16385\" h=\"10\" g=\"%1\"").arg(QString::fromLatin1(qCompress(QByteArray(64, 'x')).toBase64())),
         false},
        {"the raw form", QStringLiteral("w=\"2\" h=\"1\" d=\"%1\"").arg(QString::fromLatin1(QByteArray(6, '\x7f').toBase64())), true},
    };
    std::int64_t at = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc->readProblems.clear();
        const fw::XmlDocument xml(QStringLiteral("<FTParagraph><FTStyleRun t=\"before\"/><FTPicture %1/>"
                                                 "<FTStyleRun t=\"after\"/></FTParagraph>")
                                      .arg(row.attributes));
        const auto p = paragraphAt(at++);
        p->addXmlNode(xml.documentElement());
        // (A picture reads as a space in the paragraph's text.)
        EXPECT_EQ(p->getText(false), row.read ? QStringLiteral("before after") : QStringLiteral("beforeafter"));
        int pictures = 0;
        for (const auto& item : p->items())
            pictures += item.as<FTPicture>() ? 1 : 0;
        EXPECT_EQ(pictures, row.read ? 1 : 0);
        EXPECT_EQ(doc->readProblems.isEmpty(), row.read) << doc->readProblems.join(QLatin1Char('\n')).toStdString();
        if (!row.read) {
            ASSERT_EQ(doc->readProblems.size(), 1);
            EXPECT_TRUE(doc->readProblems[0].contains(QStringLiteral("cannot be read")) ||
                        doc->readProblems[0].contains(QStringLiteral("outside the bounds")))
                << doc->readProblems[0].toStdString();
        }
    }
}

TEST_F(PackedPictures, ItsPixelsAreHeldWhileTheHandlesAreOut) {
    eachForm(100, 60, [&](const Placed& placed) {
        const QImage& source = placed.source;
        const auto& plain = placed.plain;
        const auto& packed = placed.packed;
        FTPicture* const both[] = {plain.get(), packed.get()};
        for (FTPicture* p : both)
            p->setResizeMode(true);
        EXPECT_TRUE(packed->holdsPixels());
        EXPECT_EQ(packed->isPointInHandle(95, 55), plain->isPointInHandle(95, 55));
        for (FTPicture* p : both)
            p->resizePictureMouseDrag(FTPicture::Handle_Type::BottomRight, 0, 0, 150, 90, false);
        EXPECT_EQ(packed->getWidth(1, 0), plain->getWidth(1, 0));
        EXPECT_EQ(packed->getPicture().size(), plain->getPicture().size());
        EXPECT_EQ(packed->getPicture(), plain->getPicture());
        EXPECT_EQ(painted(*packed, false, 1), painted(*plain, false, 1));
        for (FTPicture* p : both)
            p->setResizeMode(false);
        EXPECT_FALSE(packed->holdsPixels());
        EXPECT_EQ(packed->getWidth(1, 0), plain->getWidth(1, 0));
        // Drawn again from its pixels as a plain picture given that size is
        // (the dragged one's copy was drawn over itself as the drag went).
        const auto sized = fw::Ref<FTPicture>::make(control, source, true, true);
        place(placed.at, {sized});
        sized->setPictureSize(packed->shownSize().width(), packed->shownSize().height());
        EXPECT_EQ(painted(*packed, false, 1), painted(*sized, false, 1));
        EXPECT_EQ(stored(written(*packed)), stored(written(*plain)));
        // Scaled while the handles are out, its pixels are drawn anew: it
        // holds them as their PNG from then on, as the plain picture holds them.
        for (FTPicture* p : both) {
            p->setResizeMode(true);
            p->scalePicture(0.5);
            p->setResizeMode(false);
        }
        EXPECT_FALSE(packed->holdsPixels());
        EXPECT_TRUE(packed->packedDrawing().isEmpty());
        EXPECT_GT(packed->packed().size(), 0);
        EXPECT_EQ(packed->pictureSize(), plain->getOriginalPicture().size());
        EXPECT_EQ(packed->sourcePicture(), plain->getOriginalPicture());
    });
}

} // namespace
