#pragma once
// A user at one of the grid window's lists, on the page that shows it: the
// pointer moves onto a cell and clicks it, headings are clicked, cells are
// opened, typed into and closed with Return, the buttons below the list are
// pressed, and Cmd+Z. One kit serves the element, construct, class and item
// lists; what sets them apart is the list's page, the show boxes ticked at
// the start, and the value column whose press first shows a menu of values.
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QStringList>
#include <QStyleHints>
#include <QTest>
#include <QTreeView>

#include "framework/gui/CheckBox.h"
#include "framework/gui/Keys.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TestHooks.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "support/DragEvents.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "support/Soon.h"

namespace tvtest {

// One list of the window as the user reaches it. A press on its value
// column (if it has one) first shows the menu of values while `valueMenu`
// has a choice; the user leaves that menu.
struct ListDriver {
    ListDriver(fw::ListBox& box, int valueColumn = -1, fw::PopupMenu* valueMenu = nullptr)
        : list_(&box), valueColumn_(valueColumn), valueMenu_(valueMenu) {}

    fw::ListBox& list() const { return *list_; }
    QWidget* viewport() const { return list().view()->viewport(); }
    QPoint at(int row, int column) const { return viewport()->mapFrom(list_, list().cellRect(row, column).center()); }
    // The pointer comes onto the cell from beside it: a move to where the
    // pointer already is (a window of an earlier test in the same place, or
    // where a dialog left it) would reach no one.
    void pointTo(int row, int column) const {
        QTest::mouseMove(viewport(), at(row, column) + QPoint(1, 1));
        QTest::mouseMove(viewport(), at(row, column));
    }
    // The pointer moves onto the cell and clicks it, apart from the click
    // before so that none makes a double click.
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) const {
        pointTo(row, column);
        QTest::mouseClick(viewport(), button, modifiers, at(row, column),
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        // The keys held are let go: the program would take them as held
        // still (a file opened with Shift held opens as plain text).
        for (const auto& [modifier, key] : {std::pair{Qt::ShiftModifier, Qt::Key_Shift},
                                            std::pair{Qt::ControlModifier, Qt::Key_Control}})
            if (modifiers & modifier)
                QTest::keyRelease(viewport(), key);
    }
    // The first click of the two, then the double click and its release.
    void doubleClick(int row, int column) const {
        click(row, column);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at(row, column));
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at(row, column));
    }
    void clickHeader(int column) const {
        const QHeaderView* header = list().view()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
    // Rows selected by clicks on their numbers (the first alone, the others added).
    void select(const QList<int>& rows) const {
        bool first = true;
        for (int r : rows) {
            click(r, 0, Qt::LeftButton, first ? Qt::KeyboardModifiers() : Qt::ControlModifier);
            first = false;
        }
    }
    // The editor the deferred request opens, waited for.
    fw::ListBoxCellEditor* editor() const {
        (void)QTest::qWaitFor([this] { return list().activeCell() != nullptr; }, tvtest::kSoonCeiling);
        return list().activeCell();
    }
    // Whether an editor opens: one that should is waited for (the timer may
    // be late on a loaded machine); one that should not is given the
    // timer's time and one more look.
    bool editorOpens(bool expected) const {
        if (expected)
            return editor() != nullptr;
        return editorOpens();
    }
    bool editorOpens() const {
        // The window's one-shot timer opens it a millisecond after the
        // request; qWait can end without another look at the events when
        // its last sleep runs past the wait (a loaded machine), so the
        // events are looked at once more, with the timer surely due.
        QTest::qWait(30);
        QCoreApplication::processEvents();
        return list().activeCell() != nullptr;
    }
    // The editor of (row, column), waited for.
    bool editorAt(int row, int column) const {
        return QTest::qWaitFor(
            [&] { return list().activeCell() && list().editRow() == row && list().editColumn() == column; },
            tvtest::kSoonCeiling);
    }
    // A click on the cell opens its editor; on the value column the menu of
    // values comes first and is left, and the row is then the only one selected.
    fw::ListBoxCellEditor* open(int row, int column) const {
        std::optional<fw::TestHooks::Scope> hooks;
        if (column == valueColumn_ && valueMenu_ && valueMenu_->listIndex() >= 0) {
            hooks.emplace();
            fw::TestHooks::answerPopUp(QString());
        }
        click(row, column);
        return editor();
    }
    // The cell opened, the text typed over its selected text, Return.
    void edit(int row, int column, const QString& text) const {
        fw::ListBoxCellEditor* e = open(row, column);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(list().editRow(), row);
        EXPECT_EQ(list().editColumn(), column);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(list().activeCell(), nullptr);
    }
    QStringList column(int c) const {
        QStringList cells;
        for (int r = 0; r < list().rowCount(); ++r)
            cells << list().cell(r, c);
        return cells;
    }
    QString width(int column) const { return list().model().columnWidth(column).text(); }
    // A point of the viewport below the last row.
    QPoint below() const {
        const int rows = list().rowCount();
        const int y = rows > 0 ? at(rows - 1, 0).y() + list().defaultRowHeight() : 5;
        return {viewport()->width() / 2, y};
    }
    // The user presses on the row's number holding `modifiers` and moves the
    // pointer far enough to start a drag, which `carry` takes where it goes;
    // then lets the button go. The keys held are seen as held throughout.
    void dragRow(int row, Qt::KeyboardModifiers modifiers, fw::TestHooks::DragAnswer carry) const {
        fw::TestHooks::answerDrag(std::move(carry));
        fw::Keyboard::setFakeModifiers(modifiers);
        const QPoint from = at(row, 0);
        const QPoint to = from + QPoint(0, QApplication::startDragDistance() + 2);
        pointTo(row, 0);
        QTest::mousePress(viewport(), Qt::LeftButton, modifiers, from,
                          QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mouseMove(viewport(), to);
        QTest::mouseRelease(viewport(), Qt::LeftButton, modifiers, to);
        fw::Keyboard::resetFake();
    }
    // What the drag carried, dropped at `point` of this list's viewport.
    fw::TestHooks::DragAnswer dropHere(QPoint point, Qt::DropAction action = Qt::CopyAction) const {
        QWidget* target = viewport();
        return [target, point, action](const QMimeData& data) { return dropOnto(target, point, data, action); };
    }

    static void set(fw::CheckBox* box, bool on) {
        if (box->value() != on)
            QTest::mouseClick(box->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
        ASSERT_EQ(box->value(), on);
    }

private:
    fw::ListBox* list_;
    int valueColumn_;
    fw::PopupMenu* valueMenu_;
};

// A drawn button pressed in its middle.
inline void clickButton(QWidget* button, Qt::MouseButton mouse = Qt::LeftButton) {
    QTest::mouseClick(button, mouse, {}, QPoint(button->width() / 2, button->height() / 2));
    QApplication::processEvents();
}

// The selection check that enables the list buttons runs shortly after a click.
inline bool enabledSoon(QWidget* button, bool on) {
    return QTest::qWaitFor([button, on] { return button->isEnabled() == on; }, tvtest::kSoonCeiling);
}

// Which list of the window a page kit drives.
struct WindowList {
    fw::ListBox* tv::GridWindow::*list;
    int page;
    // Ticked at the start; the window is then taken as unchanged.
    std::vector<fw::CheckBox* tv::GridWindow::*> shown = {};
    int valueColumn = -1;
    fw::PopupMenu* tv::GridWindow::*valueMenu = nullptr;
};

// The Elements page with the note, weight and value columns shown.
inline const WindowList kElementList{&tv::GridWindow::LElements,
                                     1,
                                     {&tv::GridWindow::ShowNtE, &tv::GridWindow::ShowWtE, &tv::GridWindow::ShowValE},
                                     4,
                                     &tv::GridWindow::MCElements};
// The Constructs page with every column shown.
inline const WindowList kConstructList{&tv::GridWindow::LConstructs,
                                       2,
                                       {&tv::GridWindow::ShowNamC, &tv::GridWindow::ShowNtC, &tv::GridWindow::ShowWtC,
                                        &tv::GridWindow::ShowLevC, &tv::GridWindow::ShowOutC, &tv::GridWindow::ShowValC},
                                       8,
                                       &tv::GridWindow::MEConstructs};

// A grid window on screen showing the page of one of its lists, which the user works at.
struct ListPage : ShownGridWindow, ListDriver {
    ListPage(const fw::Ref<tv::Grid>& grid, const WindowList& shown)
        : ShownGridWindow(grid),
          ListDriver(*(w.get()->*shown.list), shown.valueColumn, shown.valueMenu ? w.get()->*shown.valueMenu : nullptr),
          g(grid) {
        QTest::mouseClick(w->Pane[shown.page], Qt::LeftButton, {}, w->Pane[shown.page]->rect().center());
        for (fw::CheckBox* tv::GridWindow::*box : shown.shown)
            set(w.get()->*box, true);
        if (!shown.shown.empty())
            w->Changed = false;
        QApplication::processEvents();
    }
    ListPage(const fw::Ref<tv::Grid>& grid, fw::ListBox* tv::GridWindow::*shown, int page)
        : ListPage(grid, WindowList{shown, page}) {}

    // Cmd+Z in the list, which a deletion leaves without the focus.
    void pressUndo() {
        // A dialog answered just before may have left another window active.
        w->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window(), tvtest::kSoonCeiling));
        list().focusTarget()->setFocus();
        QTest::keyClick(list().focusTarget(), Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    static void clickButton(QWidget* button, Qt::MouseButton mouse = Qt::LeftButton) {
        tvtest::clickButton(button, mouse);
    }
    fw::Ref<tv::Construct> construct(std::int64_t k) const { return g->Constructs->GetConstruct(k); }

    fw::Ref<tv::Grid> g;
};

struct ElementsWindow : ListPage {
    explicit ElementsWindow(const fw::Ref<tv::Grid>& grid) : ListPage(grid, kElementList) {}
    // The user picks a construct in the menu with the keyboard.
    void chooseConstruct(int index) { chooseWithKeys(*w->MCElements, index); }
};

struct ConstructsPage : ListPage {
    explicit ConstructsPage(const fw::Ref<tv::Grid>& grid) : ListPage(grid, kConstructList) {}
};

// Ann, Ben and Cara (notes "na", "nb", "nc") and three scales 1..5; the last
// one, chosen in the menu, holds 3, 4 and 5 (stored 2, 3 and 4).
inline fw::Ref<tv::Grid> threeElements() {
    auto g = smallGrid({"Ann", "Ben", "Cara"});
    const char* notes[] = {"na", "nb", "nc"};
    for (std::int64_t i = 0; i < 3; ++i)
        g->Elements->GetElement(i)->note = QLatin1String(notes[i]);
    return readBack(g);
}

} // namespace tvtest
