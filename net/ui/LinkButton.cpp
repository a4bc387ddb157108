/*
 * Draws a button that shows a sample link inside a frame and holds an on or off value. The setters
 * store the link's look in the button's own LS and the frame colours in its fields, and the paint
 * methods pick a frame colour and hand over to paintWith. Only SetValue calls refresh, so a new
 * style or colour alone shows at the next paint.
 */
#include "net/ui/LinkButton.h"

#include "framework/core/Graphics.h"
#include "framework/gui/Accessibility.h"

namespace tv {

namespace {
constexpr fw::Color kFixedSelected{0x45, 0xCF, 0xE8};
constexpr fw::Color kFixedUnselected{0xCC, 0xAA, 0xAA};
constexpr fw::Color kDistanceOnly{0x88, 0x88, 0x88};
} // namespace

LinkButton::LinkButton(QWidget* parent, const QString& name, int index)
    : fw::Canvas(parent, name, index), LS(LinkStyle::Make()) {
    setAcceptFocus(false);
}

void LinkButton::Event_Paint(fw::Graphics& g, const QRegion&) { DoPaint(g); }

void LinkButton::DoPaint(fw::Graphics& g) { paintWith(g, value ? selC : defC); }

void LinkButton::DoPaint2(fw::Graphics& g) { paintWith(g, value ? kFixedSelected : kFixedUnselected); }

// The value is tested first, so an end type of 90 or more greys the frame only while the button is
// off.
void LinkButton::DoPaint1(fw::Graphics& g) {
    const bool distanceOnly = LS->headtyp >= 90 || LS->tailtyp >= 90;
    paintWith(g, value ? kFixedSelected : distanceOnly ? kDistanceOnly : kFixedUnselected);
}

void LinkButton::paintWith(fw::Graphics& g, fw::Color frame) {
    const double w = width();
    const double h = height();
    g.setForeColor(frame.toQColor());
    g.setPenSize(value ? 2 : 1);
    g.drawRect(0, 0, w, h);
    // The sizes with which the canvas paints its links.
    LS->Paint(g, 2, h / 2, w - 3, h / 2, 1, 0, 4, 10, 7);
    // Inside the selected frame, which is 2 pixels wide.
    drawFocusRing(g, 2);
}

void LinkButton::Set(fw::Color fill, const LinkStyle& type) {
    fillC = fill;
    SetStyle(type);
    setHelpTag(type.name);
}

// Repaints on each call but notifies accessibility only on a real change, so setting the same
// value again announces nothing.
void LinkButton::SetValue(bool on) {
    const bool changed = value != on;
    value = on;
    refresh();
    if (changed)
        fw::notifyAccessibleChecked(this);
}

void LinkButton::ReverseValue() { SetValue(!value); }

// Changes decoration and colours only; the style's name and the help tag stay as they were.
void LinkButton::Set(fw::Color fill, std::int64_t code, fw::Color lineColour, fw::Color headColour) {
    fillC = fill;
    LS->setDecoration(code);
    LS->setLine(lineColour);
    LS->setHead(headColour);
}

void LinkButton::SetStyle(const LinkStyle& type) {
    LS->name = type.name;
    LS->Setup(type.headtyp, type.headdec, type.tailtyp, type.taildec, type.linetyp, type.linedec, type.headc,
              type.tailc, type.linec, type.centerc);
}

void LinkButton::SetBox(fw::Color unselected, fw::Color selected) {
    defC = unselected;
    selC = selected;
}

} // namespace tv
