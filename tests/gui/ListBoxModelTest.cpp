/*
 * Drives the list's model directly, with no widget: column widths, folders that open and close,
 * selection, sorting, moving rows and what cells hold. Rows sit in one flat run where a folder's
 * children follow it at a greater depth, so adding, removing, sorting or moving rows shifts the
 * numbers that later calls must use. The model reports through callbacks, which the tests set to
 * supply rows, compare them or count changes. Hierarchy tests share a fixture that fills folders
 * as they open and prints the rows as one string. Column -1 stands for a whole row, its cells
 * joined by tabs.
 */
#include "framework/gui/ListBoxModel.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "support/TestSupport.h"

namespace {

using fw::ListBoxModel;

// The widths are the pixels expected for a list total pixels wide. The last field is the text
// after parsing, which is tidied: blanks go, "*" and an empty entry become "1*", and "0*" becomes
// "0".
struct LayoutCase {
    const char* name;
    QString text;
    int total;
    std::vector<int> widths;
    QString readBack;
};

TEST(ListBoxWidths, LayoutTable) {
    // Fixed entries take their pixels first and the shares split what is left. In the construct
    // list 28+26+24+22 is 100, so 320 remain for 3.2 shares: 100 for "1*" and 60 for "0.6*". When
    // fixed columns need more than there is, as 80+70 in 100, the share gets 0 and the fixed ones
    // are not squeezed. Three equal shares of 100 give 33, 34, 33, so the sum still fills the
    // list.
    const LayoutCase cases[] = {
        {"element list", "28,1*,1*,26", 200, {28, 73, 73, 26}, "28,1*,1*,26"},
        {"construct list", "28,1*,1*,0.6*,0.6*,26,24,22", 420, {28, 100, 100, 60, 60, 26, 24, 22},
         "28,1*,1*,0.6*,0.6*,26,24,22"},
        {"hidden column and blanks", "28, 28, 1*, 3*, 0", 256, {28, 28, 50, 150, 0}, "28,28,1*,3*,0"},
        {"odd pixels go to the shares", "1*,1*,1*", 100, {33, 34, 33}, "1*,1*,1*"},
        {"fixed columns take it all", "80,1*,70", 100, {80, 0, 70}, "80,1*,70"},
        {"bare star and empty entry", "*,,20", 60, {20, 20, 20}, "1*,1*,20"},
        {"hidden share", "0*,2*", 50, {0, 50}, "0,2*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = fw::parseColumnWidths(c.text);
        EXPECT_EQ(fw::layoutColumnWidths(parsed, c.total), c.widths);
        EXPECT_EQ(fw::columnWidthsText(parsed), c.readBack);
    }
}

TEST(ListBoxWidths, BadEntryIsAnErrorAndChangesNothing) {
    ListBoxModel m;
    m.setColumnCount(3);
    m.setColumnWidths("28,1*,2*");
    // The second text begins with a good entry, so it also shows that nothing is taken over before
    // the whole text has been read.
    for (const char* bad : {"abc", "28,x*,1", "-5", "1**"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(m.setColumnWidths(QString::fromLatin1(bad)), fw::InvalidArgumentException);
        EXPECT_EQ(m.columnWidths(), "28,1*,2*");
    }
}

TEST(ListBoxWidths, ModelFillsMissingEntriesAndFollowsUserResize) {
    ListBoxModel m;
    m.setColumnCount(4);
    m.setColumnWidths("30,1*");
    EXPECT_EQ(m.columnWidths(), "30,1*,1*,1*");
    m.setColumnWidth(3, "0");
    // The fixed 30 and the hidden 0 leave 100 of the 130 pixels, 50 for each of the two shares.
    EXPECT_EQ(m.actualWidths(130), (std::vector<int>{30, 50, 50, 0}));
    m.userResizedColumn(0, 40, 130);    // fixed stays fixed
    m.userResizedColumn(1, 75, 130);    // share keeps its form: 45 wide now, 75 asked
    // Column 0 went to 40 first, so 90 pixels were left for two shares, 45 each. Asking for 75
    // makes the share 75/45, written with two decimals as 1.67. The order of the two resizes
    // matters to that number.
    EXPECT_EQ(m.columnWidths(), "40,1.67*,1*,0");
    // The width entry goes with its column, so the entries after it keep belonging to their own
    // columns.
    m.removeColumn(1);
    EXPECT_EQ(m.columnWidths(), "40,1*,0");
    EXPECT_EQ(m.columnCount(), 3);
}

// Builds a tree from a nested description whenever a folder is expanded, the
// way a content list does: the handler only appends.
class ListHierarchy : public ::testing::Test {
protected:
    // The handler passes no parent or position: while a folder is being opened, the model puts
    // appended rows below that folder, one level deeper. Opening a child folder in here calls the
    // handler again from within itself. When that inner call ends, appending goes on in the outer
    // folder, which is how a2 ends up under A after B's rows.
    void SetUp() override {
        m.onExpandRow = [this](int row) {
            events << QStringLiteral("expand %1").arg(m.cell(row, 0));
            const QString name = m.cell(row, 0);
            for (const QString& child : children.value(name)) {
                // A name that is itself a key in the map becomes a folder, and one that is not
                // becomes a plain row.
                if (children.contains(child)) {
                    m.addFolder(child);
                    // The folder just added is the last index only if appending reports its own
                    // place, so it must be opened before the next child is added.
                    if (autoExpand.contains(child))
                        m.setExpanded(m.lastIndex(), true);
                } else {
                    m.addRow(child);
                }
            }
        };
        // Rows are removed from the last descendant upwards. Each one then has nothing below it
        // inside the folder, and the numbers of those still to go stay valid. With handlerRemoves
        // off, the rows are left for the model to clear.
        m.onCollapseRow = [this](int row) {
            events << QStringLiteral("collapse %1").arg(m.cell(row, 0));
            if (handlerRemoves)
                for (int i = m.descendantCount(row); i > 0; --i)
                    m.removeRow(row + i);
        };
    }
    // Writes one dot for each level of depth, then the first cell, then "-" for an open folder or
    // "+" for a closed one. "A- .a1 .B+" is an open A holding the row a1 and the closed folder B.
    QString dump() const {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << QString(m.rowDepth(r), QLatin1Char('.')) + m.cell(r, 0)
                       + (m.rowIsFolder(r) ? (m.expanded(r) ? "-" : "+") : "");
        return out.join(QLatin1Char(' '));
    }
    ListBoxModel m;
    QHash<QString, QStringList> children{{"A", {"a1", "B", "a2"}}, {"B", {"b1", "b2"}}, {"C", {"c1"}}};
    QStringList autoExpand;
    QStringList events;
    bool handlerRemoves = true;
};

TEST_F(ListHierarchy, ExpandAddsChildrenDirectlyBelowAndNests) {
    m.addFolder("A");
    m.addRow("x");
    m.addFolder("C");
    autoExpand << "B";
    m.setExpanded(0, true);
    EXPECT_EQ(dump(), "A- .a1 .B- ..b1 ..b2 .a2 x C+");
    EXPECT_EQ(events, (QStringList{"expand A", "expand B"}));
    // Rows count through all levels: A is 0, a1 1, B 2, b1 3, b2 4, a2 5, x 6 and C 7. So b1
    // belongs to 2, a2 to 0, and x, at the top level, answers -1.
    EXPECT_EQ(m.parentRow(3), 2);
    EXPECT_EQ(m.parentRow(5), 0);
    EXPECT_EQ(m.parentRow(6), -1);
    m.setExpanded(0, true);   // no real change, no event
    EXPECT_EQ(events.size(), 2);
    m.setExpanded(7, true);
    EXPECT_EQ(dump(), "A- .a1 .B- ..b1 ..b2 .a2 x C- .c1");
    // Outside any expansion a row goes to the end at the top level.
    m.addRow("y");
    EXPECT_EQ(m.rowDepth(m.lastIndex()), 0);
    EXPECT_EQ(m.lastIndex(), 9);
}

TEST_F(ListHierarchy, CollapseLetsTheHandlerRemoveAndCleansUpAfterIt) {
    m.addFolder("A");
    m.addFolder("C");
    autoExpand << "B";
    m.setExpanded(0, true);
    // B's own removals shift what follows: a2 moves from row 5 to 3 and C from 6 to 4.
    m.setExpanded(2, false);   // B
    EXPECT_EQ(dump(), "A- .a1 .B+ .a2 C+");
    handlerRemoves = false;    // a handler that leaves the rows
    m.setExpanded(0, false);
    EXPECT_EQ(dump(), "A+ C+");
    EXPECT_EQ(events.last(), "collapse A");
}

TEST_F(ListHierarchy, InsertRowWithIndentAndRemoveTakesChildren) {
    m.addFolder("A");
    m.setExpanded(0, true);
    // The last argument is the depth. At depth 1 the new row becomes A's first child, although no
    // expansion is running.
    m.insertRow(1, "new", 1);
    EXPECT_EQ(dump(), "A- .new .a1 .B+ .a2");
    m.setSelected(1, true);
    int changes = 0;
    // The counter is attached after the selection was made, so that it sees the removal alone.
    m.onChange = [&] { ++changes; };
    m.removeRow(0);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(changes, 1);   // a selected row went
    EXPECT_THROW(m.cell(0, 0), fw::OutOfBoundsException);
}

// Rows are numbered x 0, A 1, a1 2, B 3, b1 4, b2 5, a2 6, y 7, C 8 before each removal. The
// selected numbers expected afterwards are those of the same rows in their new places: taking out
// b1 leaves x at 0 and moves y from 7 to 6. A change is reported once if the selection lost a row,
// even when it lost two, as x and b1 in the fourth case, and not at all if the rows merely moved.
TEST_F(ListHierarchy, RemovingARunTakesTheRowsShownInsideItAndKeepsTheSelection) {
    struct Case {
        int first, count;
        const char* after;
        std::vector<int> selected;
        int changes;
    };
    // Rows: x A- .a1 .B- ..b1 ..b2 .a2 y C+, with x, b1 and y selected.
    const Case cases[] = {
        {4, 1, "x A- .a1 .B- ..b2 .a2 y C+", {0, 6}, 1},
        {2, 2, "x A- .a2 y C+", {0, 3}, 1},          // B takes b1 and b2 along
        {5, 2, "x A- .a1 .B- ..b1 y C+", {0, 4, 5}, 0},   // stops at y, above a2's depth
        {0, 2, "y C+", {0}, 1},                       // A takes all it shows
        {6, 3, "x A- .a1 .B- ..b1 ..b2", {0, 4}, 1},
    };
    autoExpand << "B";
    for (const Case& c : cases) {
        m.deleteAllRows();
        m.setMultipleSelection(true);
        // Upper-case names are added as folders, the others as plain rows.
        for (const QString row : {"x", "A", "y", "C"})
            row.front().isUpper() ? m.addFolder(row) : m.addRow(row);
        m.setExpanded(1, true);
        ASSERT_EQ(dump(), "x A- .a1 .B- ..b1 ..b2 .a2 y C+");
        for (const int r : {0, 4, 7})
            m.setSelected(r, true);
        int changes = 0;
        m.onChange = [&] { ++changes; };
        m.removeRows(c.first, c.count);
        // The callback holds a reference to this round's counter, so it has to go before the
        // counter does. It would otherwise also fire while the next round clears and selects rows.
        m.onChange = nullptr;
        EXPECT_EQ(dump(), c.after) << c.first << "+" << c.count;
        EXPECT_EQ(m.selectedRows(), c.selected) << c.first << "+" << c.count;
        EXPECT_EQ(m.selCount(), int(c.selected.size()));
        EXPECT_EQ(changes, c.changes) << c.first << "+" << c.count;
        for (int r = 0; r < m.rowCount(); ++r)
            EXPECT_EQ(m.selected(r), std::count(c.selected.begin(), c.selected.end(), r) == 1) << r;
    }
    // A run past the end is refused whole.
    EXPECT_THROW(m.removeRows(5, 2), fw::OutOfBoundsException);
    // Six rows are left after the last case, numbered 0 to 5. Row 5 exists and row 6 does not, and
    // row 5 must still be there after the refusal.
    EXPECT_EQ(dump(), "x A- .a1 .B- ..b1 ..b2");
    // Inserted rows move the selected rows' numbers on; a sort carries them.
    m.insertRow(0, "w");
    EXPECT_EQ(m.selectedRows(), (std::vector<int>{1, 5}));
    m.setSelected(0, true);
    m.pressHeader(0);
    EXPECT_EQ(dump(), "A- .a1 .B- ..b1 ..b2 w x");
    // Before the sort the selected rows are w, x and b1. The top level becomes A, w, x, so b1
    // follows its folders to row 3 while w and x land on 5 and 6.
    EXPECT_EQ(m.selectedRows(), (std::vector<int>{3, 5, 6}));
    m.setListIndex(4);
    EXPECT_EQ(m.selectedRows(), (std::vector<int>{4}));
}

TEST_F(ListHierarchy, SortKeepsSiblingsInParentAndChildrenWithFolder) {
    children = {{"m", {"z2", "a2", "K2"}}, {"b", {"y", "c"}}};
    m.addRow("q");
    m.addFolder("m");
    m.addFolder("b");
    m.addRow("A");
    m.setExpanded(1, true);
    // The folder b is at row 5 here because opening m has just put three rows in front of it.
    m.setExpanded(5, true);
    ASSERT_EQ(dump(), "q m- .z2 .a2 .K2 b- .y .c A");
    m.pressHeader(0);
    // Letter case does not count: K2 stands between a2 and z2, where an order by character code
    // would put it first. Each level is sorted for itself and a folder carries its rows along.
    EXPECT_EQ(dump(), "A b- .c .y m- .a2 .K2 .z2 q");
    EXPECT_EQ(m.sortedColumn(), 0);
    m.pressHeader(0);   // again: descending
    EXPECT_EQ(m.columnSortDirection(0), ListBoxModel::SortDescending);
    EXPECT_EQ(dump(), "q m- .z2 .K2 .a2 b- .y .c A");
}

TEST(ListBoxSort, CompareRowsHookAndFallback) {
    ListBoxModel m;
    m.setColumnCount(2);
    const QStringList nums{"10", "9", "x", "100"};
    for (const auto& n : nums)
        m.addRow(QStringList{n, n});
    std::vector<std::pair<int, int>> asked;
    // Numeric order for column 1 only; column 0 falls back to text order.
    m.onCompareRows = [&](int r1, int r2, int c, int& result) {
        asked.emplace_back(r1, r2);
        if (c != 1)
            return false;
        const double a = m.cell(r1, 1).toDouble(), b = m.cell(r2, 1).toDouble();
        result = a < b ? -1 : a > b ? 1 : 0;
        return true;
    };
    m.setSelected(1, true);   // "9"
    m.pressHeader(1);
    QStringList order;
    for (int r = 0; r < m.rowCount(); ++r)
        order << m.cell(r, 1);
    // "x" is no number and reads as 0, which puts it before 9. Text order, checked further down,
    // puts it last and sets "100" before "9".
    EXPECT_EQ(order, (QStringList{"x", "9", "10", "100"}));
    EXPECT_EQ(m.listIndex(), 1);   // the selection travels with its row
    EXPECT_FALSE(asked.empty());
    m.pressHeader(0);
    order.clear();
    for (int r = 0; r < m.rowCount(); ++r)
        order << m.cell(r, 0);
    EXPECT_EQ(order, (QStringList{"10", "100", "9", "x"}));
    // HeaderPressed answering true takes the click; SortColumn true skips the sort.
    m.onHeaderPressed = [](int c) { return c == 1; };
    m.pressHeader(1);
    EXPECT_EQ(m.sortedColumn(), 0);
    m.onHeaderPressed = nullptr;
    m.onSortColumn = [](int) { return true; };
    m.pressHeader(1);
    // The column is marked as sorted although the rows stay in text order. Sorting by the number
    // hook would have brought "x" to the top.
    EXPECT_EQ(m.sortedColumn(), 1);
    EXPECT_EQ(m.cell(0, 0), "10");
}

TEST(ListBoxSort, RowsThatCompareEqualKeepTheirOrder) {
    ListBoxModel m;
    for (const QString row : {"b1", "a1", "b2", "a2", "b3"})
        m.addRow(row);
    // Only the letter counts: the digits show where each row stood.
    m.onCompareRows = [&](int r1, int r2, int, int& result) {
        const QChar a = m.cell(r1, 0)[0], b = m.cell(r2, 0)[0];
        result = a < b ? -1 : a > b ? 1 : 0;
        return true;
    };
    const auto order = [&] {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.cell(r, 0);
        return out.join(QLatin1Char(' '));
    };
    m.pressHeader(0);
    EXPECT_EQ(order(), "a1 a2 b1 b2 b3");
    m.pressHeader(0);   // descending: the equal rows still in the order they had
    // Turning the whole list round would give b3 b2 b1 a2 a1. Descending order must turn the
    // comparison round, not the finished rows.
    EXPECT_EQ(order(), "b1 b2 b3 a1 a2");
}

TEST(ListBoxSelection, SingleAndMultipleWithChangeOnlyOnRealChange) {
    ListBoxModel m;
    for (int i = 0; i < 4; ++i)
        m.addRow(QString::number(i));
    int changes = 0;
    m.onChange = [&] { ++changes; };
    m.setSelected(1, true);
    m.setSelected(2, true);   // single: 1 goes
    EXPECT_EQ(m.selCount(), 1);
    EXPECT_EQ(m.listIndex(), 2);
    m.setSelected(2, true);
    // Replacing row 1 by row 2 counts as one change, and selecting row 2 again as none.
    EXPECT_EQ(changes, 2);
    m.setMultipleSelection(true);
    m.setSelected(0, true);
    EXPECT_EQ(m.selCount(), 2);
    EXPECT_EQ(m.listIndex(), 0);
    m.setListIndex(-1);
    EXPECT_EQ(m.selCount(), 0);
    // The two further changes are adding row 0 and clearing both rows at once. Switching to
    // multiple selection reports nothing by itself.
    EXPECT_EQ(changes, 4);
    EXPECT_THROW(m.setSelected(9, true), fw::OutOfBoundsException);
}

TEST_F(ListHierarchy, DragReorderMovesSelectedBlocks) {
    m.setMultipleSelection(true);
    m.addRow("x");
    m.addFolder("A");
    m.addRow("y");
    m.addFolder("C");
    m.setExpanded(1, true);
    ASSERT_EQ(dump(), "x A- .a1 .B+ .a2 y C+");
    // A (with its rows) and y to the top: positions count after removal.
    m.setSelected(1, true);
    m.setSelected(2, true);   // inside A: travels as part of A
    m.setSelected(5, true);
    // Row 2 is left out because its folder at row 1 already brings it along. Moving it by itself
    // too would tear it from A.
    EXPECT_EQ(m.selectedBlocks(), (std::vector<int>{1, 5}));
    m.moveSelectedRows(0, -1);
    EXPECT_EQ(dump(), "A- .a1 .B+ .a2 y x C+");
    // A, a1 and y are still selected in their new places, so the selection goes with the rows.
    EXPECT_EQ(m.selCount(), 3);
    // x into A after a1: after removal A is row 0, a1 row 1, so position 2.
    m.setListIndex(5);
    // The first argument is the position and the second the new parent row, both counted as if the
    // moved rows were already gone. A parent of -1 means the top level.
    m.moveSelectedRows(2, 0);
    EXPECT_EQ(dump(), "A- .a1 .x .B+ .a2 y C+");
    // y into the collapsed C: C opens and shows it.
    m.setListIndex(5);
    m.moveSelectedRows(6, 5);
    // Opening C for the move does not bring in c1, the row the expand handler would have added;
    // only y is inside.
    EXPECT_EQ(dump(), "A- .a1 .x .B+ .a2 C- .y");
    // A position inside another row's children lands after them.
    m.setListIndex(0);   // A takes 4 rows; after removal C is row 0
    m.moveSelectedRows(1, -1);
    // Position 1 would fall between C and its child y. At the top level that is no place for A, so
    // it goes to 2.
    EXPECT_EQ(dump(), "C- .y A- .a1 .x .B+ .a2");
}

TEST(ListBoxCells, ACellsOwnSettingsTravelWithItsRowAndNoOtherCellHasThem) {
    ListBoxModel m;
    m.setColumnCount(2);
    for (const char* text : {"a", "b", "c"})
        m.addRow(QStringList{QString::fromLatin1(text), QString()});
    m.setColumnType(1, ListBoxModel::TypeCheckBox);
    m.setCellTag(0, 1, 7);
    m.setCellState(0, 1, ListBoxModel::Indeterminate);
    m.setCellType(0, 0, ListBoxModel::TypeEditable);
    m.setCellAlignment(0, 0, ListBoxModel::AlignRight);
    m.setListIndex(0);
    // With its row taken out two are left, so position 3 lies past the end and the row lands last,
    // as row 2.
    m.moveSelectedRows(3, -1);
    ASSERT_EQ(m.cell(2, 0), QStringLiteral("a"));
    EXPECT_EQ(m.cellTag(2, 1).toInt(), 7);
    EXPECT_EQ(m.cellState(2, 1), ListBoxModel::Indeterminate);
    EXPECT_EQ(m.cellType(2, 0), ListBoxModel::TypeEditable);
    EXPECT_EQ(m.cellAlignment(2, 0), ListBoxModel::AlignRight);
    // Row 0 is where the settings were made. The row that moved up into that place must not
    // inherit them.
    for (int r = 0; r < 2; ++r) {
        EXPECT_FALSE(m.cellTag(r, 1).isValid());
        EXPECT_EQ(m.cellState(r, 1), ListBoxModel::Unchecked);
        EXPECT_EQ(m.cellType(r, 0), ListBoxModel::TypeDefault);
        EXPECT_EQ(m.cellAlignment(r, 0), ListBoxModel::AlignDefault);
    }
    // Changing the moved row's cell changes only it.
    m.setCellTag(2, 1, 8);
    EXPECT_FALSE(m.cellTag(1, 1).isValid());
}

TEST(ListBoxCells, CellsAfterARowsLastTextReadEmptyAndTakeWhatIsPutInThem) {
    ListBoxModel m;
    m.setColumnCount(5);
    m.addRow(QStringList{"a", "", "c", "", ""});
    m.addRow(QStringList{"x"});
    m.addRow(QStringList{});
    // Five columns always give four tabs, however few texts the row was added with, so the number
    // of fields read back does not depend on what was stored.
    EXPECT_EQ(m.cell(0, -1), QStringLiteral("a\t\tc\t\t"));
    EXPECT_EQ(m.cell(1, -1), QStringLiteral("x\t\t\t\t"));
    EXPECT_EQ(m.cell(2, -1), QStringLiteral("\t\t\t\t"));
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(m.cell(row, 4).isEmpty());
        EXPECT_FALSE(m.cellTag(row, 4).isValid());
        EXPECT_EQ(m.cellType(row, 4), ListBoxModel::TypeDefault);
        EXPECT_EQ(m.cellState(row, 4), ListBoxModel::Unchecked);
        EXPECT_EQ(m.cellAlignment(row, 4), ListBoxModel::AlignDefault);
        EXPECT_TRUE(m.data(m.index(row, 4), Qt::DisplayRole).toString().isEmpty());
        EXPECT_FALSE(m.data(m.index(row, 4), ListBoxModel::CellTagRole).isValid());
    }
    // A check-box column shows its missing cells unchecked; ticking one
    // makes it.
    m.setColumnType(4, ListBoxModel::TypeCheckBox);
    EXPECT_EQ(m.data(m.index(1, 4), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    m.toggleCellCheck(1, 4);
    EXPECT_EQ(m.data(m.index(1, 4), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The second click unticks the box again before the column goes back to plain text.
    m.toggleCellCheck(1, 4);
    m.setColumnType(4, ListBoxModel::TypeNormal);
    // Row 1 had a text in column 0 only. Writing column 3 must leave columns 1 and 2 reading
    // empty.
    m.setCell(1, 3, QStringLiteral("d"));
    m.setCellTag(2, 4, 5);
    // Two fields go into a row of five columns. The cells after them are not touched, so the tag
    // just set on column 4 has to survive.
    m.setCell(2, -1, QStringLiteral("p\tq"));
    EXPECT_EQ(m.cell(1, -1), QStringLiteral("x\t\t\td\t"));
    EXPECT_EQ(m.cell(2, -1), QStringLiteral("p\tq\t\t\t"));
    EXPECT_EQ(m.cellTag(2, 4).toInt(), 5);
    // Columns taken away and given back: short rows lose nothing and gain
    // nothing.
    m.removeColumn(3);
    EXPECT_EQ(m.cell(1, -1), QStringLiteral("x\t\t\t"));
    EXPECT_EQ(m.cell(0, -1), QStringLiteral("a\t\tc\t"));
    m.setColumnCount(2);
    m.setColumnCount(4);
    EXPECT_EQ(m.cell(0, -1), QStringLiteral("a\t\t\t"));
    EXPECT_EQ(m.cell(2, -1), QStringLiteral("p\tq\t\t"));
    // The tag 5 moved from column 4 to 3 when a column was removed. Shrinking to two columns must
    // really drop it, or it would come back when the list grows again.
    EXPECT_FALSE(m.cellTag(2, 3).isValid());
}

TEST(ListBoxCells, TypesChecksTagsAndAlignment) {
    ListBoxModel m;
    m.setColumnCount(3);
    m.addRow(QStringList{"a", "b", "c"});
    m.setColumnType(2, ListBoxModel::TypeCheckBox);
    EXPECT_EQ(m.effectiveCellType(0, 2), ListBoxModel::TypeCheckBox);
    m.setCellType(0, 2, ListBoxModel::TypeEditable);
    EXPECT_EQ(m.effectiveCellType(0, 2), ListBoxModel::TypeEditable);
    // The cell's own type wins over the column's, and the default type gives the cell back to the
    // column. It is a check box again here, which the check state below relies on.
    m.setCellType(0, 2, ListBoxModel::TypeDefault);
    m.setCellCheck(0, 2, true);
    EXPECT_EQ(m.data(m.index(0, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // An invalid value, unlike Unchecked, tells Qt's views to draw no box at all.
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::CheckStateRole).isValid());
    m.setCellTag(0, 0, 42);
    m.setRowTag(0, "row");
    EXPECT_EQ(m.cellTag(0, 0).toInt(), 42);
    EXPECT_EQ(m.rowTag(0).toString(), "row");
    m.setColumnAlignment(1, ListBoxModel::AlignRight);
    EXPECT_EQ(m.effectiveAlignment(0, 1), ListBoxModel::AlignRight);
    m.setCellAlignment(0, 1, ListBoxModel::AlignCenter);
    EXPECT_EQ(m.effectiveAlignment(0, 1), ListBoxModel::AlignCenter);
    EXPECT_THROW(m.setCell(0, 3, "x"), fw::OutOfBoundsException);
}

struct RowTextCase {
    const char* name;
    QString set;
    QString readBack;
};

TEST(ListBoxCells, WholeRowThroughColumnMinusOne) {
    // Fields are matched to columns from the left. A missing field keeps the old text while an
    // empty one clears it: "x" changes one cell of three, "\t\t" empties all three.
    const RowTextCase cases[] = {
        {"every column", "a\tb\tc", "a\tb\tc"},
        {"fewer fields keep the rest", "x", "x\tname\tz"},
        {"extra fields are dropped", "1\t2\t3\t4", "1\t2\t3"},
        {"empty fields clear", "\t\t", "\t\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListBoxModel m;
        m.setColumnCount(3);
        m.addRow(QStringList{"w", "name", "z"});
        EXPECT_EQ(m.cell(0, -1), "w\tname\tz");
        m.setCell(0, -1, c.set);
        EXPECT_EQ(m.cell(0, -1), c.readBack);
        EXPECT_EQ(m.cell(0, 0), c.readBack.section('\t', 0, 0));
    }
    ListBoxModel m;
    m.setColumnCount(2);
    m.addRow("only");
    EXPECT_THROW(m.cell(1, -1), fw::OutOfBoundsException);
    // Only -1 stands for the whole row; other negative columns are refused.
    EXPECT_THROW(m.setCell(0, -2, "x"), fw::OutOfBoundsException);
    EXPECT_EQ(m.cell(0, -1), "only\t");
}

TEST(ListBoxCells, ThreeStateCheckBoxes) {
    ListBoxModel m;
    m.setColumnCount(2);
    m.setColumnType(1, ListBoxModel::TypeCheckBox);
    m.addRow(QStringList{"a", ""});
    struct Case {
        const char* name;
        int state;
        bool check;
        Qt::CheckState shown;
        int afterClick;
    };
    // Indeterminate reads as not checked through the two-state call but is shown as partly
    // checked. A click on it gives Checked, so clicking never leads back to Indeterminate.
    const Case cases[] = {
        {"unchecked", ListBoxModel::Unchecked, false, Qt::Unchecked, ListBoxModel::Checked},
        {"checked", ListBoxModel::Checked, true, Qt::Checked, ListBoxModel::Unchecked},
        {"indeterminate", ListBoxModel::Indeterminate, false, Qt::PartiallyChecked, ListBoxModel::Checked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.setCellState(0, 1, c.state);
        EXPECT_EQ(m.cellCheck(0, 1), c.check);
        EXPECT_EQ(m.data(m.index(0, 1), Qt::CheckStateRole).toInt(), int(c.shown));
        m.toggleCellCheck(0, 1);
        EXPECT_EQ(m.cellState(0, 1), c.afterClick);
    }
    m.setCellState(0, 1, ListBoxModel::Indeterminate);
    // The two-state reading is already false here, yet the call has to store Unchecked. Skipping
    // it as no change would leave the box indeterminate.
    m.setCellCheck(0, 1, false);
    EXPECT_EQ(m.cellState(0, 1), ListBoxModel::Unchecked);
    EXPECT_THROW(m.setCellState(0, 1, 3), fw::InvalidArgumentException);
    EXPECT_EQ(m.cellState(0, 1), ListBoxModel::Unchecked);
}

// A list that shows what another object holds: its cells read the source
// until a text or state of their own is set (as the editor and a click on a
// box set them), and read the source again, with whatever it now holds,
// once the row is handed back to it; sorting and the whole row read the
// same texts as the screen.
TEST(ListBoxCells, CellsReadTheirSourceUntilTheyHoldTextsOfTheirOwn) {
    ListBoxModel m;
    m.setColumnCount(3);
    m.setColumnType(2, ListBoxModel::TypeCheckBox);
    std::vector<QString> names = {"pear", "apple", "fig"};
    std::vector<bool> ticks = {true, false, false};
    // The first function gives texts, the second ticks. Both find their item through the row's tag
    // and not the row number, so a row still shows its own item after sorting. They hold the
    // vectors by reference, which lets later changes show through without another call.
    m.setCellSource({[&](int row, int column) {
                         const int item = m.rowTag(row).toInt();
                         return column == 0 ? QString::number(item + 1) : column == 1 ? names[size_t(item)] : QString();
                     },
                     [&](int row, int column) { return column == 2 && ticks[size_t(m.rowTag(row).toInt())]; }});
    for (int i = 0; i < 3; ++i) {
        m.addRow();
        // Until its tag is set, a row's tag reads as 0 and the row would show item 0.
        m.setRowTag(i, i);
    }
    EXPECT_EQ(m.cell(0, -1), "1\tpear\t");
    EXPECT_EQ(m.data(m.index(1, 1), Qt::DisplayRole).toString(), "apple");
    EXPECT_EQ(m.data(m.index(0, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // What the cell shows and whether the row's box is ticked: once its own
    // is set, then after the source changed, while the cell keeps its own.
    struct Case {
        const char* name;
        std::function<void()> own;
        int row, column;
        QString shown;
        bool ticked;
        QString shownAfter;
        bool tickedAfter;
    };
    // Text and box part from the source separately. After typing "banana" the box of that row
    // still follows the source, from false to true. After the click in row 2 the box keeps its
    // tick while the text follows from "fig" to "kiwi". An emptied text counts as the cell's own
    // and must not fall back to "pear".
    const Case cases[] = {
        {"a typed text", [&] { m.setCell(1, 1, "banana"); }, 1, 1, "banana", false, "banana", true},
        {"an emptied text", [&] { m.setCell(0, 1, ""); }, 0, 1, "", true, "", false},
        {"a click on the box", [&] { m.toggleCellCheck(2, 2); }, 2, 1, "fig", true, "kiwi", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.own();
        EXPECT_EQ(m.cell(c.row, c.column), c.shown);
        EXPECT_EQ(m.cellCheck(c.row, 2), c.ticked);
        // True for the two cases that set a text, false for the click, whose shown text changes
        // with the source.
        EXPECT_EQ(m.hasOwnText(c.row, 1), c.column == 1 && c.shownAfter == c.shown);
        names[size_t(c.row)] = "kiwi";
        // The source is set to the opposite of what is shown, so a kept tick and a freshly read
        // one cannot be mistaken for each other.
        ticks[size_t(c.row)] = !c.ticked;
        EXPECT_EQ(m.cell(c.row, c.column), c.shownAfter);
        EXPECT_EQ(m.cellCheck(c.row, 2), c.tickedAfter);
        m.useSource(c.row);
        EXPECT_FALSE(m.hasOwnText(c.row, 1));
        EXPECT_EQ(m.cell(c.row, 1), "kiwi");
        EXPECT_EQ(m.cellCheck(c.row, 2), !c.ticked);
    }

    // The loop left every name as "kiwi"; distinct names are needed for an order to show.
    names = {"pear", "apple", "fig"};
    m.setSortedColumn(1);
    m.sort();
    // Column 1 sorts as apple, fig, pear. The numbers in column 0 come from the tags, so they read
    // 2, 3, 1 from the top.
    EXPECT_EQ(m.cell(0, 0), "2");
    EXPECT_EQ(m.cell(2, 0), "1");
    EXPECT_THROW(m.useSource(3), fw::OutOfBoundsException);
}

} // namespace
