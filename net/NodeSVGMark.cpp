// A node's marks as one SVG group in the mark type's colour.
#include <algorithm>

#include "net/Map.h"
#include "net/Node.h"
#include "util/OStream.h"
#include "text/SvgText.h"

namespace tv {

using SvgText::real;

namespace {

// Draws the marks chosen by the low six bits of a node's mark, each bit adding its own element:
// centre lines, diagonals, a dot and an outer outline. They share one group that carries colour
// and stroke width, which is why svgLine writes bare coordinates. Insets for frame and decoration
// are worked out first and used by the lines and diagonals. In an enclosure the marks other than
// the outline keep to the head strip. Both callers test mark & 63 first, so no empty group is
// written.
QString svgLine(double x1, double y1, double x2, double y2) {
    return QStringLiteral("<line x1=\"") + real(x1) + QStringLiteral("\" y1=\"") + real(y1) +
           QStringLiteral("\" x2=\"") + real(x2) + QStringLiteral("\" y2=\"") + real(y2) + QStringLiteral("\"/>");
}

} // namespace

void Node::ExportSVGMark(OStream& stream, const Style& style) const {
    const double l = double(left), t = double(top), w = double(width), h = double(height);
    const double p = double(style.pensize), th = double(style.th);
    const bool enclosure = style.form == Style::Enclosure;
    // The insets keep the lines off the frame. Decorations 1 to 3 all take room at the sides, but
    // only the inner outline of decoration 1 takes room at top and bottom. With pen size 2,
    // decoration 1 gives 5 and 5, decoration 3 gives hi 5 and vi 2.
    double hi = (style.state & Style::NoFrame) == 0 ? p : 0, vi = hi;
    if (style.decoration >= 1)
        hi += 3;
    if (style.decoration == 1)
        vi += 3;
    // A mark type beyond the net's list (a damaged file) draws in the colour
    // the net answers for it, as the frame does.
    fw::Color fill;
    const fw::Color colour = itsMap()->GetMarkColors(mark, fill);
    // The fill is set here for the dot; the outline shapes below override it with "none" so they
    // do not cover the node.
    stream.Writeln(QStringLiteral("<g stroke-width=\"2\"") + SvgText::colour(QStringLiteral("stroke"), colour) +
                   SvgText::colour(QStringLiteral("fill"), colour) + QLatin1Char('>'));
    // The foot of an enclosure's head strip, 1 above the separator that ExportSVGEnclosure draws:
    // with top 10, pen 1 and th 12 it is 26 and the separator 27.
    const double headFoot = t + p + th + 3;
    if ((mark & 1) != 0) {
        const double cx = l + w * 0.5;
        stream.Writeln(svgLine(cx, t + vi, cx, enclosure ? headFoot : t + h - vi));
    }
    if ((mark & 2) != 0) {
        const double ym = enclosure ? t + p + th * 0.5 + 3 : t + h * 0.5;
        stream.Writeln(svgLine(l + hi, ym, l + w - hi, ym));
    }
    // 12 is 4 + 8: both diagonals use the same corner points, so these are computed once for
    // either bit.
    if ((mark & 12) != 0) {
        double x1 = l + hi, x2 = l + w - hi, y1 = t + vi, y2 = t + h - vi;
        switch (style.form) {
        case Style::RoundRectangle:
            x1 += 1, x2 -= 1, y1 += 1, y2 -= 1;
            break;
        case Style::Oval: {
            // 0.146 is about (1 - 1/√2) / 2, the share of the box at which its diagonal meets the
            // inscribed ellipse, so the ends lie on the oval. Over 0 to 100 the line runs from
            // 14.6 to 85.4.
            const double dx = (x2 - x1) * 0.146;
            x1 += dx, x2 -= dx;
            const double dy = (y2 - y1) * 0.146;
            y1 += dy, y2 -= dy;
            break;
        }
        case Style::Enclosure: y2 = headFoot; break;
        default: break;
        }
        if ((mark & 4) != 0)
            stream.Writeln(svgLine(x1, y1, x2, y2));
        if ((mark & 8) != 0)
            stream.Writeln(svgLine(x1, y2, x2, y1));
    }
    if ((mark & 16) != 0) {
        const double cx = l + w * 0.5, cy = enclosure ? t + p + th * 0.5 + 1 : t + h * 0.5;
        const double across = enclosure ? th : w;
        const double m = std::min(across, h), big = std::max(across, h);
        // A quarter of the shorter side when the sides are similar, 0.4 of it when one is at least
        // twice the other: 40 × 30 gives 7.5, 100 × 30 gives 12. An enclosure compares th, not its
        // width, with the height.
        const double r = 2 * m > big ? m * 0.25 : m * 0.4;
        stream.Writeln(QStringLiteral("<circle cx=\"") + real(cx) + QStringLiteral("\" cy=\"") + real(cy) +
                       QStringLiteral("\" r=\"") + real(r) + QStringLiteral("\"/>"));
    }
    if ((mark & 32) != 0) {
        // One unit outside the box all round. With the group's stroke of 2 it touches the node
        // without covering it: for left 10 the stroke lies from 8 to 10.
        const double x = l - 1, y = t - 1, ow = w + 2, oh = h + 2;
        switch (style.form) {
        case Style::Rectangle:
        case Style::Enclosure:
        case Style::RoundRectangle:
            stream.Writeln(QStringLiteral("<rect fill=\"none\" x=\"") + real(x) + QStringLiteral("\" y=\"") + real(y) +
                           QStringLiteral("\" width=\"") + real(ow) + QStringLiteral("\" height=\"") + real(oh) +
                           (style.form == Style::RoundRectangle ? QStringLiteral("\" rx=\"5\" ry=\"5\"/>")
                                                                : QStringLiteral("\"/>")));
            break;
        case Style::Oval:
            stream.Writeln(QStringLiteral("<ellipse fill=\"none\" cx=\"") + real(x + ow * 0.5) +
                           QStringLiteral("\" cy=\"") + real(y + oh * 0.5) + QStringLiteral("\" rx=\"") +
                           real(ow * 0.5) + QStringLiteral("\" ry=\"") + real(oh * 0.5) + QStringLiteral("\"/>"));
            break;
        default: break;
        }
    }
    stream.Writeln(QStringLiteral("</g>"));
}

} // namespace tv
