// The style panel's smaller setters: script level, spacing, transparency,
// shadow, the default tab stop, invisibles, the page decoration and the
// page's colours; and its link to the ruler.
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/TextField.h"
#include "text/ui/Swatch.h"

namespace tv {

void ccStyles::SetScriptLevel(FTUtilities::FScriptType level) {
    if (bUpdating)
        return;
    if (bEditing) {
        ShowStyle(*scriptDefCB);
        return;
    }
    FPane* p = ftc();
    if (!p)
        return;
    using S = FTUtilities::FScriptType;
    // The pane's change calls act as toggles, so the selection is tested first. Asking for
    // superscript where it is already in force does nothing instead of taking it off.
    switch (level) {
    case S::Superscript:
        if (!p->selectionSuperscript(false))
            p->changeSuperscript();
        break;
    case S::Subscript:
        if (!p->selectionSubscript(false))
            p->changeSubscript();
        break;
    case S::Normal:
        // Normal has no call of its own: it toggles off whichever level the selection has, and
        // does nothing if it has neither.
        if (p->selectionSubscript(false))
            p->changeSubscript();
        else if (p->selectionSuperscript(false))
            p->changeSuperscript();
        break;
    default:
        break;
    }
}

void ccStyles::SetCharacterSpacing(std::int64_t spacing) {
    if (bUpdating)
        return;
    if (bEditing) {
        ShowStyle(*charspacingDefCB);
        return;
    }
    if (FPane* p = ftc())
        p->changeCharacterSpacing(spacing);
}

void ccStyles::SetTransparency(std::int64_t percent) {
    if (bUpdating)
        return;
    // 130 becomes 100 and -5 becomes 0. This serves the direct command only; defineCharacterStyle
    // reads the box itself and clamps again.
    percent = std::clamp<std::int64_t>(percent, 0, 100);
    if (bEditing) {
        ShowStyle(*TransparencyDefCB);
        return;
    }
    if (FPane* p = ftc()) {
        p->ChangeOpacity(double(percent));
        Changed(20);
    }
}

void ccStyles::SetShadow(bool gated) {
    if (bUpdating)
        return;
    if (bEditing) {
        ShowStyle(*ShadowDefCB);
        return;
    }
    FPane* p = ftc();
    // A gated call counts only while shadowHasCB is ticked. An ungated one goes on with the box
    // off and passes that state to ChangeShadow.
    if (!p || (gated && !shadowHasCB->value()))
        return;
    const auto shadow = readShadow();
    if (!shadow)
        return;
    const auto& [offset, blur, transparency, angle, size] = *shadow;
    p->ChangeShadow(shadowHasCB->value(), shadowCol->GetColor(), offset, blur, transparency, angle, size);
    Changed(20);
}

std::optional<std::array<double, 5>> ccStyles::readShadow() {
    std::array<double, 5> values{};
    // The order is a contract: SetShadow and defineCharacterStyle unpack the array by position as
    // offset, blur, transparency, angle, size. All five are doubles, so a swapped pair would still
    // compile.
    fw::ComboBox* const fields[5] = {shadowOffsetCMB, shadowBlurCMB, shadowTransparencyCMB, shadowAngleCMB,
                                     shadowSizeCMB};
    for (int i = 0; i < 5; ++i) {
        const auto v = fw::readNumberField(*fields[i]);
        // One unreadable number voids the whole shadow, and both callers then leave the shadow as
        // it was.
        if (!v)
            return std::nullopt;
        values[i] = *v;
    }
    return values;
}

void ccStyles::SetTabStop() {
    // Read before the pane is checked, so a bad number is dealt with at its field even when there
    // is no pane or it is read-only.
    const auto spacing = fw::readNumberField(*TabStopTF);
    FPane* p = ftc();
    if (!spacing || !p || p->ReadOnly)
        return;
    p->setDefaultTabStop(*spacing);
    Changed(20);
}

void ccStyles::ShowInvis(bool on) {
    if (FPane* p = ftc())
        p->showInvisibleMarks(on);
}

// The title, page number and time are drawn with each page: the pages are
// drawn again, nothing is laid out anew.
void ccStyles::UpdateDisplay() {
    FPane* p = ftc();
    if (bUpdating || !p)
        return;
    if (p->isInitialized())
        p->updatePages(false, true);
    // Set even before the pane is initialized, when there are no pages to draw again.
    p->XChanged = true;
}

void ccStyles::Invert() {
    // The old background is kept first; without it both swatches would end up with the text
    // colour. Only the swatches change here.
    const fw::Color back = docbackcol->GetColor();
    docbackcol->SetColor(doctextcol->GetColor());
    doctextcol->SetColor(back);
}

// Null without a window, so callers test the result before using it.
cTabRule* ccStyles::getTabRule() const {
    FWindow* w = ItsWindow();
    return w ? w->TabRule() : nullptr;
}

// No stops are passed: defineParagraphStyle fetches them from the ruler when TSDefCB is ticked.
void ccStyles::TabStopsChanged() { ShowStyle(*TSDefCB); }

} // namespace tv
