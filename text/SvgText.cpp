// Numbers, colours and escapes of the SVG writers.
#include "text/SvgText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "framework/core/Numbers.h"
#include "framework/core/XmlWriter.h"
#include "util/GeneralUColours.h"

namespace tv::SvgText {

// std::to_chars in fixed form with a precision writes the digits printf's
// "%.*f" writes (both round the exact binary value), without its cost.
void appendReal(QString& out, double value) {
    if (!std::isfinite(value) || value == 0) {
        out += QLatin1Char('0');
        return;
    }
    // A whole number is its digits: no point to cut, nothing to round
    // (coordinates, widths and scales mostly are).
    if (std::fabs(value) < 1e18 && value == std::trunc(value)) {
        fw::appendDecimal(out, static_cast<std::int64_t>(value));
        return;
    }
    // As many places after the point as leave 15 significant digits.
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    const int places = std::clamp(14 - magnitude, 0, 340);
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    if (written.ec != std::errc()) {
        out += QLatin1Char('0');
        return;
    }
    const char* end = written.ptr;
    if (std::memchr(buffer, '.', std::size_t(end - buffer)) != nullptr) {
        while (end[-1] == '0')
            --end;
        if (end[-1] == '.')
            --end;
    }
    const QLatin1StringView text(buffer, end - buffer);
    if (text == QLatin1StringView("-0"))
        out += QLatin1Char('0');
    else
        out += text;
}

QString real(double value) {
    QString text;
    appendReal(text, value);
    return text;
}

QString tenth(double value) { return real(fw::roundHalfAway(value * 10) * 0.1); }

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    fw::appendXmlAttributeValue(out, text);
    return out;
}

QString hex(fw::Color c) { return QLatin1Char('#') + GeneralU::ColHex(fw::rgb(c.red(), c.green(), c.blue()), false); }

QString opacity(fw::Color c) { return real(std::round(double(255 - c.alpha()) / 255 * 1000) / 1000); }

QString colour(const QString& name, fw::Color c) {
    QString out = QLatin1Char(' ') + name + QStringLiteral("=\"") + hex(c) + QLatin1Char('"');
    if (c.alpha() != 0)
        out += QLatin1Char(' ') + name + QStringLiteral("-opacity=\"") + opacity(c) + QLatin1Char('"');
    return out;
}

QString colourProperty(const QString& name, fw::Color c) {
    QString out = name + QStringLiteral(": ") + hex(c) + QLatin1Char(';');
    if (c.alpha() != 0)
        out += QLatin1Char(' ') + name + QStringLiteral("-opacity: ") + opacity(c) + QLatin1Char(';');
    return out;
}

namespace {

QString cssEscaped(const QString& name, const QString& special) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (special.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace

QString fontFamily(const QString& name) {
    if (!name.contains(QLatin1Char(' ')))
        return name;
    return QLatin1Char('\'') + cssEscaped(name, QStringLiteral("'\"\\")) + QLatin1Char('\'');
}

QString cssFontName(const QString& name) { return cssEscaped(name, QStringLiteral("'\"\\<>&]{};")); }

QString cssFontFamily(const QString& name) {
    const QString escapedName = cssFontName(name);
    return name.contains(QLatin1Char(' ')) ? QLatin1Char('\'') + escapedName + QLatin1Char('\'') : escapedName;
}

} // namespace tv::SvgText
