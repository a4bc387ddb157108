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
    const auto level = scriptLevel;
    assign(other);
    scriptLevel = level;
}

void RTFStyleAttributes::assign(const RTFStyleAttributes& other) {
    if (this == &other)
        return;
    RTFCharacterValues::operator=(other);
    if (!font)
        font = fw::Ref<RTFFont>::make();
    font->font = other.font ? other.font->font : QString();
    font->characterSet = other.font ? other.font->characterSet : -1;
}

} // namespace tv
