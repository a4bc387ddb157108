// The grid window's Edit menu and the keys no control takes. On the Elements
// and Constructs pages the focus is usually in a list, so the window answers
// Cut, Copy, Paste, Clear and Select All itself; on the Options page they
// are the focused field's; on the other pages only a cell editor or field
// with the focus has use for them. Also the replacement of the whole grid by
// a grid given as text.
#include <QApplication>

#include "framework/gui/Clipboard.h"
#include "framework/gui/Control.h"
#include "framework/gui/EditCommands.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/Window.h"
#include "grid/ui/GridWindow.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

void enableItem(int code, bool on) {
    if (!on)
        return;
    if (fw::MenuItem* item = fw::MenuBar::model().find(GridWindow::EditItemName(code)))
        item->setEnabled(true);
}

bool clipboardHoldsText() { return fw::Clipboard::textAvailable() && !fw::Clipboard::text().isEmpty(); }

// The window's text editor with the focus (a field, a list's cell editor)
// that leaves the command to others, or null. A control that answers the
// command itself (the console refusing Select All) has had its say.
QWidget* focusedEditor(const fw::Window* window, int code) {
    fw::Control* control = window ? window->focusControl() : nullptr;
    if (!control || control->hasMenuHandler(GridWindow::EditItemName(code)))
        return nullptr;
    if (auto* list = dynamic_cast<fw::ListBox*>(control))
        return list->activeCell();
    QWidget* target = control->focusTarget();
    return fw::isTextEditor(target) ? target : nullptr;
}

} // namespace

QString GridWindow::EditItemName(int code) {
    const char* const names[] = {"EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"};
    return code >= 0 && code <= 4 ? QLatin1String(names[code]) : QString();
}

bool GridWindow::DoEditMenu(int code) {
    if (code < 0 || code > 4)
        return false;
    const auto command = fw::EditCommand(code);
    if (CurrentPanelValue == 0)
        return false;
    fw::ListBox* list = CurrentPanelValue == 1 ? LElements : CurrentPanelValue == 2 ? LConstructs : nullptr;
    if (!list) {
        // A class or item cell being edited, or a field of the page, keeps
        // its own editing: the menu must not be swallowed there.
        if (QWidget* editor = focusedEditor(window_.data(), code))
            fw::applyEditCommand(editor, command);
        return true;
    }
    const bool editing = CurrentPanelValue == 1 ? ECellHasFocus : CCellHasFocus;
    if (editing) {
        // Select All leaves the cell as it is.
        if (command != fw::EditCommand::SelectAll)
            fw::applyEditCommand(list->activeCell(), command);
        return true;
    }
    if (command == fw::EditCommand::Copy) {
        fw::Clipboard::setText(CurrentPanelValue == 1 ? EGetData() : CGetData());
    } else if (command == fw::EditCommand::SelectAll) {
        // The rows' flags are copied once, after the last row.
        bool& filling = CurrentPanelValue == 1 ? fillingElements_ : fillingConstructs_;
        filling = true;
        for (int r = 0; r < list->rowCount(); ++r)
            list->setSelected(r, true);
        filling = false;
        if (CurrentPanelValue == 1)
            SetSelectE();
        else
            SetSelectC();
        SelChk(false);
    }
    return true;
}

bool GridWindow::EditMenu_Action(int code) {
    if (DoEditMenu(code))
        return true;
    // Left to the framework: the focused field does its own editing.
    return code >= 0 && code <= 4 && fw::applyEditCommand(focusedEditor(window_.data(), code), fw::EditCommand(code));
}

void GridWindow::EnableEditItems() {
    fw::ListBox* list = CurrentPanelValue == 1 ? LElements : CurrentPanelValue == 2 ? LConstructs : nullptr;
    if (!list) {
        // The Options page offers Paste whenever there is text to paste;
        // every page lets the focused field offer what it can do.
        if (CurrentPanelValue == 0)
            enableItem(2, clipboardHoldsText());
        for (int code = 0; code <= 4; ++code)
            enableItem(code, fw::editCommandApplies(focusedEditor(window_.data(), code), fw::EditCommand(code)));
        return;
    }
    enableItem(2, clipboardHoldsText());
    const bool editing = CurrentPanelValue == 1 ? ECellHasFocus : CCellHasFocus;
    if (editing) {
        const fw::ListBoxCellEditor* cell = list->activeCell();
        const bool selection = cell && cell->hasSelectedText();
        for (int code : {0, 1, 3})
            enableItem(code, selection);
        return;
    }
    enableItem(4, list->rowCount() > 0);
    enableItem(1, list->selCount() > 0);
}

bool GridWindow::DoKey(const QString& key) {
    (void)key;
    QApplication::beep();
    return false;
}

void GridWindow::Decode(const QString& text) {
    if (RecordEdit(QStringLiteral("Drag grid data"), [&] { return replaceGrid(text, nullptr); })) {
        Init();
        return;
    }
    // Nothing was taken: the grid, its steps and the lists stay as they were.
    GeneralU::ShowAlert(QStringLiteral("Data dragged is not a grid"),
                        QStringLiteral("The data dragged is not in a known grid format"), window_.data());
}

} // namespace tv
