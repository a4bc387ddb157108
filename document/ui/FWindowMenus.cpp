// The menu commands the document window handles itself, their enabling and
// check marks, and the close request.
#include "document/ui/FWindow.h"

#include "document/ui/ccStyles.h"
#include "text/ui/DocumentSaving.h"

namespace tv {

void FWindow::AddMenuHandlers() {
    addMenuHandler(QStringLiteral("FileSave"), &FWindow::_FileSave_Action);
    addMenuHandler(QStringLiteral("FileSaveAs"), &FWindow::_FileSaveAs_Action);
    addMenuHandler(QStringLiteral("TextBold"), &FWindow::_TextBold_Action);
    addMenuHandler(QStringLiteral("TextItalic"), &FWindow::_TextItalic_Action);
}

bool FWindow::Event_CancelClose(bool appQuitting) {
    (void)appQuitting;
    return ftc_->CheckClose();
}

void FWindow::Event_EnableMenuItems() {
    EnableSaveItems(ftc_->XChanged);
}

bool FWindow::_FileSave_Action() {
    ftc_->DoSave();
    return true;
}

bool FWindow::_FileSaveAs_Action() {
    ftc_->DoSaveAs();
    return true;
}

bool FWindow::_TextBold_Action() {
    ccStyl()->SetBold();
    ccStyl()->Changed(20);
    return true;
}

bool FWindow::_TextItalic_Action() {
    ccStyl()->SetItalic();
    ccStyl()->Changed(20);
    return true;
}

bool FWindow::_TextRuler_Action() { return false; }
bool FWindow::_TextStyle_Action() { return false; }
bool FWindow::_TextEditStyle_Action() { return false; }
bool FWindow::_FilePageSetup_Action() { return false; }
bool FWindow::_DebugC_Action() { return false; }
bool FWindow::_DebugD_Action() { return true; }

} // namespace tv
