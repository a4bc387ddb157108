// Net node types.
#include "net/Style.h"

#include "net/Map.h"

namespace tv {

fw::Color Style::text() const {
    if (!Map::gBW)
        return textColor;
    // The plain mean, rounded down: red 255 with no green or blue gives 85.
    const int grey = (textColor.red() + textColor.green() + textColor.blue()) / 3;
    return fw::Color(grey, grey, grey, textColor.alpha());
}

} // namespace tv
