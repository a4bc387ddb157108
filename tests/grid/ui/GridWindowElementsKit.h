#pragma once
// A grid window on its Elements page, driven as the user drives it: the
// pointer moves onto a cell and clicks it, headings are clicked, cells are
// opened, typed into and closed with Return.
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
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"

namespace tvtest {

// One list of the window, as the user reaches it.
struct ListDriver {
    fw::ListBox& list;

    QWidget* viewport() const { return list.view()->viewport(); }
    QPoint at(int row, int column) const {
        return viewport()->mapFrom(&list, list.cellRect(row, column).center());
    }
    // The pointer comes onto the cell from beside it: a move to where the
    // pointer already is (a window of an earlier test in the same place)
    // would reach no one.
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
    }
    void doubleClick(int row, int column) const {
        pointTo(row, column);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at(row, column),
                           QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    }
    void clickHeader(int column) const {
        const QHeaderView* header = list.view()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
    QStringList column(int c) const {
        QStringList cells;
        for (int r = 0; r < list.rowCount(); ++r)
            cells << list.cell(r, c);
        return cells;
    }
};

// A click on a drawn button below a list.
inline void clickButton(tv::KClick* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents();
}

// The selection check that enables the list buttons runs shortly after a click.
inline bool enabledSoon(tv::KClick* button, bool on) {
    return QTest::qWaitFor([button, on] { return button->isEnabled() == on; });
}

// On the Elements page with the note, weight and value columns shown.
struct ElementsWindow : ShownGridWindow {
    explicit ElementsWindow(const fw::Ref<tv::Grid>& grid) : ShownGridWindow(grid), g(grid) {
        QTest::mouseClick(w->Pane[1], Qt::LeftButton, {}, w->Pane[1]->rect().center());
        for (fw::CheckBox* box : {w->ShowNtE, w->ShowWtE, w->ShowValE})
            set(box, true);
        w->Changed = false;
        QApplication::processEvents();
    }
    fw::ListBox& list() { return *w->LElements; }
    ListDriver driver() { return {list()}; }
    QWidget* viewport() { return driver().viewport(); }
    QPoint at(int row, int column) { return driver().at(row, column); }
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
        driver().click(row, column, button, modifiers);
    }
    void clickHeader(int column) { driver().clickHeader(column); }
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
    // menu of values (when a construct is chosen), which the user leaves;
    // its row is then the only one selected.
    fw::ListBoxCellEditor* open(int row, int column) {
        std::optional<fw::TestHooks::Scope> hooks;
        if (column == 4 && w->MCElements->listIndex() >= 0) {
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
    void pressUndo() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // The user picks a construct in the menu with the keyboard.
    void chooseConstruct(int index) { chooseWithKeys(*w->MCElements, index); }
    QStringList column(int c) { return driver().column(c); }
    QString text() { return g->Encode(QStringLiteral("TavroGrid")); }

    fw::Ref<tv::Grid> g;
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
