// A picture held packed as PNG: it holds its bytes, not its pixels, and is
// painted, printed, stored, copied and resized as the plain picture of the
// same pixels is, reading back as one.
#include <gtest/gtest.h>

#include <functional>

#include <QPainter>

#include "ItemKit.h"
#include "richtext/items/FTPackedPicture.h"
#include "richtext/items/FTPicture.h"
#include "richtext/rtf/RTFWriter.h"

namespace {

using tv::FTPackedPicture;
using tv::FTPicture;

// A chart's kind of picture: flat colour over white, lines and a gradient.
QImage chart(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(10, 10, w / 3, h / 2, QColor(40, 90, 200));
    p.setPen(QPen(QColor(200, 30, 30), 3));
    p.drawLine(0, h - 1, w - 1, 0);
    p.drawEllipse(QPointF(w * 0.7, h * 0.6), w / 6.0, h / 5.0);
    for (int x = 0; x < w; ++x)
        image.setPixel(x, h - 3, qRgb(x % 256, 255 - x % 256, 128));
    return image;
}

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

class PackedPictures : public ::testing::Test, public tvtest::ItemTest {};

TEST_F(PackedPictures, HoldsItsPngAndDoesWhatThePlainPictureDoes) {
    const QImage source = chart(240, 160);
    const auto plain = fw::Ref<FTPicture>::make(control, source, true, true);
    const auto packed = fw::Ref<FTPackedPicture>::make(control, source, true);
    place(0, {plain, packed});
    EXPECT_FALSE(packed->holdsPixels());
    EXPECT_EQ(packed->pictureSize(), source.size());
    // Far less than its pixels, with no screen copy beside them.
    EXPECT_LT(packed->packed().size() * 10, 4 * source.width() * source.height());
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
    paragraphAt(1)->addXmlNode(xml.documentElement());
    const auto back = paragraphAt(1)->getItem(0).as<FTPicture>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getOriginalPicture(), source.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(PackedPictures, ItsPixelsAreHeldWhileTheHandlesAreOut) {
    const QImage source = chart(100, 60);
    const auto plain = fw::Ref<FTPicture>::make(control, source, true, true);
    const auto packed = fw::Ref<FTPackedPicture>::make(control, source, true);
    place(0, {plain, packed});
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
    place(0, {sized});
    sized->setPictureSize(packed->shownSize().width(), packed->shownSize().height());
    EXPECT_EQ(painted(*packed, false, 1), painted(*sized, false, 1));
    EXPECT_EQ(written(*packed), written(*plain));
}

} // namespace
