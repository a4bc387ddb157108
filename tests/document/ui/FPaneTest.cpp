/*
 * Drives a report pane through its calls and compares the paragraphs, tags, formats, caret and
 * change flag it reports afterwards. The fixture tests use the window and pane their base class
 * supplies, while the FPaneDocument tests make their own FWindow and take the pane from ftc().
 * Text is mostly written with AppendText, which continues the last paragraph and sets XChanged, so
 * tests that watch for a change to that flag clear it first.
 */
#include "document/ui/FPane.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "document/ui/FWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/MenuItem.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "richtext/FTInsertionOffset.h"
#include "document/ui/DocumentWindowTest.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;

class FPaneTest : public tvtest::DocumentWindowTest {
protected:
    QStringList paragraphs() const {
        QStringList list;
        for (const TextParagraph& p : pane->paragraphs())
            list.append(p.text());
        return list;
    }
    // A paragraph without a tag and an index past the end both give an empty string, so an empty
    // result does not prove that the paragraph exists; compare paragraphs() first.
    QString tagOf(int i) const { return pane->paragraphs().value(i).format.tag.value_or(QString()); }

};

TEST_F(FPaneTest, AWindowTitledUntitledHiddenUntilShown) {
    EXPECT_EQ(window->title(), QStringLiteral("Untitled"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ftc(), window->findControl(QStringLiteral("ftc")));
    EXPECT_FALSE(window->itsWindowStream());
    window->SetModeMenu(7);  // no such entry
    EXPECT_EQ(window->modeMenuIndex(), 0);
}

TEST_F(FPaneTest, LineEndsOfAnyConventionAreParagraphBreaks) {
    struct Row {
        const char* name;
        QString text;
        QStringList paragraphs;
    };
    // The rows build on one another, because the pane is not emptied between them, and their order
    // matters. The second row's "b" joins the "a" of the first to make "ab", and its CR LF counts
    // as one break, not two. The third begins with a break, so "c" stays as it is and "d" starts a
    // new paragraph.
    const Row rows[] = {
        {"the first line continues the last paragraph", QStringLiteral("a"), {QStringLiteral("a")}},
        {"CR LF", QStringLiteral("b\r\nc"), {QStringLiteral("ab"), QStringLiteral("c")}},
        {"LF and CR; an empty first line continues nothing", QStringLiteral("\nd\re"), {QStringLiteral("ab"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pane->AppendText(row.text, QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
        EXPECT_EQ(paragraphs(), row.paragraphs);
    }
}

TEST_F(FPaneTest, TagsBeforeTheSeparator) {
    pane->AppendText(QStringLiteral("one::first\rsecond\rthree::x::y"), QStringLiteral("Courier"), 10, QString(),
                     fw::Color(), QStringLiteral("::"));
    // The text is split into paragraphs first and the separator is looked for in each. In
    // "three::x::y" the part before the first "::" is the tag, "x" is the text, and what follows
    // the second "::" is dropped.
    EXPECT_EQ(paragraphs(), (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("x")}));
    EXPECT_EQ(tagOf(0), QStringLiteral("one"));
    EXPECT_EQ(tagOf(1), QString());
    EXPECT_EQ(tagOf(2), QStringLiteral("three"));
}

TEST_F(FPaneTest, ContinuingRunsNeedARunOfTextAtTheEnd) {
    // An empty paragraph holds its one empty run, which the text continues.
    struct Row {
        const char* name;
        QString before;
        QString after;
    };
    const Row rows[] = {
        {"an empty document", QString(), QStringLiteral("z")},
        {"an empty last paragraph", QStringLiteral("a\r"), QStringLiteral("a\rz")},
        {"ends in a tab item", QStringLiteral("a\t"), QStringLiteral("a\tz")},
        {"ends in a run", QStringLiteral("a\tb"), QStringLiteral("a\tbz")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Empties the document so that, unlike rows that add up, each of these starts from its own
        // "before" text.
        pane->setItsText(QString());
        if (!row.before.isEmpty())
            pane->AppendText(row.before, QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
        // Takes no font or style. The "z" lands in the last paragraph whether that ends in a run,
        // a tab or nothing, so no row gains a CR.
        pane->AppendChars(QStringLiteral("z"));
        EXPECT_EQ(pane->itsText(), row.after);
    }
}

TEST_F(FPaneTest, NewParagraphReusesOnlyTheFirstEmptyOne) {
    pane->newParagraph(QString(), QString());
    // The new document's one empty paragraph is used instead of a second being added; the next
    // call puts "x" into that same paragraph.
    EXPECT_EQ(pane->paragraphs().size(), 1);
    pane->newParagraph(QString(), QStringLiteral("x"));
    EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("x")});
    pane->newParagraph(QString(), QString());
    pane->newParagraph(QString(), QString());
    EXPECT_EQ(pane->paragraphs().size(), 3);  // empty, but no longer the only paragraph
}

TEST_F(FPaneTest, FinalizeLeavesTheChangedFlagAlone) {
    pane->AppendText(QStringLiteral("a\rb"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    EXPECT_TRUE(pane->XChanged);
    pane->XChanged = false;
    pane->Finalize();
    EXPECT_FALSE(pane->XChanged);
    // Finalize leaves the caret at the end of the text: paragraph 1, counted from 0, and offset 1,
    // after its single character "b".
    EXPECT_EQ(pane->getDoc()->getInsertionOffset()->paragraph, 1);
    EXPECT_EQ(pane->getDoc()->getInsertionOffset()->offset, 1);
}

TEST_F(FPaneTest, ParagraphFormatsAndRunsReadBack) {
    using P = ReportPane::Pair;
    pane->addParagraphStyle(QStringLiteral("Title"),
                            {P(QStringLiteral("Align"), QStringLiteral("Right")), P(QStringLiteral("Before"), 36)});
    pane->addCharacterStyle(QStringLiteral("Em"), {P(QStringLiteral("Italic"), true)});
    pane->newParagraph(QStringLiteral("title"), QString());   // names ignore case
    pane->AppendText(QStringLiteral("a"), QStringLiteral("Em"), QString());
    const QList<TabStop> stops{{TabStop::Kind::Right, 1}, {TabStop::Kind::Decimal, 2.5}, {TabStop::Kind::Centre, 4}};
    // Fields left unset keep what the paragraph has: this change names no style or alignment, so
    // Title and its right alignment are still there afterwards.
    ParagraphFormat change;
    change.tabStops = stops;
    change.tag = QStringLiteral("t");
    pane->formatParagraph(change);

    TextParagraph p = pane->paragraphs().value(0);
    EXPECT_EQ(p.format.style, QStringLiteral("Title"));
    EXPECT_EQ(p.format.alignment, ParagraphFormat::Alignment::Right);
    EXPECT_DOUBLE_EQ(p.format.spaceBefore.value(), 0.5);
    EXPECT_EQ(p.format.tabStops, stops);
    EXPECT_EQ(p.format.tag, QStringLiteral("t"));
    // Stops the test here if there is no run, since runs[0] below would be out of range.
    ASSERT_EQ(p.runs.size(), 1);
    EXPECT_EQ(p.runs[0].characterStyle, QStringLiteral("Em"));
    EXPECT_EQ(p.runs[0].italic, true);

    // A style, even the plain one, replaces the whole format.
    ParagraphFormat plain;
    // An empty name is not the same as an unset style. Setting it puts the paragraph back to the
    // default style and clears the tab stops and tag given above, while the text stays.
    plain.style = QString();
    pane->formatParagraph(plain);
    p = pane->paragraphs().value(0);
    EXPECT_EQ(p.format.style, QString());
    EXPECT_EQ(p.format.alignment, ParagraphFormat::Alignment::Left);
    EXPECT_DOUBLE_EQ(p.format.spaceBefore.value(), 0.03);   // the pane's default style: 2 points
    EXPECT_EQ(p.format.tabStops, QList<TabStop>());
    EXPECT_EQ(p.format.tag, QString());
    EXPECT_EQ(p.text(), QStringLiteral("a"));
}
} // namespace

namespace {

using namespace tv;

TEST(FPaneDocument, ALoadGivesThePaneTheDocumentsMarginsAndADamagedOneKeepsThem) {
    FWindow window;
    FPane* pane = window.ftc();
    ASSERT_TRUE(pane->getDoc());
    pane->setXML(QStringLiteral("<root><FTDocument pw=\"8.5\" ph=\"11\" lm=\"1\" rm=\"1.25\" tm=\"0.75\" bm=\"0.5\"/>"
                                "<Paragraphs><FTParagraph><FTStyleRun t=\"x\"/></FTParagraph></Paragraphs></root>"));
    // Reads the pane's fields anew at each call, so the same lambda serves before and after the
    // failed load.
    const auto margins = [&] {
        return QList<double>{pane->LeftMargin, pane->RightMargin, pane->TopMargin, pane->BottomMargin};
    };
    EXPECT_EQ(margins(), (QList<double>{1, 1.25, 0.75, 0.5}));
    // The XML breaks off after giving a left margin of 3. The exception must leave the pane as it
    // was, so neither that margin nor an emptied text may show afterwards.
    EXPECT_THROW(pane->setXML(QStringLiteral("<root><FTDocument lm=\"3\"")), fw::UnsupportedFormatException);
    EXPECT_EQ(margins(), (QList<double>{1, 1.25, 0.75, 0.5}));
    EXPECT_EQ(pane->itsText(), QStringLiteral("x"));
}

TEST(FPaneDocument, ClearTextEmptiesWithoutAnUndoStepAndMarksTheChange) {
    FWindow window;
    FPane* pane = window.ftc();
    pane->XChanged = false;
    pane->ClearText();   // already empty: nothing
    EXPECT_FALSE(pane->XChanged);
    pane->AppendText(QStringLiteral("a\rb"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    // AppendText has set the flag, which would hide whether ClearText sets it.
    pane->XChanged = false;
    pane->ClearText();
    EXPECT_EQ(pane->itsText(), QString());
    EXPECT_TRUE(pane->XChanged);
    EXPECT_TRUE(pane->undoNames().isEmpty());
}

TEST(FPaneDocument, AHostListeningForChangesLeavesTheUnsavedMarkToThePane) {
    FWindow window;
    FPane* pane = window.ftc();
    pane->AppendText(QStringLiteral("word"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    int heard = 0;
    // The handler counts and leaves XChanged alone, so the flag found set below is the pane's own
    // work even with a listener bound.
    pane->TextChanged.bind([&] { ++heard; });
    pane->XChanged = false;
    // Bold acts on the selection, so the word is selected first; the count of 1 shows that
    // selecting sends no notice and the style change sends one.
    pane->selectAll();
    pane->changeBoldStyle();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(pane->XChanged);
}

TEST(FPaneDocument, TheDebugCommandDumpsTheWholeDocumentToTheLog) {
    FWindow window;
    FPane* pane = window.ftc();
    pane->AppendText(QStringLiteral("first\rsecond"), QStringLiteral("Courier"), 10, QString(), fw::Color(),
                     QString());
    // The log is shared and may already hold text from earlier tests, so only what is added past
    // this length is searched.
    const auto before = GeneralU::Log().Text().size();
    EXPECT_TRUE(pane->handleMenu(fw::MenuItem(QStringLiteral("DebugA"))));
    const QString dump = GeneralU::Log().Text().mid(before);
    for (const char* part : {"Paragraph Styles\n", "Character Styles\n", "Document Caret at paragraph ",
                             "  Paragraph 1: ", "    Structure OK\n"})
        EXPECT_TRUE(dump.contains(QString::fromLatin1(part))) << part << "\n" << dump.toStdString();
}

} // namespace
