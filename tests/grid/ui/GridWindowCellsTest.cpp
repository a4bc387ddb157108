// The grid window's deferred cell editing and the cell under the pointer,
// with real pointer moves over the lists.
#include <optional>

#include <gtest/gtest.h>

#include <QTest>

#include "framework/gui/ListBox.h"
#include "framework/gui/PagePanel.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "text/ui/KBase.h"
#include "util/ui/CursorU.h"

namespace {

// Each text names its own row and column, as "r2c1", so a test that reads a cell back knows which
// one it got. The column count comes from the list, so lists of different widths are filled in
// every column.
void fill(fw::ListBox* list) {
    for (int r = 0; r < 3; ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << QStringLiteral("r%1c%2").arg(r).arg(c);
        list->addRow(cells);
    }
}

TEST(GridWindowCells, ThePointerShowsTheValuesMenuOnlyOverTheValuesColumns) {
    tvtest::ShownGridWindow open;
    auto& w = *open.w;
    // The page number picks the tab in Pane and must be the page that holds the list; column is
    // the one the pointer is put over, and menu says whether the values cursor is expected there.
    const struct Row {
        const char* name;
        int page;
        fw::ListBox* list;
        int column;
        bool menu;
    } rows[] = {
        {"element values", 1, w.LElements, 4, true},   {"element names", 1, w.LElements, 1, false},
        {"construct values", 2, w.LConstructs, 8, true}, {"construct poles", 2, w.LConstructs, 1, false},
        {"class names", 3, w.LClasses, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The page has to be in front before its list is laid out and can take pointer moves.
        QTest::mouseClick(w.Pane[row.page], Qt::LeftButton, {}, w.Pane[row.page]->rect().center());
        // Two rows of the table share the element list and two the construct list, so a list is
        // filled once and stays at three rows.
        if (row.list->rowCount() == 0)
            fill(row.list);
        // Nine widths, so that the columns tested have a known size: column 4 and column 8 are 100
        // wide, column 1 is 60.
        row.list->setColumnWidths(QStringLiteral("40,60,60,60,100,60,60,60,100"));
        const QRect cell = row.list->cellRect(1, row.column);
        ASSERT_FALSE(cell.isEmpty());
        QWidget* area = row.list->focusTarget();
        // The pointer goes to the cell at row 0, column 0 first, so the next move changes both row
        // and column. The cell rectangles are in the list's coordinates but the events go to its
        // inner widget, hence the mapping.
        QTest::mouseMove(area, area->mapFrom(row.list, row.list->cellRect(0, 0).center()));
        QTest::mouseMove(area, area->mapFrom(row.list, cell.center()));
        EXPECT_EQ(w.mCursorRow, 1);
        EXPECT_EQ(w.mCursorColumn, row.column);
        // Cursors made from a pixmap all have the same shape, so the shape alone would not tell
        // one from another; the pixmap's cache key does.
        EXPECT_EQ(row.list->cursor().shape() == tv::CursorU::NormalPM().shape() &&
                      row.list->cursor().pixmap().cacheKey() == tv::CursorU::NormalPM().pixmap().cacheKey(),
                  row.menu);
        // Pane[5] belongs to none of the pages tested. Once the pointer is off the list, the row
        // and column must go back to -1, or the window would still take the last cell as the one
        // under the pointer.
        QTest::mouseMove(w.Pane[5], w.Pane[5]->rect().center());   // leaving the list
        EXPECT_EQ(w.mCursorRow, -1);
        EXPECT_EQ(w.mCursorColumn, -1);
    }
}

TEST(GridWindowCells, OnlyTheLastRequestOpensItsCellAfterTheEvent) {
    tvtest::ShownGridWindow open;
    auto& w = *open.w;
    QTest::mouseClick(w.Pane[1], Qt::LeftButton, {}, w.Pane[1]->rect().center());
    fill(w.LElements);
    // Both requests are made with no event handled between them. The second must replace the
    // first: had the first won, the editor would open at row 0, column 1.
    w.LBEditTimerSet(w.LElements, 0, 1);
    w.LBEditTimerSet(w.LElements, 2, 2);
    EXPECT_EQ(w.LElements->activeCell(), nullptr);   // not inside the asking event
    // The wait runs the event loop, without which the deferred opening would not come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.LElements->activeCell() != nullptr; }));
    ASSERT_NE(w.LElements->activeCell(), nullptr);
    EXPECT_EQ(w.LElements->editRow(), 2);
    EXPECT_EQ(w.LElements->editColumn(), 2);
    // The cell's whole text is selected on opening, so typing replaces it.
    EXPECT_EQ(w.LElements->activeCell()->selectedText(), QStringLiteral("r2c2"));
}

// A click on a name of a row not chosen before opens its editor with the
// name selected; a digit typed there and Escape put the name back as it
// was, with nothing stored. The row stays chosen and the list keeps the
// focus, so the same digit typed now rates the row.
TEST(GridWindowCells, EscapeInACellEditorPutsBackWhatTheCellHeld) {
    const struct Row {
        const char* name;
        bool constructs;   // the construct list's left pole, else an element's name
        int row;
        QString held;
        const char* step;
    } rows[] = {
        {"an element's name", false, 1, QStringLiteral("Ben"), "Change Element Data"},
        {"a construct's pole", true, 0, QString(), "Change Construct Data"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One of the two is filled in each round, and both end with the round, so the next row
        // starts with a window and grid of its own.
        std::optional<tvtest::ElementsWindow> elements;
        std::optional<tvtest::ConstructsPage> constructs;
        // The two pages are different types, so one branch is cast to the common base for the
        // conditional to have one type.
        tvtest::ListPage* page = row.constructs ? static_cast<tvtest::ListPage*>(&constructs.emplace(tvtest::threeElements()))
                                                : &elements.emplace(tvtest::threeElements());
        // An empty held text means that the expected name is read from the list before anything is
        // typed.
        const QString held = row.held.isEmpty() ? page->list().cell(row.row, 1) : row.held;
        // The row must start out not chosen, or the check after Escape that it is chosen would
        // prove nothing.
        ASSERT_FALSE(page->list().selected(row.row));
        fw::ListBoxCellEditor* editor = page->open(row.row, 1);
        ASSERT_NE(editor, nullptr);
        // Taken after the editor has opened, so that what the opening click itself changes does
        // not count as a change made by Escape.
        const QString before = page->text();
        EXPECT_EQ(editor->selectedText(), held);
        QTest::keyClick(editor, Qt::Key_9);
        // The digit replaces the selected name whole: "Ben" becomes "9", not "Ben9".
        EXPECT_EQ(editor->text(), QStringLiteral("9"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(page->list().activeCell(), nullptr);
        EXPECT_EQ(page->list().cell(row.row, 1), held);
        EXPECT_EQ(page->text(), before);
        EXPECT_EQ(page->steps(), QStringList());
        EXPECT_TRUE(page->list().selected(row.row));
        QWidget* target = page->list().focusTarget();
        EXPECT_EQ(QApplication::focusWidget(), target);
        // With the editor closed, the digit goes to the list. It must change neither the name nor
        // open an editor, but leave one step with the name of the data change.
        QTest::keyClick(target, Qt::Key_1);
        QApplication::processEvents();
        EXPECT_EQ(page->list().activeCell(), nullptr);
        EXPECT_EQ(page->list().cell(row.row, 1), held);
        EXPECT_EQ(page->steps(), QStringList{QString::fromLatin1(row.step)});
    }
}

} // namespace
