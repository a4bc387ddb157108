// Least form: the reset and the copy the text runs rely on; the reader's own
// use of them comes with the RTF area.
#include "richtext/rtf/RTFStyleAttributes.h"

namespace tv {

void RTFStyleAttributes::reset() {
    backgroundColor = fw::rgb(255, 255, 255);
    bold = false;
    characterSpacing = 0;
    characterStyle = 0;
    font = fw::Ref<RTFFont>::make();
    fontSize = 0;
    hyperlink.clear();
    italic = false;
    scriptLevel = 0;
    shadow = false;
    shadowBlur = 0;
    shadowColor = fw::rgb(0, 0, 0);
    shadowX = 0;
    shadowOpacity = 0;
    strikeThrough = false;
    textColor = fw::rgb(0, 0, 0);
    underline = false;
    unicodeSkipCount = 1;
    useBackgroundColor = false;
    useForegroundColor = false;
    shadowY = 0;
}

void RTFStyleAttributes::setStyle(const RTFStyleAttributes& other) {
    const auto level = scriptLevel;
    *this = other;
    font = other.font ? other.font->clone() : fw::Ref<RTFFont>::make();
    scriptLevel = level;
}

} // namespace tv
