// The menu commands the document window handles itself, their enabling and
// check marks, and the close request. The pane handles the rest of the
// document's commands (Save, Save As, Print, Select All, the clipboard and
// undo) while it has the focus; these reach the window from anywhere in it.
#include "document/ui/FWindow.h"

#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "text/ui/DocumentSaving.h"

namespace tv {

void FWindow::AddMenuHandlers() {
    addMenuHandler(QStringLiteral("FileSave"), &FWindow::_FileSave_Action);
    addMenuHandler(QStringLiteral("FileSaveAs"), &FWindow::_FileSaveAs_Action);
    addMenuHandler(QStringLiteral("TextBold"), &FWindow::_TextBold_Action);
    addMenuHandler(QStringLiteral("TextItalic"), &FWindow::_TextItalic_Action);
    addMenuHandler(QStringLiteral("TextRuler"), &FWindow::_TextRuler_Action);
    addMenuHandler(QStringLiteral("TextStyle"), &FWindow::_TextStyle_Action);
    addMenuHandler(QStringLiteral("TextEditStyle"), &FWindow::_TextEditStyle_Action);
    addMenuHandler(QStringLiteral("FilePageSetup"), &FWindow::_FilePageSetup_Action);
    addMenuHandler(QStringLiteral("DebugC"), &FWindow::_DebugC_Action);
    addMenuHandler(QStringLiteral("DebugD"), &FWindow::_DebugD_Action);
}

bool FWindow::Event_CancelClose(bool appQuitting) {
    (void)appQuitting;
    return ftc_->CheckClose();
}

void FWindow::Event_EnableMenuItems() {
    fw::MenuItem& bar = fw::MenuBar::model();
    if (fw::MenuItem* print = bar.find(QStringLiteral("FilePrint")))
        print->setEnabled(true);
    // Save only while there is something to save, as the pane has it;
    // Save As always.
    EnableSaveItems(ftc_->XChanged);
    if (fw::MenuItem* ruler = bar.find(QStringLiteral("TextRuler")))
        ruler->setChecked(TabRule()->getUse());
    const int split = SplitGetPref();
    if (fw::MenuItem* style = bar.find(QStringLiteral("TextStyle")))
        style->setChecked(split > 0);
    if (fw::MenuItem* editor = bar.find(QStringLiteral("TextEditStyle")))
        editor->setChecked(split == 2);
}

bool FWindow::_FileSave_Action() {
    ftc_->DoSave();
    return true;
}

bool FWindow::_FileSaveAs_Action() {
    ftc_->DoSaveAs();
    return true;
}

// Without its panel the window edits no style: the selection takes the change.
bool FWindow::_TextBold_Action() {
    if (ccStyles* panel = madeStylePanel()) {
        panel->SetBold();
        panel->Changed(20);
    } else {
        ftc_->changeBoldStyle();
    }
    return true;
}

bool FWindow::_TextItalic_Action() {
    if (ccStyles* panel = madeStylePanel()) {
        panel->SetItalic();
        panel->Changed(20);
    } else {
        ftc_->changeItalicStyle();
    }
    return true;
}

bool FWindow::_TextRuler_Action() {
    TabRule()->setUse(!TabRule()->getUse());
    return true;
}

bool FWindow::_TextStyle_Action() {
    SplitAdjust(-1);
    return true;
}

bool FWindow::_TextEditStyle_Action() {
    SplitAdjust(-2);
    return true;
}

bool FWindow::_FilePageSetup_Action() {
    setupPageSize(true);
    return true;
}

// Passed on to the application's handler of that name.
bool FWindow::_DebugC_Action() { return false; }

// Taken here and does nothing.
bool FWindow::_DebugD_Action() { return true; }

} // namespace tv
