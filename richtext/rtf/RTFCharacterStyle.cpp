/*
 * Turns a reader's character state into a style and gathers the colours a style defines. The
 * constructor goes through the setters, so each value it passes also raises its defined flag;
 * findColors tests those flags, and a colour that was not set is not reported.
 */
#include "richtext/rtf/RTFCharacterStyle.h"

#include "framework/core/Dictionary.h"
#include "framework/core/Exceptions.h"
#include "richtext/rtf/RTFStyleAttributes.h"
#include "richtext/rtf/RTFUtilities.h"

namespace tv {

RTFCharacterStyle::RTFCharacterStyle(const RTFStyleAttributes& a) {
    if (a.useBackgroundColor)
        setBackgroundColor(a.backgroundColor);
    setBold(a.bold);
    setCharacterSpacing(a.characterSpacing);
    // Tested before the font is read through; the throw ends construction, so no half-filled style
    // is left.
    if (!a.font)
        throw fw::NilObjectException(QStringLiteral("The character state has no font"));
    setFontName(a.font->font);
    setFontSize(a.fontSizeInForce());
    setItalic(a.italic);
    setScriptLevel(a.scriptLevel);
    setStrikeThrough(a.strikeThrough);
    if (a.useForegroundColor)
        setTextColor(a.textColor);
    setUnderline(a.underline);
}

void RTFCharacterStyle::findColors(fw::Dictionary& colors) const {
    if (backgroundColorDefined_)
        colors.setValue(RTFUtilities::colorToString(backgroundColor_), QString());
    if (textColorDefined_)
        colors.setValue(RTFUtilities::colorToString(textColor_), QString());
    // The flag alone decides: after setShadow(false) the shadow colour is still entered.
    if (shadowDefined_)
        colors.setValue(RTFUtilities::colorToString(shadowColor_), QString());
}

} // namespace tv
