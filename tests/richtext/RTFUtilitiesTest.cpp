/*
 * Pins down, by worked values, the helpers that turn bytes, colours, lengths and pictures into RTF
 * text and back, and then the records and styles built on them. The helper tests call free
 * functions with no shared state, so each expectation stands alone. The record tests run one
 * object through construction, reset and copy in turn, so their order of calls matters. The style
 * tests show that a property's "defined" flag is kept apart from its value, and that collecting
 * colours goes by those flags.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "framework/core/Dictionary.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Picture.h"
#include "richtext/rtf/RTFCharacterStyle.h"
#include "richtext/rtf/RTFDocumentAttributes.h"
#include "richtext/rtf/RTFParagraphAttributes.h"
#include "richtext/rtf/RTFParagraphStyle.h"
#include "richtext/rtf/RTFStyleAttributes.h"
#include "richtext/rtf/RTFUtilities.h"

namespace U = tv::RTFUtilities;

TEST(RtfUtilities, HexadecimalBothWays) {
    EXPECT_EQ(U::binaryToHex(QByteArray()), QString());
    // The length is passed because the data starts with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(U::binaryToHex(QByteArray("\x00\x0a\xff", 3)), QStringLiteral("000AFF"));
    struct Row {
        const char* hex;
        QByteArray bytes;
    };
    // Digits are taken in pairs and either letter case will do. An odd last digit is dropped, so
    // "ABC" gives the one byte AB. A pair counts up to its first bad digit: "G4" gives 0, and "4G"
    // gives 4, not 40 hex.
    const Row rows[] = {
        {"007fff", QByteArray("\x00\x7f\xff", 3)}, {"007FFF", QByteArray("\x00\x7f\xff", 3)},
        {"ABC", QByteArray("\xab", 1)},            {"", QByteArray()},
        {"0a", QByteArray("\x0a", 1)},             {"G4", QByteArray("\x00", 1)},
        {"4G", QByteArray("\x04", 1)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hex);
        EXPECT_EQ(U::hexToBinary(QByteArrayView(row.hex)), row.bytes);
    }
}

TEST(RtfUtilities, ColoursAndLengths) {
    EXPECT_EQ(U::colorToString(fw::rgb(255, 0, 0)), QStringLiteral("255 0 0"));
    EXPECT_EQ(U::colorToString(fw::rgb(0, 0, 0)), QStringLiteral("0 0 0"));
    EXPECT_EQ(U::colorToString(fw::rgb(1, 2, 3, 200)), U::colorToString(fw::rgb(1, 2, 3)));
    EXPECT_EQ(U::inchesToTWIPS(0.5), 720);
    EXPECT_EQ(U::inchesToTWIPS(1.0), 1440);
    // 0.9999 × 1440 is 1439.856: the fraction is cut off, not rounded.
    EXPECT_EQ(U::inchesToTWIPS(0.9999), 1439);
    EXPECT_EQ(U::inchesToTWIPS(-0.5), -720);
    EXPECT_EQ(U::TWIPSToInches(720), 0.5);
    EXPECT_EQ(U::TWIPSToInches(1), 1 / 1440.0);
}

TEST(RtfUtilities, Pictures) {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::green);
    EXPECT_TRUE(U::convertPNG(image).startsWith(QStringLiteral("\\pict \\pngblip \\picw1 \\pich1 89504E47")));
    // A null image is an error here, while pictureToPNGString() answers it with an empty result.
    EXPECT_THROW(U::convertPNG(QImage()), fw::NilObjectException);
    EXPECT_TRUE(U::pictureToPNGString(QImage()).isEmpty());
    QImage wide(12, 7, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    const auto jpeg = fw::Picture(wide).toJPEG();
    const auto fromJpeg = U::PNGStringToPicture(jpeg);   // the format is told from the data
    ASSERT_TRUE(fromJpeg);
    EXPECT_EQ(fromJpeg->size(), QSize(12, 7));
    EXPECT_FALSE(U::JPEGStringToPicture(QByteArray("not a picture")));
    // A header that promises more pixels than a picture may hold is refused
    // before anything is allocated.
    QImage tall(1, U::kMaxPictureSide + 1, QImage::Format_Mono);
    // QImage leaves new pixels uninitialised, so they are filled before saving. At one bit a pixel
    // the image stays small although its height is one over the limit.
    tall.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tall.save(&buffer, "PNG");
    EXPECT_FALSE(U::stringToPicture(png));
    // The largest picture a document may hold, copied or exported as RTF,
    // reads back whole.
    QImage largest(4096, 4096, QImage::Format_RGB32);
    largest.fill(QColor(20, 120, 220));
    const std::optional<QImage> back = U::stringToPicture(U::pictureToPNGString(largest));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), largest.size());
}

TEST(RtfStateRecords, StartResetAndCopy) {
    // A new record and a reset one differ: the background starts black and becomes white on reset,
    // with its use flag off both times. The script level and the Unicode skip count survive a
    // reset.
    tv::RTFStyleAttributes a;
    EXPECT_EQ(a.backgroundColor, fw::rgb(0, 0, 0));
    EXPECT_FALSE(a.useBackgroundColor);
    EXPECT_EQ(a.unicodeSkipCount, 1);
    a.scriptLevel = 1;
    a.unicodeSkipCount = 2;
    a.bold = true;
    a.font->font = QStringLiteral("Arial");
    const auto* font = a.font.get();
    a.reset();
    EXPECT_EQ(a.backgroundColor, fw::rgb(255, 255, 255));
    EXPECT_FALSE(a.useBackgroundColor);
    EXPECT_EQ(a.scriptLevel, 1);
    EXPECT_EQ(a.unicodeSkipCount, 2);
    EXPECT_FALSE(a.bold);
    EXPECT_EQ(a.font.get(), font);   // kept, emptied in place
    EXPECT_TRUE(a.font->font.isEmpty());

    tv::RTFStyleAttributes source;
    source.scriptLevel = -1;
    source.unicodeSkipCount = 3;
    source.hyperlink = QStringLiteral("x");
    source.textColor = fw::rgb(1, 2, 3);
    source.useForegroundColor = true;
    source.font->font = QStringLiteral("Times");
    // The copy takes the skip count, link and colours but starts at script level 0. Its font is an
    // object of its own, so renaming it leaves the source's font alone.
    tv::RTFStyleAttributes copy = tv::RTFStyleAttributes::from(source);
    EXPECT_EQ(copy.scriptLevel, 0);
    EXPECT_EQ(copy.unicodeSkipCount, 3);
    EXPECT_EQ(copy.hyperlink, QStringLiteral("x"));
    EXPECT_EQ(copy.textColor, fw::rgb(1, 2, 3));
    EXPECT_TRUE(copy.useForegroundColor);
    copy.font->font = QStringLiteral("Other");
    EXPECT_EQ(source.font->font, QStringLiteral("Times"));

    tv::RTFParagraphAttributes p;
    EXPECT_EQ(p.alignment, 0);
    p.tabStops.push_back({1, QString(), 720});
    p.reset();
    EXPECT_EQ(p.alignment, 4);
    EXPECT_TRUE(p.tabStops.empty());

    tv::RTFFont f;
    EXPECT_FALSE(f.hasCharSet());
    // Character set 0 is a real value, so "not set" has to be told from it.
    f.characterSet = 0;
    EXPECT_TRUE(f.hasCharSet());

    const tv::RTFDocumentAttributes d;
    // In twips, 1440 to the inch: 8.5 × 1440 is 12240 and 11 × 1440 is 15840.
    EXPECT_EQ(d.pageWidth, 12240);
    EXPECT_EQ(d.pageHeight, 15840);
    EXPECT_EQ(d.leftMargin + d.rightMargin + d.topMargin + d.bottomMargin, 4 * 1440);
}

TEST(RtfStyleDefinitions, DefinedFlagsAndColours) {
    tv::RTFParagraphStyle s(QStringLiteral("Body"));
    EXPECT_EQ(s.getStyleName(), QStringLiteral("Body"));
    EXPECT_EQ(s.getStyleNumber(), 0);
    EXPECT_FALSE(s.isBoldDefined());
    EXPECT_FALSE(s.isShadowDefined());
    EXPECT_FALSE(s.isLineSpacingDefined());
    // False, an empty name and 0 still count as defined: calling the setter sets the flag,
    // whatever the value.
    s.setBold(false);
    s.setFontName(QString());
    s.setAlignment(0);
    EXPECT_TRUE(s.isBoldDefined());
    EXPECT_TRUE(s.isFontNameDefined());
    EXPECT_TRUE(s.isAlignmentDefined());
    s.setShadowColor(fw::rgb(9, 9, 9));
    s.setShadowOffset(2);
    s.setShadowAngle(45);
    // Colour, offset and angle keep their values but do not switch the shadow on; setShadow()
    // does.
    EXPECT_FALSE(s.isShadowDefined());
    EXPECT_EQ(s.getShadowSize(), 0);
    EXPECT_EQ(s.getShadowAngle(), 45);

    fw::Dictionary colours;
    s.findColors(colours);
    EXPECT_EQ(colours.count(), 0);   // the shadow colour only under the shadow's flag
    s.setBackgroundColor(fw::rgb(9, 9, 9));
    s.setTextColor(fw::rgb(9, 9, 9));
    s.setShadow(true);
    s.setParagraphBackgroundColor(fw::rgb(1, 1, 1));
    s.findColors(colours);
    // Text, background and shadow share one colour and so one key, "9 9 9". The paragraph
    // background, 1 1 1, is not collected.
    EXPECT_EQ(colours.count(), 1);
    EXPECT_TRUE(colours.hasKey(QStringLiteral("9 9 9")));

    tv::RTFStyleAttributes a;
    a.reset();
    a.bold = true;
    a.fontSize = 14;
    a.font->font = QStringLiteral("Arial");
    a.shadow = true;
    // Built from a reader's state, the style defines bold, underline and script level even where
    // they are off. Colours count only with their use flags, which are off here, and the shadow is
    // not taken over.
    const tv::RTFCharacterStyle fromState(a);
    EXPECT_TRUE(fromState.getStyleName().isEmpty());
    EXPECT_TRUE(fromState.isBoldDefined());
    EXPECT_TRUE(fromState.isUnderlineDefined());
    EXPECT_TRUE(fromState.isScriptLevelDefined());
    EXPECT_EQ(fromState.getFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(fromState.getFontSize(), 14);
    EXPECT_FALSE(fromState.isTextColorDefined());
    EXPECT_FALSE(fromState.isBackgroundColorDefined());
    EXPECT_FALSE(fromState.isShadowDefined());
}
