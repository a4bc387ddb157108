/*
 * Copies, stores, measures and paints the line break item. Both XML forms give the same element
 * name and leave its content to the base class. Painting takes two passes that share only the
 * selection state: the background fills a narrow bar, and the foreground draws the return glyph
 * over it as a path, on screen only.
 */
#include "richtext/items/FTSoftReturn.h"

#include <cmath>

#include <QPainterPath>

#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/FTDocument.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

fw::Ref<FTBase> FTSoftReturn::clone() const {
    auto c = fw::Ref<FTSoftReturn>::make(parentControl(), false);
    copy(*c);
    return c;
}

void FTSoftReturn::getXML(fw::XmlDocument& document, fw::XmlNode& parent) const {
    fw::XmlNode e = document.createElement(QStringLiteral("FTSoft"));
    getBaseXML(document, e);
    parent.appendChild(e);
}

void FTSoftReturn::writeXML(fw::XmlWriter& writer) const {
    writer.startElement(QStringLiteral("FTSoft"));
    writeBaseXML(writer);
    writer.endElement();
}

void FTSoftReturn::getRTF(RTFWriter& writer) const {
    writer.startGroup();
    writer.setSoftReturn();
    writer.endGroup();
}

double FTSoftReturn::Event_PartialWidth(std::int64_t, std::int64_t, double scale, double) {
    const auto c = control();
    const auto d = c->getDoc();
    // The resolution comes from the document, so without one there is no width to give and the
    // call throws.
    if (!d)
        throw fw::NilObjectException(QStringLiteral("The soft return's control has no document"));
    // A HiDPT control's resolution is halved first: 192 there and 96 elsewhere both give 11.52 at
    // scale 1, rounded up to 12.
    const double P = c->IsHiDPT() ? d->getMonitorPixelsPerInch() / 2 : d->getMonitorPixelsPerInch();
    return std::ceil(0.12 * P * scale);
}

void FTSoftReturn::Event_PaintBackground(fw::Graphics& g, std::int64_t x, std::int64_t, std::int64_t i3,
                                         std::int64_t, double r1, double r2, bool printing, double scale) {
    const std::int64_t o = x - i3 - 1;
    if (isSelected()) {
        const double s = getObjectScale(printing, scale);
        // The measured width goes only into the saved selection dimensions; the bar painted below
        // is 9 wide at every scale.
        const double W = getWidth(s, double(o));
        g.setDrawingColor(getObjectColor().toQColor());
        saveSelectDimensions(x, std::int64_t(std::trunc(r1)), std::int64_t(std::trunc(W)),
                             std::int64_t(std::trunc(r2)));
    } else if (useBackgroundColor()) {
        g.setDrawingColor(getBackgroundColor().toQColor());
    } else {
        // Neither selected nor given a background colour, the break leaves what lies under it
        // untouched.
        return;
    }
    g.fillRect(double(x), r1, 9, r2);
}

void FTSoftReturn::Event_PaintForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, std::int64_t,
                                         std::int64_t, double, double, bool printing, double scale) {
    if (printing)
        return;
    const auto c = control();
    // A selected break shows its glyph even while invisible characters are hidden.
    if (!isSelected() && !c->ShowInvisibles())
        return;
    g.setDrawingColor(c->InvisiblesColor().toQColor());
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(float(10 * scale));
    g.setUnderline(false);
    g.setBold(false);
    g.setItalic(false);
    // The return glyph (down, then back to the left with an arrow head) drawn
    // as a shape in its 10 × scale box, so no font needs to carry it.
    const double a = 10 * scale, left = double(x), base = double(y);
    QPainterPath path;
    // Heights are taken upwards from the baseline, so they are subtracted. At scale 1 with x 100
    // and y 50 the outline starts at 108, 42, runs down the right side at 109 to 47.5, and turns
    // left to the arrow's tip at 100, 47; the strokes are 1 thick.
    path.moveTo(left + 0.8 * a, base - 0.8 * a);
    path.lineTo(left + 0.9 * a, base - 0.8 * a);
    path.lineTo(left + 0.9 * a, base - 0.25 * a);
    path.lineTo(left + 0.3 * a, base - 0.25 * a);
    path.lineTo(left + 0.3 * a, base - 0.05 * a);
    path.lineTo(left, base - 0.3 * a);
    path.lineTo(left + 0.3 * a, base - 0.55 * a);
    path.lineTo(left + 0.3 * a, base - 0.35 * a);
    path.lineTo(left + 0.8 * a, base - 0.35 * a);
    path.closeSubpath();
    g.fillPath(path);
}

} // namespace tv
