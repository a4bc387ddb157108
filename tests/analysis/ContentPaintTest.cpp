// How the content list paints its cells, over rows kept in memory: the text
// style of the last clicked cell, of group rows selected or not and of the
// target marks; the fill of group rows and of rows that are the index
// target, the match target or both.
#include <gtest/gtest.h>

#include "analysis/content/ContentHost.h"
#include "analysis/content/ContentRowsView.h"
#include "analysis/content/GridContent.h"
#include "analysis/content/cContent.h"
#include "grid/GridFixtures.h"

namespace {

using namespace tv;

// An expanded group (row 0) over four items: row 1 the index target, row 2
// the match target, row 3 both, row 4 neither.
struct PaintedList {
    PaintedList() {
        const QList<fw::Ref<Grid>> grids{tvtest::smallGrid(), tvtest::smallGrid({"Ann", "Ben"})};
        const QString t = GridContent::kTarget;
        list = GridContent::FromRecord(view, host,
                                       {"A\tP\tC\t2\t1", "0\t1", "O\t-1\t", "G\t4\tE\tg\tn\tl\tr",
                                        "I\t0\t0\t" + t, "I\t1\t1\t", "I\t0\t1\t" + t, "I\t1\t0\t"},
                                       grids);
        view.setCell(2, list->mColMatch, t);
        view.setCell(3, list->mColMatch, t);
    }
    ContentRowsView view;
    ContentHost host;
    std::shared_ptr<GridContent> list;
};

TEST(ContentPaint, TheTextStyleOfACell) {
    using Style = GridContent::TextStyle;
    PaintedList p;
    GridContent& c = *p.list;
    ASSERT_EQ(p.view.rowCount(), 5);
    ASSERT_TRUE(c.GetCC(0)->IsGroup());
    const struct Row {
        const char* name;
        int clickRow, clickColumn;
        bool groupSelected;
        int row, column;
        Style style;
    } rows[] = {
        {"the last clicked cell", 1, 2, false, 1, 2, Style::LastClick},
        {"the last clicked cell on a group", 0, 1, true, 0, 1, Style::LastClick},
        {"the last clicked cell on a target mark", 1, c.mColIndex, false, 1, c.mColIndex, Style::LastClick},
        {"no cell remembered", 1, 100, false, 1, 2, Style::Plain},
        {"a group's text cell", 1, 100, false, 0, 1, Style::Group},
        {"a selected group's text cell", 1, 100, true, 0, c.mColDat - 1, Style::GroupSelected},
        {"a group's data cell", 1, 100, true, 0, c.mColDat, Style::Plain},
        {"the index target mark", 1, 100, false, 1, c.mColIndex, Style::Target},
        {"the match target mark", 1, 100, false, 2, c.mColMatch, Style::Target},
        {"an item's name", 1, 100, false, 1, c.mColName, Style::Plain},
        {"an item's index cell without the mark", 1, 100, false, 2, c.mColIndex, Style::Plain},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        c.mLastClickR = row.clickRow;
        c.mLastClickC = row.clickColumn;
        p.view.setSelected(0, row.groupSelected);
        EXPECT_EQ(c.PaintT(row.row, row.column), row.style);
    }
}

TEST(ContentPaint, TheFillOfACell) {
    using Fill = GridContent::Fill;
    PaintedList p;
    GridContent& c = *p.list;
    const int last = c.mColPercent;
    const struct Row {
        const char* name;
        int row;
        QList<int> columns;
        Fill fill;
    } rows[] = {
        {"a group before its percentage", 0, {0, 1, c.mColIndex, c.mColPercent - 1}, Fill::Group},
        {"a group's percentage", 0, {c.mColPercent}, Fill::None},
        {"the index target across the row", 1, {0, c.mColName, c.mColMatch, last}, Fill::IndexTarget},
        {"the match target across the row", 2, {0, c.mColIndex, c.mColMatch, last}, Fill::MatchTarget},
        {"both targets before the match column", 3, {0, c.mColIndex, c.mColMatch - 1}, Fill::IndexTarget},
        {"both targets from the match column", 3, {c.mColMatch, last}, Fill::MatchTarget},
        {"neither target", 4, {0, c.mColIndex, c.mColMatch}, Fill::None},
        {"no row", 5, {0}, Fill::None},
    };
    for (const Row& row : rows)
        for (const int column : row.columns) {
            SCOPED_TRACE(QStringLiteral("%1, column %2").arg(QString::fromLatin1(row.name)).arg(column).toStdString());
            EXPECT_EQ(c.PaintB(row.row, column), row.fill);
        }
    // Selecting the group changes no fill.
    p.view.setSelected(0, true);
    EXPECT_EQ(c.PaintB(0, 1), Fill::Group);
}

} // namespace
