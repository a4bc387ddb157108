// The Edit menu's text commands on the three kinds of Qt text editor, what
// each would do now, and a list's cell editor that stays open while a menu
// is shown over it.
#include "framework/gui/EditCommands.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "framework/gui/Clipboard.h"
#include "framework/gui/ListBox.h"

namespace {

// One editor of a kind, its text "alpha beta" with "beta" selected.
struct Kind {
    const char* name;
    // Gives a new editor with no parent, so the caller owns it and must delete it.
    std::function<QWidget*()> make;
    // Casts without a check, so it may be given only a widget that the same entry's make built.
    std::function<QString(QWidget*)> text;
};

const Kind kinds[] = {
    {"line",
     [] {
         auto* e = new QLineEdit(QStringLiteral("alpha beta"));
         // Takes a start and a length: "alpha " fills places 0 to 5, so 4 characters from 6 are
         // "beta".
         e->setSelection(6, 4);
         return e;
     },
     [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
    {"text",
     [] {
         auto* e = new QTextEdit;
         e->setPlainText(QStringLiteral("alpha beta"));
         QTextCursor c = e->textCursor();
         c.setPosition(6);
         // The first move put both cursor and anchor at 6; this one leaves the anchor there, so 6
         // to 10 is selected. Here 10 is an end position, not a length.
         c.setPosition(10, QTextCursor::KeepAnchor);
         // textCursor() gave a copy, so the editor has no selection until the copy is set back.
         e->setTextCursor(c);
         return e;
     },
     [](QWidget* w) { return static_cast<QTextEdit*>(w)->toPlainText(); }},
    {"plain text",
     [] {
         auto* e = new QPlainTextEdit(QStringLiteral("alpha beta"));
         QTextCursor c = e->textCursor();
         c.setPosition(6);
         c.setPosition(10, QTextCursor::KeepAnchor);
         e->setTextCursor(c);
         return e;
     },
     [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
};

TEST(EditCommands, EachCommandOnEachKindOfEditor) {
    const struct Row {
        const char* name;
        fw::EditCommand command;
        // Both are what is expected after the command. The clipboard starts as "gamma", so "gamma"
        // in the clear row means that clearing left it alone, while cut and copy put "beta" there.
        QString text, clipboard;
    } rows[] = {
        {"cut", fw::EditCommand::Cut, "alpha ", "beta"},
        {"copy", fw::EditCommand::Copy, "alpha beta", "beta"},
        {"paste", fw::EditCommand::Paste, "alpha gamma", "gamma"},
        {"clear", fw::EditCommand::Clear, "alpha ", "gamma"},
    };
    for (const Kind& kind : kinds)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(kind.name) + ", " + row.name);
            // A fresh editor for each row, since cut, paste and clear change the text.
            std::unique_ptr<QWidget> editor(kind.make());
            // Set again for each row, because cut and copy leave "beta" behind and the paste row
            // needs "gamma".
            fw::Clipboard::setText(QStringLiteral("gamma"));
            // Asked before the row's command runs, while there is still a selection and text to
            // paste. Select All is only asked about here; no row applies it.
            for (auto command : {fw::EditCommand::Cut, fw::EditCommand::Copy, fw::EditCommand::Paste,
                                 fw::EditCommand::Clear, fw::EditCommand::SelectAll})
                EXPECT_TRUE(fw::editCommandApplies(editor.get(), command));
            EXPECT_TRUE(fw::applyEditCommand(editor.get(), row.command));
            EXPECT_EQ(kind.text(editor.get()), row.text);
            EXPECT_EQ(fw::Clipboard::text(), row.clipboard);
        }
}

TEST(EditCommands, WhatACommandWouldDoDecidesWhetherItIsOffered) {
    QLineEdit empty;
    QLineEdit readOnly(QStringLiteral("fixed"));
    readOnly.setReadOnly(true);
    // With text selected, only being read-only can rule out cut and clear. Select All is still
    // expected to be offered though everything is selected already.
    readOnly.selectAll();
    QWidget plain;
    // Leaves no text to paste, so the empty field refuses paste although it can be written in.
    fw::Clipboard::setText(QString());
    const struct Row {
        const char* name;
        QWidget* editor;
        bool cut, copy, paste, clear, selectAll;
    } rows[] = {
        {"empty, nothing to paste", &empty, false, false, false, false, false},
        {"read-only with a selection", &readOnly, false, true, false, false, true},
        {"no editor", &plain, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fw::editCommandApplies(row.editor, fw::EditCommand::Cut), row.cut);
        EXPECT_EQ(fw::editCommandApplies(row.editor, fw::EditCommand::Copy), row.copy);
        EXPECT_EQ(fw::editCommandApplies(row.editor, fw::EditCommand::Paste), row.paste);
        EXPECT_EQ(fw::editCommandApplies(row.editor, fw::EditCommand::Clear), row.clear);
        EXPECT_EQ(fw::editCommandApplies(row.editor, fw::EditCommand::SelectAll), row.selectAll);
    }
    // A read-only editor keeps its text; a widget that is no editor is refused.
    fw::Clipboard::setText(QStringLiteral("new"));
    // True even though nothing is pasted: the result says that the widget is an editor, not that
    // its text changed.
    EXPECT_TRUE(fw::applyEditCommand(&readOnly, fw::EditCommand::Paste));
    EXPECT_EQ(readOnly.text(), QStringLiteral("fixed"));
    EXPECT_FALSE(fw::applyEditCommand(&plain, fw::EditCommand::Paste));
    EXPECT_FALSE(fw::applyEditCommand(nullptr, fw::EditCommand::Copy));
}

// A menu shown over a cell being edited takes the focus for a moment; the
// edit stays open, so that the menu's command reaches the cell.
TEST(EditCommands, ACellEditorStaysOpenWhileAMenuIsShownOverIt) {
    QWidget host;
    host.resize(220, 120);
    auto* list = new fw::ListBox(&host, QStringLiteral("List"));
    list->setBounds(0, 0, 200, 100);
    list->setColumnCount(2);
    list->addRow(QStringList{QStringLiteral("1"), QStringLiteral("name")});
    list->model().setColumnType(1, fw::ListBoxModel::TypeEditable);
    host.show();
    QApplication::setActiveWindow(&host);
    // Keyboard focus goes only to widgets of the active window, so the steps below would prove
    // nothing without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    list->editCell(0, 1);
    fw::ListBoxCellEditor* editor = list->activeCell();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->selectAll();
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    // Set before exec(), which blocks in an event loop of its own; the timer fires inside that
    // loop and ends it.
    QTimer::singleShot(50, &menu, [&menu] { menu.close(); });
    menu.exec(host.mapToGlobal(QPoint(10, 10)));
    // Compares pointers, so an editor closed and opened anew would not normally pass for the first
    // one.
    EXPECT_EQ(list->activeCell(), editor);
    // Emptied so that "name" below can come only from the copy.
    fw::Clipboard::setText(QString());
    EXPECT_TRUE(fw::applyEditCommand(editor, fw::EditCommand::Copy));
    EXPECT_EQ(fw::Clipboard::text(), QStringLiteral("name"));
    // A click elsewhere still ends it.
    QLineEdit other(&host);
    other.show();
    // Unlike the menu, this moves the focus to another field of the same window, which must close
    // the cell. The editor pointer is not used from here on.
    other.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list->activeCell(), nullptr);
}

} // namespace
