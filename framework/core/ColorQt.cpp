// The one conversion of colours that needs Qt's GUI module, apart from the
// rest (Color.cpp), so that programs that never meet a QColor link none of it.
#include "framework/core/Color.h"

namespace fw {

Color Color::fromQColor(const QColor& c) {
    const QColor rgbColor = c.toRgb();
    return Color(rgbColor.red(), rgbColor.green(), rgbColor.blue(), 255 - rgbColor.alpha());
}

} // namespace fw
