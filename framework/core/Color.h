#pragma once
// The system's colour value: 32 bits AARRGGBB, where the top byte is the
// transparency (0 opaque, 255 fully transparent; the opposite of QColor's alpha).
// Colour texts are the literal form "&cRRGGBB" (opaque) and "&cRRGGBBAA" with
// the transparency byte last.
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>

#include <QColor>
#include <QString>

namespace fw {

struct Color {
    // Opaque black.
    constexpr Color() = default;
    // Channels outside 0..255 are clamped.
    constexpr Color(int red, int green, int blue, int transparency = 0)
        : value_(std::uint32_t(clamp(transparency)) << 24 | std::uint32_t(clamp(red)) << 16
                 | std::uint32_t(clamp(green)) << 8 | std::uint32_t(clamp(blue))) {}
    static constexpr Color fromValue(std::uint32_t aarrggbb) {
        Color c;
        c.value_ = aarrggbb;
        return c;
    }

    constexpr std::uint32_t value() const { return value_; }
    constexpr int red() const { return int(value_ >> 16 & 0xFF); }
    constexpr int green() const { return int(value_ >> 8 & 0xFF); }
    constexpr int blue() const { return int(value_ & 0xFF); }
    // The transparency byte: 0 opaque, 255 fully transparent.
    constexpr int alpha() const { return int(value_ >> 24); }
    constexpr bool isTransparent() const { return alpha() == 255; }

    // Hue, saturation and value of the HSV model, each 0 to 1 (hue 0 for greys).
    double hue() const;
    double saturation() const;
    double hsvValue() const;

    QColor toQColor() const { return QColor(red(), green(), blue(), 255 - alpha()); }
    static Color fromQColor(const QColor& c);

    // "&cRRGGBB" for an opaque colour (unless withAlpha), else "&cRRGGBBAA";
    // upper-case digits.
    QString toText(bool withAlpha = false) const;
    // toText appended to the text, without a text of its own.
    void appendText(QString& out, bool withAlpha = false) const;
    // Reads "&c" (either case) followed by exactly six digits RRGGBB (opaque)
    // or eight digits RRGGBBAA, in either case. tryParse gives nothing for
    // anything else; parse raises TypeMismatchException.
    static std::optional<Color> tryParse(const QString& text);
    static Color parse(const QString& text);
    // The digits alone, without "&c": tryParse("&c" + digits) without
    // making that text (readers that meet many fields a line).
    static std::optional<Color> tryParseDigits(QStringView digits);

    friend constexpr bool operator==(Color a, Color b) = default;
    friend constexpr std::strong_ordering operator<=>(Color a, Color b) { return a.value_ <=> b.value_; }

private:
    // toText's characters into text (room for ten); gives their count.
    int writeText(char16_t* text, bool withAlpha) const;
    static constexpr int clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
    std::uint32_t value_ = 0;
};

constexpr Color rgb(int red, int green, int blue, int transparency = 0) {
    return Color(red, green, blue, transparency);
}
// Hue, saturation and value each 0 to 1 (clamped); a hue of 1 is a hue of 0.
Color hsv(double hue, double saturation, double value, int transparency = 0);

// How light a colour looks, 0 (black) to 1 (white): the relative luminance
// of its sRGB channels, as the contrast rules for text on screen measure it.
double relativeLuminance(const QColor& c);
// The contrast of two colours, 1 (the same lightness) to 21 (black and
// white), in either order; text wants 4.5 or more against its background.
double contrastRatio(const QColor& a, const QColor& b);
inline constexpr double kReadableContrast = 4.5;
// What a mark that is no text (a focus mark) wants against what is beside it.
inline constexpr double kMarkContrast = 3;
// `preferred` where it stands at kMarkContrast against `ground`, else black
// or white, whichever stands out more (4.5 : 1 at least, on any colour).
QColor markColour(const QColor& preferred, const QColor& ground);

// Prints the colour's literal in test failure messages.
void PrintTo(const Color& c, std::ostream* os);

} // namespace fw
