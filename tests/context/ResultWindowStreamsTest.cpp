// Result windows as a script's output streams: found or opened by title,
// written and flushed into, marked changed, a closed one not written into
// again, and a plain stream's text moved into another stream.
#include <gtest/gtest.h>

#include <QApplication>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/FWindowStream.h"
#include "framework/core/Color.h"
#include "script/cScriptContext.h"
#include "support/OneScreenTest.h"
#include "util/OStream.h"

namespace {

// Ties script output streams to result windows and checks which window a stream's text ends up in.
// Ensuring a title binds the stream to a visible window of that title or opens one, while opening
// makes a new window each time. Commands whose names end in 1 take no stream name and work on the
// unnamed stream, which the tests look up with an empty string. Written text waits in the stream
// until a flush puts it into the window. The helpers find windows by title, read their text and
// close them as a user would.
struct ResultWindows : tvtest::OneScreenTest {
    tv::cScriptContext c;

    // The shown document windows of the title (ignoring case), frontmost first.
    static QList<tv::FWindow*> titled(const QString& title) {
        QList<tv::FWindow*> found;
        for (fw::Window* w : fw::Window::windows())
            if (auto* d = dynamic_cast<tv::FWindow*>(w); d && d->isVisible()
                && d->title().compare(title, Qt::CaseInsensitive) == 0)
                found << d;
        return found;
    }
    static QString text(tv::FWindow* w) { return w->ftc()->itsText(); }
    // The pointer is borrowed from the store and is good only while the name keeps that stream.
    tv::FWindowStream* stream(const QString& name) {
        return c.WStore()->value(name).toRef<tv::OStream>().as<tv::FWindowStream>().get();
    }
    // Closes as the user does, without the question a changed text asks.
    static void closeByUser(tv::FWindow* w) {
        w->ftc()->XChanged = false;
        w->closeWindow();
        // Lets the events posted by closing run before the test looks at the windows again.
        QApplication::processEvents();
    }
};

TEST_F(ResultWindows, EnsuringATitleTwiceOpensOneWindow) {
    c.wEnsureWindow1(QStringLiteral("Results"));
    tv::FWindowStream* first = stream(QString());
    ASSERT_NE(first, nullptr);
    c.wEnsureWindow1(QStringLiteral("RESULTS"));
    // The title matches despite its case, and the stream object itself is kept, not just its
    // window.
    EXPECT_EQ(stream(QString()), first);
    ASSERT_EQ(titled(QStringLiteral("Results")).size(), 1);
    c.wFlushln(QStringLiteral("one line"), QString());
    // The text is trimmed because flushing a line also writes a line end.
    EXPECT_EQ(text(titled(QStringLiteral("Results")).first()).trimmed(), QStringLiteral("one line"));
}

TEST_F(ResultWindows, AnOpenWindowOfTheTitleIsBoundToAndNotOpenedAgain) {
    // This window is made without the context, so no stream knows of it beforehand.
    auto* own = new tv::FWindow;
    own->setTitle(QStringLiteral("results"));
    own->showWindow();
    QApplication::processEvents();
    c.wEnsureWindow(QStringLiteral("Results"), QStringLiteral("r"));
    EXPECT_EQ(titled(QStringLiteral("Results")).size(), 1);
    ASSERT_NE(stream(QStringLiteral("r")), nullptr);
    EXPECT_EQ(stream(QStringLiteral("r"))->window(), own);
    c.wFlushln(QStringLiteral("bound"), QStringLiteral("r"));
    EXPECT_EQ(text(own).trimmed(), QStringLiteral("bound"));
}

TEST_F(ResultWindows, ARetitledWindowIsLeftForOneOfTheTitleAsked) {
    c.wEnsureWindow1(QStringLiteral("Results"));
    tv::FWindow* first = titled(QStringLiteral("Results")).first();
    first->setTitle(QStringLiteral("Kept"));
    // The unnamed stream is still bound to the first window, but that title no longer matches, so
    // a new window is opened and the stream moves to it.
    c.wEnsureWindow1(QStringLiteral("Results"));
    ASSERT_EQ(titled(QStringLiteral("Results")).size(), 1);
    EXPECT_NE(stream(QString())->window(), first);
    EXPECT_EQ(titled(QStringLiteral("Kept")).size(), 1);
}

TEST_F(ResultWindows, OpeningTwiceOpensTwoAndTheNameWritesIntoTheSecond) {
    c.wOpenWindow1(QStringLiteral("Twice"));
    c.wFlushln(QStringLiteral("first"), QString());
    c.wOpenWindow1(QStringLiteral("Twice"));
    c.wFlushln(QStringLiteral("second"), QString());
    const QList<tv::FWindow*> both = titled(QStringLiteral("Twice"));
    ASSERT_EQ(both.size(), 2);
    QStringList texts{text(both[0]).trimmed(), text(both[1]).trimmed()};
    // Sorted because the list follows the windows' stacking order, which is not what is tested
    // here.
    texts.sort();
    EXPECT_EQ(texts, QStringList({"first", "second"}));
    // The second opening bound the unnamed stream anew, so the first window gets nothing more.
    EXPECT_EQ(text(stream(QString())->window()).trimmed(), QStringLiteral("second"));
}

TEST_F(ResultWindows, FlushingALineLeavesTheWindowUnchangedUntilMarked) {
    c.wEnsureWindow1(QStringLiteral("Marks"));
    tv::FWindow* w = titled(QStringLiteral("Marks")).first();
    c.write1(QStringLiteral("waits"));
    EXPECT_EQ(text(w).trimmed(), QString());   // buffered until flushed
    c.wFlushln(QStringLiteral(" here"), QString());
    EXPECT_EQ(text(w).trimmed(), QStringLiteral("waits here"));
    // Flushed output does not count as a change, so closing such a window raises no question
    // unless the script marks it.
    EXPECT_FALSE(w->ftc()->XChanged);
    c.wSetChanged1(true);
    EXPECT_TRUE(w->ftc()->XChanged);
    c.wSetChanged1(false);
    EXPECT_FALSE(w->ftc()->XChanged);
}

TEST_F(ResultWindows, NumbersAndStyledTextGoToTheWindowAsToAnyStream) {
    c.wEnsureWindow1(QStringLiteral("Styled"));
    tv::FWindow* w = titled(QStringLiteral("Styled")).first();
    c.writeI1(42);
    // The spaces in the expected line come from the texts themselves; styled and sized writes add
    // none.
    c.writeStyled1(QStringLiteral(" bold"), QStringLiteral("serif"), 14, QStringLiteral("B"),
                   fw::Color::fromValue(0xFF0000));
    c.writeSized1(QStringLiteral(" small"), 8, QString());
    c.wFlushln1(QString());
    EXPECT_EQ(text(w).trimmed(), QStringLiteral("42 bold small"));
    // Setting the text replaces everything shown and needs no flush.
    c.wSetText1(QStringLiteral("replaced"));
    EXPECT_EQ(text(w).trimmed(), QStringLiteral("replaced"));
}

// A window the user closed stays alive, hidden, while its stream holds it;
// it takes no text again: ensuring the title opens a new window.
TEST_F(ResultWindows, AClosedWindowIsNotWrittenIntoAgain) {
    c.wEnsureWindow1(QStringLiteral("Gone"));
    c.wFlushln(QStringLiteral("before"), QString());
    tv::FWindow* closed = titled(QStringLiteral("Gone")).first();
    closeByUser(closed);
    ASSERT_TRUE(titled(QStringLiteral("Gone")).isEmpty());
    c.wEnsureWindow1(QStringLiteral("Gone"));
    const QList<tv::FWindow*> open = titled(QStringLiteral("Gone"));
    ASSERT_EQ(open.size(), 1);
    // Only the addresses are compared: the stream has moved on to the new window, so the closed
    // one should no longer be used through this pointer.
    EXPECT_NE(open.first(), closed);
    c.wFlushln(QStringLiteral("after"), QString());
    EXPECT_EQ(text(open.first()).trimmed(), QStringLiteral("after"));
}

TEST_F(ResultWindows, APlainStreamsTextMovesIntoTheWindow) {
    // Writing to a name not yet in use makes a plain stream that collects the text.
    c.write(QStringLiteral("moved"), QStringLiteral("buffer"));
    c.wEnsureWindow1(QStringLiteral("Target"));
    c.writeStream1(QStringLiteral("buffer"));
    // The text is moved, not copied, so the source is left empty.
    EXPECT_EQ(c.wGetStream(QStringLiteral("buffer")), QString());
    // The moved text still waits in the window's stream; this flush makes it appear.
    c.wFlush0();
    EXPECT_EQ(text(titled(QStringLiteral("Target")).first()).trimmed(), QStringLiteral("moved"));
    // A source that holds no stream moves nothing and makes no stream.
    c.writeStream(QStringLiteral("none"), QStringLiteral("other"));
    EXPECT_FALSE(c.WStore()->hasKey(QStringLiteral("other")));
    EXPECT_EQ(c.WindowTitle(), QString());
}

} // namespace
