// A list's rows chosen from the keyboard, as a screen reader's user
// chooses them: Shift+Up/Down extend the selection from where it was set,
// Ctrl+Up/Down move the focus alone, Ctrl+Space adds the focused row or
// takes it out, and the reader is told the row the focus is on and that
// it became selected or not; Return on a chosen row, or Alt+Return, does
// what a double click does. Every key goes to the list's view, as the
// keyboard sends it.
#include "framework/gui/ListBox.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTreeView>

#include "support/AssistiveClient.h"

namespace {

class ListBoxKeys : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(220, 200);
        list = new fw::ListBox(&host, "List");
        list->setBounds(0, 0, 200, 180);
        list->setColumnCount(2);
        list->model().setMultipleSelection(true);
        for (int i = 0; i < 6; ++i)
            list->addRow(QStringList{QString::number(i), QStringLiteral("row %1").arg(i)});
        host.show();
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        list->view()->setFocus();
        list->setListIndex(1);
        QCoreApplication::processEvents();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(list->view(), key, mods); }
    std::vector<int> chosen() const { return list->selectedRows(); }
    // The child of the view that stands for a row's first cell (the
    // heading's cells come first).
    int cellOf(int row) const { return (row + 1) * list->columnCount(); }
    QWidget host;
    fw::ListBox* list = nullptr;
};

TEST_F(ListBoxKeys, ShiftArrowsExtendFromTheRowLastSetAndPlainArrowsChooseOneRow) {
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list->keyRow(), 3);
    // Back over the row it started from: the selection runs the other way.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{0, 1}));
    press(Qt::Key_Down);
    EXPECT_EQ(chosen(), (std::vector<int>{1}));
    EXPECT_EQ(list->keyRow(), 1);
}

TEST_F(ListBoxKeys, CtrlArrowsMoveTheFocusAloneAndCtrlSpaceTogglesItsRow) {
    press(Qt::Key_Down, Qt::ControlModifier);
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{1}));
    EXPECT_EQ(list->keyRow(), 3);
    press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{1, 3}));
    press(Qt::Key_Up, Qt::ControlModifier);
    press(Qt::Key_Up, Qt::ControlModifier);
    press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{3}));
    // Shift extends from the row Ctrl+Space set last.
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{1, 2}));
    // A click puts the keyboard on the row clicked.
    const QRect second = list->view()->visualRect(list->view()->model()->index(4, 0));
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(chosen(), (std::vector<int>{4}));
    EXPECT_EQ(list->keyRow(), 4);
}

TEST_F(ListBoxKeys, AListOfOneRowAtATimeTakesTheModifiedArrowsAsPlainOnes) {
    list->model().setMultipleSelection(false);
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{2}));
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{3}));
    press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(chosen(), (std::vector<int>{3}));
}

TEST_F(ListBoxKeys, TheReaderHearsTheFocusedRowAndWhetherItIsSelected) {
    tvtest::AssistiveClient reader;
    QTreeView* view = list->view();
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(reader.saw(QAccessible::Focus, view, cellOf(2)));
    EXPECT_TRUE(reader.saw(QAccessible::StateChanged, view, cellOf(2)));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_TRUE(table);
    QAccessibleInterface* cell = table->child(cellOf(2));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->state().selected);
    EXPECT_TRUE(cell->state().focused);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader.notices().isEmpty(); }));
    EXPECT_EQ(reader.notices(), QStringList{"selected"});
    reader.clear();
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(reader.saw(QAccessible::Focus, view, cellOf(3)));
    EXPECT_FALSE(reader.saw(QAccessible::StateChanged, view, cellOf(3)));
    EXPECT_TRUE(table->child(cellOf(3))->state().focused);
    QCoreApplication::processEvents();
    EXPECT_TRUE(reader.notices().isEmpty());
    EXPECT_FALSE(table->child(cellOf(3))->state().selected);
    reader.clear();
    press(Qt::Key_Up, Qt::ControlModifier);
    press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(reader.saw(QAccessible::StateChanged, view, cellOf(2)));
    EXPECT_FALSE(table->child(cellOf(2))->state().selected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader.notices().isEmpty(); }));
    EXPECT_EQ(reader.notices(), QStringList{"not selected"});
}

TEST_F(ListBoxKeys, ReturnOrAltReturnOnAChosenRowDoesWhatADoubleClickDoes) {
    QStringList opened;
    list->DoubleClick.bind([&] { opened << QStringLiteral("%1 %2").arg(list->keyRow()).arg(list->openedByKey()); });
    // A list whose own Return does something else still opens by Alt+Return.
    list->KeyDown.bind([&](const QString& key) {
        if (key != QString(QChar(13)))
            return false;
        opened << QStringLiteral("edit");
        return true;
    });
    press(Qt::Key_Return);
    press(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(opened, (QStringList{"edit", "1 1"}));
    list->KeyDown.bind([](const QString&) { return false; });
    opened.clear();
    press(Qt::Key_Down);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    press(Qt::Key_Return);
    EXPECT_EQ(opened, (QStringList{"2 1", "2 1"}));
    // Nothing chosen, nothing opens.
    list->setListIndex(-1);
    opened.clear();
    press(Qt::Key_Return);
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
