#pragma once
// The Constructs page of a grid window on screen, driven as the user drives
// it: clicks on cells and on the bar's buttons, typing into a cell's editor,
// the show boxes, Cmd+Z.
#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStyleHints>
#include <QTest>
#include <QTreeView>

#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TestHooks.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "text/ui/KClick.h"

namespace tvtest {

struct ConstructsPage : ShownGridWindow {
    // On the Constructs page with every column shown and the window unchanged.
    explicit ConstructsPage(const fw::Ref<tv::Grid>& grid) : ShownGridWindow(grid), g(grid) {
        QTest::mouseClick(w->Pane[2], Qt::LeftButton, {}, w->Pane[2]->rect().center());
        for (fw::CheckBox* box : {w->ShowNamC, w->ShowNtC, w->ShowWtC, w->ShowLevC, w->ShowOutC, w->ShowValC})
            set(box, true);
        w->Changed = false;
        QApplication::processEvents();
    }
    fw::ListBox& list() { return *w->LConstructs; }
    QWidget* viewport() { return list().view()->viewport(); }
    QPoint at(int row, int column) { return viewport()->mapFrom(&list(), list().cellRect(row, column).center()); }
    // The pointer moves onto the cell and clicks it, apart from the click
    // before so that none makes a double click.
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
        pointAt(row, column);
        QTest::mouseClick(viewport(), button, modifiers, at(row, column),
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    }
    // The pointer moves onto the cell (from beside it, so that the list
    // sees a move even where a dialog had left the pointer).
    void pointAt(int row, int column) {
        QTest::mouseMove(viewport(), at(row, column) + QPoint(1, 1));
        QTest::mouseMove(viewport(), at(row, column));
    }
    // Rows selected by clicks on their numbers (the first alone, the others added).
    void select(const QList<int>& rows) {
        bool first = true;
        for (int r : rows) {
            click(r, 0, Qt::LeftButton, first ? Qt::KeyboardModifiers() : Qt::ControlModifier);
            first = false;
        }
    }
    // The first click of the two, then the double click and its release.
    void doubleClick(int row, int column) {
        click(row, column);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at(row, column));
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(row, column));
    }
    void clickHeader(int column) {
        const QHeaderView* header = list().view()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
    // A press in the middle of a bar button.
    void press(tv::KClick* button) { QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center()); }
    void set(fw::CheckBox* box, bool on) {
        if (box->value() != on)
            QTest::mouseClick(box->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
        ASSERT_EQ(box->value(), on);
    }
    // The editor the deferred request opens, waited for.
    fw::ListBoxCellEditor* editor() {
        (void)QTest::qWaitFor([this] { return list().activeCell() != nullptr; });
        return list().activeCell();
    }
    bool editorOpens() {
        QTest::qWait(30);
        return list().activeCell() != nullptr;
    }
    // A click on the cell opens its editor. A value cell first shows the
    // menu of values (when an element is chosen), which the user leaves.
    fw::ListBoxCellEditor* open(int row, int column) {
        std::optional<fw::TestHooks::Scope> hooks;
        if (column == 8 && w->MEConstructs->listIndex() >= 0) {
            hooks.emplace();
            fw::TestHooks::answerPopUp(QString());
        }
        click(row, column);
        return editor();
    }
    // The cell opened, the text typed over its selected text, Return.
    void edit(int row, int column, const QString& text) {
        fw::ListBoxCellEditor* e = open(row, column);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(list().editRow(), row);
        EXPECT_EQ(list().editColumn(), column);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(list().activeCell(), nullptr);
    }
    // Cmd+Z where the focus is.
    void undo() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    QStringList column(int c) {
        QStringList cells;
        for (int r = 0; r < list().rowCount(); ++r)
            cells << list().cell(r, c);
        return cells;
    }
    fw::Ref<tv::Construct> construct(std::int64_t k) { return g->Constructs->GetConstruct(k); }

    fw::Ref<tv::Grid> g;
};

} // namespace tvtest
