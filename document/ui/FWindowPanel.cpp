// The document window's style panel, made when it is first shown or asked
// for: until then the window keeps the panel's settings (the header and
// footer boxes, the view mode, the zoom) and applies them to the pane itself,
// and what would only refresh the panel has nothing to do.
#include <QPalette>

#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/OwnBackground.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Rectangle.h"
#include "util/VersionU.h"

namespace tv {

ccStyles* FWindow::ccStyl() {
    if (!ccStyl_)
        makeStylePanel();
    return ccStyl_;
}

void FWindow::makeStylePanel() {
    openPart(
        styles_,
        [this] {
            ccStyl_ = add<ccStyles>(styles_, QStringLiteral("ccStyl"), 4, 0, ccStyles::kWidth, ccStyles::kHeight);
            ccStyl_->setAnchors(fw::AnchorLeft | fw::AnchorTop);
            // Its own scroll bar lies over it, as when the panel came first.
            ccStyl_->stackUnder(panelBar_);
            // Bound to the window and its open pane before its state is read.
            ccStyl_->DoOpen();
            // Made while the window shows none of it (a command that needs
            // it), or before the split moves down to it: as much of it as
            // the split shows now.
            ccStyl_->showHeight(getFTCtop());
        },
        [this] { startStylePanel(); });
    // A window not open yet only made it: the opening gives its controls their open.
    if (!isOpen())
        startStylePanel();
}

void FWindow::startStylePanel() {
    // The application's colours in place of the layout's grey, and the
    // panel's own background, so the style area shows one colour behind it.
    const QColor fore = fw::Color::fromValue(VersionU::gForeCol).toQColor();
    for (fw::Rectangle* line : ccStyl_->lines())
        if (line)
            line->setFillColor(fore);
    fw::setOwnBackground(*ccStyl_, fw::Color::fromValue(VersionU::gBackCol).toQColor());
    ccStyl_->showState(unmadePanel_);
    ftc_->CentreStylesDialog(ccStyl_);
    keepStylesPanelInView();
}

void FWindow::SetStyles() {
    if (ccStyl_)
        ccStyl_->Changed(20);
}

void FWindow::UpdateStylesEditor(std::int64_t kind) {
    if (ccStyl_) {
        ccStyl_->UpdateStylesEditor(int(kind), QString());
        return;
    }
    // What the panel's refills do beyond it: the tab selector lists the
    // character styles, and the text has the focus.
    if (kind == 0 || kind == 4)
        UpdateTabSelect();
    ftc_->setFocus(Qt::OtherFocusReason);
}

void FWindow::SetModeMenu(int index) {
    if (index < 0 || index >= ModeMenuEntries().size())
        return;
    if (ccStyl_)
        ccStyl_->selectMode(index);
    else
        applyUnmadeMode(index);
}

void FWindow::applyUnmadeMode(int index) {
    unmadePanel_.mode = index;
    // Before the pane opens only the mode it will open in is kept.
    if (!ftc_->isInitialized()) {
        ftc_->Mode = FormattedText::Display_Mode(index);
        return;
    }
    // The zoom a paged mode takes from the panel's zoom box, which then
    // shows the pane's scale.
    if (ccStyles::applyViewMode(*ftc_, index)) {
        const double percent = fw::val(unmadePanel_.zoom);
        if (percent >= 10 && percent <= 500)
            ftc_->setScale(percent * 0.01, true);
        if (ftc_->getDoc())
            unmadePanel_.zoom = fw::str(ftc_->getScale() * 100);
        tabRule_->Update(false);
    }
    Resize();
}

int FWindow::modeMenuIndex() const { return ccStyl_ ? ccStyl_->ModeMenu->listIndex() : unmadePanel_.mode; }

QString FWindow::stylePanelPref() const { return ccStyl_ ? ccStyl_->GetPref() : unmadePanel_.toText(); }

void FWindow::restoreStylePanel(const QString& pref) {
    if (ccStyl_) {
        ccStyl_->UpdateStylesEditor(3, pref);
        return;
    }
    const PanelSettings settings = PanelSettings::parse(pref);
    unmadePanel_.flags = settings.flags;
    if (!settings.zoom.isEmpty())
        unmadePanel_.zoom = settings.zoom;
    ftc_->showInvisibleMarks(settings.flags & PanelSettings::kInvisibles);
    applyUnmadeMode(settings.mode);
    UpdateStylesEditor(4);
}

void FWindow::decorationSwitches(bool& title, bool& time, bool& page) const {
    if (ccStyl_) {
        title = ccStyl_->chkTitle->value();
        time = ccStyl_->chkTime->value();
        page = ccStyl_->chkPage->value();
        return;
    }
    title = unmadePanel_.flags & PanelSettings::kTitle;
    time = unmadePanel_.flags & PanelSettings::kTime;
    page = unmadePanel_.flags & PanelSettings::kPage;
}

} // namespace tv
