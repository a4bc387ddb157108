#include "framework/gui/DesktopFont.h"

#include <cmath>

#include "framework/core/Fonts.h"

namespace fw {

namespace {

constexpr char kDesktopScaleVariable[] = "QT_SCALE_FACTOR";
// Beyond this a desktop font is taken for a mistake, not for large text.
constexpr double kMostDesktopFontScale = 4;

} // namespace

double desktopFontScale(const QFont& desktop, double logicalDpi) {
    const double own = fontPixelSize(QStringLiteral("System"), 0);
    double pixels = desktop.pixelSize() > 0 ? desktop.pixelSize() : desktop.pointSizeF() * logicalDpi / 72;
    if (!std::isfinite(pixels) || pixels <= own)
        return 1;
    return std::min(pixels / own, kMostDesktopFontScale);
}

DesktopFontScaling::DesktopFontScaling(double scale)
    : had_(qEnvironmentVariableIsSet(kDesktopScaleVariable)), was_(qgetenv(kDesktopScaleVariable)) {
    bool ok = false;
    const double asked = had_ ? was_.toDouble(&ok) : 1;
    const double base = ok && std::isfinite(asked) && asked > 0 ? asked : 1;
    qputenv(kDesktopScaleVariable, QByteArray::number(base * scale, 'g', 6));
}

DesktopFontScaling::~DesktopFontScaling() {
    if (had_)
        qputenv(kDesktopScaleVariable, was_);
    else
        qunsetenv(kDesktopScaleVariable);
}

} // namespace fw
