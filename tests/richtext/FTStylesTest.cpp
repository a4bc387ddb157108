/*
 * Checks how character and paragraph styles keep a value next to a flag saying whether that value
 * is defined, and how both survive XML, copying, merging, comparing and RTF output. Most tests
 * build a style from a name, an XML element or an attribute list, change it through setters or
 * public fields, and then compare getters or the attribute text that getXML wrote. The fixture
 * supplies a headless control as owner of the styles and turns elements into "key=value" text, so
 * one string comparison covers names, order and values together. The id counter is shared by all
 * styles, so tests that depend on exact ids set it or give the style its id.
 */
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraphStyle.h"

#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include "RichTextFixture.h"
#include "framework/core/Xml.h"
#include "richtext/FTTabStops.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTObject.h"
#include "richtext/rtf/RTFParagraphStyle.h"
#include "richtext/rtf/RTFWriter.h"
#include "support/TestSupport.h"

using tv::FTCharacterStyle;
using tv::FTParagraphStyle;

namespace {

class StylesTest : public ::testing::Test {
protected:
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::XmlDocument xml;

    // Each call reloads the one member document, replacing what the call before it loaded, so the
    // tests hand the node straight to a style's constructor and don't keep it. The attributes go
    // in as raw XML, so a quote or ampersand in a value must already be escaped.
    fw::XmlNode element(const QString& attributes) {
        xml.loadXml(QStringLiteral("<FTCharacterStyle ") + attributes + QStringLiteral("/>"));
        return xml.documentElement();
    }
    // The attributes as "key=value" in the order written.
    static QString attributes(const fw::XmlNode& e) {
        QStringList out;
        for (int i = 0; i < e.attributeCount(); ++i)
            out << e.attributeName(i) + QLatin1Char('=') + e.attributeValue(i);
        return out.join(QLatin1Char(' '));
    }
    template <class Style>
    QString written(const Style& s) {
        // A fresh document for each call means the text holds nothing but what this getXML wrote.
        fw::XmlDocument d;
        auto e = d.createElement(QStringLiteral("s"));
        s.getXML(e);
        return attributes(e);
    }
};

TEST_F(StylesTest, ANamedStyleDefinesNothingAndPlainDefinesTheBasics) {
    FTCharacterStyle s(control, QStringLiteral("Quiet"));
    s.setId(5);
    // Name and id are written even when no attribute is defined.
    EXPECT_EQ(written(s), QStringLiteral("n=Quiet sid=5"));
    s.setPlain();
    // setPlain defines colours, bold, italic, underline, strike, small text flags and script level
    // at their plain values, but not font name or size: no f or s appears here.
    EXPECT_EQ(written(s), QStringLiteral("n=Quiet sid=5 bc=FFFFFFFF b=false sv=0 i=false sl=0 st=false tc=000000 u=false"));
    FTCharacterStyle other(control, QStringLiteral("Other"));
    // The names and ids differ, yet the styles are the same: only the formatting is compared.
    EXPECT_TRUE(FTCharacterStyle(control, QStringLiteral("A")).isSameStyle(other));
}

TEST_F(StylesTest, ReadingNumbersCutsTowardZero) {
    // 12.9 becomes 12 and −1.5 becomes −1, where rounding down would give −2. An empty font name
    // counts as no font name at all.
    FTCharacterStyle s(control, element(QStringLiteral("n=\"x\" sid=\"3\" s=\"12.9\" sl=\"-1.5\" f=\"\"")));
    EXPECT_EQ(s.getFontSize(), 12);
    EXPECT_TRUE(s.isFontSizeDefined());
    EXPECT_EQ(s.getScriptLevel(), -1);
    EXPECT_FALSE(s.isFontNameDefined());
    // Text with no number in it reads as 0, and the size is still defined, because the presence of
    // the attribute sets the flag here, not its value.
    FTCharacterStyle n(control, element(QStringLiteral("s=\"big\"")));
    EXPECT_EQ(n.getFontSize(), 0);
    EXPECT_TRUE(n.isFontSizeDefined());
}

TEST_F(StylesTest, AShortShadowTextOpensWithDefaults) {
    // "t 000000" used to fail the whole document's reading.
    FTCharacterStyle s(control, element(QStringLiteral("n=\"s\" sha=\"t 000000\"")));
    EXPECT_TRUE(s.isShadowDefined());
    fw::Color c;
    // The −1 start values prove that getShadow wrote the zeros checked below and didn't just leave
    // its arguments alone.
    double offset = -1, blur = -1, transparency = -1, angle = -1, size = -1;
    EXPECT_TRUE(s.getShadow(c, offset, blur, transparency, angle, size));
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(size, 0);
    // Whether a shadow is defined and whether it is on are separate. getShadow returns the on
    // state and fills its arguments either way, so an "f" text still hands out its colour and
    // numbers. After the colour come offset, blur, transparency, angle and size, which makes 45
    // the angle.
    FTCharacterStyle off(control, element(QStringLiteral("sha=\"f FF0000 3 2 50 45 100\"")));
    EXPECT_TRUE(off.isShadowDefined());
    EXPECT_FALSE(off.getShadow(c, offset, blur, transparency, angle, size));
    EXPECT_EQ(c, fw::rgb(255, 0, 0));
    EXPECT_EQ(angle, 45);
}

// A style's shadow set with what is no finite number keeps 0 in its place,
// so that the style writes and reads back.
TEST_F(StylesTest, AShadowOfNoFiniteNumbersKeepsNone) {
    const double inf = std::numeric_limits<double>::infinity();
    FTCharacterStyle s(control, element(QStringLiteral("n=\"s\"")));
    // Each number is judged alone: offset, blur, transparency and size fall to 0 while the finite
    // angle of 45 stays.
    s.setShadow(true, fw::rgb(0, 0, 0), inf, -inf, std::nan(""), 45, inf);
    fw::Color c;
    double offset = -1, blur = -1, transparency = -1, angle = -1, size = -1;
    EXPECT_TRUE(s.getShadow(c, offset, blur, transparency, angle, size));
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(blur, 0);
    EXPECT_EQ(transparency, 0);
    EXPECT_EQ(angle, 45);
    EXPECT_EQ(size, 0);
}

TEST_F(StylesTest, ShadowTextRoundTrip) {
    // The four colour components 1, 2, 3, 4 become two hex digits each, 01020304. Numbers are
    // written in their shortest form, so 3 has no decimals and 2.5 keeps one.
    const QString text = tv::FTObject::encodeShadow(true, fw::rgb(1, 2, 3, 4), 3, 2.5, 50, -45, 100);
    EXPECT_EQ(text, QStringLiteral("t 01020304 3 2.5 50 -45 100"));
    const auto s = tv::FTObject::decodeShadow(text);
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.color, fw::rgb(1, 2, 3, 4));
    EXPECT_EQ(s.blur, 2.5);
    EXPECT_EQ(s.angle, -45);
    // An empty text decodes without failing, to a shadow that is off.
    EXPECT_FALSE(tv::FTObject::decodeShadow(QString()).on);
}

TEST_F(StylesTest, ALoadedIdMovesTheIdCounterPastIt) {
    // The counter outlives the test, so it is saved here and put back at the end. The checks
    // between use EXPECT because a failed ASSERT would return before the restore.
    const auto saved = tv::FTUtilities::lastID();
    tv::FTUtilities::setLastID(100);
    // The counter stands at 100 and the loaded id is 4000, so it moves to 4000 and the next style
    // made gets 4001. Without that step new styles would count up from 101 and could in time reach
    // an id already taken by a loaded one.
    FTCharacterStyle loaded(control, element(QStringLiteral("n=\"a\" sid=\"4000\"")));
    EXPECT_EQ(loaded.getId(), 4000);
    FTCharacterStyle made(control, QStringLiteral("b"));
    EXPECT_EQ(made.getId(), 4001);
    tv::FTUtilities::setLastID(saved);
}

TEST_F(StylesTest, AMarkDefinedButOffStaysOff) {
    FTCharacterStyle s(control, QStringLiteral("m"));
    // Without a colour argument the mark becomes defined but off.
    s.setMarkColor();
    // Puts quotes round the values to make XML attributes again: n=m sid=7 becomes n="m" sid="7".
    // This works as long as no value holds a blank or an equals sign.
    FTCharacterStyle back(control, element(written(s).replace(QLatin1Char('='), QStringLiteral("=\"")).replace(
                                              QLatin1Char(' '), QStringLiteral("\" ")) + QLatin1Char('"')));
    bool on = true;
    EXPECT_TRUE(back.isMarkDefined(on));
    EXPECT_FALSE(on);
    // The off state travels in the colour itself: 00FFFFFF reads back as a mark that is off, while
    // a colour such as FFFF00 reads as on.
    EXPECT_EQ(back.getMarkColor(), fw::Color::fromValue(0x00FFFFFF));
    FTCharacterStyle marked(control, element(QStringLiteral("mc=\"FFFF00\"")));
    EXPECT_TRUE(marked.isMarkDefined(on));
    EXPECT_TRUE(on);
}

TEST_F(StylesTest, ComparingLooksAtDefinedFlagsFirst) {
    FTCharacterStyle a(control, QStringLiteral("a"));
    FTCharacterStyle b(control, QStringLiteral("b"));
    // Bold set to false differs from bold never set, though getBold would give the same weight to
    // a reader; the flags decide first.
    a.setBold(false);
    EXPECT_FALSE(a.isSameStyle(b));
    b.setBold(false);
    a.setFontName(QStringLiteral("Geneva"));
    b.setFontName(QStringLiteral("GENEVA"));
    EXPECT_TRUE(a.isSameStyle(b));
    a.setMarkColor(fw::rgb(1, 1, 1));
    b.setMarkColor(fw::rgb(1, 1, 1));
    // Changing the field leaves the colour and the defined flag equal, and the comparison doesn't
    // look at the on state. The same holds for the two shadows below, which differ in nothing but
    // being on.
    b.markOn = false;
    EXPECT_TRUE(a.isSameStyle(b));
    a.setShadow(true, fw::rgb(0, 0, 0), 3, 0, 0, 0, 0);
    b.setShadow(false, fw::rgb(0, 0, 0), 3, 0, 0, 0, 0);
    EXPECT_TRUE(a.isSameStyle(b));
}

TEST_F(StylesTest, IncludeMergesDefinedAttributesButStrikeAndOpacity) {
    FTCharacterStyle a(control, QStringLiteral("a"));
    FTCharacterStyle b(control, QStringLiteral("b"));
    b.setStrikeThrough(true);
    b.setOpacity(50);
    // Strike and opacity are defined in b and still don't reach a, so a caller who needs them has
    // to set them separately.
    a.Include(b);
    EXPECT_FALSE(a.isStrikeThroughDefined());
    EXPECT_FALSE(a.isOpacityDefined());
    // The mark is defined but off in b, and Include turns it on in a. The merged mark therefore
    // doesn't repeat the source's on state.
    b.setMarkColor();
    b.setItalic(true);
    a.Include(b);
    bool on = false;
    EXPECT_TRUE(a.isMarkDefined(on));
    EXPECT_TRUE(on);
    EXPECT_TRUE(a.getItalic());
    auto named = fw::Ref<FTCharacterStyle>::make(control, QStringLiteral("Loud"));
    named->setFontSize(30);
    control->getDoc()->addCharacterStyle(named);
    // The style is looked up by name in the control's document, ignoring case, so "loud" finds
    // "Loud". It has to be added to the document first.
    a.Include(QStringLiteral("loud"));
    EXPECT_EQ(a.getFontSize(), 30);
}

TEST_F(StylesTest, FontSizeStepsStayWithinLimits) {
    FTCharacterStyle s(control, QStringLiteral("s"));
    // Writing the field directly bypasses setFontSize, so the size stays undefined, and the steps
    // don't define it either. The limits are 1000 at the top and 1 at the bottom, so a size of 0
    // goes to 1 when made smaller.
    s.fontSize = 1000;
    s.makeFontBigger();
    EXPECT_EQ(s.fontSize, 1000);
    s.fontSize = 0;
    s.makeFontSmaller();
    EXPECT_EQ(s.fontSize, 1);
    EXPECT_FALSE(s.isFontSizeDefined());
}

TEST_F(StylesTest, ACopyUnderANewNameGetsANewIdAndLeavesStrikeAndOpacity) {
    FTCharacterStyle s(control, QStringLiteral("Src"));
    s.setStrikeThrough(true);
    s.setOpacity(10);
    s.setMarkColor(fw::rgb(9, 9, 9));
    s.setBold(true);
    // An empty new name keeps the name of the source, but the id is new all the same, so two
    // styles can share a name and still be told apart.
    FTCharacterStyle copy(s, QString());
    EXPECT_EQ(copy.getStyleName(), QStringLiteral("Src"));
    EXPECT_NE(copy.getId(), s.getId());
    EXPECT_FALSE(copy.isStrikeThroughDefined());
    EXPECT_FALSE(copy.isOpacityDefined());
    bool on = true;
    EXPECT_TRUE(copy.isMarkDefined(on));
    // The source mark was set with a colour, yet the copy has it defined and off.
    EXPECT_FALSE(on);
    EXPECT_TRUE(copy.getBold());
}

TEST_F(StylesTest, FromATextRun) {
    tv::FTStyleRun run(control, QStringLiteral("abc"));
    run.bold = true;
    // A size of 0 on the run arrives in the style as 12, so the style never takes over a size that
    // can't be shown.
    run.setFontSize(0);
    run.marked = false;
    FTCharacterStyle s(control, run);
    EXPECT_TRUE(s.isBoldDefined());
    EXPECT_EQ(s.getFontSize(), 12);
    EXPECT_EQ(s.getFontName(), QStringLiteral("Arial"));
    // An unmarked run leaves the mark undefined, and no background is defined either, whereas the
    // shadow is defined although the run was never given one.
    EXPECT_FALSE(s.isMarkDefined());
    EXPECT_FALSE(s.isBackgroundColorDefined());
    EXPECT_TRUE(s.isShadowDefined());
    EXPECT_EQ(s.getStyleName(), QString());
}

TEST_F(StylesTest, RtfEntries) {
    FTCharacterStyle s(control, QStringLiteral("c"));
    s.setTextColor(fw::rgb(1, 2, 3));
    tv::RTFWriter writer;
    s.getRTF(writer, nullptr);
    // ASSERT guards the indexing below: with an empty list, element 0 would be out of bounds.
    ASSERT_EQ(writer.characterStyles().size(), 1u);
    EXPECT_TRUE(writer.characterStyles()[0]->isBoldDefined());   // passed whatever its flag
    EXPECT_FALSE(writer.characterStyles()[0]->isBackgroundColorDefined());
    FTParagraphStyle p(control, QStringLiteral("p"));
    p.setLeftMargin(1);
    p.getRTF(writer);
    // The writer keeps the two kinds apart, so the paragraph style leaves the character style list
    // as it was.
    EXPECT_EQ(writer.characterStyles().size(), 1u);
    ASSERT_EQ(writer.paragraphStyles().size(), 1u);
    const auto& entry = *writer.paragraphStyles()[0];
    // Only the left margin was set. The entry still has its after space defined and a line spacing
    // of 1.0, while the right margin keeps its undefined state.
    EXPECT_TRUE(entry.isAfterSpaceDefined());
    EXPECT_EQ(entry.getLineSpacing(), 1.0);
    EXPECT_TRUE(entry.isLeftMarginDefined());
    EXPECT_FALSE(entry.isRightMarginDefined());
}

TEST_F(StylesTest, ParagraphStyleElements) {
    struct Row {
        const char* attributes;
        const char* check;
    };
    // 7 is not accepted when read from XML and becomes 0, but alignment still counts as defined.
    // The setter does accept 7, as the round trip of the empty tab list shows.
    FTParagraphStyle a7(control, element(QStringLiteral("n=\"p\" a=\"7\"")));
    EXPECT_EQ(a7.getAlignment(), 0);
    EXPECT_TRUE(a7.isAlignmentDefined());
    FTParagraphStyle centre(control, element(QStringLiteral("a=\"2\" pbc=\"FF0000\"")));
    EXPECT_EQ(centre.getAlignment(), 2);
    EXPECT_EQ(centre.getParaBackgroundColor(), fw::rgb(255, 0, 0));
    FTParagraphStyle none(control, element(QStringLiteral("n=\"p\"")));
    EXPECT_FALSE(none.isAlignmentDefined());
    EXPECT_FALSE(none.isTabStopsDefined());
    // With no ls attribute the element constructor gives single spacing; the attribute list
    // constructor gives 0 for an empty list.
    EXPECT_EQ(none.getLineSpacing(), 1.0);
    FTParagraphStyle two(control, element(QStringLiteral("ts=\"1:1.5 5:3\"")));
    EXPECT_TRUE(two.isTabStopsDefined());
    EXPECT_EQ(two.getTabStops()->count(), 2);
}

// A leader that ends in white space other than a blank, at the end of the
// list, reads back as it was written; blanks around the list are spacing.
TEST_F(StylesTest, ParagraphStyleTabListKeepsTheLastLeadersWhiteSpace) {
    struct Row {
        QString ts;
        QString lastLeader;
    };
    // In the first row the stop at 0 follows the stop at 1 and is still the last one read, so
    // decoding keeps the order of the text and doesn't sort.
    const Row rows[] = {
        {QStringLiteral("1:1:1.5 5:0:ev/\n"), QStringLiteral("ev/\n")},   // found by the fuzz target
        {QStringLiteral("1:1:.\t"), QStringLiteral(".\t")},
        {QStringLiteral("  1:1:-  "), QStringLiteral("-")},
    };
    for (const Row& row : rows) {
        fw::XmlDocument d;
        auto e = d.createElement(QStringLiteral("s"));
        // Set on the node and not parsed from text, since an XML parser turns a raw newline or tab
        // in an attribute value into a blank, and the leader would be lost before the style saw
        // it.
        e.setAttribute(QStringLiteral("ts"), row.ts);
        const FTParagraphStyle first(control, e);
        ASSERT_TRUE(first.isTabStopsDefined());
        const auto stops = first.getTabStops();
        EXPECT_EQ((*stops)[stops->count() - 1]->getSubType(), row.lastLeader) << row.ts.toStdString();
        const QString once = written(first);
        auto again = d.createElement(QStringLiteral("s"));
        first.getXML(again);
        EXPECT_EQ(written(FTParagraphStyle(control, again)), once) << row.ts.toStdString();
    }
}

TEST_F(StylesTest, ParagraphStyleRoundTripKeepsADefinedEmptyTabList) {
    FTParagraphStyle s(control, QStringLiteral("Table"));
    s.setAlignment(7);
    s.setLeftMargin(0.25);
    s.setTabStops(fw::Ref<tv::FTTabStops>::make(control), false);
    const QString text = written(s);
    // An empty ts attribute is still written, because it is what tells a defined empty list from
    // no list.
    EXPECT_TRUE(text.endsWith(QStringLiteral("a=7 lm=0.25 ts=")));
    xml.loadXml(QStringLiteral("<s/>"));
    auto e = xml.documentElement();
    s.getXML(e);
    FTParagraphStyle back(control, e);
    EXPECT_TRUE(back.isTabStopsDefined());
    EXPECT_EQ(back.getTabStops()->count(), 0);
    EXPECT_EQ(back.getLeftMargin(), 0.25);
    // Alignment is compared too, so it must be set again before the styles can match.
    back.setAlignment(7);   // 7 reads back as 0
    EXPECT_TRUE(s.isSameStyle(back));
}

TEST_F(StylesTest, ControlCharactersInNamesNeverReachTheWrittenText) {
    // XML 1.0 cannot carry them: written as they stand, the file would not open again.
    const QString name = QStringLiteral("He") + QChar(1) + QStringLiteral("ad") + QChar(0x1f);
    fw::XmlDocument d;
    auto root = d.appendChild(d.createElement(QStringLiteral("Styles")));
    auto c = root.appendChild(d.createElement(QStringLiteral("FTCharacterStyle")));
    FTCharacterStyle(control, name).getXML(c);
    auto p = root.appendChild(d.createElement(QStringLiteral("FTParagraphStyle")));
    FTParagraphStyle(control, name).getXML(p);
    fw::XmlDocument back;
    // Going through text is the point: nodes passed on in memory would carry the control
    // characters unnoticed, while parsing rejects them. The name "He", 1, "ad", 1F has to come
    // back as "Head" from both kinds of style.
    back.loadXml(d.toString());
    const auto first = back.documentElement().firstChild();
    EXPECT_EQ(FTCharacterStyle(control, first).getStyleName(), QStringLiteral("Head"));
    EXPECT_EQ(FTParagraphStyle(control, first.nextSibling()).getStyleName(), QStringLiteral("Head"));
}

TEST_F(StylesTest, ParagraphLengthsThatAreNotFiniteReadAsAbsent) {
    // They were kept, written as "INF" and read back as 0.
    const FTParagraphStyle s(control, element(QStringLiteral(
        "n=\"p\" sid=\"4\" lm=\"1e400\" rm=\"-1e999\" as=\"2e308\" bs=\"1\" fi=\"1e309\" ls=\"1e500\"")));
    // A double ends near 1.8e308, so 2e308 and the larger ones overflow to infinity and are
    // dropped. bs is the one finite length and the one written.
    EXPECT_EQ(written(s), QStringLiteral("n=p sid=4 bs=1"));
    fw::XmlAttributeList list;
    list.append(QStringLiteral("lm"), QStringLiteral("1e400"));
    list.append(QStringLiteral("ls"), QStringLiteral("-1e400"));
    const FTParagraphStyle fromList(control, list);
    EXPECT_EQ(fromList.getLeftMargin(), 0);
    EXPECT_EQ(fromList.getLineSpacing(), 1.0);
    // Spacings past what the style editor offers are held to it.
    EXPECT_EQ(FTParagraphStyle(control, element(QStringLiteral("n=\"p\" ls=\"1e300\""))).getLineSpacing(), 10.0);
    fw::XmlAttributeList small;
    small.append(QStringLiteral("ls"), QStringLiteral("0.5"));
    EXPECT_EQ(FTParagraphStyle(control, small).getLineSpacing(), 1.0);
}

TEST_F(StylesTest, ParagraphStyleComparison) {
    FTParagraphStyle a(control, QStringLiteral("a"));
    FTParagraphStyle b(control, QStringLiteral("b"));
    a.setBackgroundColor(fw::rgb(1, 1, 1));
    b.setBackgroundColor(fw::rgb(1, 1, 1));
    a.leftMargin = 5;   // stored but undefined: not compared
    EXPECT_TRUE(a.isSameStyle(b));
    a.setLeftMargin(0.1 + 0.2);
    b.setLeftMargin(0.3);
    // 0.1 + 0.2 is 0.30000000000000004 in a double, and margins are compared exactly, so it
    // differs from 0.3.
    EXPECT_FALSE(a.isSameStyle(b));
    b.setLeftMargin(0.1 + 0.2);
    a.setTabStops(fw::Ref<tv::FTTabStops>::make(control), false);
    // A defined list without stops is not the same as an undefined one.
    EXPECT_FALSE(a.isSameStyle(b));
    FTParagraphStyle fromList(control, fw::XmlAttributeList());
    EXPECT_FALSE(fromList.isLeftMarginDefined());
    EXPECT_EQ(fromList.getLineSpacing(), 0);
}

TEST_F(StylesTest, ParagraphStyleScriptTabStopsAndSortedLists) {
    FTParagraphStyle s(control, QStringLiteral("r"));
    // Script positions are points and XML positions inches: 144 / 72 = 2 and 288 / 72 = 4.
    s.setTabStops(QStringLiteral("C:144, R:288:."));
    EXPECT_TRUE(s.isTabStopsDefined());
    EXPECT_EQ(s.getTabStops()->encodeXML(), QStringLiteral("2:2 3:4:."));
    auto list = fw::Ref<tv::FTTabStops>::make(control);
    list->decodeXML(QStringLiteral("1:3 1:1"));
    // With true the list is sorted in place, so the caller's own list changes order as well.
    s.setTabStops(list, true);
    EXPECT_EQ(list->encodeXML(), QStringLiteral("1:1 1:3"));
    list->add(1, 5, QString(), 0);
    // The style holds the same list and not a copy, so a stop added through the caller's reference
    // shows up in the style.
    EXPECT_EQ(s.getTabStops()->count(), 3);
}

} // namespace
