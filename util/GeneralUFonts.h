#pragma once
// The interface helper module's text measuring.
#include <cstdint>
#include <memory>

#include <QString>

namespace fw {
class Graphics;
class Picture;
} // namespace fw

namespace tv::GeneralU {

// The measuring pictures and their graphics: gGraphicsH measures line
// heights and ascents (MeasureFont), gGraphicsW widths (StringU::StringWidth,
// TextWidth). Made by Init (or at their first use when Init ran before the
// application object existed); whoever measures sets the font first.
inline std::shared_ptr<fw::Picture> mp1;
inline std::shared_ptr<fw::Graphics> gGraphicsH;
inline std::shared_ptr<fw::Picture> mp2;
inline std::shared_ptr<fw::Graphics> gGraphicsW;
// Makes the two measuring graphics when they do not exist yet.
void InitMeasuring();
fw::Graphics& GraphicsH();
fw::Graphics& GraphicsW();

// The line height of the font at the size, in whole pixels; the ascent in
// `ascent`. "Arial Unicode MS" below 20 points is 2 pixels lower in both.
std::int64_t MeasureFont(const QString& fontName, std::int64_t size, std::int64_t& ascent);
// The width of the widest line of the text (CR, LF and CR LF end lines).
std::int64_t TextMeasure(const QString& text, const QString& fontName, std::int64_t size, bool bold);

} // namespace tv::GeneralU
