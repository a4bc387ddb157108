#pragma once
// The Edit menu's text commands carried out on a Qt text editor: a one-line
// field (QLineEdit, also a list's cell editor), a text area (QTextEdit) or a
// plain text area (QPlainTextEdit). A window that leaves Cut, Copy, Paste,
// Clear or Select All to the focused field hands them here.
//
//   if (!windowHandled)
//       fw::applyEditCommand(QApplication::focusWidget(), fw::EditCommand::Paste);
class QWidget;

namespace fw {

// In the order of the windows' command codes: 0 Cut … 4 Select All.
enum class EditCommand { Cut = 0, Copy = 1, Paste = 2, Clear = 3, SelectAll = 4 };

// Whether the widget is one of the editors above.
bool isTextEditor(const QWidget* widget);
// Carries the command out; false, doing nothing, when the widget is no text
// editor. Cut and Clear leave a read-only editor as it is, Paste too.
bool applyEditCommand(QWidget* editor, EditCommand command);
// Whether the command would do something there now: Cut and Clear with
// selected text in an editable editor, Copy with selected text, Paste into
// an editable editor with text on the clipboard, Select All with any text.
bool editCommandApplies(const QWidget* editor, EditCommand command);

} // namespace fw
