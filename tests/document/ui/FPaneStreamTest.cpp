/*
 * Drives an FPaneStream against the pane of a real document window and checks what arrives there.
 * Text and attributes go in through the stream's write calls, wait in its buffer or pass straight
 * on, and are read back from the pane as paragraphs and runs. The stream's pending attributes are
 * checked apart from that, through GetTextAll. Tests that read buffered text from the pane must
 * flush first, or make a call that flushes on the way. Later steps in a test often build on the
 * text left by earlier ones.
 */
#include "document/ui/FPaneStream.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "app/App.h"
#include "document/ui/FWindow.h"
#include "richtext/FTInsertionOffset.h"
#include "net/Map.h"
#include "document/ui/DocumentWindowTest.h"
#include "support/TestSupport.h"
#include "util/OStyle.h"
#include "text/Style.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;

class FPaneStreamTest : public tvtest::DocumentWindowTest {
protected:
    void SetUp() override {
        GeneralU::Init();
        DocumentWindowTest::SetUp();
    }

    // The helpers ask the pane anew on each call, so a result held in a local, such as the runs in
    // r, does not follow later writes. An index past the end gives a default paragraph with no
    // runs, which is why the tests assert the number of runs before indexing them.
    qsizetype paragraphCount() const { return pane->paragraphs().size(); }
    TextParagraph paragraph(int i) const { return pane->paragraphs().value(i); }
    QList<TextRun> runs(int i) const { return paragraph(i).runs; }
    // A run without a size of its own reads as 0, which matches no size expected here.
    static double sizeOf(const TextRun& run) { return run.size.value_or(0); }

    // The pending attributes a new stream starts with: monospace, 10, plain, black.
    static void expectStartingAttributes(FPaneStream& s) {
        // The three variables start at values other than the expected ones, so a GetTextAll that
        // leaves one of them unset fails the check.
        QString letters = QStringLiteral("x");
        std::int64_t size = 0;
        OStream::Color color = 1;
        EXPECT_EQ(s.GetTextAll(letters, size, color), App().EnsureFont(QStringLiteral("monospace")));
        EXPECT_EQ(letters, QString());
        EXPECT_EQ(size, 10);
        EXPECT_EQ(color, 0u);
    }

};

TEST_F(FPaneStreamTest, StartsInTheMonospaceReportFont) {
    FPaneStream s(pane, QStringLiteral("-0"), 100);
    expectStartingAttributes(s);
}

TEST_F(FPaneStreamTest, FlushHandsRunsOverOnlyWhenSomethingIsBuffered) {
    FPaneStream s(pane, QStringLiteral("-0"), 100);
    s.Flush();
    EXPECT_FALSE(pane->XChanged);  // the pane was not touched
    EXPECT_EQ(pane->itsText(), QString());

    s.Write(QStringLiteral("a"));
    // The size applies only to text written after it: "a" is already buffered and keeps 10, so the
    // buffer has to hold two runs.
    s.SetTextSize(12);
    s.Write(QStringLiteral("b"));
    s.Flush();
    const auto r = runs(0);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].text, QStringLiteral("a"));
    EXPECT_EQ(sizeOf(r[0]), 10);
    EXPECT_EQ(r[1].text, QStringLiteral("b"));
    EXPECT_EQ(sizeOf(r[1]), 12);
    EXPECT_TRUE(pane->XChanged);
}

TEST_F(FPaneStreamTest, NewlineIsSpaceBeforeTheNextParagraph) {
    FPaneStream s(pane, QStringLiteral("-0"), 100);
    s.Writeln(QStringLiteral("x"));
    s.Newln(6);
    ASSERT_EQ(paragraphCount(), 2);
    EXPECT_EQ(paragraph(0).text(), QStringLiteral("x"));
    EXPECT_EQ(paragraph(1).text(), QString());
    // Newln's 6 points arrive unrounded as 6/72, about 0.0833 inch; distances given through a
    // named style are rounded to two decimals instead. The space belongs to the paragraph being
    // opened, not to the one holding "x".
    EXPECT_DOUBLE_EQ(paragraph(1).format.spaceBefore.value(), 6.0 / 72);
}

TEST_F(FPaneStreamTest, WriteWithAttributesKeepsThePendingOnes) {
    FPaneStream s(pane, QStringLiteral("-0"), 100);
    // The text is in the pane without a Flush, and its bold, size and font hold for this call
    // alone.
    s.Write(QStringLiteral("Total"), QStringLiteral("B"), 12, 0, QStringLiteral("sans-serif"));
    const auto r = runs(0);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].text, QStringLiteral("Total"));
    EXPECT_EQ(r[0].bold, true);
    EXPECT_EQ(sizeOf(r[0]), 12);
    EXPECT_EQ(r[0].font.value_or(QString()), App().EnsureFont(QStringLiteral("sans-serif")));
    expectStartingAttributes(s);
}

TEST_F(FPaneStreamTest, StylesFromRecordsAndNodeTypes) {
    FPaneStream s(pane, QStringLiteral("-0"), 100);
    Style type;
    type.state = 3;  // bold and italic: bold wins
    type.size = 14;
    type.font = QStringLiteral("serif");
    type.textc = fw::rgb(200, 100, 0);
    struct Row {
        const char* name;
        bool blackAndWhite;
        OStream::Color color;
    };
    // The expected grey is the plain mean of the channels, (200 + 100 + 0) / 3 = 100; a weighting
    // by brightness would give about 118.
    const Row rows[] = {{"in colour", false, fw::rgb(200, 100, 0).value()}, {"in greys", true, fw::rgb(100, 100, 100).value()}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Map::gBW = row.blackAndWhite;
        s.SetTextStyle(type);
        QString letters;
        std::int64_t size = 0;
        OStream::Color color = 0;
        EXPECT_EQ(s.GetTextAll(letters, size, color), App().EnsureFont(QStringLiteral("serif")));
        EXPECT_EQ(letters, QStringLiteral("B"));
        EXPECT_EQ(size, 14);
        EXPECT_EQ(color, row.color);
    }
    // The flag is static and outlives the test, so it is put back before anything else sets
    // colours.
    Map::gBW = false;
    type.state = 2;
    s.SetTextStyle(type);
    // The record replaces font, size, letters and colour together; nothing of the node type set
    // just before may remain.
    s.SetTextStyle(OStyle(QStringLiteral("monospace"), 9, QStringLiteral("U"), 5));
    QString letters;
    std::int64_t size = 0;
    OStream::Color color = 0;
    EXPECT_EQ(s.GetTextAll(letters, size, color), App().EnsureFont(QStringLiteral("monospace")));
    EXPECT_EQ(letters, QStringLiteral("U"));
    EXPECT_EQ(size, 9);
    EXPECT_EQ(color, 5u);
}

TEST_F(FPaneStreamTest, AlignmentLetters) {
    struct Row {
        const char* letters;
        ParagraphFormat::Alignment align;
    };
    using A = ParagraphFormat::Alignment;
    // Of two alignment letters the first one counts in these rows, and case does not matter. In
    // "cB" the B still makes the text bold, which the check after the loop reads from the fourth
    // paragraph.
    const Row rows[] = {{"CR", A::Centre}, {"RL", A::Right}, {"l", A::Left}, {"cB", A::Centre}};
    FPaneStream s(pane, QStringLiteral("-0"), 100);
    int i = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.letters);
        s.SetTextStyle(QString::fromLatin1(row.letters));
        s.Writeln(QStringLiteral("line"));
        // Each row's Writeln ends one paragraph, so after the flush row i is found in paragraph i.
        s.Flush();
        EXPECT_EQ(paragraph(i).format.alignment, row.align);
        ++i;
    }
    EXPECT_EQ(runs(3)[0].bold, true);
}

TEST_F(FPaneStreamTest, NamedStylesAndContinuedRuns) {
    FPaneStream s(pane, QStringLiteral("-0"), 100);
    using P = OStream::Pair;
    // Distances are given in points and kept in inches.
    s.addParagraphStyle(QStringLiteral("Title"), {P(QStringLiteral("Align"), QStringLiteral("C")),
                                                  P(QStringLiteral("Before"), 18)});
    s.addCharacterStyle(QStringLiteral("Em"), {P(QStringLiteral("Italic"), true), P(QStringLiteral("Size"), 13)});
    // The name differs from "Em" only in case and must find that style. Had Bold been added to it,
    // the check below that the third run is not bold would fail.
    s.ensureCharacterStyle(QStringLiteral("em"), {P(QStringLiteral("Bold"), true)});  // exists: kept as it was

    s.WriteParagraph(QStringLiteral("Title"), QStringLiteral("Heading"));
    EXPECT_EQ(paragraphCount(), 1);  // the document's only, empty paragraph is used
    EXPECT_EQ(paragraph(0).format.alignment, ParagraphFormat::Alignment::Centre);
    EXPECT_DOUBLE_EQ(paragraph(0).format.spaceBefore.value(), 0.25);

    s.Write(QStringLiteral("pending"));
    // The buffered "pending" has to go out ahead of this text, which gives three runs: "Heading",
    // "pending" and the styled one. Character 11 becomes a line separator, so "b" stays in the
    // same paragraph. Underline comes on top of what the style sets.
    s.write(QString(QStringLiteral("a")) + QChar(11) + QStringLiteral("b"), QStringLiteral("Em"), QStringLiteral("U"));
    EXPECT_EQ(paragraph(0).text(), QStringLiteral("Headingpendinga") + QChar::LineSeparator + QStringLiteral("b"));
    const auto r = runs(0);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[2].italic, true);
    EXPECT_EQ(r[2].underline, true);
    EXPECT_NE(r[2].bold, true);
    EXPECT_EQ(sizeOf(r[2]), 13);

    struct Row {
        const char* name;
        QString text;
        QString after;
    };
    // "c" gets a run of its own, apart from the "Em" run, and the "+" writes below extend it until
    // it reads "cxy\tz".
    s.write(QStringLiteral("c"), QStringLiteral(""), QStringLiteral(""));
    const QString start = paragraph(0).text();
    const Row rows[] = {
        {"continues the last run", QStringLiteral("x"), start + QStringLiteral("x")},
        {"a TAB starts a cell in the same look", QStringLiteral("y\tz"), start + QStringLiteral("xy\tz")},
        {"a line end starts a paragraph", QStringLiteral("\rw"), start + QStringLiteral("xy\tz")},
    };
    // The rows depend on their order, since each one continues the text left by the row before.
    // The last leaves paragraph 0 as it was, because its line end moves "w" into paragraph 1.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        s.write(row.text, QStringLiteral("+"), QString());
        EXPECT_EQ(paragraph(0).text(), row.after);
    }
    EXPECT_EQ(runs(0).last().text, QStringLiteral("cxy\tz"));
    EXPECT_EQ(paragraph(1).text(), QStringLiteral("w"));

    s.WriteParagraph(QString(), QStringLiteral("next"));
    // Paragraph 1 already holds "w", so a new one is opened, unlike the first WriteParagraph,
    // which filled the empty paragraph.
    EXPECT_EQ(paragraphCount(), 3);
    EXPECT_EQ(paragraph(2).text(), QStringLiteral("next"));
}

TEST_F(FPaneStreamTest, ParagraphDistancesInPointsAreKeptInInchesToTwoDecimals) {
    FPaneStream s(pane, QStringLiteral("-0"), 100);
    using P = OStream::Pair;
    struct Row {
        const char* style;
        double points;
        double inches;
    };
    // Points are divided by 72 and rounded: 10 / 72 = 0.1389 is kept as 0.14, 2 / 72 = 0.0278 as
    // 0.03. Zero must be stored as a set value, since the check reads it with value().
    const Row rows[] = {{"Eighteen", 18, 0.25}, {"Ten", 10, 0.14}, {"Two", 2, 0.03}, {"None", 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        // The key is in lower case here and "Before" in the test above; both have to work.
        s.ensureParagraphStyle(QLatin1String(row.style), {P(QStringLiteral("before"), row.points)});
        s.WriteParagraph(QLatin1String(row.style), QStringLiteral("x"));
        EXPECT_DOUBLE_EQ(paragraph(int(paragraphCount()) - 1).format.spaceBefore.value(), row.inches);
    }
}

TEST_F(FPaneStreamTest, FlushlnPutsItsTextAheadOfTheBuffer) {
    FPaneStream s(pane, QStringLiteral("-0"), 100);
    s.Write(QStringLiteral("abc"));
    // The argument and its line end go out first and the buffer follows, so "abc" lands in the
    // second paragraph with the caret behind it.
    s.Flushln(QString());
    ASSERT_EQ(paragraphCount(), 2);
    EXPECT_EQ(paragraph(0).text(), QString());
    EXPECT_EQ(paragraph(1).text(), QStringLiteral("abc"));
    EXPECT_EQ(pane->getDoc()->getInsertionOffset()->paragraph, 1);
    EXPECT_EQ(pane->getDoc()->getInsertionOffset()->offset, 3);
    s.Flushln(QStringLiteral("end"), true);  // the base form marks the pane unchanged
    EXPECT_FALSE(pane->XChanged);
}

TEST_F(FPaneStreamTest, PaneSettingsChangeOnlyWhenTheyDiffer) {
    FPaneStream s(pane, QStringLiteral("-0"), 100);
    // Setting the value the pane already has must record no undo step; the change to 1.25 then
    // records exactly one.
    s.SetDefaultTab(pane->defaultTabStop());
    EXPECT_TRUE(pane->undoNames().isEmpty());
    s.SetDefaultTab(1.25);
    EXPECT_EQ(pane->undoNames(), QStringList{QStringLiteral("Default TabStop")});
    EXPECT_EQ(pane->defaultTabStop(), 1.25);

    s.SetBackColor(pane->BackColor().value());
    s.SetBackColor(fw::rgb(250, 240, 230).value());
    EXPECT_EQ(pane->BackColor(), fw::rgb(250, 240, 230));

    // The page within its inch of margins, on whatever paper the window
    // opened on (the printer setup's).
    double height = 0;
    // The width is returned and the height comes back through the argument, both in points: paper
    // of 8.5 by 11 inches would give 540 by 720.
    EXPECT_NEAR(s.GetPageSize(height), (pane->PageWidth - 1) * 72, 1e-6);
    EXPECT_NEAR(height, (pane->PageHeight - 1) * 72, 1e-6);

    s.SetMode(3);
    EXPECT_EQ(window->modeMenuIndex(), 3);

    s.Write(QStringLiteral("kept"));
    // SetText replaces the pane's text but leaves the stream's buffer alone, so "kept" can still
    // be read from it and is not in the pane.
    s.SetText(QStringLiteral("one\rtwo"));
    EXPECT_EQ(pane->itsText(), QStringLiteral("one\rtwo"));
    EXPECT_EQ(s.GetString(false), QStringLiteral("kept"));
    s.SetChanged(false);
    EXPECT_FALSE(pane->XChanged);
    // The caret ends behind "two", the last paragraph of the new text.
    EXPECT_EQ(pane->getDoc()->getInsertionOffset()->paragraph, 1);
    EXPECT_EQ(pane->getDoc()->getInsertionOffset()->offset, 3);
}

TEST_F(FPaneStreamTest, TextFlushedAfterThePaneIsGoneGoesNowhere) {
    FPaneStream s(pane, QStringLiteral("-0"), 100);
    EXPECT_EQ(s.pane(), pane);
    // The pane goes with its window, so the fixture's pane pointer must not be dereferenced from
    // here on; the stream notices and returns null.
    delete window.data();
    EXPECT_EQ(s.pane(), nullptr);
    s.Writeln(QStringLiteral("lost"));
    s.Finalize();
    // The text is dropped from the buffer too, not held back for a later flush.
    EXPECT_EQ(s.Length(), 0);
}

} // namespace
