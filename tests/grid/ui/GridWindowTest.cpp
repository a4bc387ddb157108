// A grid's window: opened through the window library's factory, linked
// weakly from the grid, released when closed.
#include <gtest/gtest.h>

#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"

namespace {

TEST(GridModel, EmptyKeepsDefaultsAndLinks) {
    auto g = tvtest::smallGrid();
    g->setData("Focus", "1,2,3");
    g->setitsFile(fw::FolderItem::fromNativePath("/tmp/Study.txt"));
    auto w = tv::GridWindow::New(g);
    g->Empty();
    EXPECT_EQ(g->Constructs->Count(), 0);
    EXPECT_EQ(g->Elements->Count(), 0);
    EXPECT_EQ(g->Getne() + g->Getnc(), 0);
    EXPECT_EQ(g->mData->count(), 0);
    EXPECT_EQ(g->Data("Focus").toString(), QStringLiteral("567,25,25,100,62,1.0"));
    EXPECT_EQ(g->ItsWindow().get(), w.get());
    EXPECT_FALSE(g->itsFile().isNull());
    w->Close();
}

TEST(GridModel, WindowSetupOpensOnlyWhenNoWindowIsThere) {
    auto g = tv::Grid::New();
    EXPECT_TRUE(g->WindowSetup("First"));
    auto w = g->ItsWindow();
    ASSERT_FALSE(w.isNil());
    EXPECT_EQ(w->Title(), QStringLiteral("First"));
    EXPECT_FALSE(g->WindowSetup("Second"));
    w->Close();
    w = {};
    EXPECT_TRUE(g->ItsWindow().isNil());   // closed and released
    EXPECT_TRUE(g->WindowSetup("Third"));
    g->ItsWindow()->Close();
}

TEST(GridCopies, OpenShowsTheGridNameOnly) {
    auto g = tvtest::smallGrid({"a"});
    g->setitsFile(fw::FolderItem::fromNativePath("/tmp/Study.txt"));
    auto w = g->Open();
    EXPECT_EQ(w->Title(), QString());
    EXPECT_EQ(g->ItsWindow().get(), w.get());
    w->Close();
    w = {};
    g->setData("Name", "Mine");
    auto c = g->OpenCopy().cast<tv::GridWindow>();
    EXPECT_EQ(c->Title(), QStringLiteral("Mine"));
    EXPECT_NE(c->Document().get(), g.get());
    EXPECT_TRUE(g->ItsWindow().isNil());
    c->Close();
}

} // namespace
