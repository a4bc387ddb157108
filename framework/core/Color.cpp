#include "framework/core/Color.h"

#include <cmath>
#include <ostream>

#include "framework/core/Exceptions.h"

namespace fw {

double Color::hue() const {
    const double h = toQColor().hsvHueF();
    return h < 0 ? 0.0 : h; // QColor says -1 for greys
}

double Color::saturation() const {
    return toQColor().hsvSaturationF();
}

double Color::hsvValue() const {
    return toQColor().valueF();
}

Color Color::fromQColor(const QColor& c) {
    const QColor rgbColor = c.toRgb();
    return Color(rgbColor.red(), rgbColor.green(), rgbColor.blue(), 255 - rgbColor.alpha());
}

QString Color::toText(bool withAlpha) const {
    auto hex2 = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };
    QString out = QStringLiteral("&c") + hex2(red()) + hex2(green()) + hex2(blue());
    if (withAlpha || alpha() != 0)
        out += hex2(alpha());
    return out;
}

std::optional<Color> Color::tryParse(const QString& text) {
    if (text.size() != 8 && text.size() != 10)
        return std::nullopt;
    if (text[0] != QLatin1Char('&') || (text[1] != QLatin1Char('c') && text[1] != QLatin1Char('C')))
        return std::nullopt;
    std::uint32_t digits = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        const int d = ch >= u'0' && ch <= u'9' ? ch - u'0'
            : ch >= u'a' && ch <= u'f'         ? ch - u'a' + 10
            : ch >= u'A' && ch <= u'F'         ? ch - u'A' + 10
                                               : -1;
        if (d < 0)
            return std::nullopt;
        digits = digits << 4 | std::uint32_t(d);
    }
    if (text.size() == 8)
        return fromValue(digits);
    // RRGGBBAA: the transparency byte moves from last to top.
    return fromValue((digits & 0xFF) << 24 | digits >> 8);
}

Color Color::parse(const QString& text) {
    if (const auto c = tryParse(text))
        return *c;
    throw TypeMismatchException(
        QStringLiteral("\"%1\" is not a colour: a colour is written &c followed by six or eight hexadecimal digits.")
            .arg(text));
}

Color hsv(double hue, double saturation, double value, int transparency) {
    const auto unit = [](double d) { return std::isnan(d) ? 0.0 : std::clamp(d, 0.0, 1.0); };
    double h = unit(hue);
    if (h >= 1.0)
        h = 0.0;
    const QColor c = QColor::fromHsvF(float(h), float(unit(saturation)), float(unit(value)));
    return Color(c.red(), c.green(), c.blue(), transparency);
}

void PrintTo(const Color& c, std::ostream* os) {
    *os << c.toText(true).toStdString();
}

} // namespace fw
