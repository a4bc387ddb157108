#include "framework/gui/TextInputCanvas.h"

#include <QHash>
#include <QKeyEvent>


namespace fw {

namespace {

constexpr int S = Qt::ShiftModifier;
constexpr int A = Qt::AltModifier;       // Option
constexpr int C = Qt::ControlModifier;   // Command
constexpr int M = Qt::MetaModifier;      // Control

struct CommandRow {
    int key;
    int modifiers;
    const char* command;
};

// Editing keys → command names. Command (Ctrl) moves to line and document
// ends, Option (Alt) by words and paragraphs, Shift extends the selection.
const CommandRow kCommands[] = {
    {Qt::Key_Left, 0, "moveLeft:"},
    {Qt::Key_Left, S, "moveLeftAndModifySelection:"},
    {Qt::Key_Left, A, "moveWordLeft:"},
    {Qt::Key_Left, A | S, "moveWordLeftAndModifySelection:"},
    {Qt::Key_Left, C, "moveToLeftEndOfLine:"},
    {Qt::Key_Left, C | S, "moveToLeftEndOfLineAndModifySelection:"},
    {Qt::Key_Right, 0, "moveRight:"},
    {Qt::Key_Right, S, "moveRightAndModifySelection:"},
    {Qt::Key_Right, A, "moveWordRight:"},
    {Qt::Key_Right, A | S, "moveWordRightAndModifySelection:"},
    {Qt::Key_Right, C, "moveToRightEndOfLine:"},
    {Qt::Key_Right, C | S, "moveToRightEndOfLineAndModifySelection:"},
    {Qt::Key_Up, 0, "moveUp:"},
    {Qt::Key_Up, S, "moveUpAndModifySelection:"},
    {Qt::Key_Up, A, "moveToBeginningOfParagraph:"},
    {Qt::Key_Up, A | S, "moveParagraphBackwardAndModifySelection:"},
    {Qt::Key_Up, C, "moveToBeginningOfDocument:"},
    {Qt::Key_Up, C | S, "moveToBeginningOfDocumentAndModifySelection:"},
    {Qt::Key_Down, 0, "moveDown:"},
    {Qt::Key_Down, S, "moveDownAndModifySelection:"},
    {Qt::Key_Down, A, "moveToEndOfParagraph:"},
    {Qt::Key_Down, A | S, "moveParagraphForwardAndModifySelection:"},
    {Qt::Key_Down, C, "moveToEndOfDocument:"},
    {Qt::Key_Down, C | S, "moveToEndOfDocumentAndModifySelection:"},
    {Qt::Key_Backspace, 0, "deleteBackward:"},
    {Qt::Key_Backspace, S, "deleteBackward:"},
    {Qt::Key_Backspace, A, "deleteWordBackward:"},
    {Qt::Key_Backspace, C, "deleteToBeginningOfLine:"},
    {Qt::Key_Delete, 0, "deleteForward:"},
    {Qt::Key_Delete, A, "deleteWordForward:"},
    {Qt::Key_Delete, C, "deleteToEndOfLine:"},
    {Qt::Key_Return, 0, "insertNewline:"},
    {Qt::Key_Return, S, "insertNewline:"},
    {Qt::Key_Return, A, "insertNewlineIgnoringFieldEditor:"},
    {Qt::Key_Enter, 0, "insertNewline:"},
    {Qt::Key_Enter, S, "insertNewline:"},
    {Qt::Key_Tab, 0, "insertTab:"},
    {Qt::Key_Tab, A, "insertTabIgnoringFieldEditor:"},
    {Qt::Key_Backtab, S, "insertBacktab:"},
    {Qt::Key_PageUp, 0, "scrollPageUp:"},
    {Qt::Key_PageUp, S, "pageUpAndModifySelection:"},
    {Qt::Key_PageUp, A, "pageUp:"},
    {Qt::Key_PageDown, 0, "scrollPageDown:"},
    {Qt::Key_PageDown, S, "pageDownAndModifySelection:"},
    {Qt::Key_PageDown, A, "pageDown:"},
    {Qt::Key_Home, 0, "scrollToBeginningOfDocument:"},
    {Qt::Key_Home, S, "moveToBeginningOfDocumentAndModifySelection:"},
    {Qt::Key_End, 0, "scrollToEndOfDocument:"},
    {Qt::Key_End, S, "moveToEndOfDocumentAndModifySelection:"},
    {Qt::Key_Escape, 0, "cancelOperation:"},
    {Qt::Key_Insert, 0, "toggleOverwrite:"},
    {Qt::Key_K, M, "deleteToEndOfParagraph:"},
    {Qt::Key_Y, M, "yank:"},
    {Qt::Key_A, M, "moveToBeginningOfParagraph:"},
    {Qt::Key_E, M, "moveToEndOfParagraph:"},
};

const QHash<QPair<int, int>, QString>& commandTable() {
    static const QHash<QPair<int, int>, QString> table = [] {
        QHash<QPair<int, int>, QString> t;
        for (const CommandRow& r : kCommands)
            t.insert({r.key, r.modifiers}, QString::fromLatin1(r.command));
        return t;
    }();
    return table;
}

} // namespace

QString TextInputCanvas::commandForKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const int mods = static_cast<int>(modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
    return commandTable().value({qtKey, mods});
}

TextInputCanvas::TextInputCanvas(QWidget* parent, const QString& name, int index) : Canvas(parent, name, index) {
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
}

void TextInputCanvas::keyPressEvent(QKeyEvent* e) {
    const QString command = commandForKey(e->key(), e->modifiers());
    if (!command.isEmpty()) {
        dispatch([&] { Event_DoCommand(command); });
        e->accept();
        return;
    }
    // Command and Control shortcuts belong to the menus.
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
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
