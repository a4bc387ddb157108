// The grid window's class list: each row shows its class, names and notes
// are typed in place under one undo step that undoes to the grid's exact
// text (an edit that changes nothing leaves no step), Tab from cell to
// cell, adding and deleting classes with the question about dependent
// classes, the "Case"/"Rule" switch, the show boxes and the text of the
// selected rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TestHooks.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "support/DialogAnswers.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "util/GeneralUConstants.h"

namespace {

// Ann, Ben and Cara, and these class lines, read from the grid's own text.
fw::Ref<tv::Grid> withClasses(const QStringList& lines) {
    // The lines are put in as text records and the grid is then read back, so the classes come
    // from the reader and have been linked to each other as in a grid that was loaded.
    auto g = tvtest::smallGrid({"Ann", "Ben", "Cara"});
    for (const QString& line : lines)
        g->mClassRecords.append(line);
    return tvtest::readBack(g);
}

// Friends (every element, note "close ones"), Family (every element,
// selected when asked) and Others (not Friends: no element).
fw::Ref<tv::Grid> threeClasses(bool familySelected = false) {
    // The fields are the class's index, its selected flag, the number of terms, the terms, the
    // name and the note. In the last line one term, -0, follows the count 1 and means not class 0,
    // which is Friends. A class with no term covers every element.
    return withClasses({"0\t0\t0\tFriends\tclose ones", QStringLiteral("1\t%1\t0\tFamily\t").arg(familySelected ? 1 : 0),
                        "2\t0\t1\t-0\tOthers\t"});
}

// On the Classes page with the note column shown.
struct ClassesWindow : tvtest::ListPage {
    // Ticking the note box marks the window as changed, so the mark is cleared afterwards; the
    // tests can then take a set mark as the effect of their own edits.
    explicit ClassesWindow(const fw::Ref<tv::Grid>& grid) : ListPage(grid, &tv::GridWindow::LClasses, 3) {
        set(w->ShowNtX, true);
        w->Changed = false;
        QApplication::processEvents();
    }
    // These are in the grid's order, which sorting the list does not touch, so after a sort they
    // can differ from the name column of the list.
    QStringList names() const {
        QStringList out;
        for (std::int64_t i = 0; i < g->Classes->Count(); ++i)
            out << g->Classes->GetClass(i)->name;
        return out;
    }
    // The five cells as shown: number, count, name, meaning and note, read by list row, not by
    // class index.
    QStringList row(int r) const {
        QStringList out;
        for (int c = 0; c < 5; ++c)
            out << list().cell(r, c);
        return out;
    }
};

TEST(GridWindowClassRows, EachRowShowsItsClass) {
    ClassesWindow u(threeClasses(true));
    ASSERT_EQ(u.list().rowCount(), 3);
    // Friends has no term and so counts all three elements; its meaning is empty for the same
    // reason.
    EXPECT_EQ(u.row(0), (QStringList{" 1", "3", "Friends", "", "close ones"}));
    EXPECT_EQ(u.row(1), (QStringList{" 2", "3", "Family", "", ""}));
    // Others leaves out what Friends covers, which is everything, so its count is 0. While classes
    // are cases, its one term reads "prefer Friends".
    EXPECT_EQ(u.row(2), (QStringList{" 3", "0", "Others", "prefer Friends", ""}));
    EXPECT_TRUE(u.list().selected(1));
    EXPECT_FALSE(u.list().selected(0));
    const QStringList headings = {"#", "Cnt", "Name", "Meaning", "Note"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(u.list().heading(c), headings[c]);

    // Selecting rows with the mouse sets the classes' flags, which the
    // grid's text keeps.
    u.click(0, 0);
    // A plain click selects its row alone: Friends gets the flag and Family, selected from the
    // start, loses it.
    EXPECT_TRUE(u.g->Classes->GetClass(0)->Selected());
    EXPECT_FALSE(u.g->Classes->GetClass(1)->Selected());
    EXPECT_TRUE(tvtest::readBack(u.g)->Classes->GetClass(0)->Selected());
    // A click alone changes nothing: the window is not marked changed.
    u.click(0, 1);
    EXPECT_FALSE(u.w->Changed);
}

TEST(GridWindowClassRows, NumbersPadToTwoAndReadBack) {
    QStringList lines;
    // The index goes into both places of the line, so index 11 gives a class 11 named c11. A
    // hundred classes are needed to reach a number of three digits.
    for (int i = 0; i < 100; ++i)
        lines << QStringLiteral("%1\t0\t0\tc%1\t").arg(i);
    ClassesWindow u(withClasses(lines));
    const struct Row {
        const char* name;
        int row;
        QString number;
    } rows[] = {{"first", 0, " 1"}, {"ninth", 8, " 9"}, {"tenth", 9, "10"}, {"twelfth", 11, "12"}, {"hundredth", 99, "100"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(u.list().cell(row.row, 0), row.number);
        // The number shown is read back as an index from 0, past the blank that pads it: " 9"
        // gives 8 and "100" gives 99.
        EXPECT_EQ(u.w->XGetNum(row.row), row.row);
    }
}

TEST(GridWindowClassRows, TypedEditsAreStoredAndUndoExactly) {
    // Blanks around the typed text are dropped before it is compared, and those inside stay: "
    // Friends " equals the old name and leaves no step, while "  Good pals " is stored as "Good
    // pals". Case counts, so "FRIENDS" is a change.
    const struct Row {
        const char* name;
        int column;
        QString typed;
        QString stored;
        bool step;
    } rows[] = {
        {"new name", 2, "Pals", "Pals", true},
        {"same name", 2, "Friends", "Friends", false},
        {"same name with blanks", 2, "  Friends ", "Friends", false},
        {"name in another case", 2, "FRIENDS", "FRIENDS", true},
        {"name with blanks around it", 2, "  Good pals ", "Good pals", true},
        {"new note", 4, "seen twice", "seen twice", true},
        {"same note", 4, "close ones", "close ones", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClassesWindow u(threeClasses());
        // The click that opens the cell selects its row, as clicking its number does.
        u.select({0});
        // The grid's text keeps the selected flags, so it is taken with the row already selected.
        // Taken earlier, it would differ by that flag even after a correct undo.
        const QString before = u.text();
        u.edit(0, row.column, row.typed);
        const auto c = u.g->Classes->GetClass(0);
        EXPECT_EQ(row.column == 2 ? c->name : c->mNote, row.stored);
        EXPECT_EQ(u.list().cell(0, row.column), row.stored);
        // An edit that stores the same text must leave neither a step nor the mark of a changed
        // window.
        EXPECT_EQ(u.w->UndoData.size(), row.step ? 1 : 0);
        EXPECT_EQ(u.w->Changed, row.step);
        if (row.step) {
            EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Change Class Data"));
            // The grid's text holds the edit.
            const auto read = tvtest::readBack(u.g)->Classes->GetClass(0);
            EXPECT_EQ(row.column == 2 ? read->name : read->mNote, row.stored);
            u.pressUndo();
            EXPECT_EQ(u.list().cell(0, row.column), row.column == 2 ? QStringLiteral("Friends") : QStringLiteral("close ones"));
        }
        // Holds for both kinds of row: after the undo where there was a step, and straight after
        // the edit where there was none.
        EXPECT_EQ(u.text(), before);
    }
}

TEST(GridWindowClassRows, AfterSortingEditsReachTheRowsClass) {
    ClassesWindow u(threeClasses(true));
    u.clickHeader(2);   // by name: Family, Friends, Others
    // The number moves with its class, so the first row shows " 2" for Family. It is this number,
    // not the place in the list, that leads from a row to its class.
    ASSERT_EQ(u.column(0), (QStringList{" 2", " 1", " 3"}));
    // The selection follows the class too: Family was selected in row 1 and is now in row 0.
    ASSERT_TRUE(u.list().selected(0));
    u.edit(2, 2, QStringLiteral("Aliens"));
    // The class keeps its place in the grid; only the list was sorted.
    EXPECT_EQ(u.names(), (QStringList{"Friends", "Family", "Aliens"}));
    EXPECT_EQ(u.row(2), (QStringList{" 3", "0", "Aliens", "prefer Friends", ""}));
    // The click that opened the cell selected its row alone: its class.
    EXPECT_EQ(u.list().selCount(), 1);
    EXPECT_FALSE(u.g->Classes->GetClass(0)->Selected());
    EXPECT_FALSE(u.g->Classes->GetClass(1)->Selected());
    EXPECT_TRUE(u.g->Classes->GetClass(2)->Selected());
    // Sorted by the edited column, the list sorts again shortly after.
    (void)QTest::qWaitFor([&u] { return u.column(2).first() == QStringLiteral("Aliens"); });
    EXPECT_EQ(u.column(2), (QStringList{"Aliens", "Family", "Friends"}));
}

TEST(GridWindowClassRows, TabMovesFromCellToCell) {
    // Tab goes through the cells that can be typed in, so from a name in column 2 it passes over
    // the meaning to the note in column 4. With the notes hidden it goes to the name in the next
    // row, and after the last such cell no editor opens.
    const struct Row {
        const char* name;
        bool notes;
        int row;
        int column;
        int nextRow;   // -1: no cell opens
        int nextColumn;
    } rows[] = {
        {"name to its note", true, 0, 2, 0, 4},
        {"name to the next name without notes", false, 0, 2, 1, 2},
        {"note to the next name", true, 0, 4, 1, 2},
        {"last name to its note", true, 2, 2, 2, 4},
        {"last note", true, 2, 4, -1, -1},
        {"last name without notes", false, 2, 2, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClassesWindow u(threeClasses());
        // The window starts with the notes shown, so the rows without notes have to hide them
        // here.
        u.set(u.w->ShowNtX, row.notes);
        u.click(row.row, row.column);
        fw::ListBoxCellEditor* e = u.editor();
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, Qt::Key_Tab);
        if (row.nextRow < 0) {
            EXPECT_FALSE(u.editorOpens());
            // With no cell left to open, the focus goes back to the list, so the keyboard still
            // works there.
            EXPECT_EQ(QApplication::focusWidget(), u.list().focusTarget());
            continue;
        }
        EXPECT_TRUE(u.editorAt(row.nextRow, row.nextColumn));
        // Passing through cells without typing stores nothing and so leaves no step.
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
    // Tab and Shift+Tab in the list itself leave it, as in every list,
    // opening nothing.
    for (const auto& [key, mods] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers{}},
                                    std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
        ClassesWindow u(threeClasses());
        QWidget* list = u.list().focusTarget();
        list->setFocus();
        // Without this check the last one would pass even if the list had never had the focus.
        ASSERT_EQ(QApplication::focusWidget(), list);
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier set, so
        // both are sent.
        QTest::keyClick(list, key, mods);
        EXPECT_FALSE(u.editorOpens());
        EXPECT_NE(QApplication::focusWidget(), list);
    }
}

TEST(GridWindowClassRows, AddAppendsAClassAndUndoes) {
    ClassesWindow u(threeClasses());
    const QString before = u.text();
    u.clickButton(u.w->XAdder);
    ASSERT_EQ(u.list().rowCount(), 4);
    // The new class has no term yet and so covers all three elements, and its name is a
    // placeholder to be typed over.
    EXPECT_EQ(u.row(3), (QStringList{" 4", "3", "Class name", "", ""}));
    EXPECT_EQ(u.names(), (QStringList{"Friends", "Family", "Others", "Class name"}));
    EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Add Class"));
    // The added class must also be in the grid's text, not just in the list.
    EXPECT_EQ(tvtest::readBack(u.g)->Classes->Count(), 4);
    u.pressUndo();
    EXPECT_EQ(u.text(), before);
    EXPECT_EQ(u.list().rowCount(), 3);
}

TEST(GridWindowClassRows, DeleteAsksAboutDependentClasses) {
    // The answer 1 goes on with the deletion and 0 cancels it. Deleting Friends raises the
    // question because Others refers to it, and Family alone is left.
    const struct Row {
        const char* name;
        QList<int> rows;   // selected before deleting
        bool byKey;
        int answer;        // -1: no question
        QStringList left;
    } rows[] = {
        {"a class nobody refers to", {1}, false, -1, {"Friends", "Others"}},
        {"with the delete key", {1}, true, -1, {"Friends", "Others"}},
        // Others had no term but Friends and goes with it.
        {"a class another refers to", {0}, false, 1, {"Family"}},
        {"cancelled", {0}, false, 0, {"Friends", "Family", "Others"}},
        {"nothing selected", {}, false, -1, {"Friends", "Family", "Others"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClassesWindow u(threeClasses());
        // The Control key adds each row to the selection without dropping the others.
        for (int r : row.rows)
            u.click(r, 0, Qt::LeftButton, Qt::ControlModifier);
        const QString before = u.text();
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        // An answer is prepared even where no question is expected. Should one come up after all,
        // the test does not hang on it, and the kind kept in seen makes the check below fail.
        tvtest::answerMessage(row.answer < 0 ? 1 : row.answer, &seen);
        if (row.byKey) {
            // The key works on the list that has the focus, so the focus is set first.
            u.list().focusTarget()->setFocus();
            QTest::keyClick(u.list().focusTarget(), Qt::Key_Backspace);
        } else {
            // The button follows the selection.
            ASSERT_TRUE(tvtest::enabledSoon(u.w->XDeleter, u.list().selCount() > 0));
            u.clickButton(u.w->XDeleter);
        }
        // The kind stays empty when no dialog was shown, so this also proves that no question was
        // asked.
        EXPECT_EQ(seen.kind, row.answer < 0 ? QString() : QStringLiteral("Confirm"));
        if (row.answer >= 0) {
            EXPECT_EQ(seen.heading, QStringLiteral("Changes in dependent classes"));
        }
        // Both sides are compared: the classes left in the grid and the names left in the list.
        EXPECT_EQ(u.names(), row.left);
        EXPECT_EQ(u.column(2), row.left);
        // Fewer than three names left means that something was deleted. Friends and Others go in
        // one step, so one undo brings both back.
        const bool step = row.left.size() < 3;
        EXPECT_EQ(u.w->UndoData.size(), step ? 1 : 0);
        if (step) {
            EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Delete Classes"));
            u.pressUndo();
        }
        EXPECT_EQ(u.text(), before);
    }
}

TEST(GridWindowClassRows, CaseOrRuleChangesOnlyTheMeanings) {
    ClassesWindow u(threeClasses());
    // Copies of the columns that the switch must leave alone; only the meanings in column 3 may
    // differ afterwards.
    const QStringList numbers = u.column(0), names = u.column(2), notes = u.column(4);
    QTest::mouseClick(u.w->ClassCaseRule[1]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
    ASSERT_TRUE(u.w->ClassesAsRules());
    // The same term of Others reads "not Friends" as a rule and "prefer Friends" as a case. The
    // other two have no term and stay empty either way.
    EXPECT_EQ(u.column(3), (QStringList{"", "", "not Friends"}));
    EXPECT_EQ(u.column(0), numbers);
    EXPECT_EQ(u.column(2), names);
    EXPECT_EQ(u.column(4), notes);
    QTest::mouseClick(u.w->ClassCaseRule[0]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(u.column(3), (QStringList{"", "", "prefer Friends"}));
    // The switch changes how the classes are read, not their data, so it leaves no step.
    EXPECT_TRUE(u.w->UndoData.isEmpty());
}

TEST(GridWindowClassRows, ShowBoxesAndTheTextOfTheSelectedRows) {
    ClassesWindow u(threeClasses());
    // A width of "0" hides the column, while "1*" lets it share the room that is left. Hiding must
    // not lose the old width, which comes back when the box is ticked again.
    EXPECT_EQ(u.width(4), QStringLiteral("1*"));
    u.set(u.w->ShowNtX, false);
    EXPECT_EQ(u.width(4), QStringLiteral("0"));
    // What the window shows is part of its state, so using a show box marks it as changed.
    EXPECT_TRUE(u.w->Changed);
    u.set(u.w->ShowNtX, true);
    EXPECT_EQ(u.width(4), QStringLiteral("1*"));

    // With no row selected the text is empty, without even a line end.
    EXPECT_EQ(u.w->XGetData(), QString());
    u.click(0, 0);
    u.click(2, 0, Qt::LeftButton, Qt::ControlModifier);
    u.set(u.w->ShowNtX, false);
    u.set(u.w->ShowX, false);
    EXPECT_EQ(u.width(3), QStringLiteral("0"));
    // One line for each selected row, with a line end between them but none after the last. The
    // name is followed by the columns shown, here the count alone; the row number is left out and
    // Family, not selected, is missing.
    EXPECT_EQ(u.w->XGetData(), "Friends\t3" + tv::GeneralU::gEOL + "Others\t0");
    u.set(u.w->ShowX, true);
    u.set(u.w->ShowCountX, false);
    EXPECT_EQ(u.width(1), QStringLiteral("0"));
    // Now the meaning is shown and the count is hidden. The empty meaning of Friends still gets
    // its tab, so the columns stay in line when the text is pasted.
    EXPECT_EQ(u.w->XGetData(), "Friends\t" + tv::GeneralU::gEOL + "Others\tprefer Friends");
}

} // namespace
