// The script window's settings panel, made when the strip first shows or
// something asks for it: until then the window has put the stored settings
// into the pane itself and keeps them, with the view mode a second after the
// window was made and the update after it, and what reads the panel reads
// them.
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "script/FSWindow.h"
#include "script/csStyles.h"

namespace tv {

void FSWindow::takeStoredSettings() {
    csStyles::PreparePane(*ftc_);
    ScriptEditorSettings s = csStyles::ReadStored(*ftc_);
    // In the order the panel's controls took them: the font as the font
    // menu settles on it, the size as the size box takes it, the colours,
    // the line numbers and the colouring (each asking for the size again).
    s.font = csStyles::ApplyMenuFont(*ftc_, s.font);
    const auto takeSize = [this, &s] {
        if (!csStyles::ApplyFontSize(*ftc_, s.fontSize))
            s.fontSize = QString::number(ftc_->DefaultFontSize());
    };
    takeSize();
    csStyles::ApplyColours(*ftc_, s);
    takeSize();
    ftc_->showLineNumbers(s.number, false);
    ftc_->colorscript = s.color;
    takeSize();
    ftc_->refreshDisplay();
    unmadePanel_ = s;
    updateTick_.setMode(fw::Timer::Mode::Single);
    // The mode is applied once, a second from now.
    modeTick_.setMode(fw::Timer::Mode::Single);
    ftc_->setFocus(Qt::OtherFocusReason);
}

void FSWindow::applyUnmadeMode() {
    // A pane closed (at Quit, say) before the tick has no document to set.
    if (!ftc_ || !ftc_->getDoc())
        return;
    const int zoomTaken = csStyles::ApplyViewMode(*ftc_, unmadePanel_.mode, 100, unmadePanel_.number);
    if (zoomTaken >= 0)
        zoomEnabled_ = zoomTaken == 1;
    updateTick_.setMode(fw::Timer::Mode::Single);
}

csStyles* FSWindow::csStyl() {
    if (!csStyl_)
        makeSettingsPanel();
    return csStyl_;
}

void FSWindow::makeSettingsPanel() {
    openPart(
        styles_,
        [this] {
            csStyl_ = add<csStyles>(styles_, QStringLiteral("csStyl"), 0, 0, csStyles::kWidth, csStyles::kHeight);
            csStyl_->setAnchors(fw::AnchorLeft | fw::AnchorTop);
            // Placed as the split and the window's width place it.
            const int d = styles_->height();
            csStyl_->setHeight(d + 1);
            csStyl_->setVisible(d > 0);
            csStyl_->setLeft((contentWidth() - csStyl_->width()) / 2);
            csStyl_->Init(this, unmadePanel_, zoomEnabled_);
        },
        [this] { startSettingsPanel(); });
    // A window not open yet only made it: the opening gives its controls their open.
    if (!isOpen())
        startSettingsPanel();
}

void FSWindow::startSettingsPanel() {
    if (modeTick_.mode() != fw::Timer::Mode::Off) {
        modeTick_.setMode(fw::Timer::Mode::Off);
        csStyl_->ChangedMode();
    }
    if (updateTick_.mode() != fw::Timer::Mode::Off) {
        updateTick_.setMode(fw::Timer::Mode::Off);
        csStyl_->Changed(false);
    }
}

ScriptEditorSettings FSWindow::panelSettings() const {
    if (csStyl_)
        return csStyl_->Current();
    ScriptEditorSettings s = unmadePanel_;
    s.printer.clear();
    s.hasPrinter = ftc_->hasPrinterSetup;
    if (s.hasPrinter)
        s.printer = ftc_->oPrinter.setupString();
    return s;
}

void FSWindow::decorationSwitches(bool& title, bool& time, bool& page) const {
    if (csStyl_) {
        title = csStyl_->chkTitle->value();
        time = csStyl_->chkTime->value();
        page = csStyl_->chkPage->value();
        return;
    }
    title = unmadePanel_.title;
    time = unmadePanel_.time;
    page = unmadePanel_.page;
}

void FSWindow::ApplyPending() {
    if (csStyl_) {
        csStyl_->ApplyPending();
        return;
    }
    if (modeTick_.mode() != fw::Timer::Mode::Off) {
        modeTick_.setMode(fw::Timer::Mode::Off);
        applyUnmadeMode();
    }
    if (updateTick_.mode() != fw::Timer::Mode::Off) {
        updateTick_.setMode(fw::Timer::Mode::Off);
        if (ftc_)
            csStyles::UpdatePane(*ftc_);
    }
}

bool FSWindow::viewPending() const {
    const auto due = [](const fw::Timer& t) { return t.mode() != fw::Timer::Mode::Off; };
    return csStyl_ ? due(csStyl_->tMode) || due(csStyl_->tUpdate) : due(modeTick_) || due(updateTick_);
}

} // namespace tv
