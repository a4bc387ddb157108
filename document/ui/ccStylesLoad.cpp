// Loading a named style into the panel's controls and definition boxes.
#include <QScopedValueRollback>

#include "document/ui/SubSup.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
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

// Three states are needed: a style can define bold as on, define it as off, or not define it at
// all. The last shows as indeterminate, so it is not mistaken for off.
void loadBox(fw::CheckBox& def, bool defined, fw::CheckBox& value, bool on) {
    def.setValue(defined);
    value.setState(def.value() ? (on ? fw::CheckBox::Checked : fw::CheckBox::Unchecked) : fw::CheckBox::Indeterminate);
}

// An undefined feature empties the box, so that the getter's value is not shown as if the style
// had set it.
void loadText(fw::CheckBox& def, bool defined, fw::ComboBox& box, const QString& text) {
    def.setValue(defined);
    box.setText(def.value() ? text : QString());
}

// For an undefined feature the colour passed in is ignored and the swatch is put in state 1, as
// the shadow's swatch is below.
void loadColor(fw::CheckBox& def, bool defined, Swatch& swatch, fw::Color c) {
    def.setValue(defined);
    if (def.value())
        swatch.SetColor(c);
    else
        swatch.SetState(1);
}

} // namespace

void ccStyles::setupCharStyle(const FTCharacterStyle* style) {
    // clearStyles takes over when there is no style, before anything here reads from it.
    if (!style) {
        clearStyles();
        return;
    }
    // Each control written below could otherwise report its new value as a user command. The
    // rollback restores the earlier value, so this also nests inside the hold of setupStyleEditor.
    const QScopedValueRollback<bool> hold(bUpdating, true);
    const bool normal = style->getId() == 0;
    // "Normal" is shown for the default style, but the field takes typing
    // there too: a name typed over it and New start a new style from the
    // features shown. Update keeps the default style's own name.
    NameTxt->setText(normal ? QStringLiteral("Normal") : style->getStyleName());
    NameTxt->setReadOnly(false);
    NameTxt->setSelStart(100);

    // The box stays ticked even if the menu then shows no row. keepUnlistedFont looks for just
    // that pair, a ticked box and no row, to carry the stored font name over.
    FontDefCB->setValue(style->isFontNameDefined());
    // A font the menu does not list shows no row: choosing one would
    // silently store another font with the next Update.
    if (FontDefCB->value())
        ExtendsU::SetMenuItem(*FontPM, style->getFontName(), -1);
    else
        FontPM->setListIndex(-1);
    loadText(*SizeDefCB, style->isFontSizeDefined(), *FontSizeCMB, fw::str(style->getFontSize()));
    loadText(*charspacingDefCB, style->isCharacterSpacingDefined(), *CharSpacingCMB,
             fw::str(style->getCharacterSpacing()));
    loadBox(*boldDefCB, style->isBoldDefined(), *boldCB, style->getBold());
    loadBox(*italicDefCB, style->isItalicDefined(), *italicCB, style->getItalic());
    loadBox(*underlineDefCB, style->isUnderlineDefined(), *underlineCB, style->getUnderline());
    loadBox(*strikethroughDefCB, style->isStrikeThroughDefined(), *strikethroughCB, style->getStrikeThrough());
    scriptDefCB->setValue(style->isScriptLevelDefined());
    subsupctl->SetScript(scriptDefCB->value() ? int(style->getScriptLevel()) : 2);
    loadColor(*ColorDefCB, style->isTextColorDefined(), *textcol, style->getTextColor());
    loadColor(*BackDefCB, style->isBackgroundColorDefined(), *textbackcol, style->getBackgroundColor());
    loadText(*TransparencyDefCB, style->isOpacityDefined(), *TransparencyCMB, fw::str(style->getOpacity()));

    ShadowDefCB->setValue(style->isShadowDefined());
    // This order must match the values array below, angle first. It differs from the order in
    // readShadow, so the two lists cannot be exchanged.
    fw::ComboBox* shadowBoxes[5] = {shadowAngleCMB, shadowBlurCMB, shadowOffsetCMB, shadowTransparencyCMB,
                                    shadowSizeCMB};
    if (ShadowDefCB->value()) {
        fw::Color color;
        double offset = 0, blur = 0, transparency = 0, angle = 0, size = 0;
        // getShadow fills the five numbers and the colour by reference and returns whether there
        // is a shadow. A style can therefore define "no shadow": ShadowDefCB ticked, shadowHasCB
        // not.
        shadowHasCB->setValue(style->getShadow(color, offset, blur, transparency, angle, size));
        shadowCol->SetColor(color);
        const double values[5] = {angle, blur, offset, transparency, size};
        for (int i = 0; i < 5; ++i)
            shadowBoxes[i]->setText(fw::str(values[i]));
    } else {
        shadowHasCB->setState(fw::CheckBox::Indeterminate);
        shadowCol->SetState(1);
        for (fw::ComboBox* box : shadowBoxes)
            box->setText(QString());
    }
    // A character style has no tab stops to show, so the ruler gets null. For a paragraph style,
    // setupParaStyle calls the ruler again afterwards with the style itself.
    if (cTabRule* rule = getTabRule())
        rule->TabUpdate(QStringLiteral("c"), nullptr);
}

void ccStyles::setupParaStyle(const FTParagraphStyle* style) {
    if (!style) {
        clearStyles();
        return;
    }
    // A paragraph style also carries the character features, so those controls are loaded first.
    // That call releases its own hold on return, which is why another is taken next.
    setupCharStyle(style);
    const QScopedValueRollback<bool> hold(bUpdating, true);
    AlignDefCB->setValue(style->isAlignmentDefined());
    // Stored alignments run from 1 to 3 and segments from 0 to 2, so a right-aligned style, 3,
    // selects segment 2. An undefined alignment leaves no segment selected.
    if (!AlignDefCB->value())
        segAlignment->clearSelection();
    else if (style->getAlignment() >= 1 && style->getAlignment() <= 3)
        segAlignment->setSelected(int(style->getAlignment()) - 1, true);
    SpaceDefCB->setValue(style->isLineSpacingDefined());
    if (SpaceDefCB->value())
        LineSpacingCMB->setText(fw::str(style->getLineSpacing()));
    else
        LineSpacingCMB->setListIndex(-1);
    // Each row ties a definition box to its field and its length in inches, so one loop treats all
    // five alike. A new length needs only another row and a larger array size.
    const struct {
        fw::CheckBox* def;
        bool defined;
        fw::TextField* field;
        double inches;
    } lengths[5] = {{IndentDefCB, style->isFirstIndentDefined(), indentTxt, style->getFirstIndent()},
                    {BeforeDefCB, style->isBeforeSpaceDefined(), beforeTxt, style->getBeforeSpace()},
                    {AfterDefCB, style->isAfterSpaceDefined(), afterTxt, style->getAfterSpace()},
                    {LeftDefCB, style->isLeftMarginDefined(), leftTxt, style->getLeftMargin()},
                    {RightDefCB, style->isRightMarginDefined(), rightTxt, style->getRightMargin()}};
    for (const auto& l : lengths) {
        l.def->setValue(l.defined);
        // Styles keep inches while the fields show whole points, 72 to the inch. 0.5 shows as 36,
        // and 0.33 gives 23.76, shown as 24. An undefined length leaves its field empty.
        setField(*l.field, l.def->value() ? fw::str(NumU::RoundDP(l.inches * 72, 0)) : QString());
    }
    loadColor(*ParaBackDefCB, style->isParaBackgroundColorDefined(), *paragraphbackcol,
              style->getParaBackgroundColor());
    cTabRule* rule = getTabRule();
    // Set outside the ruler test, so the box tells the truth about the style even when there is no
    // ruler.
    TSDefCB->setValue(style->isTabStopsDefined());
    if (rule) {
        // The ruler is switched on only for a style with its own stops, but the style is passed to
        // it either way, replacing the null that setupCharStyle sent.
        if (TSDefCB->value())
            rule->setUse(true);
        rule->TabUpdate(QStringLiteral("p"), style);
    }
}

} // namespace tv
