// The decorations every item carries and the shared attributes of the
// document XML and RTF.
#include <gtest/gtest.h>

#include "ItemKit.h"
#include "framework/core/Codecs.h"
#include "framework/core/Xml.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/rtf/RTFWriter.h"
#include "support/PaintKit.h"

namespace {

using tv::FTObject;
using tv::FTStyleRun;

// run() puts a fresh text run into paragraph 0, so that it can be measured and drawn, and
// element() parses a snippet into the node that the reading constructors take.
class ItemForms : public ::testing::Test, public tvtest::ItemTest {
protected:
    fw::Ref<FTStyleRun> run(const QString& text = QStringLiteral("abcd")) {
        auto r = fw::Ref<FTStyleRun>::make(control, text, true);
        place(0, {r});
        return r;
    }
    fw::XmlNode element(const QString& text) {
        fw::XmlDocument xml(text);
        return xml.documentElement();
    }
};

TEST_F(ItemForms, TheBarsOfUnderlineStrikeThroughAndLink) {
    struct Row {
        const char* name;
        double fontSize;
        double scale;
        const char* expected;
    };
    // A font size of 0 selects the rule for pictures. At scale 2 it gives Int(100 + 0.75 × 2) =
    // 101 for the top and 1 × 2 = 2 for the height.
    const Row rows[] = {
        {"12 pt at scale 1: 1 pixel at 101", 12, 1, "fillRect 10 101 40 1 #000000"},
        {"24 pt: 1.32 high at 103", 24, 2, "fillRect 10 103 40 1.32 #000000"},
        {"a picture: 1 × scale at Int(y + 0.75 × scale)", 0, 2, "fillRect 10 101 40 2 #000000"},
    };
    auto r = run();
    r->underline = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::RecordingGraphics g;
        r->drawUnderline(row.fontSize, g, 40, 10, 100, false, row.scale);
        EXPECT_EQ(g.calls, QStringList{QString::fromLatin1(row.expected)});
    }
    tvtest::RecordingGraphics none;
    // An underline of width 0 is skipped altogether, whereas the strike-through below still issues
    // its bar with width 0.
    r->drawUnderline(12, none, 0, 10, 100, false, 1);
    EXPECT_TRUE(none.calls.isEmpty());

    r->strikeThrough = true;
    tvtest::RecordingGraphics strike;
    r->drawStrikethrough(12, strike, 0, 10, 100, false, 1);
    // The run's ascent at 12 pt on the fixed metrics is 9.6: Int(100 − 3.2) = 96.
    EXPECT_EQ(strike.calls, QStringList{QStringLiteral("fillRect 10 96 0 1 #000000")});

    r->editExtras().hyperLink = QStringLiteral("http://x");
    r->editExtras().colorOpacity = 50;
    tvtest::RecordingGraphics link;
    r->drawHyperLink(12, link, 40, 10, 100, false, 1);
    ASSERT_EQ(link.calls.size(), 1);
    EXPECT_EQ(link.drawingColor(), QColor(Qt::black));   // restored afterwards
}

// The opacity value works as a transparency in percent: 50 gives Int(127.5) = 127 and 100 gives
// 255, which is invisible.
TEST_F(ItemForms, TheHyperlinkUnderlineTakesTheTextTransparency) {
    auto r = run();
    r->editExtras().hyperLink = QStringLiteral("http://x");
    struct Row {
        double opacity;
        int transparency;
    };
    for (const Row row : {Row{50, 127}, Row{100, 255}}) {
        r->editExtras().colorOpacity = row.opacity;
        // Recorded through the colour set just before the bar.
        class ColourSeen : public tvtest::RecordingGraphics {
        public:
            QColor seen;
            // The colour has to be caught during the call, because drawHyperLink puts the old one
            // back before it returns.
            void fillRect(double, double, double, double) override { seen = drawingColor(); }
        } g;
        r->drawHyperLink(12, g, 40, 10, 100, false, 1);
        EXPECT_EQ(255 - g.seen.alpha(), row.transparency);
    }
}

// The line lies one scaled unit below y, at 100 + 1 on screen and 100 + 3 in print. The pen is 1
// wide on screen but 6 in print at scale 3. Its right end is x + width, 10 + 40 = 50.
TEST_F(ItemForms, MarkLineOnScreenAndPrinting) {
    auto r = run();
    r->changeMark(fw::rgb(255, 0, 0));
    tvtest::RecordingGraphics screen;
    r->drawMark(screen, 40, 10, 100, false, 1);
    EXPECT_EQ(screen.calls, QStringList{QStringLiteral("line 10 101 50 101 p1 #ff0000")});
    tvtest::RecordingGraphics print;
    r->drawMark(print, 40, 10, 100, true, 3);
    EXPECT_EQ(print.calls, QStringList{QStringLiteral("line 10 103 50 103 p6 #ff0000")});
}

// The first two numbers are the left and right limits. The text would need 64.8, so the box is cut
// to 30 - 10 = 20. With both limits at 10 nothing would remain, and the box gets a width of 5
// instead.
TEST_F(ItemForms, BackgroundBoxIsClippedAndNeverNothing) {
    auto r = run(QStringLiteral("abcdefghi"));   // 9 × 7.2 = 64.8 at 12 pt
    r->backgroundColor = fw::rgb(0, 255, 0);
    tvtest::RecordingGraphics clipped;
    r->drawObjectBackground(clipped, 10, 30, 0, 12, false, 1);
    EXPECT_EQ(clipped.calls, QStringList{QStringLiteral("fillRect 10 0 20 12 #00ff00")});
    tvtest::RecordingGraphics none;
    r->drawObjectBackground(none, 10, 10, 0, 12, false, 1);
    EXPECT_EQ(none.calls, QStringList{QStringLiteral("fillRect 10 0 5 12 #00ff00")});
}

// Without focus the selection is grey, and darker on an item that has its own background. With
// focus the control's highlight is used, checked here after the background is set back to none.
TEST_F(ItemForms, SelectionColour) {
    auto r = run();
    control->focus = false;
    EXPECT_EQ(r->getObjectColor(), fw::rgb(0xDA, 0xDA, 0xDA));
    r->backgroundColor = fw::rgb(1, 2, 3);
    EXPECT_EQ(r->getObjectColor(), fw::rgb(0xA8, 0xA8, 0xA8));
    control->focus = true;
    r->backgroundColor = fw::Color::fromValue(0xFFFFFFFF);
    EXPECT_EQ(r->getObjectColor(), control->highlight);
    // A text colour whose top byte is 0xFF, fully transparent, counts as not set, so the control's
    // default is returned in its place.
    r->textColor = fw::Color::fromValue(0xFF123456);
    EXPECT_EQ(r->getTextColor(), control->defaultTextColor);
}

// Attributes are written only where they differ from the defaults, so an untouched item gives a
// bare element.
TEST_F(ItemForms, AnItemAtItsDefaultsWritesNoSharedAttribute) {
    auto soft = fw::Ref<tv::FTSoftReturn>::make(control, true);
    EXPECT_EQ(written(*soft), QStringLiteral("<FTSoft/>"));
}

TEST_F(ItemForms, ASoftReturnReadInAParagraphKeepsItsAttributes) {
    auto p = tv::FTParagraph::make(control);
    fw::XmlDocument xml(QStringLiteral(
        "<FTParagraph><FTStyleRun t=\"a\"/><FTSoft m=\"true\" mc=\"010203\"/><FTStyleRun t=\"b\"/></FTParagraph>"));
    p->addXmlNode(xml.documentElement());
    // The soft return stays an item of its own between the two runs, at index 1 counted from 0.
    ASSERT_EQ(p->getItemCount(), 3);
    const auto soft = p->getItem(1).as<tv::FTSoftReturn>();
    ASSERT_TRUE(soft);
    EXPECT_TRUE(soft->marked);
    EXPECT_EQ(soft->markColor, fw::rgb(1, 2, 3));
}

TEST_F(ItemForms, SharedAttributesWriteAndReadBack) {
    auto soft = fw::Ref<tv::FTSoftReturn>::make(control, true);
    soft->changeMark(fw::rgb(1, 2, 3));
    soft->strikeThrough = true;
    // In a colour value the transparency is the top byte, but in the XML it comes last, so
    // 0xFF000000 is written as 000000FF. An opaque colour such as 010203 has no such suffix.
    soft->textColor = fw::Color::fromValue(0xFF000000);   // fully transparent
    soft->editExtras().hyperLink = QStringLiteral("http://x");
    // Only the first colour differs from the defaults, yet all four are written once the custom
    // flag is on. The underline switches are stored inverted, so false for the normal state is
    // written as cushuln="true".
    soft->ChangeHyperLinkColor(fw::rgb(9, 9, 9), fw::rgb(255, 0, 0), fw::rgb(0x80, 0, 0x80), fw::rgb(0xC0, 0xC0, 0xC0),
                               false, true, true, true);
    soft->editExtras().colorOpacity = 50;
    // The shadow is packed into one attribute: t for on, the colour, then offset, blur, opacity,
    // angle and size. The colour's 128 becomes the trailing 80.
    soft->ChangeShadow(true, fw::rgb(0, 0, 0, 128), 2, 0, 0, 315, 0);
    soft->tag = fw::Variant(QStringLiteral("tag text"));
    const QString xml = written(*soft);
    EXPECT_EQ(xml, QStringLiteral("<FTSoft m=\"true\" mc=\"010203\" st=\"true\" tc=\"000000FF\" cushl=\"http://x\" "
                                  "cushlc=\"090909\" cushlcr=\"FF0000\" cushlcv=\"800080\" cushlcd=\"C0C0C0\" "
                                  "cushlucc=\"true\" cushuln=\"true\" cushulr=\"false\" cushulv=\"false\" "
                                  "cushuld=\"false\" cuto=\"50\" sha=\"t 00000080 2 0 0 315 0\" tg=\"")
                       + fw::encodeBase64(QByteArrayLiteral("tag text")) + QStringLiteral("\"/>"));
    tv::FTSoftReturn back(control, element(xml), true);
    EXPECT_TRUE(back.marked);
    EXPECT_EQ(back.markColor, fw::rgb(1, 2, 3));
    EXPECT_EQ(back.textColor, fw::Color::fromValue(0xFF000000));
    EXPECT_TRUE(back.useCustomHyperLinkColor());
    EXPECT_EQ(back.hyperLinkColor(), fw::rgb(9, 9, 9));
    EXPECT_EQ(back.colorOpacity(), 50);
    EXPECT_TRUE(back.hasShadow());
    EXPECT_EQ(back.shadowAngle(), 315);
    EXPECT_EQ(back.shadowColor(), fw::rgb(0, 0, 0, 128));
    EXPECT_EQ(back.tag.toString(), QStringLiteral("tag text"));
}

// The two reading constructors fill gaps differently: from an element a missing link colour comes
// from the control, from an attribute list it becomes white.
TEST_F(ItemForms, MissingAttributesReadAsTheirDefaults) {
    tv::FTSoftReturn fromElement(control, element(QStringLiteral("<FTSoft/>")), true);
    EXPECT_EQ(fromElement.markColor, fw::rgb(255, 255, 255));
    EXPECT_EQ(fromElement.hyperLinkColorDisabled(), control->linkColorDisabled);
    fw::XmlAttributeList none;
    tv::FTSoftReturn fromList(control, none, true);
    EXPECT_EQ(fromList.hyperLinkColor(), fw::rgb(255, 255, 255));
    EXPECT_TRUE(fromList.tag.isNil());
}

// The packed sha attribute wins over the separate ones, so the angle is 4 and not 90. Only without
// sha are cuhs and cusa read, and the values they do not give are 0.
TEST_F(ItemForms, TheSeparateShadowAttributesOfOlderFiles) {
    tv::FTSoftReturn both(control, element(QStringLiteral("<FTSoft sha=\"t 000000 1 2 3 4 5\" cuhs=\"true\" cusa=\"90\"/>")),
                          true);
    EXPECT_EQ(both.shadowAngle(), 4);
    EXPECT_EQ(both.shadowSize(), 5);
    tv::FTSoftReturn old(control, element(QStringLiteral("<FTSoft cuhs=\"true\" cusa=\"45\"/>")), true);
    EXPECT_TRUE(old.hasShadow());
    EXPECT_EQ(old.shadowAngle(), 45);
    EXPECT_EQ(old.shadowOffset(), 0);
    EXPECT_EQ(old.shadowSize(), 0);
    // A leading f turns the shadow off, but the numbers behind it are still decoded.
    const auto off = tv::FTObject::decodeShadow(QStringLiteral("f 000000 1 2 3 4 5"));
    EXPECT_FALSE(off.on);
    EXPECT_EQ(off.size, 5);
}

// The function returns x and writes y through its argument. With offset 3, angle 0 gives (3, 0)
// and angle 90 gives (0, -3), so the angle turns counterclockwise while y grows downwards. The
// tolerance is needed because the cosine of 90 degrees does not come out as exactly 0.
TEST_F(ItemForms, ShadowDirectionAndColour) {
    auto r = run();
    r->editExtras().shadowOffset = 3;
    double y = 0;
    EXPECT_DOUBLE_EQ(r->getShadowXY(y), 3);
    EXPECT_DOUBLE_EQ(y, 0);
    r->editExtras().shadowAngle = 90;
    EXPECT_NEAR(r->getShadowXY(y), 0, 1e-9);
    EXPECT_NEAR(y, -3, 1e-9);
    // A fully transparent shadow colour means none was chosen, and the text colour takes its
    // place.
    r->editExtras().shadowColor = fw::Color::fromValue(0xFF000000);
    r->textColor = fw::rgb(7, 7, 7);
    EXPECT_EQ(r->getShadowColor(), fw::rgb(7, 7, 7));
}

TEST_F(ItemForms, SharedRtfAttributesInTheirOrder) {
    auto soft = fw::Ref<tv::FTSoftReturn>::make(control, true);
    soft->backgroundColor = fw::rgb(1, 1, 1);
    soft->underline = true;
    soft->ChangeShadow(true, fw::rgb(2, 2, 2), 3, 1.5, 40.7, 0, 0);
    tv::RTFWriter w(tv::RTFWriter::CallRecord::On);
    // The qualified call runs the base's writer alone. The soft return's own getRTF, called
    // further down, writes just its group and none of these shared attributes.
    soft->FTObject::getRTF(w);
    // The text colour is written even at its default black. The opacity 40.7 is cut to 40 while
    // the blur keeps its fraction, and X and Y are the offset 3 resolved at angle 0.
    EXPECT_EQ(w.calls(), (QStringList{"setBackgroundColor 010101", "setUnderline", "setForegroundColor 000000",
                                      "setShadow", "setShadowX 3", "setShadowY 0", "setShadowColor 020202",
                                      "setShadowOpacity 40", "setShadowBlur 1.5"}));
    tv::RTFWriter soft2(tv::RTFWriter::CallRecord::On);
    soft->getRTF(soft2);
    EXPECT_EQ(soft2.calls(), (QStringList{"startGroup", "setSoftReturn", "endGroup"}));
}

} // namespace
