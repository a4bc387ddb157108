// Text measuring.
#include <algorithm>
#include <cmath>

#include "framework/core/Text.h"
#include "framework/core/TextMetrics.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

namespace {

std::int64_t whole(double pixels) { return std::int64_t(std::trunc(pixels)); }

} // namespace

void InitMeasuring() {
    if (!gGraphicsH)
        gGraphicsH = std::make_shared<fw::TextFont>();
    if (!gGraphicsW)
        gGraphicsW = std::make_shared<fw::TextFont>();
}

fw::TextFont& GraphicsH() {
    InitMeasuring();
    return *gGraphicsH;
}

fw::TextFont& GraphicsW() {
    InitMeasuring();
    return *gGraphicsW;
}

std::int64_t MeasureFont(const QString& fontName, std::int64_t size, std::int64_t& ascent) {
    fw::TextFont& font = GraphicsH();
    font.name = fontName;
    font.size = double(float(size));
    const fw::TextMetrics& metrics = fw::textMetrics();
    ascent = whole(metrics.ascent(font));
    std::int64_t height = whole(metrics.height(font));
    if (fw::sameText(fontName, QStringLiteral("Arial Unicode MS")) && size < 20) {
        ascent -= 2;
        height -= 2;
    }
    return height;
}

// A font of its own, as a fresh measuring font has it: the shared ones keep
// their settings.
std::int64_t TextMeasure(const QString& text, const QString& fontName, std::int64_t size, bool bold) {
    fw::TextFont font;
    font.name = fontName;
    font.size = double(float(size));
    font.bold = bold;
    const fw::TextMetrics& metrics = fw::textMetrics();
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    lines.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    std::int64_t width = 0;
    for (const QString& line : lines.split(QLatin1Char('\r')))
        width = std::max(width, whole(metrics.width(font, line)));
    return width;
}

} // namespace tv::GeneralU
