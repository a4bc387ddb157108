// A picture held packed as PNG, or as the drawing that makes it: it holds
// its bytes, not its pixels, and is painted, printed, stored, copied and
// resized as the plain picture of the same pixels is, reading back as one.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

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

QStringList rtf(const FTPicture& p) {
    tv::RTFWriter w(tv::RTFWriter::CallRecord::On);
    p.getRTF(w);
    return w.calls();
}

class PackedPictures : public ::testing::Test, public tvtest::ItemTest {
protected:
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
            EXPECT_EQ(written(*packed), written(*plain));
            EXPECT_EQ(rtf(*packed), rtf(*plain));
            EXPECT_EQ(written(*packed->clone().as<FTPicture>()), written(*plain));
            EXPECT_FALSE(packed->holdsPixels());
        }

        // Its stored form reads back as a plain picture of the same pixels.
        fw::XmlDocument xml(QStringLiteral("<FTParagraph>") + written(*packed) + QStringLiteral("</FTParagraph>"));
        paragraphAt(at + 1)->addXmlNode(xml.documentElement());
        const auto back = paragraphAt(at + 1)->getItem(0).as<FTPicture>();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getOriginalPicture(), source.convertToFormat(QImage::Format_ARGB32));
    });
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
        EXPECT_EQ(written(*packed), written(*plain));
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
