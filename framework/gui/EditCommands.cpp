/*
 * Sorts out which of three Qt editor classes a widget is, boils its state down to three flags, and
 * decides from those flags what a command may do. Both command functions begin with describe(), so
 * a null pointer or any other widget ends in false before an editor is touched. applyEditCommand()
 * then casts again to the concrete class and lets apply() call that class's own methods.
 */
#include "framework/gui/EditCommands.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "framework/gui/Clipboard.h"

namespace fw {

namespace {

// What the commands need of an editor, whichever kind it is.
struct Editor {
    // The start values describe an editor in which no command applies.
    bool readOnly = true;
    bool hasSelection = false;
    bool hasText = false;
};

// Fills out and answers true, or answers false and leaves out as it was; qobject_cast of a null
// pointer gives null, so null is allowed.
bool describe(const QWidget* widget, Editor& out) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        out = {line->isReadOnly(), line->hasSelectedText(), !line->text().isEmpty()};
        return true;
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
        out = {text->isReadOnly(), text->textCursor().hasSelection(), !text->document()->isEmpty()};
        return true;
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        out = {plain->isReadOnly(), plain->textCursor().hasSelection(), !plain->document()->isEmpty()};
        return true;
    }
    return false;
}

// The same calls on the three kinds.
template <typename E>
void apply(E* e, EditCommand command) {
    switch (command) {
    case EditCommand::Cut:
        e->cut();
        break;
    case EditCommand::Copy:
        e->copy();
        break;
    case EditCommand::Paste:
        e->paste();
        break;
    case EditCommand::Clear:
        // The branch is picked at compile time because QLineEdit has no textCursor() and the other
        // two have no del().
        if constexpr (std::is_same_v<E, QLineEdit>)
            e->del();
        else
            e->textCursor().removeSelectedText();
        break;
    case EditCommand::SelectAll:
        e->selectAll();
        break;
    }
}

} // namespace

bool isTextEditor(const QWidget* widget) {
    Editor ignored;
    return describe(widget, ignored);
}

bool applyEditCommand(QWidget* editor, EditCommand command) {
    Editor state;
    if (!describe(editor, state))
        return false;
    const bool changes = command == EditCommand::Cut || command == EditCommand::Paste || command == EditCommand::Clear;
    // True means the widget was an editor and the command is dealt with, even though nothing
    // changed.
    if (changes && state.readOnly)
        return true;
    // Clear removes only a selection; Delete's forward erase is not Clear.
    if (command == EditCommand::Clear && !state.hasSelection)
        return true;
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        apply(line, command);
    else if (auto* text = qobject_cast<QTextEdit*>(editor))
        apply(text, command);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
        apply(plain, command);
    return true;
}

bool editCommandApplies(const QWidget* editor, EditCommand command) {
    Editor state;
    if (!describe(editor, state))
        return false;
    switch (command) {
    case EditCommand::Cut:
    case EditCommand::Clear:
        return state.hasSelection && !state.readOnly;
    case EditCommand::Copy:
        return state.hasSelection;
    case EditCommand::Paste:
        // The clipboard's text is fetched only once the two cheaper tests have passed.
        return !state.readOnly && Clipboard::textAvailable() && !Clipboard::text().isEmpty();
    case EditCommand::SelectAll:
        return state.hasText;
    }
    return false;
}

} // namespace fw
