/*
 * Exercises the text pane inside a real but hidden window: how appended text is cut into
 * paragraphs, how tags are split off, and when new text joins what is already there. A fresh
 * window is built for each test and the pane is taken from it, so the pane lives no longer than
 * the window. Results are mostly read back from the Qt document behind the pane, one text block
 * per paragraph, and sometimes through the pane's own text, where a paragraph break is a carriage
 * return.
 */
#include "document/FPane.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTextDocument>

#include "document/FWindow.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;

class FPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = new FWindow;
        pane = window->ftc();
    }
    // The guarded pointer turns null if the window has already been destroyed, and deleting null
    // does nothing, so a test may get rid of the window itself.
    void TearDown() override { delete window.data(); }

    QTextDocument* doc() const { return pane->qt()->document(); }
    // Lists the text of each block in order, empty ones included. An empty document therefore
    // gives one empty string, not an empty list.
    QStringList paragraphs() const {
        QStringList list;
        for (QTextBlock b = doc()->begin(); b.isValid(); b = b.next())
            list.append(b.text());
        return list;
    }

    QPointer<FWindow> window;
    FPane* pane = nullptr;
};

TEST_F(FPaneTest, AWindowTitledUntitledHiddenUntilShown) {
    EXPECT_EQ(window->title(), QStringLiteral("Untitled"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ftc(), window->findControl(QStringLiteral("ftc")));
    EXPECT_FALSE(window->itsWindowStream());
    // An index without a menu entry is ignored, and the mode stays at the first entry.
    window->SetModeMenu(7);  // no such entry
    EXPECT_EQ(window->modeMenuIndex(), 0);
}

TEST_F(FPaneTest, LineEndsOfAnyConventionAreParagraphBreaks) {
    struct Row {
        const char* name;
        QString text;
        QStringList paragraphs;
    };
    // The rows build on one another, as the pane is not emptied between them. After a, the text b
    // CR LF c gives ab and c; the next row opens with a line end, so its d starts a paragraph of
    // its own instead of joining c.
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

// Each paragraph is split at its first separator: three::x::y gives the tag three and the text
// x::y, with the second separator left in the text. A paragraph without one has an empty tag.
TEST_F(FPaneTest, TagsBeforeTheSeparator) {
    pane->AppendText(QStringLiteral("one::first\rsecond\rthree::x::y"), QStringLiteral("Courier"), 10, QString(),
                     fw::Color(), QStringLiteral("::"));
    EXPECT_EQ(paragraphs(), (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("x::y")}));
    EXPECT_EQ(FPane::tagOf(doc()->findBlockByNumber(0)), QStringLiteral("one"));
    EXPECT_EQ(FPane::tagOf(doc()->findBlockByNumber(1)), QString());
    EXPECT_EQ(FPane::tagOf(doc()->findBlockByNumber(2)), QStringLiteral("three"));
}

// AppendChars extends the run that ends the document and makes none itself. With no run there, as
// after a paragraph break or a tab, the characters are dropped and the text stays the same.
TEST_F(FPaneTest, ContinuingRunsNeedARunOfTextAtTheEnd) {
    struct Row {
        const char* name;
        QString before;
        QString after;
    };
    const Row rows[] = {
        {"an empty document", QString(), QString()},
        {"an empty last paragraph", QStringLiteral("a\r"), QStringLiteral("a\r")},
        {"ends in a tab item", QStringLiteral("a\t"), QStringLiteral("a\t")},
        {"ends in a run", QStringLiteral("a\tb"), QStringLiteral("a\tbz")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied for each row, so that every case starts from the same state.
        pane->setItsText(QString());
        if (!row.before.isEmpty())
            pane->AppendText(row.before, QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
        pane->AppendChars(QStringLiteral("z"));
        EXPECT_EQ(pane->itsText(), row.after);
    }
}

// A new pane already has one empty paragraph, and newParagraph fills that one instead of adding
// another. The first two calls both land in it, the second putting in x; the last two calls each
// add a block, which makes three.
TEST_F(FPaneTest, NewParagraphReusesOnlyTheFirstEmptyOne) {
    pane->newParagraph(QString(), QString());
    EXPECT_EQ(doc()->blockCount(), 1);
    pane->newParagraph(QString(), QStringLiteral("x"));
    EXPECT_EQ(paragraphs(), QStringList{QStringLiteral("x")});
    pane->newParagraph(QString(), QString());
    pane->newParagraph(QString(), QString());
    EXPECT_EQ(doc()->blockCount(), 3);  // empty, but no longer the only paragraph
}

TEST_F(FPaneTest, FinalizeLeavesTheChangedFlagAlone) {
    pane->AppendText(QStringLiteral("a\rb"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    EXPECT_TRUE(pane->XChanged);
    // Cleared by hand, since appending has set it, so that a Finalize which marks the pane as
    // changed would be noticed.
    pane->XChanged = false;
    pane->Finalize();
    EXPECT_FALSE(pane->XChanged);
    // The cursor ends up behind the text: a, the paragraph break and b make position 3.
    EXPECT_EQ(pane->qt()->textCursor().position(), 3);
}

} // namespace
