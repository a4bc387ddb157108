// Text measuring.
#include <cmath>


#include <QFontMetricsF>

#include "framework/core/Fonts.h"
#include "framework/core/Text.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

namespace {

std::int64_t whole(double pixels) { return std::int64_t(std::trunc(pixels)); }

} // namespace

QFont MeasuringGraphics::font() const { return fw::makeFont(fontName_, textSize_, bold_, italic_, underline_); }

double MeasuringGraphics::stringWidth(const QString& text) const { return QFontMetricsF(font()).horizontalAdvance(text); }

double MeasuringGraphics::textHeight() const { return QFontMetricsF(font()).height(); }

double MeasuringGraphics::textAscent() const { return QFontMetricsF(font()).ascent(); }

void InitMeasuring() {
    if (!gGraphicsH)
        gGraphicsH = std::make_shared<MeasuringGraphics>();
    if (!gGraphicsW)
        gGraphicsW = std::make_shared<MeasuringGraphics>();
}

MeasuringGraphics& GraphicsH() {
    InitMeasuring();
    return *gGraphicsH;
}

MeasuringGraphics& GraphicsW() {
    InitMeasuring();
    return *gGraphicsW;
}

std::int64_t MeasureFont(const QString& fontName, std::int64_t size, std::int64_t& ascent) {
    MeasuringGraphics& g = GraphicsH();
    g.setTextFont(fontName);
    g.setTextSize(double(float(size)));
    ascent = whole(g.textAscent());
    std::int64_t height = whole(g.textHeight());
    if (fw::sameText(fontName, QStringLiteral("Arial Unicode MS")) && size < 20) {
        ascent -= 2;
        height -= 2;
    }
    return height;
}

std::int64_t TextMeasure(const QString& text, const QString& fontName, std::int64_t size, bool bold) {
    MeasuringGraphics g;
    g.setTextFont(fontName);
    g.setTextSize(double(float(size)));
    g.setBold(bold);
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    lines.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    std::int64_t width = 0;
    for (const QString& line : lines.split(QLatin1Char('\r')))
        width = std::max(width, whole(g.stringWidth(line)));
    return width;
}

} // namespace tv::GeneralU
