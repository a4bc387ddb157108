// The element dialog.
#include "grid/ui/ElementDlg.h"

#include <QColor>

#include "framework/core/Color.h"
#include "framework/core/Fonts.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "grid/ui/GridWindow.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

ElementDlg::ElementDlg(const fw::Ref<GridWindow>& gridWindow, const QString& name, const QString& note)
    : fw::Window(fw::WindowKind::MovableModal, 400, 200, gridWindow->window()), itsGW(gridWindow) {
    setTitle(QStringLiteral("Element Annotation"));
    setResizable(true);
    setMinSize(350, 200);
    setMaxSize(32000, 32000);
    setBackColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());

    STTitle = add<fw::Label>(QStringLiteral("STTitle"), 4, 0, 60, 20);
    STTitle->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    STTitle->setFont(QStringLiteral("System"), 12, true);
    STTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    STTitle->setText(QStringLiteral("Note for"));
    STLabel = add<fw::Label>(QStringLiteral("STLabel"), 70, 0, 325, 20);
    STLabel->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    STLabel->setFont(QStringLiteral("System"), 12);
    STLabel->setText(name);
    EFNote = add<fw::TextArea>(QStringLiteral("EFNote"), 5, 20, 390, 150);
    EFNote->setAnchors(fw::AnchorAll);
    EFNote->qt()->setFont(fw::makeFont(QStringLiteral("System"), 10));
    EFNote->qt()->setAcceptRichText(false);
    // Tab moves on to the buttons: a note holds no TABs.
    EFNote->qt()->setTabChangesFocus(true);
    EFNote->setText(note);
    cancelBtn = add<fw::PushButton>(QStringLiteral("cancelBtn"), 232, 174, 68, 20);
    cancelBtn->setAnchors(fw::AnchorRight | fw::AnchorBottom);
    cancelBtn->setCaption(QStringLiteral("Cancel"));
    cancelBtn->setCancel(true);
    okButton = add<fw::PushButton>(QStringLiteral("okButton"), 312, 174, 68, 20);
    okButton->setAnchors(fw::AnchorRight | fw::AnchorBottom);
    okButton->setCaption(QStringLiteral("OK"));
    okButton->setDefault(true);
    bind(okButton->Action, &ElementDlg::okButton_Action);
    bind(cancelBtn->Action, &ElementDlg::cancelBtn_Action);

    GeneralU::WindowPosition(this, gridWindow->window(), 0, 0);
    showWindow();
    EFNote->focusTarget()->setFocus();
}

void ElementDlg::DoOK() {
    if (const auto gw = itsGW.lock())
        gw->EDialogBack(EFNote->text());
}

void ElementDlg::okButton_Action() {
    DoOK();
    closeWindow();
}

void ElementDlg::cancelBtn_Action() { closeWindow(); }

} // namespace tv
