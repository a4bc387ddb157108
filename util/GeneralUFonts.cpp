// Text measuring.
#include <cmath>


#include "framework/core/Picture.h"
#include "framework/core/Text.h"
#include "framework/gui/Graphics.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

namespace {

std::int64_t whole(double pixels) { return std::int64_t(std::trunc(pixels)); }

} // namespace

void InitMeasuring() {
    if (!gGraphicsH) {
        mp1 = std::make_shared<fw::Picture>(1, 1, 32);
        gGraphicsH = std::make_shared<fw::Graphics>(&mp1->graphics());
    }
    if (!gGraphicsW) {
        mp2 = std::make_shared<fw::Picture>(1, 1, 32);
        gGraphicsW = std::make_shared<fw::Graphics>(&mp2->graphics());
    }
}

fw::Graphics& GraphicsH() {
    InitMeasuring();
    return *gGraphicsH;
}

fw::Graphics& GraphicsW() {
    InitMeasuring();
    return *gGraphicsW;
}

std::int64_t MeasureFont(const QString& fontName, std::int64_t size, std::int64_t& ascent) {
    fw::Graphics& g = GraphicsH();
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
    fw::Picture picture(1, 1, 32);
    fw::Graphics g(&picture.graphics());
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
