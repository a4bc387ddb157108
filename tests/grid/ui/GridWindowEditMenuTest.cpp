// The grid window's Edit menu, chosen as the user chooses it (the menu opened
// with the mouse, or its shortcut): the lists' rows to the clipboard, Select
// All, the commands inside a cell being edited on every page, the Options
// page's fields; keys no control takes; a whole grid replaced from text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "framework/gui/CheckBox.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "support/DialogAnswers.h"
#include "text/ui/KBase.h"
#include "util/GeneralUConstants.h"

namespace {

const QString kEOL = tv::GeneralU::gEOL;

// Ann, Ben and Cara with notes "na", "nb", "nc"; the constructs named
// "first", "second", "third" with notes "n1" … ; and one class, Everyone.
fw::Ref<tv::Grid> notedGrid() {
    auto g = tvtest::smallGrid({"Ann", "Ben", "Cara"});
    const char* notes[] = {"na", "nb", "nc"};
    const char* names[] = {"first", "second", "third"};
    for (std::int64_t i = 0; i < 3; ++i) {
        g->Elements->GetElement(i)->note = QLatin1String(notes[i]);
        g->Constructs->GetConstruct(i)->SetNameStr(QLatin1String(names[i]));
        g->Constructs->GetConstruct(i)->note = QStringLiteral("n%1").arg(i + 1);
    }
    g->mClassRecords.append(QStringLiteral("0\t0\t0\tEveryone\t"));
    return tvtest::readBack(g);
}

// A page of the window with its list; the Edit menu chosen with the mouse.
struct EditWindow : tvtest::ListPage {
    EditWindow(fw::ListBox* tv::GridWindow::*shown, int page) : ListPage(notedGrid(), shown, page) {
        w->Changed = false;
    }
    // The rows chosen by clicks on their numbers, the first alone.
    void select(const QList<int>& rows) {
        bool first = true;
        for (int r : rows) {
            click(r, 0, Qt::LeftButton, first ? Qt::KeyboardModifiers() : Qt::ControlModifier);
            first = false;
        }
    }
    // The Edit menu opened by a click on its title; the item clicked when
    // it is enabled. False when the item is disabled (nothing chosen).
    bool choose(const QString& caption) {
        QMenuBar* bar = w->window()->qtMenuBar();
        QAction* title = nullptr;
        for (QAction* a : bar->actions())
            if (captionOf(a) == QLatin1String("Edit"))
                title = a;
        EXPECT_NE(title, nullptr);
        if (!title)
            return false;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* menu = title->menu();
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (captionOf(a) == caption)
                item = a;
        EXPECT_NE(item, nullptr) << caption.toStdString();
        if (!item || !item->isEnabled()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            QApplication::processEvents();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        return true;
    }
    // An item's caption as the user reads it: no mnemonic, no shortcut.
    static QString captionOf(const QAction* a) {
        return a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0).trimmed();
    }
    // Which of the five items the menu offers now.
    QStringList enabledItems() {
        fw::MenuBar::updateEnabling(w->window());
        QStringList on;
        for (int code = 0; code < 5; ++code)
            if (fw::MenuBar::model().find(tv::GridWindow::EditItemName(code))->enabled())
                on << tv::GridWindow::EditItemName(code);
        return on;
    }
};

TEST(GridWindowEditMenu, CopyPutsEverySelectedRowOnTheClipboardEachEndedByTheLineEnd) {
    const struct Row {
        const char* name;
        int page;
        bool notes;
        QList<int> rows;
        QString expected;
    } rows[] = {
        {"two elements with notes", 1, true, {0, 1}, "Ann\tna" + kEOL + "Ben\tnb" + kEOL},
        {"elements without notes", 1, false, {0, 2}, "Ann" + kEOL + "Cara" + kEOL},
        {"constructs with names and notes", 2, true, {2}, "slow\tquick\tthird\tn3" + kEOL},
        {"constructs, poles only", 2, false, {0, 1}, "kind\tcruel" + kEOL + "calm\ttense" + kEOL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditWindow u(row.page == 1 ? &tv::GridWindow::LElements : &tv::GridWindow::LConstructs, row.page);
        if (row.page == 1) {
            u.set(u.w->ShowNtE, row.notes);
        } else {
            u.set(u.w->ShowNamC, row.notes);
            u.set(u.w->ShowNtC, row.notes);
        }
        const QStringList before = u.column(1);
        u.select(row.rows);
        // The shortcut in the list, and the menu, put the rows there.
        fw::Clipboard::setText(QStringLiteral("old"));
        QTest::keyClick(u.list().focusTarget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(fw::Clipboard::text(), row.expected);
        fw::Clipboard::setText(QStringLiteral("old"));
        EXPECT_TRUE(u.choose(QStringLiteral("Copy")));
        EXPECT_EQ(fw::Clipboard::text(), row.expected);
        // The selection is the grid's (saved with it); nothing else changed.
        EXPECT_EQ(u.column(1), before);
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

TEST(GridWindowEditMenu, OnAListTheItemsFollowTheSelectionAndCutPasteClearChangeNothing) {
    EditWindow u(&tv::GridWindow::LElements, 1);
    fw::Clipboard::setText(QString());
    EXPECT_EQ(u.enabledItems(), QStringList({"EditSelectAll"}));
    u.select({1});
    fw::Clipboard::setText(QStringLiteral("Zed"));
    EXPECT_EQ(u.enabledItems(), QStringList({"EditCopy", "EditPaste", "EditSelectAll"}));
    const QString before = u.text();
    EXPECT_TRUE(u.choose(QStringLiteral("Paste")));
    EXPECT_FALSE(u.choose(QStringLiteral("Cut")));
    EXPECT_FALSE(u.choose(QStringLiteral("Clear")));
    // Handled by the window all the same, whoever asks.
    for (int code : {0, 2, 3})
        EXPECT_TRUE(u.w->DoEditMenu(code)) << code;
    EXPECT_EQ(u.text(), before);
    EXPECT_EQ(u.column(1), QStringList({"Ann", "Ben", "Cara"}));
    EXPECT_EQ(fw::Clipboard::text(), QStringLiteral("Zed"));
    EXPECT_TRUE(u.w->UndoData.isEmpty());
    EXPECT_FALSE(u.w->Changed);
}

TEST(GridWindowEditMenu, SelectAllSelectsEveryRowUnlessACellIsBeingEdited) {
    EditWindow u(&tv::GridWindow::LConstructs, 2);
    u.select({1});
    QTest::keyClick(u.list().focusTarget(), Qt::Key_A, Qt::ControlModifier);
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(u.list().selected(r)) << r;
        EXPECT_TRUE(u.g->Constructs->GetConstruct(r)->Selected()) << r;
    }
    EXPECT_FALSE(u.w->Changed);

    // With a pole being edited the rows and the cell stay as they are.
    u.select({0});
    u.click(0, 1);
    fw::ListBoxCellEditor* e = u.editor();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(u.choose(QStringLiteral("Select All")));   // not offered
    EXPECT_TRUE(u.w->DoEditMenu(4));
    EXPECT_EQ(u.list().activeCell(), e);
    EXPECT_EQ(e->text(), QStringLiteral("kind"));
    EXPECT_TRUE(u.list().selected(0));
    EXPECT_FALSE(u.list().selected(1));
}

// What the four text commands do in a cell being edited, its text selected:
// on the element and construct lists as the window's own commands, on the
// class and items lists through the cell editor itself.
TEST(GridWindowEditMenu, InACellBeingEditedTheCommandsWorkOnTheCellsText) {
    const struct Page {
        const char* name;
        fw::ListBox* tv::GridWindow::*list;
        int page;
        int row, column;
        QString text;
    } pages[] = {
        {"element name", &tv::GridWindow::LElements, 1, 1, 1, "Ben"},
        {"construct pole", &tv::GridWindow::LConstructs, 2, 0, 2, "cruel"},
        {"class name", &tv::GridWindow::LClasses, 3, 0, 2, "Everyone"},
    };
    const struct Row {
        const char* caption;
        QString clipboardBefore;
        bool cellKeepsText;   // else it holds pasted or nothing
        QString pasted;
        QString clipboardAfter;   // "*" for the cell's text
    } rows[] = {
        {"Copy", "old", true, "", "*"},
        {"Cut", "old", false, "", "*"},
        {"Paste", "Zed", false, "Zed", "Zed"},
        {"Clear", "old", false, "", "old"},
    };
    for (const Page& page : pages)
        for (const Row& row : rows) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(page.name), QLatin1String(row.caption)).toStdString());
            EditWindow u(page.list, page.page);
            u.click(page.row, page.column);
            fw::ListBoxCellEditor* e = u.editor();
            ASSERT_NE(e, nullptr);
            ASSERT_EQ(e->selectedText(), page.text);
            fw::Clipboard::setText(row.clipboardBefore);
            EXPECT_TRUE(u.choose(QLatin1String(row.caption)));
            ASSERT_EQ(u.list().activeCell(), e);
            EXPECT_EQ(e->text(), row.cellKeepsText ? page.text : row.pasted);
            EXPECT_EQ(fw::Clipboard::text(), row.clipboardAfter == QLatin1String("*") ? page.text : row.clipboardAfter);
        }
}

TEST(GridWindowEditMenu, OnTheClassesAndItemsPagesWithoutACellTheCommandsDoNothing) {
    for (int page : {3, 4}) {
        SCOPED_TRACE(page);
        EditWindow u(page == 3 ? &tv::GridWindow::LClasses : &tv::GridWindow::LItems, page);
        u.click(0, 0);
        fw::Clipboard::setText(QStringLiteral("old"));
        const QString before = u.text();
        for (int code = 0; code < 5; ++code)
            EXPECT_TRUE(u.w->DoEditMenu(code)) << code;
        EXPECT_EQ(u.text(), before);
        EXPECT_EQ(fw::Clipboard::text(), QStringLiteral("old"));
        EXPECT_TRUE(u.w->UndoData.isEmpty());
    }
}

TEST(GridWindowEditMenu, OnTheOptionsPageTheFocusedFieldTakesTheCommands) {
    EditWindow u(&tv::GridWindow::LElements, 0);
    for (int code = 0; code < 5; ++code)
        EXPECT_FALSE(u.w->DoEditMenu(code)) << code;
    // The field's own editing: a name pasted over the selected text.
    QWidget* field = u.w->SName->focusTarget();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(field, QStringLiteral("Study"));
    auto* line = qobject_cast<QLineEdit*>(field);
    ASSERT_NE(line, nullptr);
    line->setSelection(0, 2);
    fw::Clipboard::setText(QStringLiteral("Old st"));
    EXPECT_TRUE(u.choose(QStringLiteral("Copy")));
    EXPECT_EQ(fw::Clipboard::text(), QStringLiteral("St"));
    fw::Clipboard::setText(QStringLiteral("Great st"));
    line->setSelection(0, 2);
    EXPECT_TRUE(u.choose(QStringLiteral("Paste")));
    EXPECT_EQ(line->text(), QStringLiteral("Great study"));
}

TEST(GridWindowEditMenu, AKeyNoControlTakesIsNotHandled) {
    EditWindow u(&tv::GridWindow::LElements, 1);
    const QString before = u.text();
    u.w->window()->clearFocusControl();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(u.w->window(), &press);
    EXPECT_FALSE(press.isAccepted());
    EXPECT_EQ(u.text(), before);
}

TEST(GridWindowEditMenu, AGridGivenAsTextReplacesTheGridAsOneStep) {
    auto other = tvtest::readBack(tvtest::smallGrid({"Xena", "Yuri"}));
    other->setData(QStringLiteral("Name"), QStringLiteral("Other"));
    const struct Row {
        const char* name;
        QString text;
        bool read;
    } rows[] = {
        {"another grid's native text", other->Encode(QStringLiteral("TavroGrid")), true},
        {"text of no grid format", QStringLiteral("just some words\nand more"), false},
        {"no text", QString(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditWindow u(&tv::GridWindow::LElements, 1);
        const QString before = u.text();
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        if (!row.read)
            tvtest::answerMessage(0, &seen);
        u.w->Decode(row.text);
        if (row.read) {
            EXPECT_EQ(u.text(), row.text);
            EXPECT_EQ(u.column(1), QStringList({"Xena", "Yuri"}));
            ASSERT_EQ(u.w->UndoData.size(), 1);
            EXPECT_EQ(u.w->UndoData.last()->name, QStringLiteral("Drag grid data"));
            EXPECT_TRUE(u.w->Changed);
            u.pressUndo();
            EXPECT_EQ(u.text(), before);
            EXPECT_EQ(u.column(1), QStringList({"Ann", "Ben", "Cara"}));
        } else {
            EXPECT_EQ(seen.heading, QStringLiteral("Data dragged is not a grid"));
            EXPECT_EQ(seen.description, QStringLiteral("The data dragged is not in a known grid format"));
            // Nothing taken: the grid, the steps and the lists as they were.
            EXPECT_EQ(u.text(), before);
            EXPECT_TRUE(u.w->UndoData.isEmpty());
            EXPECT_FALSE(u.w->Changed);
            EXPECT_EQ(u.column(1), QStringList({"Ann", "Ben", "Cara"}));
        }
    }
}

} // namespace
