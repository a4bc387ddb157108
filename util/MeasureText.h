#pragma once
// The shared text measurer: one font (family, size in points, bold, italic,
// underline, letter spacing) set by whoever measures next, and widths of texts
// in that font. It stands in for the measuring graphics of the interface
// module until the drawing layer provides one; measuring is done on a 1 by 1
// picture at 72 dots per inch, so a size of 12 points measures as 12 pixels.
// Main thread only (it needs the application's font database).
#include <QFont>
#include <QString>

namespace tv::MeasureText {

void SetFont(const QString& family, double size, bool bold, bool italic, bool underline);
// The current measuring font (the application's default until first set).
QFont Font();
void SetFont(const QFont& font);
// Width of the text in pixels in the current font.
double Width(const QString& text);

} // namespace tv::MeasureText
