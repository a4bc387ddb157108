// The one conversion of colours that needs Qt's GUI module, apart from the
// rest (Color.cpp), so that programs that never meet a QColor link none of it.
#include "framework/core/Color.h"

#include <algorithm>
#include <cmath>

namespace fw {

Color Color::fromQColor(const QColor& c) {
    const QColor rgbColor = c.toRgb();
    return Color(rgbColor.red(), rgbColor.green(), rgbColor.blue(), 255 - rgbColor.alpha());
}

double relativeLuminance(const QColor& c) {
    const QColor rgbColor = c.toRgb();
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(rgbColor.redF()) + 0.7152 * linear(rgbColor.greenF()) + 0.0722 * linear(rgbColor.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace fw
