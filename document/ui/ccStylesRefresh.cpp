// The style panel follows the pane's selection.
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "document/FDocument.h"
#include "document/cStylesSelection.h"
#include "document/ui/FPane.h"
#include "document/ui/SubSup.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/core/Fonts.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextField.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraphStyle.h"
#include "text/ui/Swatch.h"
#include "util/NumU.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

namespace {

void showBox(fw::CheckBox& box, bool defined, bool value) {
    box.setState(defined ? (value ? fw::CheckBox::Checked : fw::CheckBox::Unchecked) : fw::CheckBox::Indeterminate);
}

void showColor(Swatch& swatch, bool defined, fw::Color c) {
    if (defined)
        swatch.SetColor(c);
    else
        swatch.SetState(1);
}

// Inches as whole points, halves away from zero.
QString points(double inches) { return fw::str(NumU::RoundDP(inches * 72, 0)); }

} // namespace

bool ccStyles::keepsTyped(fw::Control& control) const {
    if (!refreshing_)
        return false;
    QWidget* target = control.focusTarget();
    auto* line = qobject_cast<QLineEdit*>(target);
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && !line)
        line = combo->lineEdit();
    // A number refused keeps its text as typed while the words stand beside
    // it: the value in force shown over it would hide what was refused.
    return line && (line->isModified() || !fw::standingNumberRefusal(control).isEmpty());
}

void ccStyles::setField(fw::TextField& field, const QString& text) {
    if (keepsTyped(field))
        return;
    if (field.text() != text)
        field.setText(text);
    // The selection is what a value typed next replaces; a field without
    // the focus draws none, and Tab into it selects all of it anyway.
    if (field.qt()->hasFocus() && (field.selStart() != 0 || field.selLength() != int(text.size()))) {
        field.setSelStart(0);
        field.setSelLength(int(text.size()));
    }
}

void ccStyles::UpdateControls() {
    const auto showText = [this](fw::ComboBox& box, bool defined, const QString& text) {
        if (!keepsTyped(box))
            box.setText(defined ? text : QString());
    };
    FPane* pane = ftc();
    if (!pane || !pane->getDoc())
        return;
    auto s = fw::Ref<cStylesSelection>::make(pane->link());
    s->getSelectionStyle();
    stale_ = !shown_;
    if (shown_) {
        const QScopedValueRollback<bool> hold(bUpdating, true);
        // The font the text is drawn in: a font that is not installed is
        // drawn in its substitute, which the menu lists.
        if (s->isFontNameDefined())
            ExtendsU::SetMenuItem(*FontPM, fw::fontFamily(s->getFontName()), -1);
        else
            FontPM->setListIndex(-1);
        showText(*FontSizeCMB, s->isFontSizeDefined(), fw::str(s->getFontSize()));
        showText(*CharSpacingCMB, s->isCharacterSpacingDefined(), fw::str(s->getCharacterSpacing()));
        showBox(*boldCB, s->isBoldDefined(), s->getBold());
        showBox(*italicCB, s->isItalicDefined(), s->getItalic());
        showBox(*underlineCB, s->isUnderlineDefined(), s->getUnderline());
        showBox(*strikethroughCB, s->isStrikeThroughDefined(), s->getStrikeThrough());
        subsupctl->SetScript(s->isScriptLevelDefined() ? int(s->getScriptLevel()) : 2);
        showColor(*textcol, s->isTextColorDefined(), s->getTextColor());
        showText(*TransparencyCMB, s->isOpacityDefined(), fw::str(s->getOpacity()));
        showColor(*textbackcol, s->isBackgroundColorDefined(), s->backgroundColor);
        fw::Color shadowColor;
        double offset = 0, blur = 0, transparency = 0, angle = 0, size = 0;
        const bool has = s->getShadow(shadowColor, offset, blur, transparency, angle, size);
        showBox(*shadowHasCB, s->shadowHasDefined, has);
        showText(*shadowAngleCMB, s->shadowAngleDefined, fw::str(s->shadowAngle));
        showColor(*shadowCol, s->shadowColorDefined, s->shadowColor);
        showText(*shadowBlurCMB, s->shadowBlurDefined, fw::str(s->shadowBlur));
        showText(*shadowOffsetCMB, s->shadowOffsetDefined, fw::str(s->shadowOffset));
        showText(*shadowTransparencyCMB, s->shadowTransparencyDefined, fw::str(s->shadowTransparency));
        showText(*shadowSizeCMB, s->shadowSizeDefined, fw::str(s->shadowSize));

        const auto doc = pane->getDoc();
        const auto charStyle = s->characterStyleDefined ? doc->getCharacterStyle(s->characterStyle)
                                                        : fw::Ref<FTCharacterStyle>();
        if (charStyle)
            ExtendsU::SetMenuItem(*CharStylePM, charStyle->getStyleName(), -1);
        else
            CharStylePM->setListIndex(-1);

        if (!s->isAlignmentDefined())
            segAlignment->clearSelection();
        else if (s->getAlignment() >= 1 && s->getAlignment() <= 3)
            segAlignment->setSelected(int(s->getAlignment()) - 1, true);
        segAlignment->update();

        setField(*indentTxt, s->isFirstIndentDefined() ? points(s->getFirstIndent()) : QString());
        setField(*leftTxt, s->isLeftMarginDefined() ? points(s->getLeftMargin()) : QString());
        setField(*rightTxt, s->isRightMarginDefined() ? points(s->getRightMargin()) : QString());
        setField(*beforeTxt, s->isBeforeSpaceDefined() ? points(s->getBeforeSpace()) : QString());
        setField(*afterTxt, s->isAfterSpaceDefined() ? points(s->getAfterSpace()) : QString());
        showText(*LineSpacingCMB, s->isLineSpacingDefined(), fw::str(NumU::RoundDP(s->getLineSpacing(), 2)));
        showColor(*paragraphbackcol, s->isParaBackgroundColorDefined(), s->paraBackgroundColor);

        // The row of the paragraph style by its id; an id the document does
        // not hold is its default style, the row "Normal".
        int row = -1;
        if (s->paragraphStyleDefined) {
            const std::int64_t id = doc->isParagraphStyleIndex(s->paragraphStyle) ? s->paragraphStyle : 0;
            for (int i = 0; i < ParaStylePM->listCount(); ++i)
                if (ParaStylePM->rowTag(i).isValid() && ParaStylePM->rowTag(i).toLongLong() == id) {
                    row = i;
                    break;
                }
        }
        ParaStylePM->setListIndex(row);
    }
    // Undo and Redo of "Margins" change the document's page margins: the
    // pane's copy and the ruler's scale follow them.
    keepPageMargins();
    if (cTabRule* rule = getTabRule()) {
        rule->followPage();
        rule->TabUpdate(QStringLiteral("f"), s.get());
    }
    UpdateDoc();
}

} // namespace tv
