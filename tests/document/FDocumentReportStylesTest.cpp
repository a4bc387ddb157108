// Styles that reports define from attribute pairs, the basic styles of a
// blank document and the default paragraph style a pane gives its documents.
#include <gtest/gtest.h>

#include "DocumentReportKit.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/FTUtilities.h"
#include "util/Settings.h"

namespace {

using tv::FTCharacterStyle;
using tv::FTParagraphStyle;
using tvtest::HeadlessReport;
using P = tv::ReportPane::Pair;

// All 32 bits set stands for "no colour". The tests below reach it from the text &hFFFFFFFF and
// from the number -1.
const fw::Color kNone = fw::Color::fromValue(0xFFFFFFFF);

// The attributes a style defines, by name, in a fixed order.
QStringList defined(const FTCharacterStyle& s) {
    QStringList out;
    const auto add = [&](bool on, const char* name) {
        if (on)
            out << QLatin1String(name);
    };
    add(s.isFontNameDefined(), "font");
    add(s.isFontSizeDefined(), "size");
    add(s.isBoldDefined(), "bold");
    add(s.isItalicDefined(), "italic");
    add(s.isUnderlineDefined(), "underline");
    add(s.isStrikeThroughDefined(), "strike");
    add(s.isScriptLevelDefined(), "script");
    add(s.isTextColorDefined(), "color");
    add(s.isBackgroundColorDefined(), "back");
    // A paragraph style is a character style too, so the nine names above come first and up to
    // nine more follow. A style that defines all of them gives 18 entries. Opacity, shadow and
    // character spacing are not listed, so a check on those has to ask the style directly.
    if (const auto* p = dynamic_cast<const FTParagraphStyle*>(&s)) {
        add(p->isAlignmentDefined(), "align");
        add(p->isLineSpacingDefined(), "spacing");
        add(p->isFirstIndentDefined(), "indent");
        add(p->isLeftMarginDefined(), "left");
        add(p->isRightMarginDefined(), "right");
        add(p->isBeforeSpaceDefined(), "before");
        add(p->isAfterSpaceDefined(), "after");
        add(p->isParaBackgroundColorDefined(), "paraback");
        add(p->isTabStopsDefined(), "stops");
    }
    return out;
}

// Gives "Name=id" entries in the order the table holds them, which lets a test compare names, ids
// and order in one step. The lambda is generic because the two tables hold different style types.
QStringList namesAndIds(const HeadlessReport& r, bool paragraphStyles) {
    QStringList out;
    const auto add = [&](const auto& styles) {
        for (const auto& s : styles)
            out << s->getStyleName() + QLatin1Char('=') + QString::number(s->getId());
    };
    if (paragraphStyles)
        add(r.doc().paragraphStyles());
    else
        add(r.doc().characterStyles());
    return out;
}

fw::Ref<FTParagraphStyle> paragraphStyle(const HeadlessReport& r, const QString& name) {
    return r.doc().getParagraphStyleByName(name);
}

TEST(FDocumentReportStyles, ParagraphLengthsArePointsKeptAsInchesToTwoDecimals) {
    HeadlessReport r;
    // Points are divided by 72 and rounded: -20 / 72 is -0.2777..., kept as -0.28. In the style
    // below, 4 points give 0.0555... and so 0.06, and the half in 0.125 goes up to 0.13, its
    // negative down to -0.13.
    r.addParagraphStyle(QStringLiteral("Hang"), {P(QStringLiteral("Indent"), -20), P(QStringLiteral("Left"), 20)});
    // The key in lower case works as well; halves round away from zero (9 pt is 0.125 in).
    r.addParagraphStyle(QStringLiteral("Gap"), {P(QStringLiteral("Before"), 4), P(QStringLiteral("after"), 9),
                                                P(QStringLiteral("RIGHT"), -9), P(QStringLiteral("Spacing"), 1.5),
                                                P(QStringLiteral("size"), 14)});
    const auto hang = paragraphStyle(r, QStringLiteral("Hang"));
    EXPECT_DOUBLE_EQ(hang->getFirstIndent(), -0.28);
    EXPECT_DOUBLE_EQ(hang->getLeftMargin(), 0.28);
    EXPECT_EQ(hang->getAlignment(), std::int64_t(tv::FTParagraph::Alignment_Type::Left));
    // No pair names an alignment, yet "align" is defined: addParagraphStyle presets left before it
    // goes through the list.
    EXPECT_EQ(defined(*hang), (QStringList{"align", "indent", "left"}));
    const auto gap = paragraphStyle(r, QStringLiteral("Gap"));
    EXPECT_DOUBLE_EQ(gap->getBeforeSpace(), 0.06);
    EXPECT_DOUBLE_EQ(gap->getAfterSpace(), 0.13);
    EXPECT_DOUBLE_EQ(gap->getRightMargin(), -0.13);
    // Spacing and size are not lengths to convert: 1.5 and 14 come back as they were given.
    EXPECT_DOUBLE_EQ(gap->getLineSpacing(), 1.5);
    EXPECT_EQ(gap->getFontSize(), 14);
}

// An unknown word is no error. For alignment it leaves the preset 1, for the script level it
// leaves the attribute undefined. That differs from Base, which defines the level as 0, and is why
// the script column is optional and not a plain number.
TEST(FDocumentReportStyles, WordsOfAlignAndScript) {
    struct Row {
        const char* key;
        const char* word;
        std::int64_t align;                  // a word outside the list keeps the preset left (1)
        std::optional<std::int64_t> script;  // none: no script level defined
    };
    const Row rows[] = {
        {"Align", "C", 2, {}},     {"Align", "Center", 2, {}}, {"align", "right", 3, {}}, {"Align", "L", 1, {}},
        {"Align", "Middle", 1, {}}, {"Script", "Super", 1, 1}, {"Script", "sub", 1, -1},  {"Script", "Base", 1, 0},
        {"Script", "High", 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        HeadlessReport r;
        r.addParagraphStyle(QStringLiteral("S"), {P(QLatin1String(row.key), QLatin1String(row.word))});
        const auto s = paragraphStyle(r, QStringLiteral("S"));
        // The Script rows expect 1 here as well, since they give no alignment and the preset
        // stays.
        EXPECT_EQ(s->getAlignment(), row.align);
        EXPECT_EQ(s->isScriptLevelDefined(), row.script.has_value());
        // The optional may be read only when it holds a value; for the other rows the check above
        // is enough.
        if (row.script) {
            EXPECT_EQ(s->getScriptLevel(), *row.script);
        }
    }
}

// Pairs take effect in list order, so a later one overwrites an earlier one. Before sets red and
// then includes Element, ending green; After includes Element first and then sets red, ending red.
// The included name is matched without regard to case.
TEST(FDocumentReportStyles, IncludeCopiesWhatIsDefinedAtItsPlaceInTheList) {
    HeadlessReport r;
    const fw::Color red = fw::rgb(255, 0, 0), green = fw::rgb(0, 128, 0), box = fw::rgb(221, 221, 0);
    // Wraps the raw value as a colour variant. Colours given as text or as a plain number are
    // covered by a separate test below.
    const auto colour = [](fw::Color c) { return fw::Variant::fromColor(c.value()); };
    // Defined later in the report: included before, it copies nothing.
    r.addCharacterStyle(QStringLiteral("Early"), {P(QStringLiteral("Include"), QStringLiteral("Element"))});
    r.addCharacterStyle(QStringLiteral("Element"), {P(QStringLiteral("Color"), colour(green)),
                                                    P(QStringLiteral("StrikeThrough"), true)});
    r.addCharacterStyle(QStringLiteral("Before"), {P(QStringLiteral("Color"), colour(red)),
                                                   P(QStringLiteral("Include"), QStringLiteral("element"))});
    r.addCharacterStyle(QStringLiteral("After"), {P(QStringLiteral("Include"), QStringLiteral("Element")),
                                                  P(QStringLiteral("Color"), colour(red)), P(QStringLiteral("BackColor"), colour(box))});
    const auto style = [&](const char* name) { return r.doc().getCharacterStyle(QLatin1String(name)); };
    // Include looks the name up at the moment the style is added. Element comes into the document
    // one call later, and Early is not filled in afterwards.
    EXPECT_EQ(defined(*style("Early")), QStringList());
    EXPECT_EQ(style("Before")->getTextColor(), green);
    // Strike-through is not copied.
    EXPECT_EQ(defined(*style("Before")), QStringList{"color"});
    EXPECT_EQ(style("After")->getTextColor(), red);
    EXPECT_EQ(style("After")->getBackgroundColor(), box);
}

// The same list goes to both kinds of style. The character style passes over Align and Before
// without raising, and Unknown is passed over by both, so a misspelt key shows up as a missing
// attribute and not as an error.
TEST(FDocumentReportStyles, CharacterKeysReachAParagraphStyleButParagraphKeysNotACharacterStyle) {
    HeadlessReport r;
    const QList<P> pairs{P(QStringLiteral("Bold"), true), P(QStringLiteral("Align"), QStringLiteral("R")),
                         P(QStringLiteral("Before"), 36), P(QStringLiteral("Unknown"), 3)};
    r.addCharacterStyle(QStringLiteral("C"), pairs);
    r.addParagraphStyle(QStringLiteral("P"), pairs);
    EXPECT_EQ(defined(*r.doc().getCharacterStyle(QStringLiteral("C"))), QStringList{"bold"});
    EXPECT_EQ(defined(*paragraphStyle(r, QStringLiteral("P"))), (QStringList{"bold", "align", "before"}));
    // Empty lists: a character style defines nothing, a paragraph style only its alignment.
    r.addCharacterStyle(QStringLiteral("Bare"), {});
    r.addParagraphStyle(QStringLiteral("Bare"), {});
    EXPECT_EQ(defined(*r.doc().getCharacterStyle(QStringLiteral("Bare"))), QStringList());
    EXPECT_EQ(defined(*paragraphStyle(r, QStringLiteral("Bare"))), QStringList{"align"});
}

// The three values take different routes: a colour as hexadecimal text, a colour as a plain
// number, and a list of font names of which the first cannot be found.
TEST(FDocumentReportStyles, ColoursFontsAndNoColour) {
    HeadlessReport r;
    r.addCharacterStyle(QStringLiteral("S"), {P(QStringLiteral("Color"), QStringLiteral("&hFFFFFFFF")),
                                              P(QStringLiteral("BackColor"), std::int64_t(0xDDDD00)),
                                              P(QStringLiteral("Font"), QStringLiteral("NoSuchFont, monospace"))});
    const auto s = r.doc().getCharacterStyle(QStringLiteral("S"));
    EXPECT_EQ(s->getTextColor(), kNone);
    // A plain number is read with red in the highest of its three bytes: 0xDDDD00 is red 221,
    // green 221, blue 0.
    EXPECT_EQ(s->getBackgroundColor(), fw::rgb(221, 221, 0));
    // The expected name goes through EnsureFont as well, so the test does not depend on which font
    // the machine supplies for monospace.
    EXPECT_EQ(s->getFontName(), tv::AppSettings().EnsureFont(QStringLiteral("monospace")));

    // A colour given as the number -1 is no colour too (it used to convert
    // through a negative real into an unsigned number).
    r.addCharacterStyle(QStringLiteral("N"), {P(QStringLiteral("BackColor"), std::int64_t(-1))});
    EXPECT_EQ(r.doc().getCharacterStyle(QStringLiteral("N"))->getBackgroundColor(), kNone);
}

// Stops are separated by commas, with blanks around them ignored, and their fields by colons:
// kind, position, subtype, style name. Trailing fields may be left out, as in C:144, and an empty
// one holds its place, as in R:216::Nothing, where the subtype is empty and the style name matches
// nothing.
TEST(FDocumentReportStyles, TabStopsFromTheScriptFormInPoints) {
    HeadlessReport r;
    r.addCharacterStyle(QStringLiteral("Element Box"), {P(QStringLiteral("BackColor"), fw::Variant::fromColor(fw::rgb(221, 221, 0).value()))});
    r.addParagraphStyle(QStringLiteral("Matches"),
                        {P(QStringLiteral("TabStops"), QStringLiteral("B:72:bl, C:144, R:216::Nothing, B:288:br:element box"))});
    const auto stops = paragraphStyle(r, QStringLiteral("Matches"))->getTabStops();
    // This has to stop the test on failure, because the loop below indexes four stops.
    ASSERT_EQ(stops->count(), 4);
    // The id is looked up and not written as a number, since it comes from the running counter.
    // The text says "element box" in lower case, so the match in the last stop also ignores case.
    const std::int64_t box = r.doc().getCharacterStyleNum(QStringLiteral("Element Box"));
    struct Row {
        std::int64_t kind;
        double inches;
        const char* subType;
        std::int64_t style;   // a name no style has, or none: -1, as the engine writes it
    };
    // Positions are points over 72, so 72, 144, 216 and 288 become 1, 2, 3 and 4 inches. The
    // letters C, R and B become the kinds 2, 3 and 5.
    const Row rows[] = {{5, 1, "bl", -1}, {2, 2, "", -1}, {3, 3, "", -1}, {5, 4, "br", box}};
    for (std::int64_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*stops)[i]->getType(), rows[i].kind);
        EXPECT_DOUBLE_EQ((*stops)[i]->getPosition(), rows[i].inches);
        EXPECT_EQ((*stops)[i]->getSubType(), QLatin1String(rows[i].subType));
        EXPECT_EQ((*stops)[i]->getStyle(), rows[i].style);
    }
    EXPECT_TRUE(paragraphStyle(r, QStringLiteral("Matches"))->isTabStopsDefined());
}

TEST(FDocumentReportStyles, EnsureLeavesAHeldStyleAndAddReplacesItUnderItsId) {
    HeadlessReport r;
    r.ensureParagraphStyle(QStringLiteral("Title"), {P(QStringLiteral("Align"), QStringLiteral("C"))});
    const std::int64_t id = r.doc().getParagraphStyleNum(QStringLiteral("Title"));
    // The name differs in case alone and counts as held, so the new pairs are dropped whole:
    // alignment stays at 2 (centre) and does not become 3.
    r.ensureParagraphStyle(QStringLiteral("title"), {P(QStringLiteral("Align"), QStringLiteral("R"))});
    EXPECT_EQ(paragraphStyle(r, QStringLiteral("Title"))->getAlignment(), 2);
    r.ensureCharacterStyle(QStringLiteral("Em"), {P(QStringLiteral("Italic"), true)});
    r.ensureCharacterStyle(QStringLiteral("EM"), {P(QStringLiteral("Bold"), true)});
    EXPECT_EQ(defined(*r.doc().getCharacterStyle(QStringLiteral("Em"))), QStringList{"italic"});

    // A second add of the name replaces the style, and the replacement
    // keeps the id, so paragraphs that use it keep their look.
    r.addParagraphStyle(QStringLiteral("Title"), {P(QStringLiteral("Align"), QStringLiteral("R"))});
    EXPECT_EQ(paragraphStyle(r, QStringLiteral("Title"))->getAlignment(), 3);
    EXPECT_EQ(r.doc().getParagraphStyleNum(QStringLiteral("Title")), id);
    // Exactly one entry shows that the second add took the place of the first and did not put a
    // twin beside it.
    EXPECT_EQ(namesAndIds(r, true), QStringList{QStringLiteral("Title=%1").arg(id)});
}

TEST(FDocumentReportStyles, ABadValueRaisesAndLeavesTheStyleUnregistered) {
    HeadlessReport r;
    // An object is no size.
    const P bad(QStringLiteral("Size"), fw::Variant(fw::Ref<fw::Object>::make()));
    // Bold stands before the bad value, so the failure comes when part of the list has already
    // been good. The half-built style must not be found in the document afterwards, which means
    // registering has to wait until the whole list has been read.
    EXPECT_ANY_THROW(r.addCharacterStyle(QStringLiteral("Broken"), {P(QStringLiteral("Bold"), true), bad}));
    EXPECT_FALSE(r.hasCharacterStyle(QStringLiteral("Broken")));
}

TEST(FDocumentReportStyles, BasicStylesOfABlankDocument) {
    HeadlessReport r;
    r.addBasicStyles();
    const QStringList characters = namesAndIds(r, false);
    // A fatal check, as the entry at index 3 is read below; the same holds for the three paragraph
    // styles.
    ASSERT_EQ(characters.size(), 4);
    EXPECT_EQ(characters.mid(0, 3), (QStringList{"Plain=1", "Red=2", "Hilited=3"}));
    // The last entry of each table is compared by its beginning alone, so its id is left open,
    // while the entries before it must have exactly the ids shown.
    EXPECT_TRUE(characters[3].startsWith(QStringLiteral("BI=")));
    const QStringList paragraphs = namesAndIds(r, true);
    ASSERT_EQ(paragraphs.size(), 3);
    EXPECT_EQ(paragraphs.mid(0, 2), (QStringList{"Plain=1", "Heading=2"}));
    EXPECT_TRUE(paragraphs[2].startsWith(QStringLiteral("Hanging=")));

    const auto plain = r.doc().getCharacterStyle(QStringLiteral("Plain"));
    EXPECT_EQ(plain->getFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(plain->getTextColor(), kNone);
    EXPECT_EQ(defined(*plain), (QStringList{"font", "size", "bold", "italic", "underline", "strike", "script", "color",
                                            "back"}));
    EXPECT_EQ(r.doc().getCharacterStyle(QStringLiteral("Red"))->getTextColor(), fw::rgb(255, 0, 0));
    EXPECT_EQ(r.doc().getCharacterStyle(QStringLiteral("Hilited"))->getBackgroundColor(), fw::rgb(221, 221, 0));
    // One short of the 18 names that defined() can list, so Plain leaves a single one of them
    // undefined.
    EXPECT_EQ(defined(*paragraphStyle(r, QStringLiteral("Plain"))).size(), 17);
    const auto heading = paragraphStyle(r, QStringLiteral("Heading"));
    // The list is exact: an attribute added to Heading, or one lost from it, fails here. The order
    // is that of defined(), not the order in which the style was given its attributes.
    EXPECT_EQ(defined(*heading), (QStringList{"font", "size", "bold", "align", "paraback"}));
    EXPECT_EQ(heading->getFontSize(), 18);
    EXPECT_EQ(heading->getAlignment(), 2);
    EXPECT_DOUBLE_EQ(paragraphStyle(r, QStringLiteral("Hanging"))->getFirstIndent(), -0.28);
}

// A table gets the basic styles only when it is empty, and one table's content does not hold back
// the other. With Mine among the character styles that table stays at 1 and the paragraph table
// gets its 3; the other way round the counts are 1 and 4. A style without attributes is enough to
// make a table count as filled.
TEST(FDocumentReportStyles, BasicStylesJudgeEachTableOnItsOwn) {
    HeadlessReport r;
    r.addCharacterStyle(QStringLiteral("Mine"), {});
    r.addBasicStyles();
    EXPECT_EQ(namesAndIds(r, false).size(), 1);
    EXPECT_FALSE(r.hasCharacterStyle(QStringLiteral("Plain")));
    EXPECT_EQ(namesAndIds(r, true).size(), 3);

    HeadlessReport p;
    p.addParagraphStyle(QStringLiteral("Mine"), {});
    p.addBasicStyles();
    EXPECT_EQ(namesAndIds(p, true).size(), 1);
    EXPECT_EQ(namesAndIds(p, false).size(), 4);
}

// A file's styles keep their ids, and the ids the counter hands out next
// are never ones the file used.
TEST(FDocumentReportStyles, AStyleAfterALoadedOneGetsAnIdNoTableHolds) {
    // The ids 2 and 3 are picked to clash: they are the very ones the counter would hand out next
    // once it is set back to 1 below.
    HeadlessReport source;
    source.doc().addCharacterStyle(tvtest::characterStyle(source.control, QStringLiteral("Loaded"), 2));
    source.doc().addParagraphStyle(tvtest::paragraphStyle(source.control, QStringLiteral("Loaded"), 3));
    const QString xml = source.doc().getXML();

    // The counter is shared by the whole program and not held by a document, so its value is saved
    // here and put back once the new styles exist.
    const std::int64_t saved = tv::FTUtilities::lastID();
    tv::FTUtilities::setLastID(1);   // a new run of the program: the counter's next ids are 2, 3
    HeadlessReport r;
    // The file must be loaded before the new styles are added, or there would be no ids in use for
    // them to avoid.
    r.doc().setXML(xml);
    r.addCharacterStyle(QStringLiteral("Em"), {P(QStringLiteral("Italic"), true)});
    r.addParagraphStyle(QStringLiteral("Body"), {});
    tv::FTUtilities::setLastID(saved);

    EXPECT_EQ(r.doc().getCharacterStyleNum(QStringLiteral("Loaded")), 2);
    EXPECT_EQ(r.doc().getParagraphStyleNum(QStringLiteral("Loaded")), 3);
    for (const auto* name : {"Em", "Body"}) {
        SCOPED_TRACE(name);
        const std::int64_t c = r.doc().getCharacterStyleNum(QLatin1String(name));
        const std::int64_t p = r.doc().getParagraphStyleNum(QLatin1String(name));
        // Looking up a name that a table lacks gives 0. Em is in the character table alone and
        // Body in the paragraph table alone, so whichever id is not 0 is the new one.
        const std::int64_t id = c != 0 ? c : p;
        EXPECT_NE(id, 0);
        // Both loaded ids are ruled out for both new styles. Em may not take 3 either, although
        // only a paragraph style holds it.
        EXPECT_NE(id, 2);
        EXPECT_NE(id, 3);
    }
    EXPECT_EQ(r.doc().getCharacterStyle(QStringLiteral("Loaded"))->getStyleName(), QStringLiteral("Loaded"));
}

TEST(FDocumentReportStyles, TheDefaultParagraphStyleDefinesEverything) {
    HeadlessReport r;
    // Called on the class with just a control, so the style is built without being looked up in a
    // document.
    const auto s = HeadlessReport::defaultParagraphStyle(r.control);
    EXPECT_EQ(s->getStyleName(), QString());
    // Nine character attributes and nine paragraph attributes: the complete list of defined(). The
    // three it does not cover are asked for one by one below.
    EXPECT_EQ(defined(*s).size(), 18);
    EXPECT_TRUE(s->isOpacityDefined());
    EXPECT_TRUE(s->isShadowDefined());
    EXPECT_TRUE(s->isCharacterSpacingDefined());
    EXPECT_EQ(s->getFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(s->getFontSize(), 12);
    EXPECT_EQ(s->getTextColor(), kNone);
    EXPECT_DOUBLE_EQ(s->getBeforeSpace(), 0.03);
    EXPECT_DOUBLE_EQ(s->getAfterSpace(), 0);
    EXPECT_DOUBLE_EQ(s->getLineSpacing(), 1);
    // Tab stops count as defined although the list is empty, so reading the count needs no check
    // for a missing list.
    EXPECT_EQ(s->getTabStops()->count(), 0);
}

} // namespace
