/*
 * Checks the helpers of GeneralU and ExtendsU that work on list boxes, text fields and page
 * panels, using real widgets in a window. The ListHelpers fixture builds a new window for each
 * test, with a four-row list and a text field, and deletes it afterwards. Tests that ask for cell
 * positions show the window before they read any. Table-driven tests name their case through
 * SCOPED_TRACE, and reset whatever the previous case left behind where that could hide a failure.
 */
#include <gtest/gtest.h>

#include <QTreeView>

#include "framework/core/Exceptions.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"
#include "util/VariantVector.h"
#include "util/ui/GeneralUListBox.h"

namespace {

using namespace tv;

// A list of item numbers: "#" column, a name column, rows 20 pixels high.
class ListHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        window = new fw::Window(fw::WindowKind::Document, 400, 300);
        list = window->add<fw::ListBox>(QStringLiteral("LElements"), 10, 10, 300, 200);
        list->setColumnCount(2);
        list->setColumnWidths(QStringLiteral("28,100"));
        list->setDefaultRowHeight(20);
        list->model().setMultipleSelection(true);
        // The numbers are shown counting from 1 while the helpers return indexes from 0, so 3, 7
        // and 12 stand for 2, 6 and 11. The row "x" is the case without a number.
        for (const char* n : {"3", "7", "12", "x"})
            list->addRow(QStringList{QString::fromUtf8(n), QStringLiteral("name")});
        field = window->add<fw::TextField>(QStringLiteral("NameField"), 10, 250, 200, 22);
    }
    // list and field point to widgets added to this window, so neither may be used after the
    // delete.
    void TearDown() override { delete window; }

    QList<double> values(const fw::Ref<VariantVector>& v) {
        QList<double> out;
        // Bound is the last index and not the count, hence the <= in the loop.
        for (std::int64_t i = 0; i <= v->Bound(); ++i)
            out.append((*v)[i].toDouble());
        return out;
    }

    fw::Window* window = nullptr;
    fw::ListBox* list = nullptr;
    fw::TextField* field = nullptr;
};

TEST_F(ListHelpers, SelectedItemNumbers) {
    list->setSelected(0, true);
    list->setSelected(1, true);
    struct Row {
        const char* name;
        bool all, unselected;
        QList<double> expected;
    };
    // Rows 0 and 1 are selected, so the first case reads "3" and "7" and gives 2 and 6. The other
    // two rows read "12" and "x" and give 11 and -1: a row without a number keeps its place in the
    // result instead of being skipped. With all set, both groups come back in row order.
    const Row rows[] = {
        {"selected rows", false, false, {2, 6}},
        {"unselected rows; no number gives -1", false, true, {11, -1}},
        {"every row", true, false, {2, 6, 11, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(values(GeneralU::GetListBoxSelected(*list, 0, row.all, row.unselected)), row.expected);
    }
}

TEST_F(ListHelpers, SelectOneRow) {
    list->setSelected(0, true);
    list->setSelected(3, true);
    // Two other rows are selected beforehand, so this also shows that the earlier selection is
    // dropped.
    GeneralU::SelectInListBox(*list, 2);
    for (int r = 0; r < list->rowCount(); ++r)
        EXPECT_EQ(list->selected(r), r == 2) << r;
    // Row -1 stands for no row and clears the selection.
    GeneralU::SelectInListBox(*list, -1);
    EXPECT_EQ(list->selCount(), 0);
}

TEST_F(ListHelpers, CellUnderAPoint) {
    window->showWindow();
    const QRect c10 = list->cellRect(1, 0), c21 = list->cellRect(2, 1);
    struct Row {
        const char* name;
        QPoint p;
        bool result;
        int row, column;
    };
    // A miss in one direction still reports the other: below the last row gives row -1 but column
    // 0, and right of the last column gives row 2 but column -1. The two middle cases pin the
    // border between columns, whose first pixel belongs to the right-hand one.
    const Row rows[] = {
        {"first column of row 1", c10.center(), true, 1, 0},
        {"second column of row 2", c21.center(), true, 2, 1},
        {"first pixel of column 1", QPoint(c21.left(), c21.center().y()), true, 2, 1},
        {"last pixel of column 0", QPoint(c21.left() - 1, c21.center().y()), true, 2, 0},
        {"below the last row", QPoint(c10.center().x(), list->cellRect(3, 0).bottom() + 5), false, -1, 0},
        {"right of the last column", QPoint(c21.right() + 5, c21.center().y()), false, 2, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // 99 is no valid cell here, so an output that the call failed to write shows up.
        int r = 99, c = 99;
        EXPECT_EQ(GeneralU::CalcRowCol(*list, row.p.x(), row.p.y(), r, c), row.result);
        EXPECT_EQ(r, row.row);
        EXPECT_EQ(c, row.column);
    }
}

TEST_F(ListHelpers, CellUnderAPointFollowsScrolling) {
    // With 44 rows of 20 pixels the content is 880 pixels high in a list of 200, so there is
    // something to scroll.
    for (int i = 0; i < 40; ++i)
        list->addRow(QStringList{QString::number(20 + i), QStringLiteral("more")});
    window->showWindow();
    // Measured before scrolling, so it marks a fixed place in the list, where row 0 is replaced by
    // row 5.
    const QPoint top = list->cellRect(0, 0).center();
    list->setScrollPosition(5);
    ASSERT_EQ(list->scrollPosition(), 5);
    int r = -1, c = -1;
    EXPECT_TRUE(GeneralU::CalcRowCol(*list, top.x(), top.y(), r, c));
    EXPECT_EQ(r, 5) << "the row shown at the point, not the fifth from the top of the data";
    EXPECT_EQ(c, 0);
}

TEST_F(ListHelpers, ColumnWidthEntries) {
    list->setColumnCount(5);
    struct Row {
        const char* name;
        int column;
        bool show;
        QString widths, expected;
    };
    // The column picks its own entry from the list, so column 3 of "28,28,1*,3*,1*" gets "3*";
    // hiding writes "0" whatever the entry says. A list with one entry serves a column beyond it
    // too.
    const Row rows[] = {
        {"fixed entry", 1, true, "28,28,1*,3*,1*", "28"},
        {"share entry", 3, true, "28,28,1*,3*,1*", "3*"},
        {"hidden", 3, false, "28,28,1*,3*,1*", "0"},
        {"single entry for any column", 4, true, "1*", "1*"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each case starts from the same widths, so a value set by the case before cannot pass for
        // its own.
        list->setColumnWidths(QStringLiteral("1*,1*,1*,1*,1*"));
        ExtendsU::setColWidth(*list, row.column, row.show, row.widths);
        EXPECT_EQ(list->columnWidths().split(QLatin1Char(','))[row.column].trimmed(), row.expected);
    }
    // Five columns have indexes 0 to 4, and 9 is refused although a single entry would serve any
    // valid column.
    EXPECT_THROW(ExtendsU::setColWidth(*list, 9, true, QStringLiteral("28")), fw::OutOfBoundsException);
}

TEST_F(ListHelpers, ColumnWidthTakesTheFocus) {
    window->showWindow();
    field->qt()->setFocus();
    // Without the focus in the field at this point the last check would hold for the wrong reason.
    ASSERT_EQ(window->focusWidget(), field->qt());
    ExtendsU::setColWidth(*list, 0, false, QStringLiteral("28,100"));
    EXPECT_NE(window->focusWidget(), field->qt());
}

TEST_F(ListHelpers, TextFieldSelectAll) {
    struct Row {
        const char* name;
        void (*set)(fw::TextField&, const QString&);
        QString text;
    };
    // SetSelected goes through a lambda without captures, which converts to the same function
    // pointer type as the others. The dash in the first text is a single QString unit, so the
    // expected selection length there is 11.
    const Row rows[] = {
        {"setTF", &ExtendsU::setTF, "warm – cold"},
        {"Set", &ExtendsU::Set, "hot"},
        {"SetSelected", [](fw::TextField& f, const QString& t) { GeneralU::SetSelected(f, t); }, "x"},
        {"empty text", &ExtendsU::setTF, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The focus from the previous case is taken away first, so each setter has to bring it to
        // the field itself. There may be no focus widget, and void() is then the empty branch.
        window->focusWidget() ? window->focusWidget()->clearFocus() : void();
        row.set(*field, row.text);
        EXPECT_EQ(field->text(), row.text);
        EXPECT_EQ(field->selStart(), 0);
        EXPECT_EQ(field->selLength(), row.text.size());
        EXPECT_EQ(window->focusWidget(), field->qt());
    }
}

TEST_F(ListHelpers, PagePanelStaysVisible) {
    auto* panel = window->add<fw::PagePanel>(QStringLiteral("Pages"), 0, 0, 100, 100);
    panel->appendPage();
    window->showWindow();
    ExtendsU::fixHelpTagBug(*panel);
    EXPECT_TRUE(panel->isVisible());
}

} // namespace
