#include "richtext/items/FTTab.h"

#include <cmath>

#include <QPainterPath>

#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "framework/core/Xml.h"
#include "framework/core/XmlWriter.h"
#include "richtext/FTDocument.h"
#include "richtext/FTTabStop.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTTabLeaders.h"
#include "richtext/rtf/RTFWriter.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {
using FTUtilities::Int;
using FTUtilities::characterSpacingPixels;
} // namespace

void FTTab::setTabProperties(double position, const FTTabStop& stop) {
    tabPosition_ = position;
    leader_ = stop.getSubType();
    // A stop of no style (-1, or 0 in older documents) leaves the tab its own.
    if (stop.getStyle() > 0)
        changeCharacterStyle(stop.getStyle());
}

FTTabLeaders& FTTab::leaders() const {
    if (const auto d = doc())
        return d->tabLeaders();
    static FTTabLeaders fallback;
    return fallback;
}

double FTTab::Event_Width(double scale, double offset) {
    const auto c = control();
    const auto d = c->getDoc();
    if (!d)
        throw fw::NilObjectException(QStringLiteral("The tab's control has no document"));
    const double P = c->IsHiDPT() ? d->getMonitorPixelsPerInch() / 2 : d->getMonitorPixelsPerInch();
    // An offset beyond the tab's place gives no room rather than a negative width.
    return std::max(0.0, std::ceil(tabPosition_ * P * scale - offset));
}

void FTTab::Event_PaintBackground(fw::Graphics& g, std::int64_t x, std::int64_t, std::int64_t i3, std::int64_t i4,
                                  double r1, double r2, bool printing, double scale) {
    const std::int64_t o = x - i3 - 1;
    std::int64_t w = 0;
    // The selection shows on the screen alone: a print shows the page.
    if (!printing && isSelected()) {
        w = Int(getWidth(getObjectScale(printing, scale), double(o)));
        g.setDrawingColor(getObjectColor().toQColor());
        saveSelectDimensions(x, Int(r1), w, Int(r2));
    } else if (useBackgroundColor()) {
        w = Int(getWidth(getObjectScale(printing, scale), double(o)));
        g.setDrawingColor(getBackgroundColor().toQColor());
    } else {
        return;
    }
    if (x + w > i4)
        w = i4 - x;
    g.fillRect(double(x + 3), r1, double(w - 6), r2);
}

void FTTab::DoForeground(fw::Graphics& g, std::int64_t x, std::int64_t y, double left, bool printing, double scale) {
    const auto c = control();
    const double s = printing ? scale : c->getDisplayScale();
    const double W = getWidth(s, double(x) - left - 1);
    if (!printing && (isSelected() || c->ShowInvisibles())) {
        g.setDrawingColor(c->InvisiblesColor().toQColor());
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(float(double(storedFontSize()) * s));
        g.setBold(false);
        g.setItalic(false);
        g.setUnderline(false);
        // The arrow (U+2192) as a shape in a 10 × scale box, so no font needs to carry it.
        const double a = 10 * s, l = double(x) + W / 2 - 6 * s, base = double(y);
        QPainterPath path;
        path.moveTo(l, base - 0.35 * a);
        path.lineTo(l + 0.65 * a, base - 0.35 * a);
        path.lineTo(l + 0.65 * a, base - 0.55 * a);
        path.lineTo(l + a, base - 0.3 * a);
        path.lineTo(l + 0.65 * a, base - 0.05 * a);
        path.lineTo(l + 0.65 * a, base - 0.25 * a);
        path.lineTo(l, base - 0.25 * a);
        path.closeSubpath();
        g.fillPath(path);
    }
    g.setTextFont(font());
    g.setTextSize(float(double(storedFontSize()) * s));
    g.setBold(bold);
    g.setItalic(italic);
    g.setUnderline(false);
    g.setCharacterSpacing(characterSpacingPixels(characterSpacing(), s));
    const fw::Color T = getTextColor();
    if (colorOpacity() > 0)
        g.setDrawingColor(
            fw::rgb(T.red(), T.green(), T.blue(), int(std::lround(colorOpacity() / 100 * 255))).toQColor());
    else
        g.setDrawingColor(T.toQColor());
    double L = W - 6, lx = double(x) + 3;
    if (!leader_.isEmpty()) {
        double yy = double(y);
        if (scriptLevel() > 0)
            yy = double(y) - 0.3 * getOriginalAscent(s);
        else if (scriptLevel() < 0)
            yy = double(y) + 0.7 * getOriginalDescent(s);
        const double u = g.stringWidth(leader_);
        // A leader without width fits any number of times: nothing is drawn.
        const std::int64_t n = u > 0 && std::isfinite(u) ? std::int64_t(std::floor((W - 6) / u)) : 0;
        const QString S = leaders().getLeaderStr(leader_, n);
        L = g.stringWidth(S);
        lx = double(x) + (W - L) / 2;
        // The underscore's glyph lies below the line's descent in many
        // fonts, where the next line paints over it: the underline leader is
        // drawn as the underline's bar.
        if (leader_ == QLatin1String("_") && !S.isEmpty())
            drawUnderlineBar(g.textSize(), g, Int(L), Int(lx), Int(yy), s);
        else if (!S.isEmpty())
            g.drawText(S, lx, yy);
    }
    drawUnderline(g.textSize(), g, Int(L), Int(lx), y, printing, s);
    drawStrikethrough(g.textSize(), g, Int(L), Int(lx), y, printing, s);
}

fw::Ref<FTBase> FTTab::clone() const {
    auto t = fw::Ref<FTTab>::make(parentControl(), false);
    copy(*t);
    copyCharacterAttributes(*t);
    t->leader_ = leader_;
    t->tabPosition_ = tabPosition_;
    return t;
}

void FTTab::getXML(fw::XmlDocument& document, fw::XmlNode& parent) const {
    fw::XmlNode e = document.createElement(QStringLiteral("FTTab"));
    getBaseXML(document, e);
    getCharacterXML(e);
    parent.appendChild(e);
}

void FTTab::writeXML(fw::XmlWriter& writer) const {
    writer.startElement(QStringLiteral("FTTab"));
    writeBaseXML(writer);
    writeCharacterXML(writer);
    writer.endElement();
}

void FTTab::getRTF(RTFWriter& writer) const {
    // A tab carries no link into RTF.
    // One text for every tab written, shared rather than made for each.
    static const QString tab(QChar(u'\t'));
    writeRTFGroup(writer, tab, false);
}

} // namespace tv

