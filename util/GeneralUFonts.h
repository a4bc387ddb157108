#pragma once
// The interface helper module's text measuring.
#include <cstdint>
#include <memory>

#include <QString>

#include "framework/core/TextMetrics.h"

namespace tv::GeneralU {

// The shared measuring fonts: gGraphicsH holds the font of line heights and
// ascents (MeasureFont), gGraphicsW that of widths (StringU::StringWidth,
// TextWidth; layout code may set it directly before measuring). They hold
// only the text settings; the process's measurer (fw::textMetrics) measures
// in them. Made by Init (or at their first use when Init ran before the
// application object existed); whoever measures sets the font first.
inline std::shared_ptr<fw::TextFont> gGraphicsH;
inline std::shared_ptr<fw::TextFont> gGraphicsW;
// Makes the two measuring fonts when they do not exist yet.
void InitMeasuring();
fw::TextFont& GraphicsH();
fw::TextFont& GraphicsW();

// The line height of the font at the size, in whole pixels; the ascent in
// `ascent`. "Arial Unicode MS" below 20 points is 2 pixels lower in both.
std::int64_t MeasureFont(const QString& fontName, std::int64_t size, std::int64_t& ascent);
// The width of the widest line of the text (CR, LF and CR LF end lines).
std::int64_t TextMeasure(const QString& text, const QString& fontName, std::int64_t size, bool bold);

} // namespace tv::GeneralU
