/*
 * Feeds RTF texts to tv::FtcRtfReader and checks the document, or the reader itself, for what came
 * of them. Most tests walk a table of rows: each row gets a fresh control and document, so nothing
 * carries over from one row to the next, and SCOPED_TRACE names the row in a failure. The usual
 * path is documentWith for the starting text, buildAt to set the caret and parse, then texts,
 * caretOf or itemsOf to turn the result into strings that compare in one step. Other tests use the
 * reader's read, which collects without touching the document until adoptRTF hands the result
 * over, or the document's own insertRtfString and setRTF.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "framework/core/Exceptions.h"
#include "framework/core/Picture.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "richtext/rtf/FtcRtfReader.h"
#include "richtext/rtf/RTFUtilities.h"
#include "DocumentKit.h"

using tvtest::documentWith;
using tvtest::texts;

namespace {

// Builds the RTF into the document at its caret, as an insertion does.
void buildAt(const fw::Ref<tv::FTDocument>& doc, std::int64_t paragraph, std::int64_t offset, const QByteArray& rtf,
             bool whole = false) {
    // The caret has to stand in place before the parse, because the built text goes in there and
    // the caret ends behind it.
    doc->getInsertionPoint()->setInsertionPoint(paragraph, offset, false, false);
    // One flag drives both of the reader's switches: false is an insertion that leaves the page
    // and existing styles alone, true reads a whole document with its page and styles.
    tv::FtcRtfReader builder(doc, whole, whole);
    builder.parse(rtf);
}

// Both numbers count from 0, so "(1, 3)" is the second paragraph, behind its third character.
QString caretOf(const tv::FTDocument& doc) {
    const auto o = doc.getInsertionPoint()->getOffset();
    return QStringLiteral("(%1, %2)").arg(o->paragraph).arg(o->offset);
}

// The paragraph's items as kinds and texts: "Run:a Tab Run:b".
QString itemsOf(const tv::FTParagraph& p) {
    // An asterisk marks a bold run. An item of a kind not listed here shows up under its class
    // name instead of vanishing, so an unexpected object makes the comparison fail with a readable
    // text.
    QStringList out;
    for (const auto& item : p.items()) {
        if (auto run = item.as<tv::FTStyleRun>(); run && run->getText().isEmpty())
            continue;   // the empty runs a paragraph keeps beside pictures and tabs
        else if (run)
            out << QStringLiteral("Run:") + run->getText() + (run->bold ? QStringLiteral("*") : QString());
        else if (item.as<tv::FTTab>())
            out << QStringLiteral("Tab");
        else if (item.as<tv::FTSoftReturn>())
            out << QStringLiteral("Soft");
        else if (item.as<tv::FTPicture>())
            out << QStringLiteral("Picture");
        else
            out << item->className();
    }
    return out.join(QLatin1Char(' '));
}

using A = tv::FTParagraph::Alignment_Type;

} // namespace

// The inserted text's first paragraph joins what stands before the caret, and its last one joins
// what stood behind it. The rows also pin down whose alignment the joined first paragraph gets.
TEST(RtfBuilder, InsertsAtTheCaret) {
    struct Row {
        const char* name;
        QString before;
        std::int64_t offset;
        QByteArray rtf;
        QStringList after;
        QString caret;
        A firstAlignment;
    };
    // With "XY" and the caret at 1, "abc\par def" gives "X" + "abc" and "def" + "Y", and the caret
    // stops behind "def" at (1, 3). The first paragraph stays left-aligned there, since "X" was
    // already in it, but takes the \qc when the insertion starts at offset 0. A closing \par opens
    // one more, empty paragraph, and the caret goes into it.
    const Row rows[] = {
        {"one paragraph inside", "XY", 1, "{\\rtf1 abc}", {"XabcY"}, "(0, 4)", A::Left},
        {"two paragraphs inside", "XY", 1, "{\\rtf1\\qc abc\\par def}", {"Xabc", "defY"}, "(1, 3)", A::Left},
        {"at the start", "XY", 0, "{\\rtf1\\qc abc\\par def}", {"abc", "defXY"}, "(1, 3)", A::Center},
        {"into an empty paragraph", "", 0, "{\\rtf1\\qc abc\\par def}", {"abc", "def"}, "(1, 3)", A::Center},
        {"ending in a paragraph end", "", 0, "{\\rtf1 one\\par}", {"one", ""}, "(1, 0)", A::Left},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({row.before});
        auto doc = control->getDoc();
        // Set explicitly, so that a centred first paragraph can only come from the RTF.
        doc->getParagraph(0)->setAlignment(A::Left);
        buildAt(doc, 0, row.offset, row.rtf);
        EXPECT_EQ(texts(*doc), row.after);
        EXPECT_EQ(caretOf(*doc), row.caret);
        EXPECT_EQ(doc->getParagraph(0)->getAlignment(), row.firstAlignment);
        // The first paragraph's alignment is checked above; this covers the second, which takes
        // \qc in each row that has one, even where the first kept its own.
        if (row.after.size() > 1 && QByteArray(row.rtf).contains("\\qc")) {
            EXPECT_EQ(doc->getParagraph(1)->getAlignment(), A::Center);
        }
    }
}

TEST(RtfBuilder, ItemsOfAParagraph) {
    struct Row {
        const char* name;
        QByteArray rtf;
        QString items;
    };
    const Row rows[] = {
        {"tab", "a\\tab b", "Run:a Tab Run:b"},
        {"line", "a\\line b", "Run:a Soft Run:b"},
        {"no-break space and hyphen", "a\\~b\\_c\\-d", "Run:a Run:  Run:b Run:- Run:c Run:d"},
        {"bold group", "{\\b B}old", "Run:B* Run:old"},
        // Bytes of a picture read as text put NUL and other control
        // characters into runs, which no text form carries back (fuzzing).
        {"control characters dropped", "a\x01\x1a" "b\\u7?c", "Run:ab Run:c"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({QString()});
        auto doc = control->getDoc();
        buildAt(doc, 0, 0, row.rtf);
        EXPECT_EQ(itemsOf(*doc->getParagraph(0)), row.items);
    }
}

TEST(RtfBuilder, ParagraphFormatting) {
    auto control = documentWith({QString()});
    auto doc = control->getDoc();
    // Lengths are in twips, 1440 to the inch: \li720 is 0.5, \ri360 is 0.25 and \fi-180 is -0.125.
    // \sl360 is measured against 240 for a single line, which gives 1.5. \cbpat1 picks the blue
    // because the lone ";" at the start of the colour table is entry 0.
    buildAt(doc, 0, 0,
            "{\\rtf1 {\\colortbl;\\red0\\green0\\blue255;}\\sl360\\sb100\\sa200\\li720\\ri360\\fi-180\\qr\\cbpat1"
            "\\tqr\\tldot\\tx2880\\tb720 one\\par\\pard two\\par\\page\\sl0 three\\par}");
    // Three \par make four paragraphs, the last one empty.
    ASSERT_EQ(doc->getParagraphCount(), 4);
    const auto& p = *doc->getParagraph(0);
    EXPECT_EQ(p.getLineSpacing(), 1.5);
    // Compared exactly, so the reader must arrive at the same double as this division; 100 twips
    // has no finite binary form in inches.
    EXPECT_EQ(p.getBeforeParagraphSpace(), 100 / 1440.0);
    EXPECT_EQ(p.getAfterParagraphSpace(), 200 / 1440.0);
    EXPECT_EQ(p.getLeftMargin(), 0.5);
    EXPECT_EQ(p.getRightMargin(), 0.25);
    EXPECT_EQ(p.getFirstIndent(), -0.125);
    EXPECT_EQ(p.getAlignment(), A::Right);
    EXPECT_EQ(p.pa->backgroundColor, fw::rgb(0, 0, 255));
    // \tb720 comes last in the RTF but lies at 0.5 inch, so it is expected ahead of the dotted
    // right stop, \tqr\tldot\tx2880, at 2 inches.
    const auto stops = p.getTabStops();
    ASSERT_EQ(stops->count(), 2);
    // The list keeps its stops by position.
    EXPECT_EQ(stops->Operator_Subscript(0)->getType(), 5);
    EXPECT_EQ(stops->Operator_Subscript(0)->getPosition(), 0.5);
    EXPECT_EQ(stops->Operator_Subscript(1)->getType(), 3);
    EXPECT_EQ(stops->Operator_Subscript(1)->getSubType(), QStringLiteral("."));
    EXPECT_EQ(stops->Operator_Subscript(1)->getPosition(), 2);
    // \pard must undo each paragraph setting of "one", so this paragraph is back at single
    // spacing, a white background and no stops.
    const auto& q = *doc->getParagraph(1);
    EXPECT_EQ(q.getAlignment(), A::Left);   // after "\pard" without an alignment word
    EXPECT_EQ(q.getLineSpacing(), 1);
    EXPECT_EQ(q.pa->backgroundColor, fw::rgb(255, 255, 255));
    EXPECT_EQ(q.getTabStops()->count(), 0);
    // \page stands behind the \par that ends "two", so the break belongs to the paragraph that
    // follows it and not to "two".
    EXPECT_TRUE(doc->getParagraph(2)->getPageBreak());
    EXPECT_FALSE(doc->getParagraph(1)->getPageBreak());
}

// A paragraph split off at a paragraph end starts with copies of the stops
// before it, and keeps those the state still holds: whatever the entries
// do from paragraph to paragraph, each paragraph holds the stops of its own
// entries, ordered by position, and objects of its own.
TEST(RtfBuilder, EachParagraphHoldsTheStopsOfItsEntries) {
    struct Row {
        const char* name;
        QByteArray body;
        QStringList stops;   // each paragraph's, as its XML text
    };
    // A stop reads type:position, with the leader as a third part when there is one: \tqr\tx1440
    // is "3:1", \tldot\tx2880 is "1:2:.". The last entry of each list is the empty paragraph
    // behind the final \par, which holds the stops still in force. For tables, an edge is moved in
    // by the gap, so 1332 + 108 = 1440 gives "1:1", and a row's last edge makes no stop: cells
    // ending at 720, 1440 and 2160 give only 0.5 and 1. Stops the table paragraph sets itself
    // replace those from the edges.
    const Row rows[] = {
        {"the same stops", "\\tx720\\tqr\\tx1440 a\\par b\\par c\\par",
         {"1:0.5 3:1", "1:0.5 3:1", "1:0.5 3:1", "1:0.5 3:1"}},
        {"more stops each paragraph", "\\tx1440 a\\par\\tx720 b\\par\\tldot\\tx2880 c\\par",
         {"1:1", "1:0.5 1:1", "1:0.5 1:1 1:2:.", "1:0.5 1:1 1:2:."}},
        {"entries out of order, ties as they came", "\\tx1440\\tqc\\tx720 a\\par\\tqr\\tx720 b\\par",
         {"2:0.5 1:1", "2:0.5 3:0.5 1:1", "2:0.5 3:0.5 1:1"}},
        {"other stops", "\\tx720 a\\par\\pard\\tqc\\tx720 b\\par\\pard c\\par",
         {"1:0.5", "2:0.5", "", ""}},
        {"a leader changed", "\\tldot\\tx720 a\\par\\pard\\tlhyph\\tx720 b\\par", {"1:0.5:.", "1:0.5:-", "1:0.5:-"}},
        {"a bar and a stop", "\\tb720\\tx1440 a\\par b\\par", {"5:0.5:0 1:1", "5:0.5:0 1:1", "5:0.5:0 1:1"}},
        // A table's row: the cells' edges, inset by the row's gap, are its
        // stops, and the paragraph after the table has none.
        {"a row's cell edges", "\\trowd\\trgaph108\\cellx1332\\cellx2772\\pard\\intbl Name\\cell Wert\\cell\\row"
                               "\\pard after\\par",
         {"1:1", "", ""}},
        {"three cells and two rows",
         "\\trowd\\cellx720\\cellx1440\\cellx2160\\pard\\intbl a\\cell b\\cell c\\cell\\row"
         "\\trowd\\cellx1440\\cellx2880\\pard\\intbl d\\cell e\\cell\\row\\pard f\\par",
         {"1:0.5 1:1", "1:1", "", ""}},
        {"the row's end in a group after its cells",
         "\\pard\\intbl{A1\\cell}{B1\\cell}{\\trowd\\cellx720\\cellx1440\\row}\\pard next\\par", {"1:0.5", "", ""}},
        {"a table paragraph's own stops", "\\trowd\\cellx1440\\cellx2880\\pard\\intbl\\tx720 a\\cell b\\cell\\row\\pard c\\par",
         {"1:0.5", "", ""}},
        {"one cell has no column to part", "\\trowd\\cellx1440\\pard\\intbl a\\cell\\row\\pard b\\par", {"", "", ""}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({QString()});
        auto doc = control->getDoc();
        buildAt(doc, 0, 0, "{\\rtf1 " + row.body + "}");
        QStringList stops;
        // Collected as text first, so one comparison shows the stops of all paragraphs at once,
        // including a wrong number of paragraphs.
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i)
            stops << doc->getParagraph(i)->getTabStops()->encodeXML();
        EXPECT_EQ(stops, row.stops);
        // No stop is another paragraph's: moving one moves it alone.
        for (std::int64_t i = 1; i < doc->getParagraphCount(); ++i) {
            // Comparing neighbours is enough to catch a shared stop, because a new paragraph takes
            // its copies from the one before it.
            const auto mine = doc->getParagraph(i)->getTabStops();
            const auto before = doc->getParagraph(i - 1)->getTabStops();
            // The addresses are compared, not the contents, which are often equal by design. The
            // lists can differ in length, so the loop ends with the shorter one.
            for (std::int64_t k = 0; k < std::min(mine->count(), before->count()); ++k)
                EXPECT_NE((*mine)[k].get(), (*before)[k].get());
        }
    }
}

TEST(RtfBuilder, EmptyParagraphsCarryTheCharacterState) {
    auto control = documentWith({QString()});
    auto doc = control->getDoc();
    // \f0\fs40\b come after the first \par and before the second, so they fall on a paragraph
    // without text. \fs counts half points, so \fs40 is expected as 20.
    buildAt(doc, 0, 0, "{\\rtf1 {\\fonttbl{\\f0 Courier;}}a\\par\\f0\\fs40\\b\\par b}");
    ASSERT_EQ(texts(*doc), (QStringList{"a", "", "b"}));
    // The state of an empty paragraph can only be seen on the empty run it holds; without that run
    // there would be nothing to carry font, size and bold.
    auto run = doc->getParagraph(1)->getItem(0).as<tv::FTStyleRun>();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->fontSize(), 20);
    EXPECT_TRUE(run->bold);
    EXPECT_EQ(run->font(), QStringLiteral("Courier"));
}

// RTF without "\fs" is in RTF's default size, "\fs24" (12 points), as
// word processors read it, whatever size the control gives its own text: a
// pane without a size of its own once stored 0 and wrote no size back, and
// a superscript stayed at full size.
TEST(RtfBuilder, NoFontSizeReadsAsTwelvePoints) {
    // The opening brace is left out, so that each use can put its own header in front, with or
    // without \fs24.
    const QByteArray body = "a{\\b b}{\\super 2}\\par\\par {\\fs40 c}\\plain d}";
    // 0 is a control without a size of its own, 12 equals RTF's default and 10 differs from it, so
    // a size leaking in from the control would show in the 10 and 0 rounds.
    for (const double controlSize : {0.0, 10.0, 12.0}) {
        SCOPED_TRACE(controlSize);
        // Makes a new control for each text, so that the two XML texts compared below differ only
        // if the RTF header made a difference.
        const auto xmlOf = [&](const QByteArray& rtf) {
            auto control = tv::HeadlessTextControl::make();
            control->defaultFontSize = controlSize;
            auto doc = control->getDoc();
            buildAt(doc, 0, 0, rtf);
            return doc->getXML();
        };
        EXPECT_EQ(xmlOf("{\\rtf1 " + body).toStdString(), xmlOf("{\\rtf1\\fs24 " + body).toStdString());
        auto control = tv::HeadlessTextControl::make();
        control->defaultFontSize = controlSize;
        auto doc = control->getDoc();
        buildAt(doc, 0, 0, "{\\rtf1 " + body);
        ASSERT_EQ(texts(*doc), (QStringList{"ab2", "", "cd"}));
        // The sizes of the paragraph's runs ("=12" an empty one).
        const auto sizes = [&](std::int64_t paragraph) {
            // Keeps the empty runs, unlike itemsOf, because paragraph 1 has no other run to show
            // its size.
            QStringList out;
            for (const auto& item : doc->getParagraph(paragraph)->items())
                if (const auto run = item.as<tv::FTStyleRun>())
                    out << run->getText() + QLatin1Char('=') + QString::number(run->fontSize());
            return out.join(QLatin1Char(' ')).toStdString();
        };
        EXPECT_EQ(sizes(0), "=12 a=12 b=12 2=7");   // a superscript of 12 points
        EXPECT_EQ(sizes(1), "=12");
        EXPECT_EQ(sizes(2), "=12 c=20 d=12");       // after \plain
    }
}

// The same RTF is read twice, first as a whole document and then as an insertion, into documents
// that both hold a "Heading" of alignment 3 while the RTF centres its own.
TEST(RtfBuilder, WholeDocumentTakesThePageAndAllStyles) {
    auto control = documentWith({QString()});
    auto doc = control->getDoc();
    auto kept = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Kept"));
    auto replaced = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Heading"));
    replaced->setAlignment(3);
    doc->addParagraphStyle(kept);
    doc->addParagraphStyle(replaced);
    const QByteArray rtf = "{\\rtf1\\paperw11906\\paperh16838\\margl720 {\\stylesheet{\\s1\\qc Heading;}{\\s2 New;}"
                           "{\\*\\cs7\\b Strong;}}x}";
    buildAt(doc, 0, 0, rtf, true);
    // 11906 / 1440 is about 8.268 and 16838 / 1440 about 11.693, so these need a tolerance; the
    // margin of 720 twips is exactly 0.5.
    EXPECT_NEAR(doc->docMargins.pageWidth, 8.268, 0.001);
    EXPECT_NEAR(doc->docMargins.pageHeight, 11.693, 0.001);
    EXPECT_EQ(doc->margins.left, 0.5);
    // The RTF names only the left margin, so the top one stays at 1 inch.
    EXPECT_EQ(doc->margins.top, 1);
    // A whole read adds to the styles and does not clear them: "Kept" is not in the RTF's style
    // sheet and remains, while "Heading" is overwritten and goes from 3 to 2.
    ASSERT_TRUE(doc->hasParagraphStyle(QStringLiteral("Kept")));
    EXPECT_EQ(doc->getParagraphStyleByName(QStringLiteral("Heading"))->getAlignment(), 2);
    EXPECT_TRUE(doc->hasParagraphStyle(QStringLiteral("New")));
    // Looked up by the number from \cs7, so the style must keep the number the RTF gave it.
    ASSERT_TRUE(doc->getCharacterStyle(7));
    EXPECT_TRUE(doc->getCharacterStyle(7)->bold);

    // An insertion keeps the page and the document's own styles: only the
    // styles it lacks are added.
    auto other = documentWith({QString()});
    auto target = other->getDoc();
    auto heading = fw::Ref<tv::FTParagraphStyle>::make(other, QStringLiteral("Heading"));
    heading->setAlignment(3);
    target->addParagraphStyle(heading);
    buildAt(target, 0, 0, rtf, false);
    EXPECT_EQ(target->docMargins.pageWidth, 8.5);
    EXPECT_EQ(target->margins.left, 1);
    EXPECT_EQ(target->getParagraphStyleByName(QStringLiteral("Heading"))->getAlignment(), 3);
    EXPECT_TRUE(target->hasParagraphStyle(QStringLiteral("New")));
}

TEST(RtfBuilder, PicturesGoBetweenTheirTexts) {
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // \pict carries its bytes as hex digits, so a real PNG is encoded here instead of storing a
    // long literal.
    const QByteArray hex = tv::RTFUtilities::binaryToHex(fw::Picture(image).toPNG()).toLatin1();
    auto control = documentWith({QString()});
    auto doc = control->getDoc();
    // The picture's group stands in the middle of the text and must split it at that spot. The
    // blank after \pngblip ends the control word; without it, hex digits could be read as part of
    // it.
    buildAt(doc, 0, 0, "{\\rtf1 a{\\pict\\pngblip " + hex + "}b}");
    EXPECT_EQ(itemsOf(*doc->getParagraph(0)), QStringLiteral("Run:a Picture Run:b"));
}

TEST(RtfBuilder, ReadingAsideRefusesWhatIsNotRtf) {
    auto control = documentWith({QStringLiteral("abc")});
    auto doc = control->getDoc();
    struct Row {
        const char* name;
        QByteArray rtf;
        bool accepted;
    };
    // Blanks and line ends before the header are skipped and its case does not matter, but a text
    // without the header, even an empty one, throws.
    const Row rows[] = {
        {"header", "{\\rtf1 x}", true},
        {"blanks and case", "  \r\n{\\RTF1 x}", true},
        {"no header", "x", false},
        {"empty", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tv::FtcRtfReader reader(doc, false, false);
        if (row.accepted) {
            reader.read(row.rtf);
            EXPECT_EQ(reader.paragraphCount(), 1);
        } else {
            EXPECT_THROW(reader.read(row.rtf), fw::UnsupportedFormatException);
        }
    }
    // Neither the accepted nor the refused reads may change the document, since read only
    // collects.
    EXPECT_EQ(texts(*doc), (QStringList{"abc"}));
    tv::FtcRtfReader nothing(doc, true, true);
    // Groups and formatting alone make no paragraph; it takes text or a paragraph end.
    nothing.read("{\\rtf1 {\\b");
    EXPECT_EQ(nothing.paragraphCount(), 0);
    tv::FtcRtfReader page(doc, true, true);
    // Width and height are judged one by one: the zero width is dropped and 8.5 stays, while 20160
    // / 1440 = 14 is taken, which is enough for hasPage.
    page.read("{\\rtf1\\paperw0\\paperh20160 x}");
    EXPECT_TRUE(page.hasPage());
    EXPECT_EQ(page.page().pageWidth, 8.5);   // a zero page is not taken
    EXPECT_EQ(page.page().pageHeight, 14);
}

// Hostile inputs read to what they hold, quickly and flat in memory.
TEST(RtfBuilder, HostileInputs) {
    struct Row {
        const char* name;
        QByteArray rtf;
        QStringList after;
    };
    QByteArray colours = "{\\rtf1{\\colortbl;";
    for (int i = 0; i < 100000; ++i)
        colours += "\\red1\\green2\\blue3;";
    // The index lies far past the table's 100000 entries and past what 32 bits can hold, so
    // neither the number's conversion nor the table lookup may trust it.
    colours += "}{\\cf999999999999 x}}";
    // A million nested groups would exhaust the call stack of a reader that recursed once per
    // group. A \bin with a negative count takes no bytes, so "ab" remains text, and a \' cut off
    // before its digits adds nothing.
    const Row rows[] = {
        {"deep groups", "{\\rtf1" + QByteArray(1'000'000, '{') + "x" + QByteArray(1'000'000, '}'), {"x"}},
        {"many colours", colours, {"x"}},
        {"ends in a backslash", "{\\rtf1 abc\\", {"abc"}},
        {"ends inside an escape", "{\\rtf1 abc\\'", {"abc"}},
        {"negative binary", "{\\rtf1 \\bin-5 ab}", {"ab"}},
        {"deep fields", "{\\rtf1 " + QByteArray(20000, '{') + "\\field" + QByteArray(20000, '{') + "x}", {""}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({QString()});
        auto doc = control->getDoc();
        buildAt(doc, 0, 0, row.rtf);
        EXPECT_EQ(texts(*doc), row.after);
    }
    auto control = documentWith({QString()});
    auto doc = control->getDoc();
    // Built once more because the loop above compares only the text; here the colour matters,
    // which must fall back to black.
    buildAt(doc, 0, 0, colours);
    auto run = doc->getParagraph(0)->getItem(0).as<tv::FTStyleRun>();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->textColor, fw::rgb(0, 0, 0));
}

// A text that ends before its groups close (a file cut short) reads as far
// as it goes, and says so; a whole text, or one closed twice, does not.
TEST(RtfBuilder, ATextCutShortSaysItEndedEarly) {
    const QByteArray whole = "{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1\\b Heading;}}\\pard\\s0 First\\par Second}";
    struct Row {
        const char* name;
        QByteArray rtf;
        std::int64_t open;   // groups left open
        QStringList text;
    };
    // The number counts the braces still open at the cut. Cutting after "Hea" leaves three: the
    // document, the style sheet and the style's own group. No text has been reached there, so one
    // empty paragraph is expected. A closing brace too many is not an early end.
    const Row rows[] = {
        {"whole", whole, 0, {"First", "Second"}},
        {"closed twice", whole + "}", 0, {"First", "Second"}},
        {"cut inside its style sheet", whole.left(whole.indexOf("Heading") + 3), 3, {""}},
        {"cut mid-text", whole.left(whole.indexOf("Second") + 3), 1, {"First", "Sec"}},
        {"cut inside a group of text", "{\\rtf1 one {\\b two", 2, {"one two"}},
        {"cut after a backslash", "{\\rtf1 abc\\", 1, {"abc"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto control = documentWith({QString()});
        auto doc = control->getDoc();
        tv::FtcRtfReader reader(doc, true, true);
        // read comes before deleteAll: it only fills the reader, and adoptRTF then moves the
        // result into the emptied document and notes the problem there.
        reader.read(row.rtf);
        EXPECT_EQ(reader.endedEarly(), row.open > 0);
        doc->deleteAll();
        doc->adoptRTF(reader);
        EXPECT_EQ(texts(*doc), row.text);
        if (row.open == 0) {
            EXPECT_TRUE(doc->readProblems.isEmpty());
            continue;
        }
        // Stops the row here when the list is empty, since the lines below index its first entry.
        ASSERT_EQ(doc->readProblems.size(), 1);
        EXPECT_TRUE(doc->readProblems[0].startsWith(QStringLiteral("The RTF text ended early"))) << doc->readProblems[0].toStdString();
        // With a single open group, only the start of the message is checked, not a count.
        if (row.open > 1) {
            EXPECT_TRUE(doc->readProblems[0].contains(QStringLiteral("%1 of its groups").arg(row.open)));
        }
    }
}

TEST(RtfBuilder, APasteAddsOnlyTheStylesTheDocumentLacks) {
    auto control = documentWith({QStringLiteral("abc")});
    auto doc = control->getDoc();
    auto heading = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Heading"));
    heading->setAlignment(3);
    doc->addParagraphStyle(heading);
    doc->setInsertionPoint(std::int64_t(0), 1, false);
    // Takes the document's own insertion call instead of a reader, which must follow the same
    // rule: the \qc of the incoming "Heading" is ignored and only "New" is added.
    EXPECT_TRUE(doc->insertRtfString(QStringLiteral("{\\rtf1{\\stylesheet{\\s1\\qc Heading;}{\\s2 New;}}x}")));
    EXPECT_EQ(texts(*doc), (QStringList{"axbc"}));
    EXPECT_EQ(doc->getParagraphStyleByName(QStringLiteral("Heading"))->getAlignment(), 3);
    EXPECT_TRUE(doc->hasParagraphStyle(QStringLiteral("New")));
}

// RTF held as text (a script's string, a converted text) is read with its
// characters past ASCII as the characters they are, on every path: read
// aside, inserted, or replacing a document. Their UTF-8 bytes were read in
// the RTF's code page ("Caf\u00C3\u00A9").
TEST(RtfBuilder, RtfHeldAsTextReadsItsCharacters) {
    struct Row {
        const char* name;
        QString rtf;
        QString text;
        QString font{};   // the first run's font, when given
    };
    const Row rows[] = {
        {"accents and the euro", QStringLiteral("{\\rtf1\\ansi Caf\u00E9 \u20AC5}"), QStringLiteral("Caf\u00E9 \u20AC5")},
        {"whatever the code page", QStringLiteral("{\\rtf1\\mac Caf\u00E9}"), QStringLiteral("Caf\u00E9")},
        {"a fallback count around them", QStringLiteral("{\\rtf1\\uc2 \u0416 xy}"), QStringLiteral("\u0416 xy")},
        {"beside escapes", QStringLiteral("{\\rtf1\\ansi \\'e9\u00E8\\u8364?}"), QStringLiteral("\u00E9\u00E8\u20AC")},
        {"a surrogate pair", QStringLiteral("{\\rtf1 a\U0001F600b}"), QStringLiteral("a\U0001F600b")},
        {"in a font name", QStringLiteral("{\\rtf1{\\fonttbl{\\f0 \u0428\u0440\u0438\u0444\u0442;}}\\f0 x}"),
         QStringLiteral("x"), QStringLiteral("\u0428\u0440\u0438\u0444\u0442")},
    };
    // Passes over empty runs and gives back a null Ref when no run has text, so callers test it
    // before use.
    const auto firstRun = [](const tv::FTDocument& doc) {
        for (const auto& item : doc.getParagraph(0)->items())
            if (const auto run = item.as<tv::FTStyleRun>(); run && !run->getText().isEmpty())
                return run;
        return fw::Ref<tv::FTStyleRun>();
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto aside = documentWith({QString()});
        tv::FtcRtfReader reader(aside->getDoc(), false, false);
        reader.parse(row.rtf);
        // Must hold before paragraphs()[0] is touched.
        ASSERT_EQ(reader.paragraphCount(), 1);
        EXPECT_EQ(reader.paragraphs()[0]->getText(false), row.text);

        // The brackets stand on both sides of the caret, so text lost or added at either end of
        // the insertion is visible.
        auto pasted = documentWith({QStringLiteral("[]")});
        pasted->getDoc()->setInsertionPoint(std::int64_t(0), 1, false);
        EXPECT_TRUE(pasted->getDoc()->insertRtfString(row.rtf));
        EXPECT_EQ(texts(*pasted->getDoc()), QStringList{QLatin1Char('[') + row.text + QLatin1Char(']')});

        auto whole = documentWith({QString()});
        whole->getDoc()->setRTF(row.rtf);
        EXPECT_EQ(texts(*whole->getDoc()), QStringList{row.text});
        if (!row.font.isEmpty()) {
            ASSERT_TRUE(firstRun(*whole->getDoc()));
            EXPECT_EQ(firstRun(*whole->getDoc())->font(), row.font);
        }
    }
    EXPECT_EQ(tv::RTFUtilities::bytesOfText(QStringLiteral("{\\rtf1 a\u00E9\u20ACb}")),
              QByteArray("{\\rtf1 a{\\uc0\\u233\\u8364}b}"));
}

// Style and font names outside code page 1252 survive the document's RTF:
// the writer escapes them, the tables read the escapes.
TEST(RtfBuilder, NamesOutsideTheCodePageComeBack) {
    const QString name = QStringLiteral("\u0417\u0430\u043C\u0435\u0442\u043A\u0430");   // "Заметка"
    const QString font = QStringLiteral("\u0428\u0440\u0438\u0444\u0442");
    auto control = documentWith({QStringLiteral("one two")});
    auto doc = control->getDoc();
    auto note = fw::Ref<tv::FTCharacterStyle>::make(control, name);
    note->setBold(true);
    note->setFontName(font);
    doc->addCharacterStyle(note);
    // The blank comes right behind an escaped character, where it could be taken for the end of
    // the escape. If it were lost, the lookup by name below would fail.
    doc->addParagraphStyle(fw::Ref<tv::FTParagraphStyle>::make(control, name + QStringLiteral(" 2")));
    // Covers offsets 0 to 3, the word "one", so the first item read back has to carry this font.
    doc->changeFont(font, *doc->newInsertionOffset(0, 0), *doc->newInsertionOffset(0, 3));
    const QString rtf = doc->getRTF();
    ASSERT_FALSE(rtf.contains(name));   // escaped, not written as it is

    auto back = documentWith({QString()});
    back->getDoc()->setRTF(rtf);
    // Found by name, so a wrongly decoded name already fails here, before its fields are compared.
    const auto read = back->getDoc()->getCharacterStyleByName(name);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getStyleName(), name);
    EXPECT_EQ(read->getFontName(), font);
    EXPECT_TRUE(back->getDoc()->hasParagraphStyle(name + QStringLiteral(" 2")));
    EXPECT_EQ(back->getDoc()->getParagraph(0)->getItem(0).as<tv::FTStyleRun>()->font(), font);
}

// A text that would build without bound (a million paragraph ends, runs of
// one character) stops at the read's limits: the text runs on in the last
// paragraph, and past the item limit the rest is not read.
TEST(RtfBuilder, ALimitBoundsWhatOneReadBuilds) {
    auto control = documentWith({QString()});
    auto doc = control->getDoc();
    // buildAt cannot serve here, because the limits have to be set between making the reader and
    // parsing.
    doc->getInsertionPoint()->setInsertionPoint(std::int64_t(0), 0, false, false);
    tv::FtcRtfReader builder(doc, true, true);
    // At most 2 paragraph ends and 5 items. The ends after "a" and "b" use up the first limit, so
    // "c", "d" and "e" run together in the third paragraph. "e" is the fifth run, so "f", "g" and
    // "h" are not read.
    builder.setLimits(2, 5);
    builder.parse(QByteArray("{\\rtf1 a\\par b\\par c\\par d\\par {e}{f}{g}{h}}"));
    EXPECT_EQ(texts(*doc), (QStringList{"a", "b", "cde"}));
}
