// The RTF writer on its own: the whole text of a small description, the
// escapes of every kind of character, the words and numbers of the run
// contexts, the font and colour tables, links and the stylesheet.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

#include <QHash>
#include <QStringList>

#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/rtf/RTFCharacterStyle.h"
#include "richtext/rtf/RTFContext.h"
#include "richtext/rtf/RTFParagraphStyle.h"
#include "richtext/rtf/RTFReader.h"
#include "richtext/rtf/RTFUtilities.h"
#include "richtext/rtf/RTFWriter.h"

namespace {

using tv::RTFContext;
using tv::RTFWriter;

// The writer puts a line break between the parts of its text and none after the last, so a plain
// join gives the expected string.
QString joined(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

// The order of the whole text is fixed here: header, font table, colour table, page, then the
// paragraphs. Sizes are in half points, so 12 becomes \fs24. The colour table opens with an empty
// entry, which makes black number 1 and the link blue number 2. The last line ends the paragraph's
// group and then the outer one.
TEST(RtfWriter, TheWholeTextOfOneBoldRun) {
    RTFWriter w;
    w.newParagraph();
    w.setAlignment(tv::RTFUtilities::Left);
    w.startGroup();
    w.setFont(QStringLiteral("Arial"));
    w.setFontSize(12);
    w.setBold();
    w.setForegroundColor(fw::Color());
    w.setText(QStringLiteral("Hi"));
    // Closing the group makes the paragraph the current context again; the setters act on
    // whichever context is current.
    w.endGroup();
    EXPECT_EQ(w.getRTF(), joined({"{\\rtf1 \\ansi \\deff0 ", "{\\fonttbl {\\f0\\fnil Arial;}}",
                                  "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}",
                                  "\\margl1440 \\margr1440 \\margt1440 \\margb1440 \\paperw12240 \\paperh15840 ",
                                  "{\\pard \\ql \\kerning0 ", "{\\f0 \\fs24 \\b \\kerning0 \\cf1 Hi}", "\\par}}"}));
}

TEST(RtfWriter, AWriterWithoutParagraphsWritesTheTablesAndThePage) {
    RTFWriter w;
    // No paragraph is open, so this goes to the default context. Its font still takes entry 0 of
    // the font table.
    w.setFont(QStringLiteral("never written as content"));
    w.setInfoGroup(QString(), QStringLiteral("3"));
    // Inches become whole twips with the fraction cut off: 8.27 × 1440 is 11908.8 and is written
    // as 11908, and 11.69 × 1440 is 16833.6, written as 16833. The bottom margin of 1.0007 gives
    // 1441.008, so 1441.
    w.setPageSize(8.27, 11.69);
    w.setDocumentMargins(0.75, 0.75, 1, 1.0007);
    EXPECT_EQ(w.getRTF(), joined({"{\\rtf1 \\ansi \\deff0 ", "{\\fonttbl {\\f0\\fnil never written as content;}}",
                                  "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}",
                                  "{\\info \\company  \\version 3}",
                                  "\\margl1080 \\margr1080 \\margt1440 \\margb1441 \\paperw11908 \\paperh16833 }"}));
}

TEST(RtfWriter, EveryKindOfCharacterIsEscaped) {
    struct Row {
        const char* name;
        QString text;
        QString written;
    };
    const Row rows[] = {
        {"ASCII and DEL raw", QStringLiteral("a~\u007F"), QStringLiteral("a~\u007F")},
        {"braces and backslash", QStringLiteral("a{b}\\c"), QStringLiteral("a\\{b\\}\\\\c")},
        // U+0080 is no cp1252 character at its own code (0x80 is the euro there).
        {"U+0080", QStringLiteral("\u0080"), QStringLiteral("\\u128?")},
        {"U+00A0", QStringLiteral("\u00A0"), QStringLiteral("\\'A0")},
        {"U+00E9", QStringLiteral("\u00E9"), QStringLiteral("\\'E9")},
        {"U+00FF", QStringLiteral("\u00FF"), QStringLiteral("\\'FF")},
        {"U+0100", QStringLiteral("\u0100"), QStringLiteral("\\u256?")},
        {"euro with its cp1252 fallback", QStringLiteral("\u20AC"), QStringLiteral("\\u8364\\'80")},
        {"U+7FFF", QStringLiteral("\u7FFF"), QStringLiteral("\\u32767?")},
        {"U+8000", QStringLiteral("\u8000"), QStringLiteral("\\u-32768?")},
        {"U+FFFF", QString(QChar(0xFFFF)), QStringLiteral("\\u-1?")},
        // Above U+FFFF: both halves of the pair, each with its fallback.
        {"U+1F600", QStringLiteral("\U0001F600"), QStringLiteral("\\u-10179?\\u-8704?")},
        {"tab raw, other controls left out", QStringLiteral("a\tb\nc\rd\u0001e"), QStringLiteral("a\tbcde")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RTFWriter w;
        w.newParagraph();
        w.setText(row.text);
        EXPECT_EQ(w.getContext().text, row.written);
        // The same inside longer plain text, at every place against the
        // steps of eight characters that the search takes.
        for (int before = 0; before < 9; ++before) {
            // Heads of 0 to 8 letters put the special character at each place of an
            // eight-character step and once just past a whole one. The 11 letters behind it are
            // longer than a step, so the search has to pick up again correctly after an escape.
            const QString head(before, QLatin1Char('h')), tail(11, QLatin1Char('t'));
            RTFWriter inside;
            inside.newParagraph();
            inside.setText(head + row.text + tail);
            EXPECT_EQ(inside.getContext().text, head + row.written + tail) << before;
        }
    }
    // A link target's double quote and a name's semicolon, after a step of plain text.
    const QString plain = QStringLiteral("plain text ");
    // The three kinds treat the same characters differently. A link target stands between double
    // quotes, so a quote becomes %22, while the semicolon stays and the tab goes. A name ends at a
    // semicolon in the tables, so it loses semicolons and tabs but keeps the quote. Ordinary text
    // keeps all three.
    EXPECT_EQ(RTFWriter::escapeText(plain + QStringLiteral("\"a;b\"\t"), RTFWriter::TextKind::LinkTarget),
              plain + QStringLiteral("%22a;b%22"));
    EXPECT_EQ(RTFWriter::escapeText(plain + QStringLiteral("\"a;b{\t"), RTFWriter::TextKind::Name),
              plain + QStringLiteral("\"ab\\{"));
    EXPECT_EQ(RTFWriter::escapeText(plain + QStringLiteral("\"a;b\t"), RTFWriter::TextKind::Text),
              plain + QStringLiteral("\"a;b\t"));
    RTFWriter w;
    w.newParagraph();
    w.setText(QStringLiteral("first"));
    // A context holds one piece of text: a second call replaces the first and does not add to it.
    w.setText(QStringLiteral("second"));
    EXPECT_EQ(w.getContext().text, QStringLiteral("second"));
}

// What one context writes, with the writer's tables in place.
QString contextText(RTFWriter& w) {
    // Called for its effect, with the text thrown away: font and colour words hold table numbers,
    // so the tables must be filled before a context is written by itself.
    w.getRTF();
    // The last group of the last paragraph. The caller must have called newParagraph() and
    // startGroup() first, since back() may not be called on an empty list.
    return w.contextList().back().contextList().back().getRTF(w);
}

TEST(RtfWriter, TheWordsOfSingleValues) {
    struct Row {
        const char* name;
        void (*set)(RTFWriter&);
        QString written;
    };
    // \kerning0 stands in each row that sets no character spacing; with a spacing set, \expndtw
    // takes its place. Line spacing is in 240ths of a line (1.5 gives 360), margins and paragraph
    // spaces in twips (0.25 inch gives 360), and character spacing comes to 2.4 twips a unit (5
    // gives 12). Zero or negative line spacing and a negative space before write nothing, while a
    // negative margin or indent is written with its sign.
    const Row rows[] = {
        {"nothing set", [](RTFWriter&) {}, QStringLiteral("\\kerning0 ")},
        {"line spacing 1.5", [](RTFWriter& w) { w.setLineSpacing(1.5); }, QStringLiteral("\\sl360 \\slmult1 \\kerning0 ")},
        {"line spacing 0", [](RTFWriter& w) { w.setLineSpacing(0); }, QStringLiteral("\\kerning0 ")},
        {"line spacing -1", [](RTFWriter& w) { w.setLineSpacing(-1); }, QStringLiteral("\\kerning0 ")},
        // 240 × 1.15 is 276 and a little: a whole number, never "276.00000000000003".
        {"line spacing 1.15", [](RTFWriter& w) { w.setLineSpacing(1.15); }, QStringLiteral("\\sl276 \\slmult1 \\kerning0 ")},
        {"before space -0.1", [](RTFWriter& w) { w.setBeforeSpace(-0.1); }, QStringLiteral("\\kerning0 ")},
        {"after space 0.25", [](RTFWriter& w) { w.setAfterSpace(0.25); }, QStringLiteral("\\sa360 \\kerning0 ")},
        {"left margin -0.25", [](RTFWriter& w) { w.setLeftMargin(-0.25); }, QStringLiteral("\\li-360 \\kerning0 ")},
        {"first indent -0.3", [](RTFWriter& w) { w.setFirstIndent(-0.3); }, QStringLiteral("\\fi-432 \\kerning0 ")},
        {"font size 11", [](RTFWriter& w) { w.setFontSize(11); }, QStringLiteral("\\fs22 \\kerning0 ")},
        {"font size 0", [](RTFWriter& w) { w.setFontSize(0); }, QStringLiteral("\\kerning0 ")},
        {"spacing 5", [](RTFWriter& w) { w.setCharacterSpacing(5); }, QStringLiteral("\\expndtw12 ")},
        {"spacing -10", [](RTFWriter& w) { w.setCharacterSpacing(-10); }, QStringLiteral("\\expndtw-24 ")},
        // 2.4 twips: rounded, since ".4" would be read as text.
        {"spacing 1", [](RTFWriter& w) { w.setCharacterSpacing(1); }, QStringLiteral("\\expndtw2 ")},
        {"superscript after a size",
         [](RTFWriter& w) {
             // The order counts: the superscript brings its own size, 8, which replaces the 12 and
             // is written as 16 half points.
             w.setFontSize(12);
             w.setSuperscript(8);
         },
         QStringLiteral("\\fs16 \\kerning0 \\super ")},
        {"subscript", [](RTFWriter& w) { w.setSubscript(9); }, QStringLiteral("\\fs18 \\kerning0 \\sub ")},
        {"toggles on",
         [](RTFWriter& w) {
             w.setBold();
             w.setItalic();
             w.setUnderline();
             w.setStrikeThrough();
             // Coming after the four toggles, this neither clears them nor writes a word of its
             // own.
             w.setPlain();
         },
         QStringLiteral("\\b \\kerning0 \\i \\ul \\strike ")},
        {"shadow",
         [](RTFWriter& w) {
             // Offsets and blur go from points to twips, times 20: 2 gives 40 and -1.5 gives -30.
             // \shado holds what is left of the opacity on a scale of 255: an opacity of 40 leaves
             // 60 per cent, which is 153.
             w.setShadow();
             w.setShadowX(2);
             w.setShadowY(-1.5);
             w.setShadowBlur(3);
             w.setShadowColor(fw::Color(0, 0, 0));
             w.setShadowOpacity(40);
         },
         QStringLiteral("\\kerning0 \\shad \\shadx40 \\shady-30 \\shadr60 \\shadc1 \\shado153 ")},
        // 2.55 × 50 lies just below 127.5 in double precision.
        {"shadow opacity 50",
         [](RTFWriter& w) {
             // With the shadow on, offsets and blur are written even where nobody set them, as 0,
             // and the colour falls back to the black at entry 1.
             w.setShadow();
             w.setShadowOpacity(50);
         },
         QStringLiteral("\\kerning0 \\shad \\shadx0 \\shady0 \\shadr0 \\shadc1 \\shado127 ")},
        {"shadow offset 0.7 points",
         [](RTFWriter& w) {
             w.setShadow();
             w.setShadowX(0.7);
             // Full opacity leaves nothing over, hence \shado0.
             w.setShadowOpacity(100);
         },
         QStringLiteral("\\kerning0 \\shad \\shadx14 \\shady0 \\shadr0 \\shadc1 \\shado0 ")},
        {"background",
         [](RTFWriter& w) { w.setBackgroundColor(fw::Color(9, 9, 9)); },
         QStringLiteral("\\kerning0 \\chshdng0\\chcbpat2 \\cb2 ")},
        {"soft return", [](RTFWriter& w) { w.setSoftReturn(); }, QStringLiteral("\\line\\kerning0 ")},
        {"page break", [](RTFWriter& w) { w.setPageBreak(); }, QStringLiteral("\\page\\kerning0 ")},
        {"picture wins over text",
         [](RTFWriter& w) {
             // The text is set first, yet just the picture is written: one run carries one or the
             // other.
             w.setText(QStringLiteral("x"));
             w.setPicture(QStringLiteral("{\\pict}"));
         },
         QStringLiteral("\\kerning0 {\\pict}")},
        {"tab item",
         [](RTFWriter& w) {
             w.setFontSize(12);
             // A tab is written as the raw character with the run's formatting before it, as for
             // other text.
             w.setText(QStringLiteral("\t"));
         },
         QStringLiteral("\\fs24 \\kerning0 \t")},
        {"unknown alignment", [](RTFWriter& w) { w.setAlignment(7); }, QStringLiteral("\\kerning0 ")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RTFWriter w;
        w.newParagraph();
        // The values are set on a group inside the paragraph, which is the context that
        // contextText() picks out.
        w.startGroup();
        row.set(w);
        EXPECT_EQ(contextText(w), row.written);
    }
}

TEST(RtfWriter, TabStopEntries) {
    struct Row {
        std::int64_t kind;
        const char* subType;
        double inches;
        const char* entry;
        const char* written;
        // The default lets the rows for stops without a style leave this out.
        const char* style = "";
    };
    // The entry holds kind, sub-type and position in inches, split by semicolons. Kind 1 has no
    // alignment word, 2 writes \tqc, 3 \tqr, 4 \tqdec and 5 the bar \tb. The position is written
    // in twips: 2.5 × 1440 is 3600. An empty sub-type writes no leader, and one that is not known,
    // such as "x", writes dots. Blanks, braces and backslashes in a style's name are
    // percent-encoded, so they cannot end the group around it.
    const Row rows[] = {
        {1, "", 1, "1;;1", "\\tx1440 "},
        {3, ".", 2.5, "3;.;2.5", "\\tqr\\tldot\\tx3600 "},
        {4, "\u00B7", 0.75, "4;\u00B7;0.75", "\\tqdec\\tlmdot\\tx1080 "},
        {2, "-", 3, "2;-;3", "\\tqc\\tlhyph\\tx4320 "},
        {1, "_", 0.1, "1;_;0.1", "\\tlul\\tx144 "},
        {1, "x", 1, "1;x;1", "\\tldot\\tx1440 "},
        // A bar stop says which it is, and any stop its style, in this
        // program's own mark, which other readers pass over.
        {5, "bl", 1.5, "5;bl;1.5", "{\\*\\tavrotab bl;}\\tb2160 "},
        {5, "", 1.5, "5;;1.5", "{\\*\\tavrotab ;}\\tb2160 "},
        {5, "br", 2, "5;br;2", "{\\*\\tavrotab br;Element%20Box}\\tb2880 ", "Element Box"},
        {1, ".", 1, "1;.;1", "{\\*\\tavrotab ;Dots%7B%5C%7D}\\tldot\\tx1440 ", "Dots{\\}"},
        // A sub-type holding the separator still leaves kind and position.
        {3, "a;b", 1, "3;a;b;1", "\\tqr\\tldot\\tx1440 "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        RTFWriter w;
        w.newParagraph();
        w.addTabStop(row.kind, QString::fromUtf8(row.subType), row.inches, QString::fromUtf8(row.style));
        // The stop's style is not part of this entry, which is the same with a style and without.
        EXPECT_EQ(w.getContext().tabstops, QStringList{QString::fromUtf8(row.entry)});
        w.getRTF();
        // Tab stops belong to the paragraph's own context, not to a run, and follow its other
        // words.
        EXPECT_EQ(w.contextList()[0].getRTF(w), QStringLiteral("\\kerning0 ") + QString::fromUtf8(row.written));
    }
}

TEST(RtfWriter, GroupsAndParagraphs) {
    RTFWriter w;
    w.startGroup();   // in the default context, which is never written
    w.setText(QStringLiteral("hidden"));
    w.newParagraph();
    w.setPageBreak();
    w.startGroup();
    w.setText(QStringLiteral("a"));
    w.startGroup();   // a second group beside the first, not inside it
    w.setText(QStringLiteral("b"));
    w.newParagraph();   // closes the open group
    w.setAlignment(tv::RTFUtilities::Center);
    w.startGroup();
    // Goes into the open group, so \line appears inside the run's braces, whereas the page break
    // above was set on the paragraph itself.
    w.setSoftReturn();
    w.endGroup();
    w.endGroup();   // no group open: no change
    // With the group closed this reaches the paragraph again. \fi720 still comes before the run in
    // the text, because the words are put together in getRTF() and not as the setters are called.
    w.setFirstIndent(0.5);
    const QString rtf = w.getRTF();
    EXPECT_FALSE(rtf.contains(QStringLiteral("hidden")));
    // The expected ending lists both paragraphs from their opening brace, so a group nested in
    // another or left open would show here.
    EXPECT_TRUE(rtf.endsWith(joined({"{\\pard \\page\\kerning0 ", "{\\kerning0 a}", "{\\kerning0 b}", "\\par}",
                                     "{\\pard \\qc \\fi720 \\kerning0 ", "{\\line\\kerning0 }", "\\par}}"})))
        << rtf.toStdString();
}

TEST(RtfWriter, FontsAreNumberedInOrderOfUseOnceEach) {
    RTFWriter w;
    w.setFont(QStringLiteral("Times"));   // the default font: entry 0
    w.newParagraph();
    // "helvetica" and the second "Times" add nothing, since names are compared without regard to
    // letter case and the first spelling is kept. The last name holds a semicolon and braces,
    // which would break the table if written raw.
    for (const char* font : {"Helvetica", "helvetica", "Times", "Courier; x{y}"}) {
        w.startGroup();
        w.setFont(QString::fromLatin1(font));
        w.endGroup();
    }
    auto style = fw::Ref<tv::RTFCharacterStyle>::make(QStringLiteral("Code"));
    style->setFontName(QStringLiteral("Menlo"));
    // The style's font is used by no run, yet it must be in the table, after the fonts of the
    // content, because the stylesheet refers to it by number.
    w.addCharacterStyle(style);
    const QString rtf = w.getRTF();
    // Names lose ";" and are escaped, so no name ends its entry early.
    EXPECT_TRUE(rtf.contains(QStringLiteral(
        "{\\fonttbl {\\f0\\fnil Times;}{\\f1\\fnil Helvetica;}{\\f2\\fnil Courier x\\{y\\};}{\\f3\\fnil Menlo;}}")))
        << rtf.toStdString();
    // A lookup after writing ignores letter case too, so it finds the entry made for "Helvetica".
    EXPECT_EQ(w.getFontNumber(QStringLiteral("HELVETICA")), QStringLiteral("\\f1"));
    EXPECT_EQ(w.getFontNumber(QStringLiteral("times")), QStringLiteral("\\f0"));
    // The style's font word names its own entry.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\*\\cs0 \\additive \\f3 \\kerning0 Code;}")));

    RTFWriter none;
    none.newParagraph();
    none.setFontSize(12);
    // With no font named anywhere the table is still written, just empty.
    EXPECT_TRUE(none.getRTF().contains(QStringLiteral("\n{\\fonttbl }\n")));
}

TEST(RtfWriter, ColoursAndTheLinkBlue) {
    struct Row {
        const char* name;
        std::vector<fw::Color> colours;
        const char* table;
        const char* linkNumber;
    };
    // Black is entry 1 and the colours of the content follow in order of use. The link blue goes
    // last unless the content already has it: in the second row it is found at 3 and not added
    // again. Colours that differ in alpha alone share one entry, so the third row has a single 1 2
    // 3.
    const Row rows[] = {
        {"no colour", {}, "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}", "2"},
        {"blue among them", {fw::Color(255, 0, 0), fw::Color(0, 0, 255), fw::Color(0, 0, 255, 128)},
         "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}", "3"},
        {"alpha plays no part", {fw::Color(1, 2, 3), fw::Color(1, 2, 3, 200)},
         "{\\colortbl ;\\red0\\green0\\blue0;\\red1\\green2\\blue3;\\red0\\green0\\blue255;}", "3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RTFWriter w;
        w.newParagraph();
        for (const auto c : row.colours) {
            w.startGroup();
            w.setForegroundColor(c);
            w.endGroup();
        }
        // The text is made before the link's number is asked for, as the number is the blue's
        // place in the finished table.
        EXPECT_TRUE(w.getRTF().contains(QLatin1String(row.table)));
        EXPECT_EQ(w.GetHyperLinkColorNumber(), QLatin1String(row.linkNumber));
    }
    RTFWriter w;
    w.newParagraph();
    w.startGroup();
    w.setShadowColor(fw::Color(7, 7, 7));   // no shadow: not in the table
    w.setBackgroundColor(fw::Color(8, 8, 8));
    auto style = fw::Ref<tv::RTFCharacterStyle>::make(QStringLiteral("s"));
    style->setTextColor(fw::Color(6, 6, 6));
    // A style's colours join the table after those of the content: black is 1, the run's
    // background 2 and this text colour 3.
    w.addCharacterStyle(style);
    w.getRTF();
    // A colour missing from the table gets 0, the empty entry at its start, and not an error.
    EXPECT_EQ(w.getColorNumber(fw::Color(7, 7, 7)), QStringLiteral("0"));
    EXPECT_EQ(w.getColorNumber(fw::Color(8, 8, 8)), QStringLiteral("2"));
    EXPECT_EQ(w.getColorNumber(fw::Color(6, 6, 6)), QStringLiteral("3"));
}

TEST(RtfWriter, ALinkKeepsItsFormattingInsideTheFieldResult) {
    RTFWriter w;
    w.newParagraph();
    w.startGroup();
    w.setFont(QStringLiteral("Arial"));
    w.setFontSize(14);
    w.setBold();
    w.setItalic();
    w.setHyperLink(QStringLiteral("http://example.org/a b"));
    w.setUnderline();
    // Inside a link the run's own black gives way to the link blue: the result is written with
    // \cf2 and not \cf1.
    w.setForegroundColor(fw::Color(0, 0, 0));
    w.setText(QStringLiteral("caf\u00E9"));
    w.endGroup();
    w.startGroup();
    // This run has a target but no text.
    w.setHyperLink(QStringLiteral("x"));
    w.endGroup();
    // Fills the tables first, since the runs are then written one at a time and need their font
    // and colour numbers.
    w.getRTF();
    const auto& runs = w.contextList()[0].contextList();
    // The run's words stand inside \fldrslt, in front of the shown text, and the address stands
    // apart in \fldinst. The blank within the address is kept as it is.
    EXPECT_EQ(runs[0].getRTF(w),
              QStringLiteral("{\\field{\\*\\fldinst{HYPERLINK \"http://example.org/a b\"}}"
                             "{\\fldrslt \\f0 \\fs28 \\b \\kerning0 \\i \\ul \\cf2 caf\\'E9}}"));
    // An empty field result would read back as the text "ERROR": no field.
    EXPECT_EQ(runs[1].getRTF(w), QStringLiteral("\\kerning0 "));
}

namespace {

// The target of the document's first link.
QString linkOf(const tv::FTDocument& d) {
    // A paragraph can hold items that are not style runs; as() gives a null reference for those,
    // so it is tested before the link is read. The search stops at the first run with a target.
    for (std::int64_t i = 0; i < d.getParagraphCount(); ++i)
        for (const auto& item : d.getParagraph(i)->items())
            if (const auto run = item.as<tv::FTStyleRun>(); run && !run->hyperLink().isEmpty())
                return run->hyperLink();
    // An empty result means that the document has no link.
    return QString();
}

} // namespace

// The reader keeps the blank after "HYPERLINK" in the target it reads, so
// the target of a link read from RTF starts with a blank: written again it
// must not gain another on each export and import.
TEST(RtfWriter, ALinkTargetReadFromRtfKeepsOneLeadingBlankAcrossRoundTrips) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    doc->setRTF(QStringLiteral("{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"http://x.org\"}}{\\fldrslt here}}\\par}"));
    const QString first = linkOf(*doc);
    // Compares the end alone, because the target as read has a blank in front.
    ASSERT_TRUE(first.endsWith(QStringLiteral("http://x.org")));
    for (int round = 0; round < 3; ++round) {
        const QString rtf = doc->getRTF();
        // The quote stands directly before the address, so the leading blank is left out in
        // writing and comes back in reading. That is what keeps the target the same length.
        EXPECT_TRUE(rtf.contains(QStringLiteral("HYPERLINK \"http://x.org\""))) << rtf.toStdString();
        // Emptied first, so that the link found afterwards comes from the text just read and not
        // from the round before.
        doc->deleteAll();
        doc->setRTF(rtf);
        EXPECT_EQ(linkOf(*doc), first);
    }
}

// A link's target and text read back whole from the RTF written of them.
// The writer escapes an address's characters outside ASCII: the text after
// each one's fallback held the closing quote and was lost with it, so the
// address stayed open and took the result's escaped braces. After an
// escape, the field's word inside the address came in a piece of its own
// and began a new, empty address: the link and its text were lost.
TEST(RtfWriter, ALinkReadsBackWholeFromTheRtfWrittenOfIt) {
    struct Row {
        const char* name;
        QString target;
    };
    // Between them the rows put an escape in the middle of the address, directly before the word
    // HYPERLINK, and on both sides of that word.
    const Row rows[] = {
        {"characters outside ASCII", QStringLiteral("caf\u00E9 \u2192 x")},
        {"the field's word after an escape", QStringLiteral("\u00FFHYPERLINK")},
        {"the word after a brace", QStringLiteral("a{HYPERLINK}b")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = tv::HeadlessTextControl::make();
        auto doc = control->getDoc();
        QString target = row.target;
        // Braces are escaped by hand because the input is put together here and not by the writer.
        // Backslashes are not handled, so a row's target must not contain one.
        target.replace(QLatin1Char('{'), QLatin1String("\\{")).replace(QLatin1Char('}'), QLatin1String("\\}"));
        doc->setRTF(QStringLiteral("{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"") + target +
                    QStringLiteral("\"}}{\\fldrslt a\\{b\\}c}}\\par}"));
        const QString text = doc->getText();
        ASSERT_TRUE(text.startsWith(QStringLiteral("a{b}c"))) << text.toStdString();
        // Trimmed because the reader leaves a blank before the address. The row's own inner blanks
        // are still compared.
        ASSERT_EQ(linkOf(*doc).trimmed(), row.target);
        const QString rtf = doc->getRTF();
        // A second control reads the written text, so nothing can be left over from the first
        // document.
        auto again = tv::HeadlessTextControl::make();
        again->getDoc()->setRTF(rtf);
        // The document read back ends with one more paragraph mark (character 13) than the text it
        // was written from.
        EXPECT_EQ(again->getDoc()->getText(), text + QChar(13)) << rtf.toStdString();
        EXPECT_EQ(linkOf(*again->getDoc()).trimmed(), row.target) << rtf.toStdString();
    }
}

TEST(RtfWriter, ALinkTargetCannotStartAFieldOfItsOwn) {
    RTFWriter w;
    w.newParagraph();
    w.startGroup();
    // The target has a quote, closing braces and the start of another field, which written raw
    // would end the link's field and open a second one.
    w.setHyperLink(QStringLiteral("a\"}}{\\field{\\*\\fldinst INCLUDETEXT \"x\"}}"));
    w.setText(QStringLiteral("t"));
    w.endGroup();
    const QString rtf = w.getRTF();
    // The escaped target does not count: there a brace is followed by two backslashes, and the
    // text searched for has one.
    EXPECT_EQ(rtf.count(QStringLiteral("{\\field")), 1);
    EXPECT_TRUE(rtf.contains(QStringLiteral(
        "HYPERLINK \"a%22\\}\\}\\{\\\\field\\{\\\\*\\\\fldinst INCLUDETEXT %22x%22\\}\\}\"}}")))
        << rtf.toStdString();
    // Unescaped braces balance, and the outer group closes only at the end.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        depth += rtf[i] == QLatin1Char('{') ? 1 : rtf[i] == QLatin1Char('}') ? -1 : 0;
        // Before the last character the depth must stay above 0; the closing brace at the very end
        // is the one that may bring it to 0.
        if (i + 1 < rtf.size()) {
            ASSERT_GT(depth, 0) << "the text's group closed at " << i;
        }
    }
    EXPECT_EQ(depth, 0);
}

TEST(RtfWriter, TheStylesheetAndTheStylesInTheContent) {
    auto body = fw::Ref<tv::RTFParagraphStyle>::make(QStringLiteral("Body"));
    body->setAlignment(2);
    // A defined indent of 0 is written as \fi0, but the spaces before and after set to 0 below
    // write nothing.
    body->setFirstIndent(0);
    body->setLeftMargin(0.5);
    body->setBeforeSpace(0);
    body->setAfterSpace(0);
    body->setLineSpacing(1.5);
    body->setFontSize(12);
    auto strong = fw::Ref<tv::RTFCharacterStyle>::make(QStringLiteral("Strong"));
    strong->setFontSize(12);
    strong->setBold(true);
    strong->setItalic(false);   // a false toggle writes nothing
    auto spaced = fw::Ref<tv::RTFCharacterStyle>::make(QStringLiteral("Spaced{x}"));
    // One unit is 2.4 twips, written as \expndtw2.
    spaced->setCharacterSpacing(1);
    spaced->setBackgroundColor(fw::Color(5, 5, 5));
    spaced->setShadow(false);   // the flag, not the value, writes the shadow
    // The offset goes out in twips, 1.5 × 20, as \shadx30.
    spaced->setShadowOffset(1.5);
    spaced->setShadowColor(fw::Color(4, 4, 4));
    RTFWriter w;
    w.addParagraphStyle(body);
    w.addCharacterStyle(strong);
    w.addCharacterStyle(spaced);
    w.newParagraph();
    // Finds the style named "Body" in spite of the letter case.
    w.setParagraphStyle(QStringLiteral("body"));
    w.startGroup();
    // A run that is not bold itself says so after its bold style's words.
    w.setCharacterStyle(QStringLiteral("Strong"));
    // Text that starts with a digit shows why a blank must follow each control word: without it,
    // "\kerning02Col" would read the 2 as part of the number.
    w.setText(QStringLiteral("2Col"));
    w.endGroup();
    w.startGroup();
    // A name that matches no style writes no \cs word, and the run comes out with its own words
    // alone.
    w.setCharacterStyle(QStringLiteral("missing"));
    w.endGroup();
    const QString rtf = w.getRTF();
    // Paragraph and character styles share one count in the order they were added: \s0, \cs1,
    // \cs2. The two colours come from the table, where the background took entry 2 and the shadow
    // entry 3.
    EXPECT_TRUE(rtf.contains(joined({"{\\stylesheet ", "{\\s0 \\qc \\fi0 \\li720 \\sl360 \\slmult1 \\fs24 \\kerning0 Body;}",
                                     "{\\*\\cs1 \\additive \\fs24 \\b \\kerning0 Strong;}",
                                     "{\\*\\cs2 \\additive \\expndtw2 \\cb2 \\shad \\shadx30 \\shadc3 Spaced\\{x\\};}}"})))
        << rtf.toStdString();
    // The style's number is followed by the style's own words, for readers that pass over the
    // stylesheet, and then by the context's words. That is why \kerning0 appears twice.
    EXPECT_TRUE(rtf.contains(joined({"{\\pard \\s0 \\qc \\fi0 \\li720 \\sl360 \\slmult1 \\fs24 \\kerning0 \\kerning0 ",
                                     "{\\cs1 \\fs24 \\b \\kerning0 \\b0 \\kerning0 2Col}", "{\\kerning0 }"})))
        << rtf.toStdString();

    RTFWriter plain;
    plain.newParagraph();
    // With no style added, the whole stylesheet group is left out.
    EXPECT_FALSE(plain.getRTF().contains(QStringLiteral("stylesheet")));
}

// Every number the writer makes from a double is checked where it is
// written: one that is not finite, in a style of the stylesheet or in a
// context that got it past the setters, refuses the whole RTF with its
// reason instead of writing the largest whole number or 0.
TEST(RtfWriter, ANumberThatIsNotFiniteRefusesTheRtfWhereverItIs) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        // A std::function and not a plain function pointer, because the rows' lambdas capture inf
        // and nan from the test.
        std::function<void(RTFWriter&)> spoil;
        const char* what;
    } rows[] = {
        {"style's space after", [&](RTFWriter& w) {
             auto s = fw::Ref<tv::RTFParagraphStyle>::make(QStringLiteral("Body"));
             s->setAfterSpace(inf);
             w.addParagraphStyle(s);
         }, "space after"},
        {"style's space before", [&](RTFWriter& w) {
             auto s = fw::Ref<tv::RTFParagraphStyle>::make(QStringLiteral("Body"));
             s->setBeforeSpace(-inf);
             w.addParagraphStyle(s);
         }, "space before"},
        {"style's line spacing", [&](RTFWriter& w) {
             auto s = fw::Ref<tv::RTFParagraphStyle>::make(QStringLiteral("Body"));
             s->setLineSpacing(nan);
             w.addParagraphStyle(s);
         }, "line spacing"},
        {"style's left margin", [&](RTFWriter& w) {
             auto s = fw::Ref<tv::RTFParagraphStyle>::make(QStringLiteral("Body"));
             s->setLeftMargin(inf);
             w.addParagraphStyle(s);
         }, "left margin"},
        {"character style's shadow", [&](RTFWriter& w) {
             auto s = fw::Ref<tv::RTFCharacterStyle>::make(QStringLiteral("Shade"));
             // The shadow has to be on, so that its offset is among the numbers written.
             s->setShadow(true);
             s->setShadowOffset(nan);
             w.addCharacterStyle(s);
         }, "shadow offset"},
        {"paragraph's space after", [&](RTFWriter& w) {
             w.newParagraph();
             // Assigned to the field itself, since the check under test is the one made in
             // writing.
             w.getContext().afterSpace = inf;
         }, "space after"},
        {"run's shadow blur", [&](RTFWriter& w) {
             w.newParagraph();
             w.startGroup();
             w.getContext().shadow = true;
             // The blur is written just for a run with a shadow, hence the flag set before it.
             w.getContext().shadowBlur = -inf;
         }, "shadow blur"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RTFWriter w;
        // There is good content ahead of the bad number, which shows that no partial text is
        // handed back.
        w.newParagraph();
        w.setText(QStringLiteral("text"));
        row.spoil(w);
        try {
            const QString rtf = w.getRTF();
            // Reached when nothing was thrown. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "written: " << rtf.toStdString();
        } catch (const fw::InvalidArgumentException& e) {
            // Compares the start alone, so the message may go on after the reason it names.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("The %1 is not a finite number").arg(QLatin1String(row.what))))
                << e.message().toStdString();
        }
    }
    // A finite number is written as before.
    RTFWriter fine;
    auto s = fw::Ref<tv::RTFParagraphStyle>::make(QStringLiteral("Body"));
    // 0.25 × 1440 gives the \sa360 expected below.
    s->setAfterSpace(0.25);
    fine.addParagraphStyle(s);
    const QString rtf = fine.getRTF();
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\s0 \\sa360 \\kerning0 Body;}"))) << rtf.toStdString();
}

// A run names its style by name: the first style of that name is written,
// letter case ignored, whether the style joined the writer before or after
// an earlier run's lookup.
TEST(RtfWriter, ARunsStyleIsTheFirstOfItsNameWhenEverItJoined) {
    RTFWriter w;
    // Adds a style at once, so the order of the calls fixes the numbers: Strong is 0, STRONG 1,
    // Late 2 and late 3. The different sizes show which of two like-named styles was taken.
    const auto style = [&](const char* name, double size) {
        auto s = fw::Ref<tv::RTFCharacterStyle>::make(QString::fromLatin1(name));
        s->setFontSize(size);
        w.addCharacterStyle(s);
    };
    style("Strong", 10);
    style("STRONG", 11);
    w.newParagraph();
    const auto run = [&](const char* name) {
        w.startGroup();
        w.setCharacterStyle(QString::fromLatin1(name));
        w.setText(QStringLiteral("x"));
        w.endGroup();
    };
    // Looks up a name before the "Late" styles exist. Anything the writer remembers from this must
    // not hide the styles that join after it.
    run("strong");
    style("Late", 12);
    style("late", 13);
    run("LATE");
    const QString rtf = w.getRTF();
    // "strong" takes style 0 with 10 points, \fs20, and "LATE" takes style 2 with 12 points,
    // \fs24.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\cs0 \\fs20 ")) && rtf.contains(QStringLiteral("{\\cs2 \\fs24 ")))
        << rtf.toStdString();
    // The brace directly before \cs limits the search to runs; in the stylesheet a character style
    // starts with {\*\cs, so the entries for 1 and 3 do not match.
    EXPECT_FALSE(rtf.contains(QStringLiteral("{\\cs1 ")) || rtf.contains(QStringLiteral("{\\cs3 "))) << rtf.toStdString();
}

// The clipboard's RTF of a document: each style's colours in the style
// sheet are its own, and a style whose colours are "none" (transparent, as
// a plain style has them) names no colour: written, it read as white text.
TEST(RtfWriter, EachStyleInTheStylesheetHasItsOwnColours) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    doc->insertString(QStringLiteral("text"), {});
    const auto none = fw::Color::fromValue(0xFFFFFFFF);
    // An empty optional leaves the setter uncalled, which is not the same as setting the colour to
    // "none". Both must end up as no colour word in the stylesheet.
    const auto style = [&](const QString& name, std::optional<fw::Color> text, std::optional<fw::Color> back) {
        auto s = fw::Ref<tv::FTCharacterStyle>::make(control, name);
        if (text)
            s->setTextColor(*text);
        if (back)
            s->setBackgroundColor(*back);
        doc->addCharacterStyle(s);
    };
    style(QStringLiteral("Plain"), none, none);
    style(QStringLiteral("Red"), fw::rgb(255, 0, 0), std::nullopt);
    style(QStringLiteral("Hilited"), std::nullopt, fw::rgb(221, 221, 0));
    // Real, opaque white has to be written, unlike the "none" value above, whose colour bits are
    // white too.
    style(QStringLiteral("White"), fw::rgb(255, 255, 255), fw::rgb(0, 0, 255));
    // Asks for the range from 0 to 4, which is the whole of "text", as a copy of a selection does.
    const QString rtf = doc->getRTF(*doc->newInsertionOffset(0, 0), *doc->newInsertionOffset(0, 4));

    struct Styles : tv::RTFReader {};
    Styles read;
    read.parse(rtf.toUtf8());
    struct Expected {
        std::optional<fw::Color> text, back;
    };
    // An empty optional here means that the style read back must have that colour undefined, not
    // white or black.
    const QHash<QString, Expected> expected{
        {QStringLiteral("Plain"), {}},
        {QStringLiteral("Red"), {fw::rgb(255, 0, 0), {}}},
        {QStringLiteral("Hilited"), {{}, fw::rgb(221, 221, 0)}},
        {QStringLiteral("White"), {fw::rgb(255, 255, 255), fw::rgb(0, 0, 255)}},
    };
    const auto styles = read.getCharacterStyles();
    // Stops the test if a style was lost or added, before the loop compares them by name.
    ASSERT_EQ(styles.size(), std::size_t(expected.size())) << rtf.toStdString();
    for (const auto& s : styles) {
        SCOPED_TRACE(s->getStyleName().toStdString());
        // Asserted first, because looking up an unknown name would compare against an empty
        // default.
        ASSERT_TRUE(expected.contains(s->getStyleName()));
        const Expected& e = expected[s->getStyleName()];
        // The flag is compared apart from the value, as a missing colour and a wrong one are
        // different errors; the value is read just where one is expected.
        EXPECT_EQ(s->isTextColorDefined(), e.text.has_value());
        if (e.text) {
            EXPECT_EQ(s->getTextColor(), *e.text);
        }
        EXPECT_EQ(s->isBackgroundColorDefined(), e.back.has_value());
        if (e.back) {
            EXPECT_EQ(s->getBackgroundColor(), *e.back);
        }
    }
}

TEST(RtfContext, TheRecordItsCopyAndItsComparison) {
    RTFContext a;
    // A subcontext has its own values: turning bold on in the parent leaves it off here.
    RTFContext& sub = a.newSubcontext();
    a.bold = true;
    EXPECT_EQ(sub.alignment, tv::RTFUtilities::None);
    EXPECT_FALSE(sub.bold);
    RTFContext b;
    b.bold = true;
    b.leftMargin = 1;
    // 0 means alike, although the left margins are 0 and 1... the comparison looks at the run's
    // formatting.
    EXPECT_EQ(a.Operator_Compare(b), 0);   // margins play no part
    b.bold = false;
    EXPECT_EQ(a.Operator_Compare(b), -1);
    RTFContext tab, letter;
    tab.text = QStringLiteral("\t");
    tab.font = QStringLiteral("A");
    letter.text = QStringLiteral("x");
    // The fonts differ, "A" against none, and still the result is 0, because one of the two is a
    // tab.
    EXPECT_EQ(tab.Operator_Compare(letter), 0);
    RTFContext copy;
    copy.leftMargin = 2;
    b.italic = true;
    // Takes over italic but leaves the margin at 2, though the source has 1.
    copy.copyAttributes(b);
    EXPECT_EQ(copy.leftMargin, 2);
    EXPECT_TRUE(copy.italic);
    copy.text = QStringLiteral("t");
    // A toggle is listed by name just when it is on, while numbers and names are printed even when
    // 0 or empty. The alignment 4 is the None that a new context starts with.
    EXPECT_EQ(copy.dump(), QStringLiteral("  italic\n  character spacing = 0\n  font = \n  font size = 0\n"
                                          "  before space = 0\n  after space = 0\n  alignment = 4\n"
                                          "  character style name = \n  paragraph style name = \n  text = t\n"));
}

} // namespace
