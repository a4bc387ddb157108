/*
 * Resets character states and copies them: assign carries both the plain values and the font
 * across, while from and setStyle go through it but leave the script level out.
 */
#include "richtext/rtf/RTFStyleAttributes.h"

namespace tv {

RTFStyleAttributes RTFStyleAttributes::from(const RTFStyleAttributes& other) {
    RTFStyleAttributes state;
    state.setStyle(other);
    return state;
}

void RTFStyleAttributes::reset() {
    backgroundColor = fw::rgb(255, 255, 255);
    bold = false;
    characterSpacing = 0;
    characterStyle = 0;
    if (font)
        font->reset();
    else
        font = fw::Ref<RTFFont>::make();
    fontSize = 0;
    hyperlink.clear();
    italic = false;
    shadow = false;
    shadowBlur = 0;
    shadowColor = fw::rgb(0, 0, 0);
    shadowX = 0;
    shadowOpacity = 0;
    strikeThrough = false;
    textColor = fw::rgb(0, 0, 0);
    underline = false;
    useBackgroundColor = false;
    useForegroundColor = false;
    shadowY = 0;
}

void RTFStyleAttributes::setStyle(const RTFStyleAttributes& other) {
    // assign overwrites the script level too, so it is put aside first: a state at level 1 that
    // takes on one at level 0 stays at 1.
    const auto level = scriptLevel;
    assign(other);
    scriptLevel = level;
}

void RTFStyleAttributes::assign(const RTFStyleAttributes& other) {
    if (this == &other)
        return;
    // Copies the plain values only; copying the Ref as well would leave two states sharing one
    // font object.
    RTFCharacterValues::operator=(other);
    setFont(other.fontName(), other.fontCharacterSet());
}

void RTFStyleAttributes::setFont(const QString& name, std::int64_t characterSet) {
    if (!font)
        font = fw::Ref<RTFFont>::make();
    font->font = name;
    font->characterSet = characterSet;
}

} // namespace tv
