#include "framework/gui/TextInputCanvas.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace fw {

namespace {

constexpr CommandKeys kNone{};
constexpr CommandKeys kShift{true, false, false};
constexpr CommandKeys kOption{false, true, false};
constexpr CommandKeys kCommand{false, false, true};
constexpr CommandKeys kShiftOption{true, true, false};
constexpr CommandKeys kShiftCommand{true, false, true};

struct StandardRow {
    QKeySequence::StandardKey key;
    const char* command;
    CommandKeys keys;
};

// The desktop's own bindings, as the platform theme gives them. A word is
// Option to the client, a line end or the document's end Command.
const StandardRow kStandardRows[] = {
    {QKeySequence::MoveToPreviousChar, "moveLeft:", kNone},
    {QKeySequence::MoveToNextChar, "moveRight:", kNone},
    {QKeySequence::MoveToPreviousWord, "moveWordLeft:", kOption},
    {QKeySequence::MoveToNextWord, "moveWordRight:", kOption},
    {QKeySequence::MoveToPreviousLine, "moveUp:", kNone},
    {QKeySequence::MoveToNextLine, "moveDown:", kNone},
    {QKeySequence::MoveToStartOfLine, "moveToLeftEndOfLine:", kCommand},
    {QKeySequence::MoveToEndOfLine, "moveToRightEndOfLine:", kCommand},
    {QKeySequence::MoveToStartOfDocument, "moveToBeginningOfDocument:", kCommand},
    {QKeySequence::MoveToEndOfDocument, "moveToEndOfDocument:", kCommand},
    {QKeySequence::MoveToPreviousPage, "scrollPageUp:", kNone},
    {QKeySequence::MoveToNextPage, "scrollPageDown:", kNone},
    {QKeySequence::SelectPreviousChar, "moveLeftAndModifySelection:", kShift},
    {QKeySequence::SelectNextChar, "moveRightAndModifySelection:", kShift},
    {QKeySequence::SelectPreviousWord, "moveWordLeftAndModifySelection:", kShiftOption},
    {QKeySequence::SelectNextWord, "moveWordRightAndModifySelection:", kShiftOption},
    {QKeySequence::SelectPreviousLine, "moveUpAndModifySelection:", kShift},
    {QKeySequence::SelectNextLine, "moveDownAndModifySelection:", kShift},
    {QKeySequence::SelectStartOfLine, "moveToLeftEndOfLineAndModifySelection:", kShiftCommand},
    {QKeySequence::SelectEndOfLine, "moveToRightEndOfLineAndModifySelection:", kShiftCommand},
    {QKeySequence::SelectStartOfDocument, "moveToBeginningOfDocumentAndModifySelection:", kShiftCommand},
    {QKeySequence::SelectEndOfDocument, "moveToEndOfDocumentAndModifySelection:", kShiftCommand},
    {QKeySequence::SelectPreviousPage, "pageUpAndModifySelection:", kShift},
    {QKeySequence::SelectNextPage, "pageDownAndModifySelection:", kShift},
    {QKeySequence::Delete, "deleteForward:", kNone},
    {QKeySequence::DeleteStartOfWord, "deleteWordBackward:", kOption},
    {QKeySequence::DeleteEndOfWord, "deleteWordForward:", kOption},
    {QKeySequence::InsertParagraphSeparator, "insertNewline:", kNone},
    {QKeySequence::InsertLineSeparator, "insertNewline:", kShift},
    {QKeySequence::Cancel, "cancelOperation:", kNone},
};

struct PlainRow {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* command;
    CommandKeys keys;
};

// Keys the desktop binds to nothing of its own (its Backspace binding is a
// Mac one). Ctrl+Up and Ctrl+Down move by paragraphs: the vertical moves
// with Option.
const PlainRow kPlainRows[] = {
    {Qt::Key_Backspace, Qt::NoModifier, "deleteBackward:", kNone},
    {Qt::Key_Up, Qt::ControlModifier, "moveUp:", kOption},
    {Qt::Key_Down, Qt::ControlModifier, "moveDown:", kOption},
    {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, "moveUpAndModifySelection:", kShiftOption},
    {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, "moveDownAndModifySelection:", kShiftOption},
    {Qt::Key_Backspace, Qt::ShiftModifier, "deleteBackward:", kNone},
    {Qt::Key_Tab, Qt::NoModifier, "insertTab:", kNone},
    {Qt::Key_Insert, Qt::NoModifier, "toggleOverwrite:", kNone},
};

// The modifiers a row is told by: the keypad and the layout group are not.
Qt::KeyboardModifiers rowModifiers(const QKeyEvent& e) {
    return e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

std::optional<KeyCommand> TextInputCanvas::commandForKey(const QKeyEvent& e) {
    const Qt::KeyboardModifiers modifiers = rowModifiers(e);
    // Some desktops add editor bindings on Ctrl+letter to their standard
    // keys (Ctrl+E for the line's end): those chords are the menus'
    // shortcuts (Ctrl+E runs a script), so no letter with Ctrl or Meta is
    // taken as a standard key.
    const bool menuChord =
        (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z;
    for (const StandardRow& row : kStandardRows)
        if (!menuChord && e.matches(row.key))
            return KeyCommand{QString::fromLatin1(row.command), row.keys};
    for (const PlainRow& row : kPlainRows)
        if (e.key() == row.key && modifiers == row.modifiers)
            return KeyCommand{QString::fromLatin1(row.command), row.keys};
    return std::nullopt;
}

CommandKeys TextInputCanvas::keysImpliedBy(const QString& command) {
    CommandKeys keys;
    keys.shift = command.endsWith(QLatin1String("AndModifySelection:"));
    keys.option = command.contains(QLatin1String("Word"));
    keys.command = command.startsWith(QLatin1String("moveTo")) &&
                   (command.contains(QLatin1String("OfLine")) || command.contains(QLatin1String("OfDocument")));
    return keys;
}

TextInputCanvas::TextInputCanvas(QWidget* parent, const QString& name, int index) : Canvas(parent, name, index) {
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
}

bool TextInputCanvas::event(QEvent* e) {
    // A key of the table is the client's even where a menu binds it too.
    if (e->type() == QEvent::ShortcutOverride && commandForKey(*static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return Canvas::event(e);
}

void TextInputCanvas::keyPressEvent(QKeyEvent* e) {
    if (const auto row = commandForKey(*e)) {
        bool handled = false;
        dispatch([&] {
            CommandKeysScope scope(*this, row->keys);
            handled = Event_DoCommand(row->name);
        });
        // A command the client leaves goes on to the window.
        e->setAccepted(handled);
        return;
    }
    // Ctrl and Meta shortcuts belong to the menus, Alt+letter to their
    // mnemonics. AltGr is no Alt here: its characters are typed.
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) {
        e->ignore();
        return;
    }
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127) {
        dispatch([&] { Event_InsertText(text, std::nullopt); });
        e->accept();
        return;
    }
    e->ignore();
}

} // namespace fw
