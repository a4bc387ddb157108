#include "framework/gui/DesktopFont.h"

#include <algorithm>
#include <cmath>

#include <QApplication>

#include "framework/core/Fonts.h"

namespace fw {

namespace {

constexpr char kDesktopScaleVariable[] = "QT_SCALE_FACTOR";
// Beyond this a desktop font is taken for a mistake, not for large text.
constexpr double kMostDesktopFontScale = 4;

} // namespace

double desktopFontScale(const QFont& desktop, double logicalDpi) {
    // The program's sizes are points (of 72 to the inch, as its windows were
    // laid out in), the desktop's points of the screen: each side's own
    // measure of "the size of the text", compared as the user compares them.
    const double own = fontPixelSize(QStringLiteral("System"), 0);
    const double points = desktop.pointSizeF() > 0 ? desktop.pointSizeF() : desktop.pixelSize() * 72 / logicalDpi;
    if (!std::isfinite(points) || points <= own)
        return 1;
    return std::min(points / own, kMostDesktopFontScale);
}

void keepMenusAtDesktopSize(double scale) {
    if (!std::isfinite(scale) || scale <= 1)
        return;
    for (const char* kind : {"QMenu", "QMenuBar"}) {
        QFont f = QApplication::font(kind);
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() / scale);
        else if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() / scale))));
        QApplication::setFont(f, kind);
    }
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
