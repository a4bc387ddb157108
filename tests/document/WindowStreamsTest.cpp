/*
 * Checks streams that write into windows, for plain text windows and for document windows: how
 * they open, who keeps whom alive, and how they size the window. A stream is created from a title,
 * which opens a new window, or from a window, which it then takes over from its earlier stream.
 * Windows are deleted through Qt's deferred deletion, so a test has to call settle before it can
 * see whether one is gone. The two kinds differ on closing: a text window lets go of its stream, a
 * document window does not.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTextDocument>

#include "support/TestSupport.h"
#include "text/FWindowStream.h"
#include "text/OStyle.h"
#include "text/ui/DialogScript.h"
#include "text/ui/TWindowStream.h"
#include "util/GeneralU.h"
#include "util/ui/GeneralUPlacement.h"

namespace {

using namespace tv;

// Deletes what closing and releasing left to be deleted.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// One large screen, so that placing keeps the sizes asked for.
class WindowStreamsTest : public ::testing::Test {
protected:
    // The list of screens is swapped for a fixed one, so the results do not depend on the machine.
    // The hook is global, which is why TearDown sets it back to null.
    void SetUp() override {
        GeneralU::Init();
        GeneralU::gScreens = [] {
            return QList<GeneralU::ScreenArea>{{QRect(0, 0, 3000, 2000), QRect(0, 0, 3000, 2000)}};
        };
    }
    void TearDown() override {
        for (fw::Window* w : fw::Window::windows())
            delete w;
        settle();
        GeneralU::gScreens = nullptr;
    }
    // Closes as the user does, not saving the text the stream wrote.
    static void closeByUser(fw::Window* w) {
        // Answers the question about saving that closing would raise. It must exist before
        // closeWindow is called and stay alive until that returns, or the test would wait for a
        // user.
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
        // An empty title is ignored and the window keeps the one it has, even though a stream may
        // be created with an empty title.
        s->SetTitle(QString());
        EXPECT_EQ(w->title(), row.title);
        s->SetTitle(QStringLiteral("New"));
        EXPECT_EQ(w->title(), QStringLiteral("New"));
        s->Writeln(QStringLiteral("line"));
        // The text is compared after a flush, since the stream may still be holding what was
        // written. Writeln ends its line with a carriage return.
        s->Flush();
        EXPECT_EQ(w->txt()->text(), QStringLiteral("line\r"));
    }
}

// A window serves one stream at a time: creating a second on the same window closes the first.
// This holds for both kinds of window.
TEST_F(WindowStreamsTest, ASecondStreamTakesTheWindow) {
    auto first = TWindowStream::create(QStringLiteral("T"), QStringLiteral("-0"), 1000);
    auto second = TWindowStream::create(first->window(), QStringLiteral("-0"), 1000);
    EXPECT_FALSE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());

    auto f1 = FWindowStream::create(QStringLiteral("F"), QStringLiteral("-0"), 1000);
    auto f2 = FWindowStream::create(f1->window(), QStringLiteral("-0"), 1000);
    EXPECT_FALSE(f1->IsOpen());
    EXPECT_TRUE(f2->IsOpen());
}

TEST_F(WindowStreamsTest, ClosingTheWindowAndReleasingTheStream) {
    // A text window drops its stream when the user closes it; the stream
    // still holds the window, into which writing goes on harmlessly.
    auto t = TWindowStream::create(QStringLiteral("T"), QStringLiteral("-0"), 1000);
    // A guarded pointer does not keep the window alive and turns null when it is destroyed, so it
    // can be asked whether the window still exists.
    QPointer<TextWindow> tw = t->window();
    t->Writeln(QStringLiteral("before"));
    t->Flush();
    closeByUser(tw);
    settle();
    // Deferred deletions have just been run, so it is the stream's hold on the window that has
    // kept it.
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
    // The stream returned by create was a temporary and is gone by now. The window's own reference
    // is what still holds it, so the two depend on each other until the window is closed.
    ASSERT_TRUE(only);
    ASSERT_TRUE(only->itsWindowStream);
    closeByUser(only);
    settle();
    EXPECT_FALSE(only);

    // A document window keeps its (weak) reference after closing.
    auto f = FWindowStream::create(QStringLiteral("F"), QStringLiteral("-0"), 1000);
    QPointer<FWindow> fwin = f->window();
    closeByUser(fwin);
    settle();
    ASSERT_TRUE(fwin);
    // Unlike the text stream above, this one still counts as open after the user has closed its
    // window. The window goes once the stream is released.
    EXPECT_TRUE(f->IsOpen());
    f.reset();
    settle();
    EXPECT_FALSE(fwin);

    // A window whose stream goes while it is open closes as any window does.
    auto g = FWindowStream::create(QStringLiteral("G"), QStringLiteral("-0"), 1000);
    QPointer<FWindow> gwin = g->window();
    g.reset();
    settle();
    // Releasing the stream does not take an open window along. The window merely finds its weak
    // reference empty and waits for the user to close it.
    ASSERT_TRUE(gwin);
    EXPECT_FALSE(gwin->itsWindowStream());
    closeByUser(gwin);
    settle();
    EXPECT_FALSE(gwin);
}

// A document window opened by a stream starts in entry 1 of the mode menu, while a window made
// directly starts in entry 0.
TEST_F(WindowStreamsTest, DocumentWindowStreamOpensInNoPagination) {
    auto s = FWindowStream::create(QStringLiteral("FOCUS"), QStringLiteral("-##0.00"), 2000);
    FWindow* w = s->window();
    EXPECT_EQ(w->title(), QStringLiteral("FOCUS"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->modeMenuIndex(), 1);
    EXPECT_EQ(FWindow::ModeMenuEntries().at(1), QStringLiteral("No pagination"));
    EXPECT_EQ(w->itsWindowStream(), s);
    s->Write(1.5);
    s->Finalize();
    // The number is padded to the width of its format: -##0.00 has seven characters, so 1.50 gets
    // three spaces in front.
    EXPECT_EQ(w->ftc()->itsText(), QStringLiteral("   1.50"));
}

// Document windows obey only the call with a plain width and height; the calls with a font leave
// their size alone. Text windows do react to a font, but only when the bold flag or a whole style
// is given too, hence the unchanged width of 500 after the call without the flag.
TEST_F(WindowStreamsTest, WindowSizes) {
    auto f = FWindowStream::create(QStringLiteral("F"), QStringLiteral("-0"), 1000);
    FWindow* fw_ = f->window();
    fw_->setBounds(100, 100, 600, 500);
    f->SetWindowSize(300, 200, QStringLiteral("monospace"), 9, true);  // the document window ignores it
    f->SetWindowSize(300, 200, QStringLiteral("x"), 9);                // never does anything
    EXPECT_EQ(fw_->contentWidth(), 600);
    EXPECT_EQ(fw_->contentHeight(), 500);
    f->SetWindowSize(420, 310);
    EXPECT_EQ(fw_->contentWidth(), 420);
    EXPECT_EQ(fw_->contentHeight(), 310);

    auto t = TWindowStream::create(QStringLiteral("T"), QStringLiteral("-0"), 1000);
    TextWindow* tw = t->window();
    tw->setBounds(100, 100, 500, 400);
    t->SetWindowSize(300, 200, QStringLiteral("x"), 9);
    EXPECT_EQ(tw->contentWidth(), 500);
    // A long line of wide letters gives the window text to be measured, so that a bold font and a
    // plain one lead to different widths.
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
        const int byStyle = tw->contentWidth();
        t->SetWindowSize(50, 50, QStringLiteral("Helvetica"), 12, row.bold);
        EXPECT_EQ(byStyle, tw->contentWidth());
    }
    t->SetWindowSize(50, 50, QStringLiteral("Helvetica"), 12, true);
    const int bold = tw->contentWidth();
    t->SetWindowSize(50, 50, QStringLiteral("Helvetica"), 12, false);
    // Guards the comparisons above: if the font had no influence on the width, those would hold
    // for any input.
    EXPECT_GT(bold, tw->contentWidth());
}

} // namespace
