// The small text editors' common layout.
#include "grid/ui/TextItemDlg.h"

#include "framework/core/Color.h"
#include "framework/core/Fonts.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "grid/ui/GridWindow.h"
#include "util/Settings.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

// The dialog is complete and on screen when this constructor returns, so a subclass's own
// constructor body runs only after the window is shown. What a subclass wants to vary therefore
// has to come in through the layout, the name or the text.
TextItemDlg::TextItemDlg(const fw::Ref<GridWindow>& gridWindow, const Layout& layout, const QString& name,
                         const QString& text)
    : fw::Window(fw::WindowKind::MovableModal, 400, 200, gridWindow->window()), gridWindow_(gridWindow) {
    setTitle(layout.title);
    setResizable(true);
    setMinSize(350, layout.minHeight);
    setMaxSize(32000, 32000);
    // Set while the window is still hidden: Qt hides a visible window whose flags change.
    if (!layout.closeBox)
        setWindowFlag(Qt::WindowCloseButtonHint, false);
    setBackColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());
    const QString font = AppSettings().Font;

    STTitle = add<fw::Label>(QStringLiteral("STTitle"), 4, 0, layout.captionWidth, 20);
    STTitle->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    STTitle->setFont(font, 12, true);
    STTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    STTitle->setText(layout.caption);
    // With the default layout the label ends at 70 + 325 = 395, level with the text area's right
    // edge. Anchored right as well, it widens with the window, which gives a long name more room.
    STLabel = add<fw::Label>(QStringLiteral("STLabel"), layout.labelLeft, 0, layout.labelWidth, 20);
    STLabel->setAnchors(fw::AnchorLeft | fw::AnchorTop | (layout.labelFollowsRight ? fw::AnchorRight : 0));
    STLabel->setFont(font, 12);
    STLabel->setText(name);
    // Its heading, said with its title as it opens: a reader says a
    // dialog's labels only from three words.
    setAccessibleDescription(fw::spokenCaption(layout.caption) + QStringLiteral(": ") + name);
    area_ = add<fw::TextArea>(layout.areaName, 5, 20, 390, 150);
    area_->setAnchors(fw::AnchorAll);
    area_->qt()->setFont(fw::makeFont(font, 10));
    // Tab moves on to the buttons: the text holds no TABs typed by mistake.
    area_->qt()->setTabChangesFocus(true);
    area_->setText(text);
    // Read as the heading above it says: "Note for Ann".
    area_->setSpokenName(QString(layout.caption + QLatin1Char(' ') + name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // The text area ends at 20 + 150 = 170, four above the buttons. It grows with the window while
    // the buttons keep to the lower right corner, so the gap stays at any size.
    cancelBtn = add<fw::PushButton>(QStringLiteral("cancelBtn"), 232, 174, 68, 20);
    cancelBtn->setAnchors(fw::AnchorRight | fw::AnchorBottom);
    cancelBtn->setCaption(QStringLiteral("Cancel"));
    cancelBtn->setCancel(true);
    okButton = add<fw::PushButton>(QStringLiteral("okButton"), 312, 174, 68, 20);
    okButton->setAnchors(fw::AnchorRight | fw::AnchorBottom);
    okButton->setCaption(QStringLiteral("OK"));
    okButton->setDefault(true);
    bind(okButton->Action, &TextItemDlg::okButton_Action);
    bind(cancelBtn->Action, &TextItemDlg::cancelBtn_Action);

    // Placed before it is shown, so that it does not appear elsewhere first.
    GeneralU::WindowPosition(this, gridWindow->window(), 0, 0);
    showWindow();
    area_->focusTarget()->setFocus();
}

// The text is handed over while the text area still holds it. A DoOK that returns closes the
// dialog, whatever it did with the text.
void TextItemDlg::okButton_Action() {
    DoOK();
    closeWindow();
}

void TextItemDlg::cancelBtn_Action() { closeWindow(); }

} // namespace tv
