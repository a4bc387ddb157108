#pragma once
// A user at one of the grid window's lists: the pointer moves onto a cell and
// clicks it, a click on a heading sorts, and a cell opened by the deferred
// edit request is typed into and closed with Return.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStringList>
#include <QStyleHints>
#include <QTest>
#include <QTreeView>

#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "grid/ui/GridWindowKit.h"
#include "text/ui/KBase.h"

namespace tvtest {

struct ListDriver {
    explicit ListDriver(fw::ListBox& box) : list(box) {}

    QWidget* viewport() const { return list.view()->viewport(); }
    QPoint at(int row, int column) const {
        return viewport()->mapFrom(&list, list.cellRect(row, column).center());
    }
    // Apart from the click before, so that none makes a double click.
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseMove(viewport(), at(row, column));
        QTest::mouseClick(viewport(), button, modifiers, at(row, column),
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    }
    void doubleClick(int row, int column) {
        QTest::mouseMove(viewport(), at(row, column));
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at(row, column));
    }
    void clickHeader(int column) {
        const QHeaderView* header = list.view()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
    // The editor the deferred request opens, waited for.
    fw::ListBoxCellEditor* editor() {
        (void)QTest::qWaitFor([this] { return list.activeCell() != nullptr; });
        return list.activeCell();
    }
    bool editorOpens() {
        QTest::qWait(30);
        return list.activeCell() != nullptr;
    }
    // The editor of (row, column), waited for.
    bool editorAt(int row, int column) {
        return QTest::qWaitFor(
            [&] { return list.activeCell() && list.editRow() == row && list.editColumn() == column; });
    }
    // The cell clicked, the text typed over its selected text, Return.
    void edit(int row, int column, const QString& text) {
        click(row, column);
        fw::ListBoxCellEditor* e = editor();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(list.editRow(), row);
        EXPECT_EQ(list.editColumn(), column);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(list.activeCell(), nullptr);
    }
    QStringList column(int c) const {
        QStringList cells;
        for (int r = 0; r < list.rowCount(); ++r)
            cells << list.cell(r, c);
        return cells;
    }
    QString width(int column) const { return list.model().columnWidth(column).text(); }

    static void set(fw::CheckBox* box, bool on) {
        if (box->value() != on)
            QTest::mouseClick(box->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
        ASSERT_EQ(box->value(), on);
    }

    fw::ListBox& list;
};

// A grid window on screen showing page `page`, whose list `shown` the user works at.
struct ListPage : ShownGridWindow, ListDriver {
    ListPage(const fw::Ref<tv::Grid>& grid, fw::ListBox* tv::GridWindow::*shown, int page)
        : ShownGridWindow(grid), ListDriver(*(w.get()->*shown)), g(grid) {
        QTest::mouseClick(w->Pane[page], Qt::LeftButton, {}, w->Pane[page]->rect().center());
        QApplication::processEvents();
    }
    // Cmd+Z in the list, which a deletion leaves without the focus.
    void pressUndo() {
        // A dialog answered just before may have left another window active.
        w->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
        list.focusTarget()->setFocus();
        QTest::keyClick(list.focusTarget(), Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // A drawn button pressed in its middle.
    static void clickButton(QWidget* button, Qt::MouseButton mouse = Qt::LeftButton) {
        QTest::mouseClick(button, mouse, {}, QPoint(button->width() / 2, button->height() / 2));
        QApplication::processEvents();
    }

    fw::Ref<tv::Grid> g;
};

} // namespace tvtest
