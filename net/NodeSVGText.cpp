// A node's head and label lines as SVG text, laid out as on the screen.
#include <cmath>

#include "net/Map.h"
#include "net/Node.h"
#include "util/OStream.h"
#include "text/SvgText.h"

namespace tv {

using SvgText::real;

// Lays out a node's text from top to bottom: the head, centred on its baseline, a separator under
// it, then the label line by line. In an oval the separator must end at the curve, so OvalChord
// takes the full start and width by reference and narrows them to the chord at that height. It
// changes them only when it returns true.
bool Node::OvalChord(double yl, std::int64_t& x1, double& w) const {
    // d is twice the distance from mid height, so d / h is the relative height in the ellipse.
    // With h 100, yl 20 and w 100, d is 60, share 0.64 and s 0.8; x1 moves by 10 and w becomes 81.
    const double h = double(height), d = h - 2 * yl;
    if (!(h > 0))
        return false;
    const double share = 1 - d * d / (h * h);
    // A height above or below the oval makes share negative, which has no real root. The negated
    // test also turns away a value that is not a number.
    if (!(share >= 0))
        return false;
    const double s = std::sqrt(share);
    x1 += std::int64_t(std::trunc((w - w * s) * 0.5));
    w = w * s + 1;
    return true;
}

void Node::ExportSVGText(OStream& stream, const Style& style) const {
    const double cx = double(left) + double(width) * 0.5;
    const std::int64_t yh = top + yHead;
    if ((style.state & Style::HeadShown) != 0) {
        stream.Writeln(QStringLiteral("<text") + style.SVGFont() + style.SVGHead() +
                       QStringLiteral(" text-anchor=\"middle\" x=\"") + real(cx) + QStringLiteral("\" y=\"") +
                       real(double(yh)) + QStringLiteral("\">") + SvgText::escaped(style.name) +
                       QStringLiteral("</text>"));
        if ((style.state & Style::NoSeparator) == 0) {
            const double yl = double(yh + 4);
            std::int64_t x1 = left + style.pensize;
            double w = double(width - 2 * style.pensize);
            // An oval whose height leaves no chord there gets no line.
            const bool shown = style.form != Style::Oval || OvalChord(yl - double(top), x1, w);
            // These decorations draw lines inside the left and right sides, so the separator gives
            // up 2 at each end.
            if (style.decoration == 1 || style.decoration == 3) {
                x1 += 2;
                w -= 4;
            }
            if (shown)
                stream.Writeln(QStringLiteral("<line") + SVGFrame(style) + QStringLiteral(" x1=\"") +
                               SvgText::integer(x1) + QStringLiteral("\" y1=\"") + real(yl) +
                               QStringLiteral("\" x2=\"") + real(double(x1) + w) + QStringLiteral("\" y2=\"") +
                               real(yl) + QStringLiteral("\"/>"));
        }
    }
    // The head is already written by now, so a hidden or empty label leaves just that.
    if ((style.state & Style::NoLabel) != 0 || label.isEmpty())
        return;
    // Font, body style and anchor stand once on the group and are inherited by each line's text
    // element.
    stream.Writeln(QStringLiteral("<g") + style.SVGFont() + style.SVGBody() + QStringLiteral(" text-anchor=\"middle\">"));
    double y = double(top + yBody);
    qsizetype from = 0;
    // The label is walked as in ExportRaw: n characters, then one skipped between lines. For "ab
    // cd" with counts 2 and 2 the pieces start at 0 and 3. y grows by th for an empty piece too,
    // so blank lines keep their height.
    for (const std::int64_t n : num) {
        const QString piece = from < label.size() ? label.mid(from, qsizetype(std::max<std::int64_t>(n, 0))) : QString();
        stream.Writeln(QStringLiteral("<text x=\"") + real(cx) + QStringLiteral("\" y=\"") + real(y) +
                       QStringLiteral("\">") + SvgText::escaped(piece) + QStringLiteral("</text>"));
        from += qsizetype(std::max<std::int64_t>(n, 0)) + 1;
        y += double(style.th);
    }
    stream.Writeln(QStringLiteral("</g>"));
}

} // namespace tv
