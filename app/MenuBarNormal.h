#pragma once
// The one menu bar of the program and the accessors through which every
// window reaches its items by name.
//
// The bar is the framework's shared menu model (fw::MenuBar::model()); every
// document window renders it in its own QMenuBar. MenuBarNormal() fills the
// model on its first call with the File, Edit, Windows and Help menus and
// returns it; later calls return it as it is. Shortcuts are written as the
// system writes them ("Cmd+N"); the framework maps Cmd to Ctrl.
//
//   tv::NewGrid().shortcut();        // "Cmd+N", two levels below the bar
//   tv::WindowsName(0).text();       // "Close Windows"
//
// Each accessor looks its item up again in the bar at every call, so it always
// reaches the current bar and the current members of the Windows set. An item
// that is not on the bar raises NilObjectException.
#include <cstdint>

#include "framework/gui/MenuItem.h"

namespace tv {

// The bar, built on the first call.
fw::MenuItem& MenuBarNormal();

// The items of the bar, by their names.
fw::MenuItem& HelpMenu();
fw::MenuItem& WindowsMenu();
// The member of the Windows set with that index: 0 "Close Windows", 1 the
// separator below it, 2 and up the entries of the open windows.
fw::MenuItem& WindowsName(std::int64_t index);
fw::MenuItem& EditText();
fw::MenuItem& TextExecute();
fw::MenuItem& TextEditStyle();
fw::MenuItem& TextStyle();
fw::MenuItem& TextRuler();
fw::MenuItem& EditFind();
fw::MenuItem& EditSelectAll();
fw::MenuItem& EditClear();
fw::MenuItem& EditPaste();
fw::MenuItem& EditCopy();
fw::MenuItem& EditCut();
fw::MenuItem& EditRedo();
fw::MenuItem& EditUndo();
// The quit item: choosing it quits through the framework.
fw::MenuItem& FileQuit();
fw::MenuItem& FilePrintFit();
fw::MenuItem& FilePrint();
fw::MenuItem& FilePageSetup();
fw::MenuItem& FileSaveAs();
fw::MenuItem& FileSave();
fw::MenuItem& FileClose();
fw::MenuItem& FileOpenRecent();
fw::MenuItem& FileOpen();
fw::MenuItem& FileNew();
fw::MenuItem& NewText();
fw::MenuItem& NewScript();
fw::MenuItem& NewDocument();
fw::MenuItem& NewMap();
fw::MenuItem& NewGrid();

} // namespace tv
