// Net node types.
#include "text/Style.h"

namespace tv {

fw::Color Style::text() const {
    if (!gMapBW)
        return textColor;
    const int grey = (textColor.red() + textColor.green() + textColor.blue()) / 3;
    return fw::Color(grey, grey, grey, textColor.alpha());
}

} // namespace tv
