// Switching the panel between formatting the selection and editing a named
// style, and applying named styles chosen in the menus.
#include <QScopedValueRollback>

#include "document/ui/ClickSwitch.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextField.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraphStyle.h"

namespace tv {

void ccStyles::setupStyleEditor(bool para, bool open) {
    if (bUpdating)
        return;
    // Set before the split changes, because the one-argument overloads read bPara to decide which
    // menu, controls and style to use.
    bPara = para;
    if (FWindow* w = ItsWindow())
        w->SplitAdjust(open ? FWindow::kSplitEditor : FWindow::kSplitStyles);
}

void ccStyles::setupStyleEditor(bool editing) {
    // The row's name is taken before either SetupCharStyleMenu call below, so that the choice can
    // be handed over by name. With no row chosen the name is empty.
    const QString charRow = CharStylePM->listIndex() >= 0 ? CharStylePM->list(CharStylePM->listIndex()) : QString();
    bEditing = editing;
    // While editing, exactly one of the two is silent, the one for the kind of style being edited.
    // Otherwise neither is.
    CharCS->SetSilent(editing && !bPara);
    ParaCS->SetSilent(editing && bPara);
    if (editing) {
        // A refresh armed before the editor opened would overwrite the style shown.
        ccStylesTimer->stop();
        SetupCharStyleMenu(false, charRow);
        if (ParaStylePM->listCount() == 0)
            SetupParaStyleMenu(QString());
        {
            // Clearing the other kind's menu must not count as a choice: SetCharStyle or
            // SetParagraphStyle, run without this hold, would flip bPara and start the setup
            // again.
            const QScopedValueRollback<bool> hold(bUpdating, true);
            (bPara ? CharStylePM : ParaStylePM)->setListIndex(-1);
        }
        DocCnv->setEnabled(false);
        BreakBut->setEnabled(false);
        ParaCnv->setEnabled(bPara);
        afterTxt->setEnabled(bPara);
        ParaGB->setEnabled(bPara);
        // Comes last because it loads the style by bPara and the menu rows settled above.
        setupStyleEditor();
    } else {
        SetupCharStyleMenu(true, charRow);
        if (ParaStylePM->listCount() == 0)
            SetupParaStyleMenu(QString());
        DocCnv->setEnabled(true);
        BreakBut->setEnabled(true);
        afterTxt->setEnabled(true);
        ParaCnv->setEnabled(true);
    }
}

void ccStyles::setupStyleEditor() {
    {
        // The hold covers only the loading and is released before ShowStyle below. If there is no
        // current style, the setup methods get null and call clearStyles.
        const QScopedValueRollback<bool> hold(bUpdating, true);
        if (bPara)
            setupParaStyle(getCurrentParaStyle().get());
        else
            setupCharStyle(getCurrentCharStyle().get());
    }
    ShowStyle(false);
}

void ccStyles::SetCharStyle() {
    if (bUpdating)
        return;
    if (bEditing) {
        // A choice in the character menu while a paragraph style is edited switches the editor to
        // character styles. The setup then clears the paragraph row and loads the chosen style.
        if (bPara) {
            bPara = false;
            setupStyleEditor(true);
        } else {
            ShowStyle(true);
        }
        return;
    }
    FPane* p = ftc();
    const int row = CharStylePM->listIndex();
    // The row's tag carries the style's id, so a row without a valid tag applies nothing.
    if (!p || row < 0 || !CharStylePM->rowTag(row).isValid())
        return;
    p->changeCharacterStyle(CharStylePM->rowTag(row).toLongLong());
    Changed(20);
}

void ccStyles::SetParagraphStyle() {
    if (bUpdating)
        return;
    if (bEditing) {
        if (!bPara) {
            bPara = true;
            setupStyleEditor(true);
        } else {
            ShowStyle(true);
        }
        return;
    }
    FPane* p = ftc();
    if (const auto style = getCurrentParaStyle(); p && style)
        p->setParagraphStyle(style->getId());
}

void ccStyles::clearDefines() {
    // Held so that handlers which test bUpdating do not take the unticking for the user's own
    // change.
    const QScopedValueRollback<bool> hold(bUpdating, true);
    for (fw::CheckBox* box : {FontDefCB, SizeDefCB, boldDefCB, italicDefCB, underlineDefCB, strikethroughDefCB,
                              scriptDefCB, ColorDefCB, BackDefCB, AlignDefCB, SpaceDefCB, IndentDefCB, BeforeDefCB,
                              AfterDefCB, LeftDefCB, RightDefCB, ParaBackDefCB})
        box->setValue(false);
}

} // namespace tv
