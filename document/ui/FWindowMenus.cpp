// The menu commands the document window handles itself, their enabling and
// check marks, and the close request. The pane handles the rest of the
// document's commands (Save, Save As, Print, Select All, the clipboard and
// undo) while it has the focus; these reach the window from anywhere in it.
#include "document/ui/FWindow.h"

#include "document/cStylesSelection.h"
#include "document/ui/FPane.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "text/ui/DocumentSaving.h"

namespace tv {

namespace {

// What Bold or Italic made of the selection (or of the text typed next), in
// words for a screen reader: the key changes nothing the reader would see.
QString attributeWords(FPane* pane, const QString& name, bool (FTCharacterStyle::*defined)() const,
                       bool (FTCharacterStyle::*value)() const) {
    auto s = fw::Ref<cStylesSelection>::make(pane->link());
    s->getSelectionStyle();
    if (!((*s).*defined)())
        return name + QStringLiteral(" mixed");
    return name + (((*s).*value)() ? QStringLiteral(" on") : QStringLiteral(" off"));
}

} // namespace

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
    fw::announce(ftc_, attributeWords(ftc_, QStringLiteral("Bold"), &FTCharacterStyle::isBoldDefined,
                                      &FTCharacterStyle::getBold));
    return true;
}

bool FWindow::_TextItalic_Action() {
    if (ccStyles* panel = madeStylePanel()) {
        panel->SetItalic();
        panel->Changed(20);
    } else {
        ftc_->changeItalicStyle();
    }
    fw::announce(ftc_, attributeWords(ftc_, QStringLiteral("Italic"), &FTCharacterStyle::isItalicDefined,
                                      &FTCharacterStyle::getItalic));
    return true;
}

bool FWindow::_TextRuler_Action() {
    TabRule()->setUse(!TabRule()->getUse());
    fw::announce(ftc_, TabRule()->getUse() ? QStringLiteral("Ruler shown") : QStringLiteral("Ruler hidden"));
    return true;
}

bool FWindow::_TextStyle_Action() {
    SplitAdjust(-1);
    fw::announce(ftc_, SplitGetPref() > 0 ? QStringLiteral("Style panel shown") : QStringLiteral("Style panel hidden"));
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
