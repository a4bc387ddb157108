// The pane's File and Edit commands and their enabling.
#include "document/ui/FPane.h"

#include "document/ui/FWindow.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/MenuBar.h"
#include "richtext/FTDocument.h"
#include "richtext/undo/FTCUndoManager.h"
#include "framework/gui/MenuItem.h"

namespace tv {

// After the control enabled its Edit items.
void FPane::Event_EnableMenuItems() {
    FormattedText::Event_EnableMenuItems();
    const auto set = [](const char* name, bool on) {
        if (fw::MenuItem* item = fw::MenuBar::model().find(QLatin1String(name)))
            item->setEnabled(on);
    };
    set("FilePrint", true);
    // The control enabled Select All with its other Edit items; a host may keep it off.
    set("EditSelectAll", !selallForbidden());
    set("FileSaveAs", true);
    if (XChanged)
        set("FileSave", true);
}

bool FPane::_FilePrint_Action() {
    DoPrint();
    return true;
}

bool FPane::_EditSelectAll_Action() {
    if (!selallForbidden())
        editSelectAllAction();
    // A reader hears the caret stay where it was: the words say what changed.
    if (getDoc() && getDoc()->isSelected())
        fw::announce(this, QStringLiteral("Whole document selected"));
    return true;
}

bool FPane::undoOrRedo(bool redo) {
    // The menu offers Undo and Redo only with a step to take.
    const auto* undo = getUndoManager();
    const QString name = !undo ? QString() : redo ? undo->getRedoName() : undo->getUndoName();
    if (redo)
        editRedoAction();
    else
        editUndoAction();
    fw::announce(this, (redo ? QStringLiteral("Redone") : QStringLiteral("Undone")) +
                           (name.isEmpty() ? QString() : QStringLiteral(": ") + name));
    return true;
}

bool FPane::_FileSaveAs_Action() {
    DoSaveAs();
    return true;
}

bool FPane::_FileSave_Action() {
    DoSave();
    return true;
}

bool FPane::_DebugA_Action() {
    Analyze(QString(), true, true, true);
    return true;
}

bool FPane::_DebugB_Action() {
    ChangeOpacity(50);
    return true;
}

} // namespace tv
