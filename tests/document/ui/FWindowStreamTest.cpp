/*
 * Checks how a stream and the document window it writes to share their lifetimes, then the view,
 * number format and size the stream gives that window. A closed window lasts as long as its stream
 * does, while an open one outlives it. The lifetime checks follow settle(), so they see the state
 * after pending work.
 */
#include "document/ui/FWindowStream.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "support/OneScreenTest.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;

// A document window asks nothing before it closes.
using FWindowStreamTest = tvtest::OneScreenTest;

TEST_F(FWindowStreamTest, ASecondStreamTakesTheWindow) {
    auto f1 = FWindowStream::create(QStringLiteral("F"), QStringLiteral("-0"), 1000);
    // Passing a window instead of a title moves it to the new stream; f1 still exists but no
    // longer counts as open.
    auto f2 = FWindowStream::create(f1->window(), QStringLiteral("-0"), 1000);
    EXPECT_FALSE(f1->IsOpen());
    EXPECT_TRUE(f2->IsOpen());
}

TEST_F(FWindowStreamTest, ClosingTheWindowAndReleasingTheStream) {
    // A document window keeps its (weak) reference after closing.
    auto f = FWindowStream::create(QStringLiteral("F"), QStringLiteral("-0"), 1000);
    // QPointer becomes null when the window is destroyed, so it can be tested after a close.
    QPointer<FWindow> fwin = f->window();
    fwin->closeWindow();
    settle();
    ASSERT_TRUE(fwin);
    EXPECT_TRUE(f->IsOpen());
    f.reset();
    settle();
    EXPECT_FALSE(fwin);

    // A window whose stream goes while it is open closes as any window does.
    auto g = FWindowStream::create(QStringLiteral("G"), QStringLiteral("-0"), 1000);
    QPointer<FWindow> gwin = g->window();
    g.reset();
    settle();
    ASSERT_TRUE(gwin);
    EXPECT_FALSE(gwin->itsWindowStream());
    gwin->closeWindow();
    settle();
    EXPECT_FALSE(gwin);
}

TEST_F(FWindowStreamTest, DocumentWindowStreamOpensInNoPagination) {
    auto s = FWindowStream::create(QStringLiteral("FOCUS"), QStringLiteral("-##0.00"), 2000);
    FWindow* w = s->window();
    EXPECT_EQ(w->title(), QStringLiteral("FOCUS"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->modeMenuIndex(), 1);
    EXPECT_EQ(FWindow::ModeMenuEntries().at(1), QStringLiteral("No pagination"));
    EXPECT_EQ(w->itsWindowStream(), s);
    s->Write(1.5);
    s->Finalize();
    // The result is padded on the left to the format's seven characters: three spaces, then 1.50.
    EXPECT_EQ(w->ftc()->itsText(), QStringLiteral("   1.50"));
}

TEST_F(FWindowStreamTest, WindowSizes) {
    auto f = FWindowStream::create(QStringLiteral("F"), QStringLiteral("-0"), 1000);
    FWindow* fw_ = f->window();
    fw_->setBounds(100, 100, 600, 500);
    f->SetWindowSize(300, 200, QStringLiteral("monospace"), 9, true);  // the document window ignores it
    f->SetWindowSize(300, 200, QStringLiteral("x"), 9);                // never does anything
    // Still the size from setBounds, so neither call with a font changed it.
    EXPECT_EQ(fw_->contentWidth(), 600);
    EXPECT_EQ(fw_->contentHeight(), 500);
    f->SetWindowSize(420, 310);
    EXPECT_EQ(fw_->contentWidth(), 420);
    EXPECT_EQ(fw_->contentHeight(), 310);
}

} // namespace
