#pragma once
// A widget that paints a background of its own colour (a window of the
// program's beige, a white panel) keeps its texts readable on it whatever
// palette the desktop or the user gives the program. Its texts, fields and
// buttons draw with the palette around it where that palette's text reads
// on the background, so that a light desktop's windows look as they always
// did; otherwise (a dark desktop, white text on black) with a whole palette
// of the background's own lightness: black text, white fields and light
// buttons on a light background, the opposite on a dark one. Its children
// inherit that palette. A window weighs a new palette of the application's
// again for what stands in it (chooseOwnBackgroundsAgain).
//
//   fw::setOwnBackground(*panel, QColor(0xE5, 0xDA, 0xA6));
#include <QColor>
#include <QPalette>

class QWidget;

namespace fw {

// The palette a widget with that background draws with, inside a widget
// (or an application) of the palette `around`.
QPalette paletteOver(const QColor& background, const QPalette& around);
// Fills the widget's background with the colour, its texts in the palette above.
void setOwnBackground(QWidget& widget, const QColor& background);
// After the application's palette changed: the palettes of root and of what
// stands in it that have a background of their own, chosen again.
void chooseOwnBackgroundsAgain(QWidget& root);

} // namespace fw
