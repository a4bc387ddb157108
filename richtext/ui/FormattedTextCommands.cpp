// The command table the text-input canvas's named commands reach: the
// host's DoCommand first, then the control's own. The name picks only the
// handler, and so the direction; the handlers read Shift, Option and
// Command through the key tests (which answer what the key's row, or the
// name of a command from code, carries).
#include "richtext/ui/FormattedText.h"

#include <QHash>

#include "richtext/FTDocument.h"

namespace tv {

namespace {

// Names that lead to the same handler share one value. Whether a word, a line or a selection is
// meant is left to the key tests inside the handlers, so "moveLeft:" and "moveWordLeft:" both
// become Left.
enum class Action {
    Left,
    Right,
    Down,
    Up,
    ParagraphStart,
    ParagraphEnd,
    SwapParagraphForward,
    SwapParagraphBackward,
    DeleteBackward,
    DeleteForward,
    Nothing,
    Newline,
    Tab,
    PageDown,
    PageUp,
    DocumentStart,
    DocumentEnd,
    ShiftOptionRight,
};

// One action with the names that reach it. The names are matched exactly, case and trailing colon
// included.
struct CommandRow {
    Action action;
    std::initializer_list<const char*> names;
};

// Some twins take different ways ("moveWordLeftAndModifySelection:" goes
// through the left arrow, its right-hand twin straight to the Shift+Option
// handler; "moveToBeginningOfDocument:" goes up, "moveToEndOfDocument:" to
// End): the keys' own behaviour depends on it.
const CommandRow kCommandRows[] = {
    {Action::Left,
     {"moveLeft:", "moveWordLeft:", "moveLeftAndModifySelection:", "moveWordLeftAndModifySelection:",
      "moveToLeftEndOfLine:", "moveToLeftEndOfLineAndModifySelection:"}},
    {Action::Right,
     {"moveRight:", "moveWordRight:", "moveRightAndModifySelection:", "moveToRightEndOfLine:",
      "moveToRightEndOfLineAndModifySelection:"}},
    {Action::Down,
     {"moveDown:", "moveToEndOfLine:", "moveForward:", "moveDownAndModifySelection:",
      "moveToEndOfLineAndModifySelection:"}},
    {Action::Up,
     {"moveUp:", "moveToBeginningOfLine:", "moveToBeginningOfDocument:", "moveBackward:", "moveUpAndModifySelection:",
      "moveToBeginningOfLineAndModifySelection:"}},
    {Action::ParagraphStart, {"moveToBeginningOfParagraph:", "moveToBeginningOfParagraphAndModifySelection:"}},
    {Action::ParagraphEnd, {"moveToEndOfParagraph:", "moveToEndOfParagraphAndModifySelection:"}},
    {Action::SwapParagraphForward, {"moveParagraphForwardAndModifySelection:"}},
    {Action::SwapParagraphBackward, {"moveParagraphBackwardAndModifySelection:"}},
    {Action::DeleteBackward, {"deleteBackward:", "deleteWordBackward:"}},
    {Action::DeleteForward, {"deleteForward:", "deleteWordForward:"}},
    {Action::Nothing,
     {"deleteToEndOfLine:", "deleteToEndOfParagraph:", "deleteToBeginningOfLine:", "deleteToBeginningOfParagraph:",
      "yank:", "toggleOverwrite:", "cancelOperation:"}},
    {Action::Newline, {"insertNewline:", "insertNewlineIgnoringFieldEditor:"}},
    {Action::Tab, {"insertTab:", "insertTabIgnoringFieldEditor:"}},
    {Action::PageDown, {"scrollPageDown:", "pageDown:", "pageDownAndModifySelection:"}},
    {Action::PageUp, {"scrollPageUp:", "pageUp:", "pageUpAndModifySelection:"}},
    {Action::DocumentStart, {"scrollToBeginningOfDocument:", "moveToBeginningOfDocumentAndModifySelection:"}},
    {Action::DocumentEnd,
     {"scrollToEndOfDocument:", "moveToEndOfDocument:", "moveToEndOfDocumentAndModifySelection:"}},
    {Action::ShiftOptionRight, {"moveWordRightAndModifySelection:"}},
};

// Turns the rows into a lookup by name, built on the first call and kept for the rest of the run.
// The reference stays valid, so an iterator from one call can be compared with the end from
// another.
const QHash<QString, Action>& commandActions() {
    static const QHash<QString, Action> table = [] {
        QHash<QString, Action> t;
        // Each name should stand in one row only: insert replaces an earlier entry, so a repeated
        // name would silently take the action of the later row.
        for (const CommandRow& row : kCommandRows)
            for (const char* name : row.names)
                t.insert(QString::fromLatin1(name), row.action);
        return t;
    }();
    return table;
}

// After these the view stays where the page or document scroll put it.
bool keepsTheView(const QString& command) {
    // The test goes by name because the action is too coarse: "scrollToEndOfDocument:" and
    // "moveToEndOfDocument:" both run DocumentEnd, but only the first is listed here.
    static const QStringList names{QStringLiteral("scrollPageDown:"),
                                   QStringLiteral("pageDown:"),
                                   QStringLiteral("pageDownAndModifySelection:"),
                                   QStringLiteral("scrollPageUp:"),
                                   QStringLiteral("pageUp:"),
                                   QStringLiteral("pageUpAndModifySelection:"),
                                   QStringLiteral("scrollToEndOfDocument:"),
                                   QStringLiteral("scrollToBeginningOfDocument:"),
                                   QStringLiteral("moveToEndOfDocumentAndModifySelection:"),
                                   QStringLiteral("moveToBeginningOfDocumentAndModifySelection:")};
    return names.contains(command);
}

} // namespace

// A true from the host's handler ends the command, and the control's own handling never runs.
bool FormattedText::Event_DoCommand(const QString& command) {
    if (DoCommand(command))
        return true;
    return TIC_DoCommand(command);
}

// From code no key is held for the command: its name says what the key
// tests answer while it runs.
bool FormattedText::callDoCommand(const QString& command) {
    // The scope has to outlive the call below, since the handlers ask the key tests while they
    // run. The host's DoCommand is not asked on this path.
    CommandKeysScope scope(*this, keysImpliedBy(command));
    return TIC_DoCommand(command);
}

// True means the command was taken, even if it changed nothing; false means that input could not
// begin or that the name is not in the table.
bool FormattedText::TIC_DoCommand(const QString& command) {
    // While a mouse press is being handled the command is swallowed: it counts as taken, but
    // nothing runs.
    if (inMouseDownEvent)
        return true;
    bool previous = false;
    if (!beginInput(previous))
        return false;
    const auto found = commandActions().constFind(command);
    if (found == commandActions().constEnd()) {
        // Input has already begun here and this exit skips endInput, so the earlier inhibition
        // state is put back by hand.
        setInhibitUpdates(previous);
        return false;
    }
    // The event comes after the handler, so whoever receives it finds the caret and selection
    // already moved.
    const auto arrow = [this](void (FormattedText::*handler)()) {
        (this->*handler)();
        callSelectionChangedEvent();
    };
    const auto d = getDoc();
    switch (*found) {
    case Action::Left:
        arrow(&FormattedText::handleLeftArrowKey);
        break;
    case Action::Right:
        arrow(&FormattedText::handleRightArrowKey);
        break;
    case Action::Down:
        composeTypedAhead();
        arrow(&FormattedText::handleDownArrowKey);
        break;
    case Action::Up:
        composeTypedAhead();
        arrow(&FormattedText::handleUpArrowKey);
        break;
    case Action::ParagraphStart:
        d->moveInsertionPointToParagraphStart(false);
        break;
    case Action::ParagraphEnd:
        d->moveInsertionPointToParagraphEnd(false);
        break;
    case Action::SwapParagraphForward:
        d->moveParagraphForward();
        break;
    case Action::SwapParagraphBackward:
        d->moveParagraphBackward();
        break;
    case Action::DeleteBackward:
        TIC_DeleteBackward();
        break;
    case Action::DeleteForward:
        // Character and word names both land here. A selection is deleted first of all; without
        // one, Option decides between a word and a single character.
        handleForwardDelete();
        break;
    // These names are known but have no effect. Unlike an unknown name they still pass through
    // endInput and return true.
    case Action::Nothing:
        break;
    case Action::Newline:
        // Goes the way of a typed key: character 11 with Shift, 13 without.
        callKeyDown(QString(QChar(isShiftKeyPressed() ? 11 : 13)));
        break;
    case Action::Tab:
        // With completion on, the handler inserts the tab itself when there are no options. With
        // "App" before the caret and "Apple" as the only match in the control's own list, it
        // inserts "le".
        if (AutoComplete)
            handleAutoCompleteKey();
        else
            TIC_InsertText(QString(QChar(9)), std::nullopt);
        break;
    case Action::PageDown:
        HandlePageDown(previous);
        break;
    case Action::PageUp:
        HandlePageUp(previous);
        break;
    case Action::DocumentStart:
        // The earlier inhibition state is restored before the handler, not after it, so the jump
        // runs under the caller's setting. DocumentEnd does the same.
        setInhibitUpdates(previous);
        handleHomeKey();
        break;
    case Action::DocumentEnd:
        setInhibitUpdates(previous);
        handleEndKey();
        break;
    case Action::ShiftOptionRight:
        handleShiftOptionRightArrowKey();
        break;
    }
    // Every case ends here, so a new one must break, not return, or the input begun above stays
    // open. The second argument is false for "pageDown:" and true for "moveLeft:".
    endInput(previous, !keepsTheView(command));
    return true;
}

} // namespace tv
