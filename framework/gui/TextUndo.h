#pragma once
// The Edit menu's Undo and Redo for a control built on a Qt text editor: the
// control answers both items from the editor's own history and enables each
// only while there is a step to take back or do again.
//
//   fw::addUndoMenuHandlers(*this, qt());             // in the control's constructor
//   fw::enableUndoMenuItems(qt());                     // in its Event_EnableMenuItems
class QPlainTextEdit;

namespace fw {

class Control;

void addUndoMenuHandlers(Control& control, QPlainTextEdit* editor);
// Sets EditUndo and EditRedo of the menu model from the editor's history.
void enableUndoMenuItems(const QPlainTextEdit* editor);

} // namespace fw
