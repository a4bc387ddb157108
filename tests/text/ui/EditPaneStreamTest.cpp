/*
 * Checks a stream that writes styled text into an edit pane. What is written collects in a buffer
 * under the pending attributes, and a flush adds it at the end of the pane's text. Setting
 * attributes flushes first, so that each run keeps the look it was written in. The tests make a
 * stream over the fixture's pane, write, and read text and styles back from the pane; text still
 * in the buffer cannot be seen there until a flush.
 */
#include "text/ui/EditPaneStream.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollBar>

#include "app/App.h"
#include "support/TestSupport.h"
#include "util/OStyle.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;

// Gives each test its own window and a pane in Courier 10, the look that unstyled text is expected
// to have below.
class EditPaneStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralU::Init();
        window = new fw::Window(fw::WindowKind::Document, 400, 300);
        pane = window->add<EditPane>(QStringLiteral("txt"), 0, 0, 400, 300);
        pane->setTextFont(QStringLiteral("Courier"));
        pane->setTextSize(10);
    }
    // The guarded pointer is null if the window has already been destroyed, and deleting null does
    // nothing.
    void TearDown() override { delete window.data(); }

    // The style of character i (from 0) of the pane's text.
    struct Run {
        bool bold, italic, underline;
        QString font;
        double size;
        QColor color;
    };
    // The pane tells styles only for its selection, so this selects the one character, reads it
    // and puts the old selection back. Tests can therefore look at styles between writes without
    // disturbing the insertion point they check.
    Run runAt(int i) {
        const int start = pane->selStart(), length = pane->selLength();
        pane->setSelStart(i);
        pane->setSelLength(1);
        Run r{pane->selBold(), pane->selItalic(), pane->selUnderline(), pane->selTextFont(), pane->selTextSize(),
              pane->selTextColor()};
        pane->setSelStart(start);
        pane->setSelLength(length);
        return r;
    }

    QPointer<fw::Window> window;
    EditPane* pane = nullptr;
};

TEST_F(EditPaneStreamTest, PendingAttributesStartAsThePanesOwn) {
    pane->setBold(true);
    pane->setUnderline(true);
    // Sizes are whole numbers in the stream: 12.7 is reported as 12.
    pane->setTextSize(12.7);
    pane->setTextColor(QColor(0, 128, 0));
    EditPaneStream s(pane, QStringLiteral("-0"), 100);
    QString letters;
    std::int64_t size = 0;
    OStream::Color color = 0;
    EXPECT_EQ(s.GetTextAll(letters, size, color), QStringLiteral("Courier"));  // not resolved
    EXPECT_EQ(letters, QStringLiteral("BU"));
    EXPECT_EQ(size, 12);
    EXPECT_EQ(color, fw::rgb(0, 128, 0).value());
}

TEST_F(EditPaneStreamTest, RunsKeepTheAttributesTheyWereWrittenIn) {
    EditPaneStream s(pane, QStringLiteral("-0"), 100);
    s.Write(QStringLiteral("a"));
    // Without a flush here the waiting "a" would come out in Times 14, bold and italic.
    s.SetTextAll(QStringLiteral("bi"), 14, fw::rgb(255, 0, 0).value(), QStringLiteral("Times"));
    EXPECT_EQ(pane->text(), QStringLiteral("a"));  // the setter flushed first
    s.Write(QStringLiteral("b"));
    // The letters replace the whole style instead of adding to it: bold and italic go, while
    // Times, 14 and the colour are not named in this call.
    s.SetTextStyle(QStringLiteral("U"));
    s.Write(QStringLiteral("c"));
    s.Flush();
    EXPECT_EQ(pane->text(), QStringLiteral("abc"));
    struct Row {
        const char* name;
        int at;
        bool bold, italic, underline;
        const char* font;
        double size;
    };
    const Row rows[] = {
        {"pane's attributes", 0, false, false, false, "Courier", 10},
        {"letters in any case", 1, true, true, false, "Times", 14},
        {"letters replaced", 2, false, false, true, "Times", 14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Run r = runAt(row.at);
        EXPECT_EQ(r.bold, row.bold);
        EXPECT_EQ(r.italic, row.italic);
        EXPECT_EQ(r.underline, row.underline);
        // A font name set by the stream is the installed font it resolves to.
        EXPECT_EQ(r.font, row.at == 0 ? QStringLiteral("Courier") : App().EnsureFont(QString::fromLatin1(row.font)));
        EXPECT_EQ(r.size, row.size);
    }
    EXPECT_EQ(runAt(1).color, QColor(255, 0, 0));
}

// A flush moves the insertion point to the end even with an empty buffer: 11 is the length of
// "hello world", and 12 that length with the "!".
TEST_F(EditPaneStreamTest, FlushGoesToTheEndAndGivesUpTheUsersSelection) {
    EditPaneStream s(pane, QStringLiteral("-0"), 100);
    pane->Init(QStringLiteral("hello world"));
    pane->setSelStart(2);
    pane->setSelLength(3);
    s.Flush();  // nothing buffered
    EXPECT_EQ(pane->selStart(), 11);
    EXPECT_EQ(pane->selLength(), 0);
    EXPECT_EQ(pane->text(), QStringLiteral("hello world"));
    pane->setSelStart(2);
    pane->setSelLength(3);
    s.Write(QStringLiteral("!"));
    s.Flush();
    EXPECT_EQ(pane->text(), QStringLiteral("hello world!"));
    EXPECT_EQ(pane->selStart(), 12);

    // The pane shows its last lines.
    window->showWindow();
    for (int i = 0; i < 200; ++i)
        s.Writeln(QStringLiteral("line"));
    s.Flush();
    const QScrollBar* bar = pane->qt()->verticalScrollBar();
    // Shows that the text overflows the pane; otherwise the next check would hold trivially with
    // both values at 0.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Attributes given with a write hold for that text alone. The buffered "x" goes out first, so the
// order is kept, and afterwards the pending attributes are again plain and size 10.
TEST_F(EditPaneStreamTest, WriteWithAttributesReachesThePaneAtOnce) {
    EditPaneStream s(pane, QStringLiteral("-0"), 100);
    s.Write(QStringLiteral("x"));
    s.Write(QStringLiteral("Total"), QStringLiteral("B"), 12, 0, QStringLiteral("Courier"));
    EXPECT_EQ(pane->text(), QStringLiteral("xTotal"));
    EXPECT_TRUE(runAt(1).bold);
    EXPECT_EQ(runAt(1).size, 12);
    QString letters;
    std::int64_t size = 0;
    OStream::Color color = 0;
    s.GetTextAll(letters, size, color);
    EXPECT_EQ(letters, QString());
    EXPECT_EQ(size, 10);

    s.Write(QStringLiteral("y"), OStyle(QStringLiteral("Courier"), 8, QStringLiteral("I"), 0));
    // Character 6 is the "y", after the "x" and the five letters of "Total".
    EXPECT_TRUE(runAt(6).italic);
    EXPECT_EQ(runAt(6).size, 8);
}

TEST_F(EditPaneStreamTest, NewlineOfAGivenHeight) {
    EditPaneStream s(pane, QStringLiteral("-0"), 100);
    s.Write(QStringLiteral("abc"));
    // The height is made by giving the line end itself size 20; the text before it and after it
    // stays at 10.
    s.Newln(20);
    EXPECT_EQ(pane->selTextSize(), 10);  // the insertion point is back in the pending size
    EXPECT_EQ(pane->text(), QStringLiteral("abc\r"));
    EXPECT_EQ(runAt(3).size, 20);  // the line end
    EXPECT_EQ(runAt(2).size, 10);
    s.Write(QStringLiteral("d"));
    s.Flush();
    EXPECT_EQ(runAt(4).size, 10);
}

// Nothing is cut until the length passes keep plus slack, so 25000 characters stay with 20000 and
// 5000. One more, and 25001 - 20000 = 5001 must go; when cutting at line ends, the cut runs on
// through the next CR, here at 5010, leaving 19991. If no CR follows the cut, the whole text goes.
TEST_F(EditPaneStreamTest, TruncateCutsFromTheFront) {
    EditPaneStream s(pane, QStringLiteral("-0"), 100);
    auto text = [](int n, int lineEndAt) {  // n characters, a CR at position lineEndAt (from 1)
        QString t(n, QLatin1Char('x'));
        if (lineEndAt > 0)
            t[lineEndAt - 1] = QLatin1Char('\r');
        return t;
    };
    struct Row {
        const char* name;
        QString text;
        std::int64_t keep, slack;
        bool atLineEnd;
        int left;
    };
    const Row rows[] = {
        {"within keep and slack", text(25000, 0), 20000, 5000, true, 25000},
        {"through the next line end", text(25001, 5010), 20000, 5000, true, 19991},
        {"a line end just before the cut does not count", text(25001, 5000), 20000, 5000, true, 0},
        {"plain count", text(15, 0), 10, 0, false, 10},
        {"no line end follows", text(15, 3), 10, 0, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pane->Init(row.text);
        s.Truncate(row.keep, row.slack, row.atLineEnd);
        EXPECT_EQ(pane->textLength(), row.left);
        // What is left must be the tail of the old text, with the insertion point at its end.
        EXPECT_EQ(pane->text(), row.text.right(row.left));
        EXPECT_EQ(pane->selStart(), row.left);
    }
}

TEST_F(EditPaneStreamTest, ChangedFlagBackColourAndText) {
    EditPaneStream s(pane, QStringLiteral("-0"), 100);
    s.Write(QStringLiteral("buffered"));
    s.SetText(QStringLiteral("whole"));
    EXPECT_EQ(pane->text(), QStringLiteral("whole"));
    EXPECT_EQ(s.GetString(false), QStringLiteral("buffered"));  // the buffer is not touched
    EXPECT_TRUE(pane->XChanged);
    s.SetChanged(false);
    EXPECT_FALSE(pane->XChanged);
    s.SetBackColor(fw::rgb(255, 255, 204).value());
    EXPECT_EQ(pane->backColor(), QColor(255, 255, 204));

    // Writing with a style name writes the text alone; paragraphs are not the plain pane's.
    s.GetString(true);
    // The buffer was emptied by the call before, so "buffered" never reaches the pane and only "t"
    // is added to "whole".
    s.write(QStringLiteral("t"), QStringLiteral("Title"), QStringLiteral("B"));
    s.WriteParagraph(QStringLiteral("Title"), QStringLiteral("p"));
    s.Flush();
    EXPECT_EQ(pane->text(), QStringLiteral("wholet"));
    EXPECT_FALSE(runAt(5).bold);
    double height = 1;
    EXPECT_EQ(s.GetPageSize(height), 0);

    // Without a pane nothing is touched, and flushed text goes nowhere.
    EditPaneStream loose(nullptr, QStringLiteral("-0"), 100);
    loose.SetChanged(true);
    loose.Write(QStringLiteral("gone"));
    loose.Flush();
    // The flush empties the buffer even though there is no pane to take the text.
    EXPECT_EQ(loose.GetString(false), QString());
}

} // namespace
