/*
 * Tests the tie between a TWindowStream and its text window: titles, a second stream taking the
 * window over, closing, and sizing. The window keeps its stream in itsWindowStream and the stream
 * in turn holds the window, so closing has to undo that tie before either can go. Written text is
 * flushed before a test looks at the window.
 */
#include <gtest/gtest.h>

#include <QPointer>

#include "support/OneScreenTest.h"
#include "support/TestSupport.h"
#include "util/OStyle.h"
#include "text/ui/DialogScript.h"
#include "text/ui/TWindowStream.h"

namespace {

using namespace tv;

class WindowStreamsTest : public tvtest::OneScreenTest {
protected:
    // Closes as the user does, not saving the text the stream wrote.
    static void closeByUser(fw::Window* w) {
        // Has to exist before closeWindow is called, since it answers the dialog raised during
        // that call.
        tvtest::DialogScript dontSave(2);
        w->closeWindow();
    }
};

TEST_F(WindowStreamsTest, TextWindowStreamByTitle) {
    struct Row {
        const char* name;
        QString title;
    };
    const Row rows[] = {{"titled", QStringLiteral("Report")}, {"empty title", QString()}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = TWindowStream::create(row.title, QStringLiteral("-0"), 1000);
        TextWindow* w = s->window();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->title(), row.title);
        EXPECT_EQ(s->GetTitle(), row.title);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(s->IsOpen());
        EXPECT_EQ(w->itsWindowStream, s);
        s->SetTitle(QString());
        // An empty title is ignored. Only the "titled" row can show this, as the other title is
        // empty either way.
        EXPECT_EQ(w->title(), row.title);
        s->SetTitle(QStringLiteral("New"));
        EXPECT_EQ(w->title(), QStringLiteral("New"));
        s->Writeln(QStringLiteral("line"));
        s->Flush();
        EXPECT_EQ(w->txt()->text(), QStringLiteral("line\r"));
    }
}

TEST_F(WindowStreamsTest, ASecondStreamTakesTheWindow) {
    auto first = TWindowStream::create(QStringLiteral("T"), QStringLiteral("-0"), 1000);
    auto second = TWindowStream::create(first->window(), QStringLiteral("-0"), 1000);
    // The first stream is still held by the test, so it is closed because it lost the window, not
    // because it was destroyed.
    EXPECT_FALSE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());
}

TEST_F(WindowStreamsTest, ClosingTheWindowAndReleasingTheStream) {
    // A text window drops its stream when the user closes it; the stream
    // still holds the window, into which writing goes on harmlessly.
    auto t = TWindowStream::create(QStringLiteral("T"), QStringLiteral("-0"), 1000);
    // A QPointer watches the window without keeping it alive and turns null once the window is
    // destroyed.
    QPointer<TextWindow> tw = t->window();
    t->Writeln(QStringLiteral("before"));
    t->Flush();
    closeByUser(tw);
    settle();
    ASSERT_TRUE(tw);
    EXPECT_FALSE(tw->itsWindowStream);
    EXPECT_FALSE(t->IsOpen());
    t->Writeln(QStringLiteral("after"));
    t->Flush();
    t.reset();
    settle();
    EXPECT_FALSE(tw);  // the last holder gone, the closed window goes

    // A text window that alone holds its stream lets both go when it closes.
    QPointer<TextWindow> only = TWindowStream::create(QStringLiteral("U"), QStringLiteral("-0"), 1000)->window();
    // The pointer that create returned is gone by now, so the stream lives on only through the
    // window's itsWindowStream.
    ASSERT_TRUE(only);
    ASSERT_TRUE(only->itsWindowStream);
    closeByUser(only);
    settle();
    EXPECT_FALSE(only);
}

TEST_F(WindowStreamsTest, WindowSizes) {
    auto t = TWindowStream::create(QStringLiteral("T"), QStringLiteral("-0"), 1000);
    TextWindow* tw = t->window();
    tw->setBounds(100, 100, 500, 400);
    // Nothing has been written yet, and this request leaves the width at the 500 set above.
    t->SetWindowSize(300, 200, QStringLiteral("x"), 9);
    EXPECT_EQ(tw->contentWidth(), 500);
    t->Write(QString(60, QLatin1Char('W')));
    t->Flush();
    struct Row {
        const char* name;
        const char* letters;
        bool bold;
    };
    const Row rows[] = {{"letters bi", "bi", true}, {"letter I", "I", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        t->SetWindowSize(50, 50, OStyle(QStringLiteral("Helvetica"), 12, QString::fromLatin1(row.letters), 0));
        // Kept in a variable because the next call sizes the same window again.
        const int byStyle = tw->contentWidth();
        t->SetWindowSize(50, 50, QStringLiteral("Helvetica"), 12, row.bold);
        EXPECT_EQ(byStyle, tw->contentWidth());
    }
    t->SetWindowSize(50, 50, QStringLiteral("Helvetica"), 12, true);
    const int bold = tw->contentWidth();
    t->SetWindowSize(50, 50, QStringLiteral("Helvetica"), 12, false);
    // Shows that bold really changes the width; if it did not, the equal widths in the rows above
    // would say nothing about how the style letters are read.
    EXPECT_GT(bold, tw->contentWidth());
}

} // namespace
