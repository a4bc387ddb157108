// The pane's File and Edit commands and their enabling.
#include "document/ui/FPane.h"

#include <algorithm>

#include "document/ui/FWindow.h"
#include "framework/gui/MenuBar.h"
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
    printJob(true);
    return true;
}

bool FPane::_EditSelectAll_Action() {
    if (!selallForbidden())
        editSelectAllAction();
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

void FPane::CentreStylesDialog(QWidget* panel) {
    (void)panel;
}

int FPane::CentredPanelLeft(int mode, double paneWidth, double panelWidth, double windowWidth) {
    double x = 0;
    switch (mode) {
    case 0:
    case 1:
        x = std::min(std::max((paneWidth - panelWidth) / 2, 0.0), windowWidth - 768);
        break;
    case 2:
    case 3:
        x = (paneWidth - panelWidth) / 2;
        break;
    default:
        break;
    }
    return int(std::max(-138.0, x));
}

} // namespace tv
