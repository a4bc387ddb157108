#pragma once
// The Edit menu's Undo and Redo for a control built on a Qt text editor: the
// control answers both items from the editor's own history and enables each
// only while there is a step to take back or do again.
//
//   fw::addUndoMenuHandlers(*this, qt());             // in the control's constructor
//   fw::enableUndoMenuItems(qt());                     // in its Event_EnableMenuItems
class QKeyEvent;
class QPlainTextEdit;

namespace fw {

class Control;
class Window;

void addUndoMenuHandlers(Control& control, QPlainTextEdit* editor);
// Sets EditUndo and EditRedo of the menu model from the editor's history.
void enableUndoMenuItems(const QPlainTextEdit* editor);
// Whether the editor would take the key as Undo or Redo only by the
// platform's custom (Ctrl+Y for Redo) while a menu item gives it to another
// command (the text's Style) that the window answers for: the key is then
// that command's, as its menu shows. The menus' own Undo and Redo keys stay
// the editor's, and so does the key in a window where that command does
// nothing.
bool menusGiveUndoKeyElsewhere(const QKeyEvent& key, Window* window);
// Whether the key is Ctrl+Y, which redoes in a text field on every
// platform, where the platform's key scheme gives Redo only Ctrl+Shift+Z
// (X11's) and no menu item of the window takes Ctrl+Y: the field then
// redoes with it itself.
bool redoesByCtrlY(const QKeyEvent& key, Window* window);

} // namespace fw
