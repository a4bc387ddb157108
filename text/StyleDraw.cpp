// Node types as the pen, brush and font of the nodes and charts drawn with them.
#include "framework/core/Graphics.h"
#include "text/Style.h"
#include "util/GeneralUColours.h"

namespace tv {

namespace {

void setFont(fw::Graphics& g, const Style& type, bool bold, bool italic) {
    g.setTextFont(type.DrawnFont());
    g.setTextSize(double(type.size));
    g.setBold(bold);
    g.setItalic(italic);
    g.setUnderline(false);
}

bool textBold(std::int64_t state) { return (state & Style::Bold) != 0; }
bool textItalic(std::int64_t state) { return (state & Style::Italic) != 0; }

} // namespace

void Style::SetShape(fw::Graphics& g) const {
    g.setDrawingColor(frame().toQColor());
    g.setPenSize(int(pensize));
}

void Style::SetHead(fw::Graphics& g) const {
    g.setDrawingColor(head().toQColor());
    setFont(g, *this, Style::HeadBold(state), Style::HeadItalicOf(state));
}

void Style::SetText(fw::Graphics& g) const {
    g.setDrawingColor(text().toQColor());
    setFont(g, *this, textBold(state), textItalic(state));
}

void Style::SetAll(fw::Graphics& g, std::int64_t part, std::int64_t pen) const {
    g.setDrawingColor(GetCol(part).toQColor());
    g.setPenSize(int(pen == -1 ? pensize : pen));
    if (part == 2)
        setFont(g, *this, textBold(state), textItalic(state));
    else if (part == 3)
        setFont(g, *this, Style::HeadBold(state), Style::HeadItalicOf(state));
    else
        setFont(g, *this, false, false);
}

void Style::SetFillx(fw::Graphics& g, std::int64_t shade) const {
    switch (shade) {
    case 0: g.setDrawingColor(fill().toQColor()); break;
    case 1: g.setDrawingColor(GeneralU::ColDarken(fill()).toQColor()); break;
    case 2: g.setDrawingColor(GeneralU::ColDark(fill()).toQColor()); break;
    case 3: g.setDrawingColor(GeneralU::ColLightest(GeneralU::ColComplement(fill())).toQColor()); break;
    default: break;
    }
}

} // namespace tv
