#include "framework/core/Color.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"

namespace fw {

// The HSV model as QColor computes it, step for step in single precision on
// its 16-bit channels, so that colours made and read here are those QColor
// gives (ColorTest compares both across the colour cube); it is done here
// rather than through QColor because programs that run scripts use this
// file and nothing else of Qt's GUI module, which they need not load.
namespace {

constexpr float kFull = 65535.0f;   // a 16-bit channel's top

struct Hsv16 {
    int hue;          // hundredths of a degree, 0..35999; -1 for greys
    int saturation;   // 0..65535
    int value;        // 0..65535
};

Hsv16 toHsv16(const Color& c) {
    const float r = float(c.red() * 0x101) / kFull;
    const float g = float(c.green() * 0x101) / kFull;
    const float b = float(c.blue() * 0x101) / kFull;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    Hsv16 out{-1, 0, qRound(max * kFull)};
    if (qFuzzyIsNull(delta))
        return out;
    out.saturation = qRound((delta / max) * kFull);
    float hue = 0;
    if (qFuzzyCompare(r, max))
        hue = (g - b) / delta;
    else if (qFuzzyCompare(g, max))
        hue = 2.0f + (b - r) / delta;
    else
        hue = 4.0f + (r - g) / delta;
    hue *= 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
    out.hue = qRound(hue * 100.0f);
    return out;
}

// A 16-bit channel as 8 bits, divided by 257 and rounded as QColor's red()
// and the others do.
int eightBits(int channel) {
    const int x = channel + 0x80;
    return (x - (x >> 8)) >> 8;
}

} // namespace

double Color::hue() const {
    const int h = toHsv16(*this).hue;
    return h < 0 ? 0.0 : double(float(h) / 36000.0f);   // greys have no hue: 0
}

double Color::saturation() const {
    return double(float(toHsv16(*this).saturation) / kFull);
}

double Color::hsvValue() const {
    return double(float(toHsv16(*this).value) / kFull);
}

// Written digit by digit: a net's text holds four colours for each of its
// node types, and its undo steps write that text again at every edit.
int Color::writeText(char16_t* text, bool withAlpha) const {
    text[0] = u'&', text[1] = u'c';
    int size = 2;
    for (int v : {red(), green(), blue()})
        size += writeHex(v, 2, text + size);
    if (withAlpha || alpha() != 0)
        size += writeHex(alpha(), 2, text + size);
    return size;
}

QString Color::toText(bool withAlpha) const {
    char16_t text[10];
    const int size = writeText(text, withAlpha);
    return QString(reinterpret_cast<const QChar*>(text), size);
}

void Color::appendText(QString& out, bool withAlpha) const {
    char16_t text[10];
    const int size = writeText(text, withAlpha);
    out += QStringView(text, size);
}

std::optional<Color> Color::tryParse(const QString& text) {
    if (text.size() < 2 || text[0] != QLatin1Char('&') || (text[1] != QLatin1Char('c') && text[1] != QLatin1Char('C')))
        return std::nullopt;
    return tryParseDigits(QStringView(text).mid(2));
}

std::optional<Color> Color::tryParseDigits(QStringView digits) {
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const QChar c : digits) {
        const int d = hexDigitValue(c.unicode());
        if (d < 0)
            return std::nullopt;
        value = value << 4 | std::uint32_t(d);
    }
    if (digits.size() == 6)
        return fromValue(value);
    // RRGGBBAA: the transparency byte moves from last to top.
    return fromValue((value & 0xFF) << 24 | value >> 8);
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
    const int hue16 = qRound(float(h) * 36000.0f);
    const int s16 = qRound(float(unit(saturation)) * kFull);
    const int v16 = qRound(float(unit(value)) * kFull);
    if (s16 == 0) {
        const int grey = eightBits(v16);
        return Color(grey, grey, grey, transparency);
    }
    const float hf = hue16 == 36000 ? 0.0f : float(hue16) / 6000.0f;
    const float sf = float(s16) / kFull;
    const float vf = float(v16) / kFull;
    const int i = int(hf);
    const float f = hf - float(i);
    const float p = vf * (1.0f - sf);
    const float q = vf * (1.0f - sf * f);
    const float t = vf * (1.0f - sf * (1.0f - f));
    const auto channel = [](float x) { return eightBits(qRound(x * kFull)); };
    float r = vf, g = t, b = p;   // i 0
    switch (i) {
    case 1: r = q, g = vf, b = p; break;
    case 2: r = p, g = vf, b = t; break;
    case 3: r = p, g = q, b = vf; break;
    case 4: r = t, g = p, b = vf; break;
    case 5: r = vf, g = p, b = q; break;
    default: break;
    }
    return Color(channel(r), channel(g), channel(b), transparency);
}

void PrintTo(const Color& c, std::ostream* os) {
    *os << c.toText(true).toStdString();
}

} // namespace fw

namespace fw {

QColor markColour(const QColor& preferred, const QColor& ground) {
    if (contrastRatio(preferred, ground) >= kMarkContrast)
        return preferred;
    return contrastRatio(Qt::black, ground) >= contrastRatio(Qt::white, ground) ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace fw
