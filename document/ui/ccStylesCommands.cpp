// The style panel's direct formatting commands: each changes the pane's
// selection with its own undo step or, while a named style is edited,
// ticks that style's definition box instead.
#include <QScopedValueRollback>

#include "document/ui/FPane.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/TextField.h"
#include "util/GeneralUConstants.h"
#include "util/NumU.h"
#include "util/Settings.h"
#include "framework/core/Numbers.h"

namespace tv {

namespace {

// The pane for a command, or nil: nothing while the panel fills itself.
template <class Apply>
void format(ccStyles& panel, fw::CheckBox* box, Apply apply) {
    if (panel.bUpdating)
        return;
    // While a named style is edited the pane is not even looked up. Only the definition box goes
    // to ShowStyle; the control's value is read later, by defineCharacterStyle or
    // defineParagraphStyle.
    if (panel.bEditing) {
        panel.ShowStyle(*box);
        return;
    }
    // apply runs before format returns, so the callers' lambdas can capture their arguments by
    // reference.
    if (FPane* p = panel.ftc())
        apply(*p);
}

} // namespace

void ccStyles::SetBold() {
    format(*this, boldDefCB, [](FPane& p) { p.changeBoldStyle(); });
}

void ccStyles::SetItalic() {
    format(*this, italicDefCB, [](FPane& p) { p.changeItalicStyle(); });
}

void ccStyles::SetUnderline() {
    format(*this, underlineDefCB, [](FPane& p) { p.changeUnderlineStyle(); });
}

void ccStyles::SetStrikethrough() {
    format(*this, strikethroughDefCB, [](FPane& p) { p.changeStrikeThrough(); });
}

void ccStyles::SetFont(const QString& name) {
    // EnsureFont may return another name than the one asked for. The text gets the returned name,
    // and only when the two differ is a refresh needed, since the menu then shows a font that was
    // not applied.
    format(*this, FontDefCB, [&](FPane& p) {
        const QString font = AppSettings().EnsureFont(name);
        p.changeFont(font);
        if (font != name)
            Changed(20);
    });
}

void ccStyles::SetFontSize(std::int64_t size) {
    format(*this, SizeDefCB, [&](FPane& p) {
        // A size outside 1 … 1000 (an empty box, a pasted huge number) is
        // not applied: the refresh shows the size in force again.
        if (size >= 1 && size <= 1000)
            p.changeSize(size);
        Changed(20);
    });
}

void ccStyles::SetTextColor(fw::Color c) {
    format(*this, ColorDefCB, [&](FPane& p) { p.changeTextColor(c); });
}

void ccStyles::SetTextBackColor(fw::Color c) {
    format(*this, BackDefCB, [&](FPane& p) { p.changeBackgroundColor(c); });
}

void ccStyles::SetparaBackColor(fw::Color c) {
    format(*this, ParaBackDefCB, [&](FPane& p) { p.changeParagraphBackgroundColor(c); });
}

void ccStyles::SetAlignment(int alignment) {
    format(*this, AlignDefCB, [&](FPane& p) {
        // The numbers are one-based, as in a stored style: segment 0 is alignment 1. A value such
        // as 0 or 4 changes nothing.
        switch (alignment) {
        case 1:
            p.changeLeftAlignment();
            break;
        case 2:
            p.changeCenterAlignment();
            break;
        case 3:
            p.changeRightAlignment();
            break;
        default:
            break;
        }
    });
}

void ccStyles::SetLineSpacing(double spacing) {
    if (bUpdating)
        return;
    // A NaN fails both comparisons, so it counts as out of range like 0.5 or 11; 1 and 10
    // themselves pass.
    const bool inRange = spacing >= 1 && spacing <= 10;
    if (bEditing) {
        if (!inRange) {
            // The box is set to the spacing that defineParagraphStyle stores for an out-of-range
            // number. The hold keeps this write from coming back as a command, and it ends before
            // ShowStyle runs.
            const QScopedValueRollback<bool> hold(bUpdating, true);
            LineSpacingCMB->setText(QStringLiteral("1"));
        }
        ShowStyle(*SpaceDefCB);
        return;
    }
    FPane* p = ftc();
    if (!p)
        return;
    if (inRange)
        p->changeLineSpacing(spacing);
    else
        Changed(20);
}

void ccStyles::SetParagraphMargins() {
    FPane* p = ftc();
    if (bUpdating || !p)
        return;
    // Bit i is set when fields[i] holds a number, which tells a typed 0 from an empty field. With
    // only leftTxt and afterTxt filled the mask is 2 + 16 = 18.
    int mask = 0;
    double values[5] = {};
    fw::TextField* const fields[5] = {indentTxt, leftTxt, rightTxt, beforeTxt, afterTxt};
    for (int i = 0; i < 5; ++i) {
        if (fields[i]->text().isEmpty())
            continue;
        const auto points = fw::readNumberField(*fields[i]);
        // One unreadable field cancels the whole command, so a half-read set of margins never
        // reaches the pane.
        if (!points)
            return;
        values[i] = NumU::PtToInch(*points, 2);
        mask |= 1 << i;
    }
    p->changeParagraphMargins(values[0], values[1], values[2], values[3], values[4], mask);
}

bool ccStyles::checkParagraphMargins(QWidget& field, const QString& key, fw::CheckBox& defBox) {
    // An empty key gives 0, because at(0) must not be called on an empty string.
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 3 || code == 13) {
        if (!fw::readNumberField(field))
            return true;
        if (bEditing) {
            ShowStyle(defBox);
        } else {
            SetParagraphMargins();
            Changed(20);
        }
        return true;
    }
    if (fw::typeDecimalMark(field, key, true))
        return true;
    // False leaves the key to the field, true means it is used up or refused. Minus passes here,
    // unlike in checkMargins.
    if ((key >= QStringLiteral("0") && key <= QStringLiteral("9")) || key == QStringLiteral("-") ||
        key == GeneralU::gDelete)
        return false;
    return true;
}

} // namespace tv
