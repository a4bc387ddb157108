#pragma once
// Text drawn where the page keeps fonts as outlines. A PDF (and every
// printer Qt prints to, through PDF) embeds the outlines of the glyphs it
// draws, and a colour bitmap font (the colour emoji fonts) has none: its
// glyphs came out as blank gaps where the screen shows pictures. There each
// character the layout takes from such a font is drawn instead from an
// installed monochrome font that has it, in the text's colour (its glyphs,
// a sequence's parts side by side, made smaller where they would take more
// room than the layout gave), and where no installed font has all of it, as
// a picture of its colour glyph. Everything else on the line, and every
// line on any other device, is drawn as QPainter::drawText draws it.
#include <QPointF>
#include <QString>

class QPainter;
class QRawFont;
class QTextDocument;

namespace fw {

// One line of text with the painter's font and pen, on the baseline at `at`.
void drawTextLine(QPainter& painter, const QPointF& at, const QString& text);

// A document about to be drawn by the painter, made so that it draws
// nothing blank there: on a page of outlines, each grapheme its layout takes
// from a colour bitmap font is set in monochrome fonts that have what it
// shows, or is replaced by a picture of its colour glyph where none has.
// Meant for the copy a print lays out; nothing changes on other devices.
void setForOutlines(QTextDocument& document, const QPainter& painter);

// Whether the font keeps its glyphs as colour bitmaps (the tables CBLC or
// sbix), which a page of outlines cannot draw.
bool isColourBitmapFont(const QRawFont& font);

} // namespace fw
