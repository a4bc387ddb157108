// Opening grid files through the openers the grid area registers.
#include <gtest/gtest.h>

#include <QList>

#include "framework/gui/Window.h"
#include "grid/GridFormatFixtures.h"
#include "grid/ui/GridOpeners.h"
#include "grid/ui/GridWindow.h"
#include "util/Openers.h"

namespace {

// Registers the grid openers before each test, which then fetches one by kind and calls it with a
// text. An opener returns a window, or null when the text yields no grid. The open windows and the
// registry outlive a test, so TearDown has to empty both.
class GridOpenersTest : public ::testing::Test {
protected:
    void SetUp() override {
        gridformat::initTexts();
        tv::RegisterGridOpeners();
    }
    void TearDown() override {
        // The list is read afresh on each pass because closing a window takes it out; the loop
        // relies on that to end.
        while (!tv::GridWindow::OpenWindows().isEmpty())
            tv::GridWindow::OpenWindows().last()->Close();
        tv::Openers::Register(tv::OpenerKind::Grid, nullptr);
        tv::Openers::Register(tv::OpenerKind::Grids, nullptr);
    }
};

TEST_F(GridOpenersTest, OneGridOpensOnlyWhenItDecodes) {
    struct Row {
        const char* name;
        QString text;
        bool opens;
        QString title = {};
    };
    const Row rows[] = {
        {"native grid", gridformat::smallGrid()->Encode(QString()), true, QStringLiteral("Family")},
        {"plain text", QStringLiteral("just some words\rand more"), false},
        {"empty", QString(), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tv::cText text(row.text);
        fw::Window* w = tv::Openers::Get(tv::OpenerKind::Grid)(text, 1);
        // Compares two booleans, so a row fails both when a window is missing and when one is
        // unexpected.
        ASSERT_EQ(w != nullptr, row.opens);
        if (!row.opens) {
            EXPECT_TRUE(tv::GridWindow::OpenWindows().isEmpty());
            continue;
        }
        ASSERT_EQ(tv::GridWindow::OpenWindows().size(), 1);
        auto gw = tv::GridWindow::OpenWindows().first();
        EXPECT_EQ(gw->window(), w);
        EXPECT_EQ(w->title(), row.title);
        EXPECT_FALSE(gw->Changed);
        EXPECT_EQ(gw->Document()->Elements->Count(), 3);
        // Closing here lets the following rows expect an empty window list.
        gw->Close();
    }
}

TEST_F(GridOpenersTest, TableOpensOneCascadedChangedWindowPerGrid) {
    // Lines are joined by carriage returns and cells by tabs. A "Grid" line starts each grid and
    // an empty line ends it; the name and range lines precede the first. The later two headers
    // name no elements, yet both still open.
    const QString table = QStringList({"Name\tBefore", "Range\t1\t7", "Grid\tSelf\tMother\tFriend\t",
                                       "warm\t2\t5\t7\tcold", "", "Grid", "\t3\t6\t6\t", "", "Grid", "\t1\t1\t2\t", ""})
                              .join(QLatin1Char('\r'));
    tv::cText text(table);
    fw::Window* last = tv::Openers::Get(tv::OpenerKind::Grids)(text, 1);
    const auto& windows = tv::GridWindow::OpenWindows();
    ASSERT_EQ(windows.size(), 3);
    // The opener returns one window although it opened three: the last.
    EXPECT_EQ(last, windows.last()->window());
    // The "Name" line titles the first grid alone; the others are numbered by position, so the
    // second is "Grid-2".
    const QStringList titles = {"Before", "Grid-2", "Grid-3"};
    for (qsizetype i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(windows[i]->window()->title(), titles[i]);
        // Unlike the single native grid above, which opens unchanged, grids read from a table
        // start out as changed.
        EXPECT_TRUE(windows[i]->Changed);
        if (i > 0) {
            EXPECT_EQ(windows[i]->window()->left(), windows[i - 1]->window()->left() + 20);
            EXPECT_EQ(windows[i]->window()->top(), windows[i - 1]->window()->top() + 20);
        }
    }
}

TEST_F(GridOpenersTest, TableWithoutGridsOpensNothing) {
    // This text has the table's tabs and carriage returns but no "Grid" line, so the opener
    // returns null.
    tv::cText text(QStringLiteral("a\tb\rc\td"));
    EXPECT_EQ(tv::Openers::Get(tv::OpenerKind::Grids)(text, 1), nullptr);
    EXPECT_TRUE(tv::GridWindow::OpenWindows().isEmpty());
}

} // namespace
