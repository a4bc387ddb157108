#pragma once
// The small texts every SVG writer of nets and charts is made of: numbers,
// colours, font families and escaped values. Nothing here writes a line.
//
//   tv::SvgText::real(100 * 0.146);                       // "14.6"
//   tv::SvgText::tenth(-7.96);                            // "-8"
//   tv::SvgText::colour("fill", fw::rgb(229, 218, 166, 64));
//                              // " fill=\"#E5DAA6\" fill-opacity=\"0.749\""
//   tv::SvgText::escaped("A & B <c>");                    // "A &amp; B &lt;c&gt;"
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"

namespace tv::SvgText {

// A real as SVG takes it: at most 15 significant digits, "." as the point,
// never an exponent, trailing zeros and point dropped, "-0" written "0".
// A value that is not finite gives "0": writers that can meet one leave the
// element out before they get here.
QString real(double value);
// real(value) appended to the text, without a text of its own: the writers
// of pictures format hundreds of thousands of numbers.
void appendReal(QString& out, double value);
// The real rounded to tenths (halves away from zero), then as real text.
QString tenth(double value);
// Plain decimal digits, "-" before a negative value.
inline QString integer(std::int64_t value) { return QString::number(value); }

// The text as an attribute value or element content: characters XML 1.0
// cannot carry left out, & < > " (and TAB, LF, CR) as references.
QString escaped(const QString& text);

// "#RRGGBB" of a colour, its transparency left out.
QString hex(fw::Color c);
// The opacity of a colour's transparency byte T: (255 - T) / 255 to three
// decimals ("0.749"); "1" for an opaque colour.
QString opacity(fw::Color c);
// An attribute of a colour with its leading blank: ` name="#RRGGBB"`, and
// for a colour that is not opaque ` name-opacity="0.749"` after it, so that
// every renderer reads the transparency alike.
QString colour(const QString& name, fw::Color c);
// The same as style properties: "name: #RRGGBB;" and "name-opacity: …;".
QString colourProperty(const QString& name, fw::Color c);

// A font-family value: a name with a blank between single quotes (its own
// quotes and backslashes escaped for the style language), else unchanged.
// The result is raw text: an attribute escapes it with escaped().
QString fontFamily(const QString& name);
// A font name inside a double-quoted family of a style rule: besides the
// quotes and backslash, < > & ] { } ; are escaped for the style language, so
// that no name ends the rule or the character data it stands in.
QString cssFontName(const QString& name);
// The font-family of a style rule, to stand between its double quotes: the
// name's own characters escaped as cssFontName does, and a name with a
// blank between single quotes, which are not escaped ("'My Font'").
QString cssFontFamily(const QString& name);

} // namespace tv::SvgText
