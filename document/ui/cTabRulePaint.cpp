// The ruler's painting: the page's margin bands, the inch scale, the
// paragraph's markers and its tab stops.
#include <cmath>

#include <QPainterPath>

#include "document/ui/cTabRule.h"
#include "framework/core/Fonts.h"
#include "framework/core/Graphics.h"
#include "framework/gui/Keys.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "util/VersionU.h"

namespace tv {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBand(221, 221, 221);
const QColor kRuleGrey(136, 136, 136);
const QColor kRed(255, 0, 0);

std::int64_t trunc64(double v) { return std::int64_t(std::trunc(v)); }

// Also leaves grey as the drawing colour, which the scale's lines rely on, so it is called before
// they are drawn.
void scaleFont(fw::Graphics& g) {
    g.setTextFont(fw::fontFamily(QStringLiteral("Arial")));
    g.setTextSize(9);
    g.setBold(false);
    g.setItalic(false);
    g.setUnderline(false);
    g.setForeColor(kRuleGrey);
}

// The marks of the scale from o on, one every step, the inch lines
// labelled from m; a mark left of from is counted but not drawn. Ends past
// the page's right edge, and at the control's right edge at the latest.
void paintScale(fw::Graphics& g, double from, double end, double right, double o, std::int64_t m, double step,
                int H) {
    // Without a finite step above 0 (no page read yet) there is no scale.
    if (!std::isfinite(step) || step <= 0 || !std::isfinite(o) || !std::isfinite(end))
        return;
    // Has no end of its own; the loop is left by the return below, which a finite step above 0 is
    // sure to reach.
    for (;; ++m) {
        for (int i = 0; i < 8; ++i) {
            // Skipped marks still advance o, i and m, so the labels are right from the first one
            // drawn.
            if (o >= from) {
                if (i == 0) {
                    g.drawLine(o, 0, o, H - 1);
                    g.drawText(QString::number(m), o + 4, 9);
                } else {
                    // Heights for the parts of an inch: 4 pixels for odd eighths, 6 for quarters,
                    // 10 for the half.
                    const int tick = i % 2 == 1 ? 4 : i == 4 ? 10 : 6;
                    g.drawLine(o, H - 1, o, H - 1 - tick);
                }
            }
            o += step;
            // Tested after the step, so a mark lying exactly on the page's edge is still drawn.
            if (o > end || o > right)
                return;
        }
    }
}

} // namespace

// Later layers cover earlier ones: the bands, then the scale, then the markers and stops. State
// "c" shows the bare scale, as it has no paragraph values to set.
void cTabRule::DoPaint(fw::Graphics& g) {
    PaintBackground(g);
    PaintRuler(g);
    if (mState != QStringLiteral("c")) {
        PaintMargins(g);
        PaintTabStops(g);
    }
    drawFocusRing(g, 0);
}

void cTabRule::PaintBackground(fw::Graphics& g) {
    const double x0 = origin();
    g.setForeColor(kWhite);
    // The whole control is made white first, so what lies outside the page stays white too, unlike
    // in PaintBackgroundOnlyRule.
    g.fillRect(0, 0, width(), height());
    g.setForeColor(kBand);
    g.fillRect(x0, 0, mMarginL, height());
    g.fillRect(x0 + mWidth - mMarginR, 0, mMarginR, height());
}

void cTabRule::PaintRuler(fw::Graphics& g) { PaintRulerLeftMargin(g); }

// Draws the scale with its 0 on the left page margin, so inches inside the margin have negative
// labels.
void cTabRule::PaintRulerLeftMargin(fw::Graphics& g) {
    const int H = height();
    const double x0 = origin();
    const double inch = 72 * mScale;
    scaleFont(g);
    g.drawLine(0, H - 1, width(), H - 1);
    if (!(inch > 0))
        return;
    // Starts at the whole inch on or left of the page's edge. With a margin of 90 pixels and 72 to
    // the inch, ceil(1.25) gives m = -2 and o lies 54 pixels left of the page; those marks are
    // skipped, -1 stands 18 pixels in and 0 at 90, on the margin.
    const std::int64_t m = -std::int64_t(std::ceil(mMarginL / inch));
    const double o = double(m) * inch + x0 + mMarginL;
    // The step is an eighth of an inch taken from the page itself: 612 pixels for 8.5 inches gives
    // 612 / 68 = 9.
    paintScale(g, x0, x0 + mWidth, width(), o, m, mWidth / (8 * mPageW), H);
}

// The same scale with its 0 at the page's left edge, so no label is negative. It needs no test of
// the scale factor because paintScale turns away a step it cannot use.
void cTabRule::PaintRulerPageEdge(fw::Graphics& g) {
    const int H = height();
    const double x0 = origin();
    scaleFont(g);
    g.drawLine(x0, H - 1, x0 + mWidth, H - 1);
    paintScale(g, x0, x0 + mWidth, width(), x0, 0, mWidth / (8 * mPageW), H);
}

void cTabRule::PaintBackgroundOnlyRule(fw::Graphics& g) {
    const double x0 = origin();
    const int W = width();
    const int H = height();
    // The strips left and right of the page take the general background colour; white is kept for
    // the text area between the page margins.
    g.setForeColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());
    g.fillRect(0, 0, x0, H);
    g.fillRect(x0 + mWidth, 0, W - (x0 + mWidth), H);
    g.setForeColor(kWhite);
    g.fillRect(x0 + mMarginL, 0, mWidth - mMarginR - mMarginL, H);
    g.setForeColor(kBand);
    g.fillRect(x0, 0, mMarginL, H);
    g.fillRect(x0 + mWidth - mMarginR, 0, mMarginR, H);
}

// Writes the state after a star, with a C once the list has been cloned, such as "*f" or "*pC".
void cTabRule::PaintState(fw::Graphics& g) {
    g.setTextFont(fw::fontFamily(QStringLiteral("Arial")));
    g.setTextSize(9);
    g.setForeColor(Qt::black);
    g.drawText(QStringLiteral("*") + mState + (mCloned ? QStringLiteral("C") : QString()), origin() + 4, 12);
}

void cTabRule::PaintMargins(fw::Graphics& g) {
    const int H = height();
    const std::int64_t base = trunc64(origin());
    // The indent is measured from the left paragraph margin, so dragging that margin carries the
    // indent marker along and both light up. With Shift the drag holds the indent in place, and it
    // stays unlit.
    const bool indentLit = mHit == 1 || (mHit == 2 && !fw::Keyboard::shiftKey());
    // The indent marker has its tip at y 8, at the top of the ruler; the two margin markers have
    // theirs at the bottom. findHit splits the height in the same way.
    PaintMarginMarker(g, trunc64(double(base) + mMarginL + mParaMarginL + mParaIndent), 8, mParaIndentSame,
                      indentLit);
    PaintMarginMarker(g, trunc64(double(base) + mMarginL + mParaMarginL), H - 1, mParaMarginLSame, mHit == 2);
    PaintMarginMarker(g, trunc64(double(trunc64(double(base) + mWidth)) - mMarginR - mParaMarginR), H - 1,
                      mParaMarginRSame, mHit == 3);
}

// A triangle with its tip at (x, y), 12 pixels wide and rising 8 above it. The fill shows same,
// white or grey, and the outline shows the highlight, so both can be seen at once.
void cTabRule::PaintMarginMarker(fw::Graphics& g, std::int64_t x, std::int64_t y, bool same, bool highlighted) {
    const double X = double(x);
    const double Y = double(y);
    QPainterPath path;
    path.moveTo(X, Y);
    path.lineTo(X - 6, Y - 8);
    path.lineTo(X + 6, Y - 8);
    path.closeSubpath();
    g.setForeColor(same ? kWhite : kRuleGrey);
    g.fillPath(path);
    g.setForeColor(highlighted ? kRed : kRuleGrey);
    g.drawLine(X, Y, X - 6, Y - 8);
    g.drawLine(X - 6, Y - 8, X + 6, Y - 8);
    g.drawLine(X + 6, Y - 8, X, Y);
}

void cTabRule::PaintTabStops(fw::Graphics& g) {
    const fw::Ref<FTTabStops> stops = getTabStops();
    const std::int64_t last = stops->LastIndex();
    // While the positions have not caught up with the list an index could point past their end or
    // at another stop, so nothing is drawn.
    if (last != std::int64_t(mTabStopPosition.size()) - 1)
        return;
    const std::int64_t base = trunc64(mLeft + mMarginL + double(mScrollH));
    for (std::int64_t i = 0; i <= last; ++i) {
        const bool lit = i == mHitTab;
        // The stop the keys act on shows while the ruler has the focus.
        const bool chosen = hasFocus() && i == keyStop_;
        // The vertical offset goes to the stop under the pointer, which thereby follows a drag off
        // the ruler; one merely chosen by the keys is lit but stays on the line.
        PaintTabStop(g, *(*stops)[i], trunc64(mTabStopPosition[std::size_t(i)] + double(base)), height() - 1,
                     lit ? mHitdY : 0, mTabsSame, lit || chosen);
    }
}

void cTabRule::PaintTabStop(fw::Graphics& g, const FTTabStop& stop, std::int64_t x, std::int64_t y,
                            std::int64_t dy, bool same, bool highlighted) {
    // Both branches set the pen size, so the thick pen of a lit stop does not carry over to the
    // next one.
    if (highlighted) {
        g.setForeColor(kRed);
        g.setPenSize(2);
    } else {
        g.setForeColor(same ? QColor(0, 0, 0) : kRuleGrey);
        g.setPenSize(1);
    }
    const double X = double(x);
    const double Y = double(y + dy);
    // The tab arrows are drawn up from the bottom line Y, the line kinds down from the top T. Both
    // include dy, so either sort moves with the drag.
    const double T = double(dy);
    switch (stop.getType()) {
    // The arrow shows where the text runs from the stop: right for type 1, left for type 3, up for
    // the centred type 2. Type 4 is the up arrow with a dot for the decimal point.
    case 1:
        g.drawLine(X, Y, X, Y - 8);
        g.drawLine(X, Y - 8, X + 5, Y - 8);
        g.drawLine(X + 5, Y - 8, X + 3, Y - 11);
        g.drawLine(X + 5, Y - 8, X + 3, Y - 5);
        break;
    case 2:
        g.drawLine(X, Y, X, Y - 8);
        g.drawLine(X, Y - 10, X - 3, Y - 7);
        g.drawLine(X, Y - 10, X + 3, Y - 7);
        break;
    case 3:
        g.drawLine(X, Y, X, Y - 8);
        g.drawLine(X, Y - 8, X - 5, Y - 8);
        g.drawLine(X - 5, Y - 8, X - 3, Y - 11);
        g.drawLine(X - 5, Y - 8, X - 3, Y - 5);
        break;
    case 4:
        g.drawLine(X, Y - 4, X, Y - 8);
        g.drawLine(X, Y - 10, X - 3, Y - 7);
        g.drawLine(X, Y - 10, X + 3, Y - 7);
        g.fillOval(X - 1, Y - 2, 3, 3);
        break;
    case 5: {
        const QString sub = stop.getSubType();
        // An empty sub-type is the plain bar. The rules are a short stroke with a stub, and the
        // boxes a full stroke with arms at top and bottom, right for "bl" and left for "br".
        if (sub.isEmpty()) {
            g.drawLine(X, T, X, T + 11);
        } else if (sub == QStringLiteral("rl")) {
            g.drawLine(X, T + 4, X, T + 8);
            g.drawLine(X, T + 6, X + 4, T + 6);
        } else if (sub == QStringLiteral("rr")) {
            g.drawLine(X, T + 4, X, T + 8);
            g.drawLine(X - 4, T + 6, X, T + 6);
        } else if (sub == QStringLiteral("bl")) {
            g.drawLine(X, T, X, T + 11);
            g.drawLine(X + 5, T, X, T);
            g.drawLine(X + 5, T + 11, X, T + 11);
        } else if (sub == QStringLiteral("br")) {
            g.drawLine(X, T, X, T + 11);
            g.drawLine(X - 5, T, X, T);
            g.drawLine(X - 5, T + 11, X, T + 11);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace tv
