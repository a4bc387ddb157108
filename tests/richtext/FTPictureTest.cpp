// Pictures: data and its stored form, sizes, measures, painting, the resize
// handles and drag; custom objects.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>

#include "ItemKit.h"
#include "framework/core/Codecs.h"
#include "framework/core/Picture.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/items/FTCustom.h"
#include "richtext/items/FTPackedPicture.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/rtf/RTFWriter.h"
#include "richtext/undo/FTCUndoImage.h"
#include "richtext/undo/FTCUndoManager.h"
#include "support/PaintKit.h"
#include "support/PhotoLike.h"

namespace {

using tv::FTPicture;
using Handle = tv::FTPicture::Handle_Type;

// A PNG whose header claims other sides, its checksum made right again,
// so that only the sides are wrong with it.
QByteArray withSides(QByteArray png, quint32 width, quint32 height) {
    // The header chunk's data begins after the signature (8), its length
    // and type (8).
    for (int b = 0; b < 4; ++b) {
        png[16 + b] = char(width >> (24 - 8 * b));
        png[20 + b] = char(height >> (24 - 8 * b));
    }
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 12; i < 12 + 4 + 13; ++i) {
        crc ^= quint8(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int b = 0; b < 4; ++b)
        png[29 + b] = char(crc >> (24 - 8 * b));
    return png;
}

QImage filled(int w, int h, QRgb colour = qRgb(10, 20, 30)) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The first pixel where two pictures differ in colour ("" when none does).
std::string firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("%1,%2: %3 against %4").arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16).toStdString();
    return {};
}

class Pictures : public ::testing::Test, public tvtest::ItemTest {
protected:
    fw::Ref<FTPicture> picture(int w, int h) {
        auto p = fw::Ref<FTPicture>::make(control, filled(w, h), true, false);
        place(0, {p});
        return p;
    }
    // A paragraph element read into paragraph 1, as the document reader will.
    void readParagraph(const QString& items) {
        fw::XmlDocument xml(QStringLiteral("<FTParagraph>") + items + QStringLiteral("</FTParagraph>"));
        paragraphAt(1)->addXmlNode(xml.documentElement());
    }
};

// The raw pixels files of before hold run column by column.
TEST_F(Pictures, RawPixelsOfOlderFilesAreReadColumnByColumn) {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    auto p = fw::Ref<FTPicture>::make(control, image, true, false);
    EXPECT_EQ(p->getPictureHexData(), QStringLiteral("/wAAAAD/AP8A////"));
    const QString xml = QStringLiteral("<FTPicture d=\"/wAAAAD/AP8A////\" w=\"2\" h=\"2\" sw=\"3\" sh=\"3\" nu=\"0\"/>");
    readParagraph(xml);
    const auto back = paragraphAt(1)->getItem(0).as<FTPicture>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getOriginalPicture().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(back->getOriginalPicture().pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(back->getOriginalPicture().pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(back->getOriginalPicture().pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_TRUE(back->getScaledPicture().isNull());
    EXPECT_EQ(back->scaledWidthFactor(), 1.0);
}

// A picture is stored as the PNG of its pixels, which reads back as a
// plain picture (not a packed one, which would decode it at every paint)
// holding every pixel as it was, its transparency too, at its size, scale
// and nudge; the tree and the writer write it alike, and its RTF is what
// the picture it came from writes.
TEST_F(Pictures, APictureIsStoredAsItsPngAndReadsBackPlainWithEveryPixel) {
    const QImage soft = tvtest::transparentInPlaces(9, 7);
    struct Row {
        const char* name;
        QImage image;
        std::function<void(FTPicture&)> shape;
    };
    const Row rows[] = {
        {"a photograph", tvtest::photoLike(37, 23), [](FTPicture&) {}},
        {"transparent in places", soft, [](FTPicture&) {}},
        {"resized and nudged", tvtest::photoLike(40, 20, 7),
         [](FTPicture& p) {
             p.setPictureSize(80, 30);
             p.setNudge(-2);
         }},
        {"one pixel", filled(1, 1, qRgb(1, 2, 3)), [](FTPicture&) {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        paragraphAt(0)->clearItems(-1);
        paragraphAt(1)->clearItems(-1);
        auto p = fw::Ref<FTPicture>::make(control, row.image, true, false);
        place(0, {p});
        row.shape(*p);
        const QString xml = written(*p);
        EXPECT_TRUE(xml.contains(QStringLiteral(" dp=\""))) << xml.left(200).toStdString();
        EXPECT_FALSE(xml.contains(QStringLiteral(" d=\"")));
        EXPECT_FALSE(xml.contains(QStringLiteral(" p=\"")));
        fw::XmlWriter writer;
        p->writeXML(writer);
        EXPECT_EQ(writer.text(), xml);

        readParagraph(xml);
        ASSERT_EQ(paragraphAt(1)->getItemCount(), 1);
        const auto back = paragraphAt(1)->getItem(0).as<FTPicture>();
        ASSERT_TRUE(back);
        EXPECT_FALSE(back.as<tv::FTPackedPicture>());
        EXPECT_EQ(back->getOriginalPicture().format(), QImage::Format_ARGB32);
        EXPECT_EQ(back->getOriginalPicture(), row.image.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(back->getWidth(1, 0), p->getWidth(1, 0));
        EXPECT_EQ(back->getHeight(1), p->getHeight(1));
        EXPECT_EQ(back->scaledWidthFactor(), p->scaledWidthFactor());
        EXPECT_EQ(back->scaledHeightFactor(), p->scaledHeightFactor());
        EXPECT_EQ(back->nudge(), p->nudge());
        EXPECT_EQ(firstDifference(back->getPicture(), p->getPicture()), std::string());
        EXPECT_EQ(written(*back), xml);
        tv::RTFWriter mine(tv::RTFWriter::CallRecord::On), theirs(tv::RTFWriter::CallRecord::On);
        back->getRTF(mine);
        p->getRTF(theirs);
        EXPECT_EQ(mine.calls(), theirs.calls());

        // Read from its attributes alone, as a host hands them on.
        const fw::XmlDocument element(xml);
        fw::XmlAttributeList attributes;
        for (int i = 0; i < element.documentElement().attributeCount(); ++i)
            attributes.append(element.documentElement().attributeName(i), element.documentElement().attributeValue(i));
        const auto listed = fw::Ref<FTPicture>::make(control, attributes, true);
        EXPECT_EQ(listed->getOriginalPicture(), back->getOriginalPicture());
    }
}

// A stored PNG that is damaged, hostile or not of the picture's sides is
// refused in words, its pixels never made past the bounds; the runs on both
// sides of it read.
TEST_F(Pictures, ADamagedStoredPngIsRefusedInWordsAndTheRestReads) {
    const QByteArray png = fw::Picture::losslessPNG(tvtest::photoLike(3, 2));
    QByteArray scrambled = png;
    // Inside the pixel data, after the signature and the header's chunk.
    for (qsizetype i = 41; i < scrambled.size() - 16; ++i)
        scrambled[i] = char(scrambled[i] ^ 0x5A);
    const auto base64 = [](const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); };
    struct Row {
        const char* name;
        QString attributes;
    };
    const Row rows[] = {
        {"empty", QStringLiteral("w=\"3\" h=\"2\" dp=\"\"")},
        {"no picture", QStringLiteral("w=\"3\" h=\"2\" dp=\"%1\"").arg(base64("not a PNG at all"))},
        {"cut short", QStringLiteral("w=\"3\" h=\"2\" dp=\"%1\"").arg(base64(png.left(png.size() / 2)))},
        {"its pixel data scrambled", QStringLiteral("w=\"3\" h=\"2\" dp=\"%1\"").arg(base64(scrambled))},
        {"a header of 100000 × 100000",
         QStringLiteral("w=\"100000\" h=\"100000\" dp=\"%1\"").arg(base64(withSides(png, 100000, 100000)))},
        {"a header past the area, 8000 × 8000",
         QStringLiteral("w=\"8000\" h=\"8000\" dp=\"%1\"").arg(base64(withSides(png, 8000, 8000)))},
        {"sides other than the picture's", QStringLiteral("w=\"2\" h=\"3\" dp=\"%1\"").arg(base64(png))},
    };
    std::int64_t at = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        doc->readProblems.clear();
        const auto p = paragraphAt(at++);
        fw::XmlDocument xml(QStringLiteral("<FTParagraph><FTStyleRun t=\"before\"/><FTPicture %1/>"
                                           "<FTStyleRun t=\"after\"/></FTParagraph>")
                                .arg(row.attributes));
        p->addXmlNode(xml.documentElement());
        ASSERT_EQ(p->getItemCount(), 1);
        EXPECT_EQ(p->getItem(0).as<tv::FTStyleRun>()->getText(), QStringLiteral("beforeafter"));
        ASSERT_EQ(doc->readProblems.size(), 1);
        const QString& why = doc->readProblems[0];
        EXPECT_TRUE(why.startsWith(QStringLiteral("A FTPicture in paragraph %1 was left out: The picture's PNG data ")
                                       .arg(at)))
            << why.toStdString();
    }
    // The same PNG of its own sides reads.
    readParagraph(QStringLiteral("<FTPicture w=\"3\" h=\"2\" dp=\"%1\"/>").arg(base64(png)));
    const auto read = paragraphAt(1)->getItem(paragraphAt(1)->getItemCount() - 1).as<FTPicture>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getOriginalPicture(), tvtest::photoLike(3, 2));
}

TEST_F(Pictures, TheOlderWiderLayoutIsRead) {
    QByteArray bytes(18, '\0');
    bytes[0] = char(1), bytes[1] = char(2), bytes[2] = char(3);
    bytes[6] = char(4), bytes[7] = char(5), bytes[8] = char(6);
    FTPicture p;
    auto q = fw::Ref<FTPicture>::make(control, filled(1, 1), true, false);
    q->setPictureHexData(2, 1, fw::encodeBase64(bytes));
    EXPECT_EQ(q->getOriginalPicture().pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(q->getOriginalPicture().pixel(1, 0), qRgb(4, 5, 6));
}

TEST_F(Pictures, DamagedPictureDataIsRefusedAndTheRestReads) {
    // Any other length used to be read as the wider layout, past the data,
    // and the sides were believed whatever they said.
    struct Row {
        const char* name;
        const char* element;
    };
    const Row rows[] = {
        {"seven bytes for 2 × 2", "<FTPicture w=\"2\" h=\"2\" d=\"AQIDBAUGBw==\"/>"},
        {"100000 × 100000", "<FTPicture w=\"100000\" h=\"100000\" d=\"\"/>"},
        {"8000 × 8000 (more than the area)", "<FTPicture w=\"8000\" h=\"8000\" d=\"\"/>"},
        {"no size", "<FTPicture d=\"AAAA\"/>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc->readProblems.clear();
        paragraphAt(1);
        auto p = tv::FTParagraph::make(control);
        doc->insertParagraph(1, p);
        fw::XmlDocument xml(QStringLiteral("<FTParagraph><FTStyleRun t=\"before\"/>") + QString::fromLatin1(row.element)
                            + QStringLiteral("<FTStyleRun t=\"after\"/></FTParagraph>"));
        p->addXmlNode(xml.documentElement());
        // The runs on both sides of the refused picture are read (and, of one
        // style, joined as the reader joins runs).
        ASSERT_EQ(p->getItemCount(), 1);
        EXPECT_EQ(p->getItem(0).as<tv::FTStyleRun>()->getText(), QStringLiteral("beforeafter"));
        ASSERT_EQ(doc->readProblems.size(), 1);
        EXPECT_TRUE(doc->readProblems[0].startsWith(QStringLiteral("A FTPicture in paragraph 2 was left out: ")));
    }
}

// Fault: the shown size was held per side only, so a 1 × 1 picture shown
// at 10^6 points a side made a 16,384 × 16,384 copy (1 GiB) while reading
// and again at every zoom.
TEST_F(Pictures, AStoredShownSizeIsHeldToTheAreaOfStoredPixels) {
    struct Row {
        const char* name;
        const char* size;
        double aspect;   // width over height, kept
    };
    const Row rows[] = {
        {"a square", "sw=\"1000000\" sh=\"1000000\"", 1.0},
        {"a wide one", "sw=\"1000000\" sh=\"250000\"", 4.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        readParagraph(QStringLiteral("<FTPicture w=\"1\" h=\"1\" d=\"////\" %1/>").arg(QString::fromLatin1(row.size)));
        const auto p = paragraphAt(1)->getItem(0).as<FTPicture>();
        ASSERT_TRUE(p);
        const QImage& shown = p->getPicture();
        EXPECT_LE(std::int64_t(shown.width()) * shown.height(), FTPicture::kMaxArea);
        EXPECT_NEAR(double(shown.width()) / shown.height(), row.aspect, 0.01);
        // A zoom makes the copy again, held as well.
        control->displayScale = 2;
        p->callScaleChanged();
        EXPECT_LE(std::int64_t(p->getPicture().width()) * p->getPicture().height(), FTPicture::kMaxArea);
        control->displayScale = 1;
        p->callScaleChanged();
        // What it writes reads back as itself.
        const QString once = written(*p);
        paragraphAt(1)->clearItems(-1);
        readParagraph(once);
        EXPECT_EQ(written(*paragraphAt(1)->getItem(0)), once);
        paragraphAt(1)->clearItems(-1);
    }
}

TEST_F(Pictures, MeasuresWithTheDescent) {
    auto p = picture(100, 60);
    p->setDescent(4);
    EXPECT_EQ(p->getWidth(1, 0), 100);
    EXPECT_EQ(p->getWidth(1, 1, 1, 33), 100);
    EXPECT_EQ(p->getAscent(1), 64);
    EXPECT_EQ(p->getHeight(1), 68);
    EXPECT_EQ(p->getWidth(2, 0), 200);
    EXPECT_EQ(p->getAscent(2), 124);
    EXPECT_EQ(p->getHeight(2), 128);
    EXPECT_EQ(p->getLength(), 1);
    EXPECT_EQ(FTPicture().getLength(), 0);
    EXPECT_EQ(FTPicture::createNewPicture(0, 10).size(), QSize(3, 10));
}

TEST_F(Pictures, FittedToTheTextArea) {
    doc->docMargins.pageWidth = 4;   // 2 inches between the margins
    doc->margins.top = doc->margins.bottom = 1;
    control->displayScale = 2;
    auto p = picture(300, 200);
    EXPECT_EQ(p->getDisplayPicture().size(), QSize(288, 192));
    EXPECT_EQ(p->currentWidth(), 144);
    EXPECT_EQ(p->currentHeight(), 96);
}

TEST_F(Pictures, AScaleChangeRebuildsTheScreenPictures) {
    auto p = picture(100, 50);
    p->setPictureSize(150, 50);
    control->displayScale = 2;
    p->callScaleChanged();
    EXPECT_EQ(p->getDisplayPicture().size(), QSize(200, 100));
    EXPECT_EQ(p->getScaledPicture().size(), QSize(300, 100));
    EXPECT_EQ(p->currentWidth(), 100);
    EXPECT_EQ(p->scaledWidthFactor(), 1.5);
}

TEST_F(Pictures, AnInsertedPictureIsFittedToThePage) {
    auto p = fw::Ref<FTPicture>::make(control, filled(100, 100), true, false);
    doc->margins.left = doc->margins.right = 4.25 - 0.5;   // one inch of text width
    doc->checkPicture(*p);   // fitted at insertion only: the page was wide when it was made
    EXPECT_EQ(p->getWidth(1, 0), 72);
    EXPECT_EQ(p->getHeight(1), 72);
    control->pictureCheckAnswer = true;   // the host fits it itself
    doc->margins.left = doc->margins.right = 1;
    auto q = fw::Ref<FTPicture>::make(control, filled(100, 100), true, false);
    doc->margins.left = doc->margins.right = 4.25 - 0.5;
    doc->checkPicture(*q);
    EXPECT_EQ(q->getWidth(1, 0), 100);
}

TEST_F(Pictures, ResizedSizesAndTheClone) {
    auto p = picture(100, 50);
    p->setPictureSize(200, 50);
    EXPECT_EQ(p->scaledWidthFactor(), 2.0);
    EXPECT_EQ(p->getWidth(1, 0), 200);
    const QString xml = written(*p);
    EXPECT_TRUE(xml.contains(QStringLiteral("sw=\"200\"")));
    // A clone used to keep the factors but not the resized picture: it
    // measured resized and painted natural.
    const auto c = p->clone().as<FTPicture>();
    EXPECT_EQ(c->getWidth(1, 0), 200);
    EXPECT_EQ(c->getPicture().width(), 200);
    EXPECT_EQ(c->getPictureHexData(), p->getPictureHexData());
    readParagraph(xml);
    const auto back = paragraphAt(1)->getItem(0).as<FTPicture>();
    EXPECT_EQ(back->scaledWidthFactor(), 2.0);
    p->setPictureSize(100, 50);
    EXPECT_TRUE(p->getScaledPicture().isNull());
}

TEST_F(Pictures, StyleTogglesAndCaches) {
    auto p = picture(4, 4);
    p->toggleStyle(3);
    p->toggleStyle(3);
    EXPECT_FALSE(p->underline);
    p->toggleStyle(4);
    EXPECT_TRUE(p->strikeThrough);
    p->toggleStyle(1);
    EXPECT_TRUE(p->strikeThrough);
    EXPECT_TRUE(p->needsUpdate());
    p->updateData(false);
    EXPECT_FALSE(p->needsUpdate());
    EXPECT_FALSE(p->getPictureRTFData().isEmpty());
    doc->updateDataTimer->setMode(fw::Timer::Mode::Off);
    p->markForUpdate();
    EXPECT_TRUE(doc->updateDataTimer->running());   // the picture-data pass asked for
    EXPECT_TRUE(doc->updateDataTimer->needsRestart());
    tv::RTFWriter w(tv::RTFWriter::CallRecord::On);
    p->getRTF(w);
    ASSERT_EQ(w.calls().size(), 5);   // the strike-through among them
    EXPECT_EQ(w.calls()[1], QStringLiteral("setStrikeThrough"));
    EXPECT_TRUE(w.calls()[3].startsWith(QStringLiteral("setPicture \\pict \\pngblip \\picw4 \\pich4 89504E47")));
}

TEST_F(Pictures, HandlesOfAHundredBySixty) {
    auto p = picture(100, 60);
    struct Row {
        int x, y;
        Handle handle;
    };
    const Row rows[] = {{95, 55, Handle::BottomRight}, {95, 30, Handle::RightMiddle},
                        {50, 55, Handle::BottomMiddle}, {95, 40, Handle::None}, {50, 30, Handle::None}};
    for (const auto& r : rows) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(r.x).arg(r.y).toStdString());
        EXPECT_EQ(p->isPointInHandle(r.x, r.y), r.handle);
    }
    p->setNudge(4);
    EXPECT_EQ(p->isPointInHandle(95, 64), Handle::BottomRight);
    EXPECT_TRUE(p->isPointWithin(10, 4));
    EXPECT_FALSE(p->isPointWithin(10, 3));
}

TEST_F(Pictures, DraggingAHandle) {
    auto p = picture(200, 100);
    p->setDescent(5);   // the item's height is no longer the picture's
    p->resizePictureMouseDrag(Handle::RightMiddle, 0, 0, 300, 50, true);
    EXPECT_EQ(p->getPicture().size(), QSize(250, 125));
    EXPECT_TRUE(control->lastTooltip.endsWith(QStringLiteral("\n250 125")));
    EXPECT_TRUE(control->lastTooltip.startsWith(QStringLiteral("125% 125%")));

    auto q = picture(200, 100);
    q->resizePictureMouseDrag(Handle::RightMiddle, 0, 0, 300, 50, false);
    EXPECT_EQ(q->getPicture().size(), QSize(300, 100));
    EXPECT_DOUBLE_EQ(q->slope(), 1.0 / 3);
    q->resizePictureMouseDrag(Handle::BottomRight, 0, 0, 2, 40, false);
    EXPECT_EQ(q->getPicture().size(), QSize(3, 40));
    q->resizePictureMouseDrag(Handle::RightMiddle, 0, 0, 2000, 40, false);
    EXPECT_EQ(q->getPicture().width(), 468);   // the text area of 6.5 inches
}

TEST_F(Pictures, AResizeIsOneUndoStep) {
    auto run = fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("ab"), true);
    auto p = fw::Ref<FTPicture>::make(control, filled(100, 50), true, false);
    place(0, {run, p});
    tv::FTCUndoManager undo(control, 10);
    const tv::FTInsertionOffset at(doc, 0, 2, false);
    undo.saveImageChange(at, 100, 50, 100, 50);   // nothing changed
    undo.saveImageChange(at, 0, 50, 200, 50);     // no size
    EXPECT_TRUE(undo.undoStack().empty());
    p->setPictureSize(200, 50);
    undo.saveImageChange(at, 100, 50, 200, 50);
    int images = 0;   // the manager adds an empty typing item after it
    for (const auto& item : undo.undoStack())
        images += item.is<tv::FTCUndoImage>();
    ASSERT_EQ(images, 1);
    EXPECT_EQ(undo.getUndoName(), QStringLiteral("Image Resize"));   // the Edit menu's "Undo Image Resize"
    undo.undo();
    EXPECT_EQ(undo.getRedoName(), QStringLiteral("Image Resize"));
    EXPECT_EQ(p->getWidth(1, 0), 100);
    EXPECT_TRUE(p->isSelected());
    EXPECT_FALSE(run->isSelected());
    undo.redo();
    EXPECT_EQ(p->getWidth(1, 0), 200);
}

TEST_F(Pictures, PaintingSelectedAndInResizeMode) {
    auto p = picture(100, 60);
    tvtest::RecordingGraphics plain;
    p->drawForeground(plain, 0, 10, 80, 0, 500, 0, 0, false, 1);
    EXPECT_EQ(plain.only(QStringLiteral("picture")), QStringList{QStringLiteral("picture 10 20 100 60 #000000")});
    EXPECT_EQ(p->iTop(), 20);

    p->setResizeMode(true);
    tvtest::RecordingGraphics handles;
    p->drawForeground(handles, 0, 10, 80, 0, 500, 0, 0, false, 1);
    EXPECT_EQ(handles.only(QStringLiteral("fillRect")),
              (QStringList{"fillRect 55 70 10 10 #cacaca", "fillRect 100 70 10 10 #cacaca",
                           "fillRect 100 45 10 10 #cacaca"}));
    EXPECT_EQ(handles.only(QStringLiteral("rect")).size(), 4);   // three handles and the border

    p->setNudge(3);
    tvtest::RecordingGraphics nudged;
    p->drawForeground(nudged, 0, 10, 80, 0, 500, 0, 0, false, 2);
    EXPECT_EQ(p->iTop(), 23);   // on screen the display scale (1) applies: 80 − 60 + 3
    tvtest::RecordingGraphics printed;
    p->drawForeground(printed, 0, 10, 80, 0, 500, 0, 0, true, 2);
    EXPECT_EQ(printed.only(QStringLiteral("picture")), QStringList{QStringLiteral("picture 10 -40 200 120 #000000")});
}

TEST_F(Pictures, TheHighlightLayer) {
    auto p = picture(10, 10);
    control->focus = false;
    const QImage layer = p->getHighlightPicture(4, 4);
    EXPECT_EQ(QColor(layer.pixel(0, 0)).rgb() & 0xFFFFFF, 0xDADADAu);
    EXPECT_EQ(qAlpha(layer.pixel(0, 0)), 155);
    const QImage same = p->selectImage(p->getPicture(), false);
    EXPECT_EQ(same.constBits(), p->getPicture().constBits());
}

// A custom object with a clock face: paints, idles, counts its events.
class Dial : public tv::FTCustom {
public:
    using FTCustom::FTCustom;
    int paints = 0, idles = 0, downs = 0, enters = 0, exits = 0, moves = 0;
    std::int64_t period = 50;

protected:
    void Custom_Paint(fw::Graphics& g, bool, double) override {
        ++paints;
        g.setDrawingColor(QColor(Qt::red));
        g.fillRect(0, 0, 2, 2);
    }
    std::int64_t Custom_GotFocus() override { return period; }
    std::int64_t Custom_Idle() override {
        ++idles;
        return 200;
    }
    void Custom_MouseDown(std::int64_t, std::int64_t) override { ++downs; }
    void Custom_MouseEnter() override { ++enters; }
    void Custom_MouseExit() override { ++exits; }
    void Custom_MouseMove(std::int64_t, std::int64_t) override { ++moves; }
    fw::XmlNode Custom_SaveXML(fw::XmlDocument& xml) const override {
        fw::XmlNode e = xml.createElement(QStringLiteral("Dial"));
        e.setAttribute(QStringLiteral("kind"), QStringLiteral("clock"));
        return e;
    }
};

TEST_F(Pictures, ACustomObjectPaintsFocusesAndStoresItself) {
    auto dial = fw::Ref<Dial>::make(control, 20, 10, true);
    dial->open();
    place(0, {dial});
    EXPECT_EQ(dial->paints, 1);
    EXPECT_EQ(dial->getOriginalPicture().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(dial->getOriginalPicture().pixel(10, 5), qRgb(255, 255, 255));

    dial->setResizeMode(true);
    ASSERT_NE(dial->idleTimer(), nullptr);
    EXPECT_EQ(dial->idleTimer()->period(), 50);
    dial->callIdle();
    EXPECT_EQ(dial->idleTimer()->period(), 200);
    dial->setResizeMode(false);
    EXPECT_EQ(dial->idleTimer(), nullptr);

    // Drawn at (10, baseline 40): the object's corner is (10, 30).
    tvtest::RecordingGraphics g;
    dial->drawForeground(g, 0, 10, 40, 0, 500, 0, 0, false, 1);
    dial->callMouseMovement(15, 35);
    dial->callMouseMovement(100, 35);
    EXPECT_EQ(dial->enters, 1);
    EXPECT_EQ(dial->exits, 1);
    EXPECT_EQ(dial->moves, 2);
    dial->callMouseDown(12, 32);
    dial->callMouseDown(12, 32);
    EXPECT_EQ(dial->downs, 2);
    EXPECT_EQ(control->doubleClickCount, 1);

    const QString xml = written(*dial);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<Dial kind=\"clock\" w=\"20\" h=\"10\"")));
    EXPECT_FALSE(xml.contains(QStringLiteral(" d=")));
    // Read back through the host's maker; without one the element is reported.
    readParagraph(xml);
    EXPECT_EQ(paragraphAt(1)->getItemCount(), 0);
    EXPECT_EQ(control->unrecognized, QStringList{QStringLiteral("Dial")});
    control->objectCreate = [this](const fw::XmlNode& e) -> fw::Ref<tv::FTObject> {
        auto d = fw::Ref<Dial>::make(control, e, true);
        d->open(&e);
        return d;
    };
    readParagraph(xml);
    EXPECT_TRUE(paragraphAt(1)->getItem(0).as<Dial>());
    // A clone is made by the host from the element, as reading makes it.
    const auto copy = dial->clone().as<Dial>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getId(), dial->getId());
    EXPECT_EQ(written(*copy), xml);
}

// Fault: a range's XML is written from clones (copy, drag, every undo of a
// range), and a clone lost a picture's nudge and turned a custom object
// into a plain picture. A clone writes what its source writes.
TEST_F(Pictures, ACloneWritesWhatItsSourceWrites) {
    control->objectCreate = [this](const fw::XmlNode& e) -> fw::Ref<tv::FTObject> {
        if (e.name() != QLatin1String("Dial"))
            return {};
        auto d = fw::Ref<Dial>::make(control, e, true);
        d->open(&e);
        return d;
    };
    struct Row {
        const char* name;
        std::function<fw::Ref<FTPicture>()> make;
    };
    const Row rows[] = {
        {"a plain picture", [&] { return picture(7, 5); }},
        {"a nudged picture", [&] {
             auto p = picture(7, 5);
             p->setNudge(3);
             return p;
         }},
        {"a resized, nudged picture with a descent", [&] {
             auto p = picture(40, 20);
             p->setPictureSize(80, 30);
             p->setNudge(-2);
             p->setDescent(4);
             return p;
         }},
        {"a custom object", [&] {
             auto d = fw::Ref<Dial>::make(control, 20, 10, true);
             d->open();
             d->setNudge(1);
             place(0, {d});
             return fw::Ref<FTPicture>(d);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto source = row.make();
        const auto copy = source->clone().as<FTPicture>();
        ASSERT_TRUE(copy);
        EXPECT_EQ(written(*copy), written(*source));
        EXPECT_EQ(copy->getId(), source->getId());
        EXPECT_EQ(copy->descent(), source->descent());
        EXPECT_EQ(copy->getWidth(1, 0), source->getWidth(1, 0));
        EXPECT_EQ(copy->getHeight(1), source->getHeight(1));
        EXPECT_EQ(bool(copy.as<Dial>()), bool(source.as<Dial>()));
    }
}

TEST_F(Pictures, TheIdleTimerCallsTheObjectUntilItLosesFocus) {
    auto dial = fw::Ref<Dial>::make(control, 20, 10, true);
    dial->open();
    dial->period = 10;
    dial->callGotFocus();
    QElapsedTimer clock;
    clock.start();
    while (dial->idles == 0 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(dial->idles, 1);
    dial->callGotFocus();   // a second focus replaces the timer
    dial->callLostFocus();
    const int idles = dial->idles;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(dial->idles, idles);
    EXPECT_FALSE(dial->isMouseInsideControl());
}

// The page a picture is painted onto, in the control's format or in the
// benchmark's, painted the way the page painter does.
QImage paintedPage(FTPicture& p, QImage::Format format) {
    QImage page(160, 120, format);
    page.fill(QColor(0, 200, 0));
    fw::Graphics g(&page);
    p.drawForeground(g, 0, 10, 110, 0, 500, 0, 0, false, 1);
    return page;
}

TEST_F(Pictures, TheOpaqueScreenCopyPaintsTheSamePixelsAsOneWithAnAlphaChannel) {
    // A picture with soft edges: the screen copy puts it on white.
    QImage soft(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < soft.height(); ++y)
        for (int x = 0; x < soft.width(); ++x)
            soft.setPixel(x, y, qRgba(200, 7 * x % 256, 9 * y % 256, (x * 13 + y * 5) % 256));
    struct Case {
        const char* name;
        QImage original;
        int width, height;   // the size set on it (0: kept)
    };
    const Case cases[] = {
        {"opaque", filled(40, 30, qRgb(90, 140, 200)), 0, 0},
        {"soft", soft, 0, 0},
        {"soft, stretched", soft, 97, 61},
        {"opaque, shrunk", filled(40, 30, qRgb(90, 140, 200)), 23, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = fw::Ref<FTPicture>::make(control, c.original, true, false);
        place(0, {p});
        if (c.width > 0)
            p->setPictureSize(c.width, c.height);
        // What the screen copy held when it was built with an alpha channel.
        QImage display(c.original.size(), QImage::Format_ARGB32);
        display.fill(Qt::white);
        QPainter(&display).drawImage(0, 0, c.original);
        QImage expected = display;
        if (c.width > 0) {
            expected = QImage(c.width, c.height, QImage::Format_ARGB32);
            expected.fill(Qt::white);
            QPainter q(&expected);
            q.setRenderHint(QPainter::SmoothPixmapTransform);
            q.drawImage(QRectF(0, 0, c.width, c.height), display);
        }
        EXPECT_FALSE(p->getPicture().hasAlphaChannel());
        EXPECT_EQ(firstDifference(p->getPicture(), expected), std::string());
        for (const auto format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
            QImage before(160, 120, format);
            before.fill(QColor(0, 200, 0));
            {
                QPainter q(&before);
                q.drawImage(10, 110 - expected.height(), expected);
            }
            EXPECT_EQ(firstDifference(paintedPage(*p, format), before), std::string()) << "page format " << int(format);
        }
        // The selection's layer over it.
        EXPECT_EQ(firstDifference(p->selectImage(p->getPicture(), true), p->selectImage(expected, true)), std::string());
    }
}

// A stored picture read from its element holds the screen copies the same
// picture gets when it is made from its pixels, sized and told of the scale
// (the steps a read takes), pixel for pixel and format for format; and a
// copy of a screen picture taken before a scale change keeps its pixels.
TEST_F(Pictures, AReadPictureHoldsTheScreenCopiesOfOneMadeFromItsPixels) {
    QImage varied(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < varied.height(); ++y)
        for (int x = 0; x < varied.width(); ++x)
            varied.setPixel(x, y, qRgb(11 * x % 256, 7 * y % 256, (x * y) % 256));
    struct Case {
        const char* name;
        int shownWidth, shownHeight;   // the stored shown size
        double scale;                  // the display's
        double pageWidth;              // inches; 0: as the fixture has it
    };
    const Case cases[] = {
        {"at its own size", 37, 23, 1, 0},
        {"stretched", 80, 41, 1, 0},
        {"shrunk, zoomed", 20, 12, 2, 0},
        {"zoomed", 37, 23, 3, 0},
        {"fitted to a narrow page", 37, 23, 2, 2.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pageWidth > 0)
            doc->docMargins.pageWidth = c.pageWidth;
        control->displayScale = c.scale;
        const auto expected = fw::Ref<FTPicture>::make(control, varied, true, false);
        place(0, {expected});
        expected->setPictureSize(c.shownWidth, c.shownHeight);
        expected->callScaleChanged();
        auto element = QStringLiteral("<FTPicture d=\"%1\" w=\"37\" h=\"23\" sw=\"%2\" sh=\"%3\" nu=\"0\"/>")
                           .arg(expected->getPictureHexData())
                           .arg(c.shownWidth)
                           .arg(c.shownHeight);
        paragraphAt(1)->clearItems(-1);
        readParagraph(element);
        const auto read = paragraphAt(1)->getItem(0).as<FTPicture>();
        ASSERT_TRUE(read);
        EXPECT_EQ(read->getOriginalPicture(), expected->getOriginalPicture());
        for (const auto& [what, mine, theirs] :
             {std::tuple{"display", &read->getDisplayPicture(), &expected->getDisplayPicture()},
              std::tuple{"scaled", &read->getScaledPicture(), &expected->getScaledPicture()}}) {
            SCOPED_TRACE(what);
            EXPECT_EQ(mine->format(), theirs->format());
            EXPECT_EQ(mine->size(), theirs->size());
            EXPECT_EQ(firstDifference(*mine, *theirs), std::string());
        }
        EXPECT_EQ(read->currentWidth(), expected->currentWidth());
        EXPECT_EQ(read->scaledWidthFactor(), expected->scaledWidthFactor());
        // Drawn again at the same size, the screen copies are drawn in
        // their own memory; a copy taken before keeps what it showed.
        const QImage kept = read->getPicture();
        const QImage before = kept.copy();
        read->callScaleChanged();
        EXPECT_EQ(kept, before);
        EXPECT_EQ(firstDifference(read->getPicture(), expected->getPicture()), std::string());
    }
}

// Told of the scale at the size it is shown at, a picture's screen copy is
// the picture put on white as it is, soft edges and all: no pixel of it is
// blended anew.
TEST_F(Pictures, AScaleChangeAtTheShownSizePutsThePictureOnWhiteAsItIs) {
    QImage soft(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < soft.height(); ++y)
        for (int x = 0; x < soft.width(); ++x)
            soft.setPixel(x, y, qRgba(200, 7 * x % 256, 9 * y % 256, (x * 13 + y * 5) % 256));
    QImage varied(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < varied.height(); ++y)
        for (int x = 0; x < varied.width(); ++x)
            varied.setPixel(x, y, qRgb(11 * x % 256, 7 * y % 256, (x * y) % 256));
    for (const auto& [name, original] : {std::pair{"soft", soft}, std::pair{"opaque", varied}}) {
        SCOPED_TRACE(name);
        auto p = fw::Ref<FTPicture>::make(control, original, true, false);
        place(0, {p});
        p->callScaleChanged();
        QImage expected(original.size(), QImage::Format_ARGB32);
        expected.fill(Qt::white);
        QPainter(&expected).drawImage(0, 0, original);
        EXPECT_EQ(firstDifference(p->getDisplayPicture(), expected), std::string());
    }
}

// A custom object that clears a corner of its picture as it paints.
class Eraser : public tv::FTCustom {
public:
    using FTCustom::FTCustom;

protected:
    void Custom_Paint(fw::Graphics& g, bool, double) override { g.clearRect(0, 0, 4, 4); }
};

TEST_F(Pictures, WhatACustomObjectClearsStaysTransparentOnThePage) {
    auto eraser = fw::Ref<Eraser>::make(control, 20, 10, true);
    eraser->open();
    place(0, {eraser});
    const QImage page = paintedPage(*eraser, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(page.pixel(11, 101), qRgb(0, 200, 0));   // the page shows through the cleared corner
    EXPECT_EQ(page.pixel(20, 105), qRgb(255, 255, 255));
}

} // namespace
