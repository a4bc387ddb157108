/*
 * Paints a small button from a stored form, decoration and two colours, and keeps its on/off
 * state. Each paint goes through DoPaint, which layers fill, frame, decoration and focus ring in
 * that order. Set only stores its values, so a new look shows at the next repaint; SetValue asks
 * for one even when the state stays the same.
 */
#include "net/ui/NodeShapeButton.h"

#include "framework/core/Graphics.h"
#include "framework/gui/Accessibility.h"
#include "util/GeneralUColours.h"

namespace tv {

namespace {
constexpr double kCorner = 10;
} // namespace

NodeShapeButton::NodeShapeButton(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {
    setAcceptFocus(false);
}

void NodeShapeButton::Event_Paint(fw::Graphics& g, const QRegion&) { DoPaint(g); }

void NodeShapeButton::DoPaint(fw::Graphics& g) {
    // The fill covers the whole form, so it comes first; painted later it would hide the frame and
    // the decoration.
    if (value)
        PaintFill(g);
    PaintFrame(g);
    PaintDecoration(g);
    // Inside the frame: on a rectangle the frame itself is the edge.
    drawFocusRing(g, 1);
}

void NodeShapeButton::PaintFill(fw::Graphics& g) {
    g.setForeColor(GeneralU::ColDarken(fillC).toQColor());
    paintForm(g, true);
}

void NodeShapeButton::PaintFrame(fw::Graphics& g) {
    g.setForeColor(frameC.toQColor());
    paintForm(g, false);
    if (form == 3) {
        const double w = width();
        const double h = height();
        // On a 40 by 20 button the band starts at y = 20 / 4 + 1 = 6 and is 20 - 5 - 2 = 13 high,
        // ending a pixel short of the bottom edge.
        g.drawRect(2, h / 4 + 1, w - 4, h - h / 4 - 2);   // the band below a header strip
    }
}

void NodeShapeButton::paintForm(fw::Graphics& g, bool fill) {
    const double w = width();
    const double h = height();
    switch (form) {
    case 0:
    case 3:
        fill ? g.fillRect(0, 0, w, h) : g.drawRect(0, 0, w, h);
        break;
    case 1:
        fill ? g.fillRoundRect(0, 0, w, h, kCorner, kCorner) : g.drawRoundRect(0, 0, w, h, kCorner, kCorner);
        break;
    case 2:
        fill ? g.fillOval(0, 0, w, h) : g.drawOval(0, 0, w, h);
        break;
    // A form outside 0 to 3 draws no outline and no fill.
    default:
        break;
    }
}

void NodeShapeButton::PaintDecoration(fw::Graphics& g) {
    const double w = width();
    const double h = height();
    switch (decoration) {
    case 1:
        if (form == 0)
            g.drawRect(2, 2, w - 4, h - 4);
        else if (form == 1)
            g.drawRoundRect(2, 2, w - 4, h - 4, kCorner, kCorner);
        else if (form == 2)
            g.drawOval(2, 2, w - 4, h - 4);
        break;
    case 2: {
        // Halved in whole numbers, so the ticks sit on a pixel row: a height of 21 gives 10, not
        // 10.5.
        const double y = double(height() / 2);
        g.drawLine(1, y, 3, y);
        g.drawLine(w - 4, y, w - 2, y);
        break;
    }
    case 3:
        g.drawLine(2, 0, 2, h - 1);
        // Mirrors the left bar: at width 40 the bars stand at 2 and 37, each two pixels in from
        // its edge.
        g.drawLine(w - 3, 0, w - 3, h - 1);
        break;
    default:
        break;
    }
}

void NodeShapeButton::Set(std::int64_t formCode, std::int64_t decorationCode, fw::Color fill, fw::Color frame) {
    form = formCode;
    decoration = decorationCode;
    fillC = fill;
    frameC = frame;
}

void NodeShapeButton::SetValue(bool on) {
    const bool changed = value != on;
    // Stored before the notice goes out, because accessibleFace reads the state from value.
    value = on;
    refresh();
    if (changed)
        fw::notifyAccessibleChecked(this);
}

} // namespace tv
