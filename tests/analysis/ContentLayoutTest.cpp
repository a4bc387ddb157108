// The content list over rows kept in memory (no window): the layout text
// read and written again, groups nesting, and reading that refuses without
// touching the list.
#include <gtest/gtest.h>

#include "analysis/GridVector.h"
#include "analysis/content/ContentHost.h"
#include "analysis/content/ContentLayoutException.h"
#include "analysis/content/ContentLine.h"
#include "analysis/content/ContentRowsView.h"
#include "analysis/content/GridContent.h"
#include "analysis/content/cContentGroup.h"
#include "grid/GridFixtures.h"
#include "util/VersionU.h"

namespace {

using namespace tv;

QList<fw::Ref<Grid>> twoGrids() {
    return {tvtest::smallGrid(), tvtest::smallGrid({"Ann", "Ben"})};
}

// The fields are I, grid, item and index, parted by tabs, with R added when rev is set: {2, 7, "",
// true} gives I, 2, 7, an empty field and R. The tab before the index stays when the index is
// empty, and the 64-bit extremes show that no number is narrowed.
TEST(ContentLayout, ItemLinesWriteTheirNumbersAsDecimalText) {
    struct Case {
        std::int64_t grid, item;
        const char* index;
        bool rev;
    };
    const Case cases[] = {{0, 3, "", false},          {2, 7, "", true},
                          {123, 45, "H", false},      {9, 10, "\u2739\u2739\u2739\u2739", true},
                          {-5, 1000000, "", false},   {INT64_MAX, INT64_MIN, "x", true}};
    for (const Case& c : cases) {
        ContentLine line;
        line.grid = c.grid;
        line.item = c.item;
        line.index = QString::fromUtf8(c.index);
        line.rev = c.rev;
        const QString expected = QStringLiteral("I\t") + QString::number(c.grid) + QStringLiteral("\t") +
                                 QString::number(c.item) + QStringLiteral("\t") + line.index +
                                 (c.rev ? QStringLiteral("\tR") : QString());
        EXPECT_EQ(line.text(true), expected);
    }
}

TEST(ContentLayout, RecordsReadAndWriteTheSameText) {
    const auto grids = twoGrids();
    struct Row {
        const char* name;
        QStringList record;
    };
    // The number after G counts direct children, whose lines follow at once. In the third row
    // outer has 2: the group inner, with one item of its own, and the item 1, 0. The last item, 0,
    // 2, is back at the top level. E marks an expanded group.
    const Row rows[] = {
        {"plain rows", {"A\tP\tC\t2\t1", "0\t1", "O\t-1\t", "I\t0\t0\t", "I\t1\t2\t\tR"}},
        {"expanded group", {"A\tP\tC\t2\t1", "1\t0", "O\t1\t1", "G\t2\tE\tg\tn\tl\tr", "I\t0\t0\t\u2739\u2739\u2739\u2739",
                            "I\t1\t1\tH 90.00"}},
        {"collapsed over expanded",
         {"A\tP\tC\t2\t1.5", "0\t1", "O\t-1\t", "G\t2\t\touter\t\t\t", "G\t1\tE\tinner\ta\uFFFDb\tl\tr", "I\t0\t1\t",
          "I\t1\t0\t", "I\t0\t2\t"}},
        {"empty group", {"A\tP\tC\t2\t1", "0", "O\t-1\t", "G\t0\t\te\t\t\t", "I\t0\t0\t"}},
        {"elements", {"A\tP\tE\t2\t1", "1\t0", "O\t0\t1", "G\t1\tE\tg\t", "I\t0\t1\t"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ContentRowsView view;
        ContentHost host;
        const auto list = GridContent::FromRecord(view, host, row.record, grids);
        // EncodeRecord takes the numbers of the second line from its caller, so they are split out
        // of the record and handed back.
        QStringList numbers = row.record[1].split(QLatin1Char('\t'));
        EXPECT_EQ(list->EncodeRecord(numbers), row.record);
    }
}

TEST(ContentLayout, AGroupNoteKeepsItsLineEndsAsCR) {
    ContentRowsView view;
    ContentHost host;
    const auto list = GridContent::FromRecord(
        view, host, {"A\tP\tE\t2\t1", "0", "O\t-1\t", "G\t1\t\tg\tone\uFFFDtwo", "I\t0\t1\t"}, twoGrids());
    ASSERT_TRUE(list->GetCCG(0));
    EXPECT_EQ(list->GetCCG(0)->mNote, QStringLiteral("one\rtwo"));
    EXPECT_EQ(view.rowCount(), 1);   // collapsed: its child has no row
    view.setExpanded(0, true);
    EXPECT_EQ(view.rowCount(), 2);
    EXPECT_EQ(view.depth(1), 1);
}

TEST(ContentLayout, ASnapshotThatDoesNotReadLeavesTheRows) {
    ContentRowsView view;
    ContentHost host;
    const auto list = GridContent::FromRecord(view, host, {"A\tP\tC\t2\t1", "0", "O\t-1\t", "I\t0\t0\t", "I\t0\t1\t"},
                                              twoGrids());
    const QString before = list->Encode();
    // In turn: no text, an item without the O line ahead of it, an item number the grid lacks, and
    // a group that promises three children with one line left. The last two go wrong after a good
    // first line, so the rows must survive a reading that stops partway.
    for (const char* bad : {"", "I\t0\t0\t", "O\t-1\t\nI\t0\t9\t", "O\t-1\t\nG\t3\t\tg\t\t\t\nI\t0\t0\t"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(list->Decode(QString::fromUtf8(bad)), ContentLayoutException);
        EXPECT_EQ(list->Encode(), before);
    }
}

TEST(ContentLayout, GroupingInMemoryWithoutAWindow) {
    // A global, set before the list is made; it keeps this value for tests that run later in the
    // same process.
    VersionU::gUndoMax = 50;
    ContentRowsView view;
    ContentHost host;
    auto set = fw::Ref<GridVector>::make();
    for (const auto& g : twoGrids())
        set->Push(g);
    const auto list = GridContent::Make(view, host, set, true, 1.0, 2);
    ASSERT_EQ(view.rowCount(), 6);
    view.setSelected(1, true);
    view.setSelected(2, true);
    // Grouping puts one row in place of the two selected, 6 to 5, and expanding the group shows
    // both again below it, making 7.
    list->DoGroup();
    view.setExpanded(1, true);
    EXPECT_EQ(view.rowCount(), 7);
    // mid(1, 4) passes over the line that stands ahead of the rows.
    EXPECT_EQ(list->EncodeLines().mid(1, 4),
              (QStringList{"I\t0\t0\t", "G\t2\tE\t\t\tcalm\ttense", "I\t0\t1\t", "I\t0\t2\t"}));
    // One step takes back the grouping. If expanding were a step of its own, 5 rows would remain
    // here.
    list->Undo();
    EXPECT_EQ(view.rowCount(), 6);
    EXPECT_EQ(list->EncodeLines().value(2), QStringLiteral("I\t0\t1\t"));
}

} // namespace
