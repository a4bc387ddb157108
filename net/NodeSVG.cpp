// A node as one SVG group: the dispatch by export kind, the frame shape and
// the frame decorations. Coordinates are the net's own.
#include "framework/core/Text.h"
#include "net/Map.h"
#include "net/Node.h"
#include "util/OStream.h"
#include "text/SvgText.h"

namespace tv {

using SvgText::real;

// Routes a node to its raw, SVG or PDF writer by kind; a kind that matches none writes nothing.
// For SVG, the node becomes one group whose content depends on whether it is special, an enclosure
// or an ordinary node. The frame goes through a chain: SVGFrameFill turns colours into attributes,
// SVGFrameBox adds the box shrunk for the pen, and ExportSVGFrame writes the shape and then its
// decoration.
void Node::Export(OStream& stream, const QString& kind, std::int64_t index) {
    if (fw::sameText(kind, QStringLiteral("RAW")))
        ExportRaw(stream, index);
    else if (fw::sameText(kind, QStringLiteral("SVG")))
        ExportSVG(stream, index);
    else if (fw::sameText(kind, QStringLiteral("PDF")))
        ExportPDF(stream, index);
}

void Node::ExportSVG(OStream& stream, std::int64_t index) {
    // The group is opened before the branches and closed after them, so a node that draws nothing
    // still has its element with the id "N" and index.
    stream.Writeln(QStringLiteral("<g id=\"N") + SvgText::integer(index) + QStringLiteral("\">"));
    const fw::Ref<Style> style = itsMap()->GetStyle(type);
    const bool scale = (style->state & Style::PictureOwnSize) == 0;
    if (IsSpecial()) {
        ExportSVGSpecial(stream, *style);
    } else if (style->form == Style::Enclosure) {
        // The enclosure writer adds its own mark and text, so only the image is left to do here.
        ExportSVGEnclosure(stream, *style);
        ExportSVGImage(stream, scale, index);
    } else {
        // SVG paints later elements over earlier ones: the mark lies over the frame, the text over
        // the mark and the image on top. Changing the order of these calls changes what is
        // covered.
        ExportSVGFrame(stream, *style);
        if ((mark & 63) > 0)
            ExportSVGMark(stream, *style);
        ExportSVGText(stream, *style);
        ExportSVGImage(stream, scale, index);
    }
    stream.Writeln(QStringLiteral("</g>"));
}

// A plain node has no image. NodePicture and NodeGraph override this, which lets ExportSVG call it
// without asking for the node's class.
void Node::ExportSVGImage(OStream&, bool, std::int64_t) {}

void Node::SVGFrameFill(const Style& style, bool& framed, bool& filled, QString& stroke, QString& fill,
                        double& pen) const {
    fw::Color frameColour, fillColour;
    std::int64_t penWidth = 0;
    GetFrameFill(style, framed, filled, frameColour, fillColour, penWidth);
    pen = double(penWidth);
    // An absent part is written as "none" and not left out, since SVG fills a shape without a fill
    // attribute in black.
    stroke = framed ? SvgText::colour(QStringLiteral("stroke"), frameColour) : QStringLiteral(" stroke=\"none\"");
    fill = filled ? SvgText::colour(QStringLiteral("fill"), fillColour) : QStringLiteral(" fill=\"none\"");
}

Node::SvgFrame Node::SVGFrameBox(const Style& style) const {
    SvgFrame f;
    SVGFrameFill(style, f.framed, f.filled, f.stroke, f.fill, f.pen);
    // SVG centres a stroke on the outline, so the shape moves in by half the pen and loses a whole
    // pen in size to keep the stroke inside the node's box. With left 10, width 100 and pen 2, x
    // is 11 and w is 98, and the stroke covers 10 to 110.
    f.x = double(left) + f.pen / 2, f.y = double(top) + f.pen / 2;
    f.w = double(width) - f.pen, f.h = double(height) - f.pen;
    return f;
}

QString Node::SVGFrame(const Style& style) const {
    fw::Color colour = style.frame();
    // 192 is 64 + 128, but only bit 64 changes the stroke. With bit 128 alone the style's frame
    // colour is kept.
    if ((mark & 192) > 0) {
        fw::Color fill;
        const fw::Color outline = itsMap()->GetMarkColors(mark, fill);
        if ((mark & 64) != 0)
            colour = outline;
    }
    return SvgText::colour(QStringLiteral("stroke"), colour);
}

namespace {

// The element of a frame form around x, y, w, h after the leading attributes;
// "" for a form without a shape.
QString frameShape(std::int64_t form, const QString& attributes, double x, double y, double w, double h) {
    switch (form) {
    case Style::Rectangle:
    case Style::RoundRectangle:
        return QStringLiteral("<rect") + attributes + QStringLiteral(" x=\"") + real(x) + QStringLiteral("\" y=\"") +
               real(y) + QStringLiteral("\" width=\"") + real(w) + QStringLiteral("\" height=\"") + real(h) +
               (form == Style::RoundRectangle ? QStringLiteral("\" rx=\"5\" ry=\"5\"/>") : QStringLiteral("\"/>"));
    case Style::Oval:
        // The box becomes a centre and two radii: x 11 and w 98 give cx 60 and rx 49.
        return QStringLiteral("<ellipse") + attributes + QStringLiteral(" cx=\"") + real(x + w / 2) +
               QStringLiteral("\" cy=\"") + real(y + h / 2) + QStringLiteral("\" rx=\"") + real(w / 2) +
               QStringLiteral("\" ry=\"") + real(h / 2) + QStringLiteral("\"/>");
    default: return {};
    }
}

QString nodeLineElement(const QString& stroke, const QString& x1, const QString& y1, const QString& x2,
                    const QString& y2) {
    return QStringLiteral("<line") + stroke + QStringLiteral(" x1=\"") + x1 + QStringLiteral("\" y1=\"") + y1 +
           QStringLiteral("\" x2=\"") + x2 + QStringLiteral("\" y2=\"") + y2 + QStringLiteral("\"/>");
}

void writeNotEmpty(OStream& stream, const QString& line) {
    if (!line.isEmpty())
        stream.Writeln(line);
}

} // namespace

void Node::ExportSVGFrame(OStream& stream, const Style& style) const {
    const SvgFrame f = SVGFrameBox(style);
    const QString& stroke = f.stroke;
    const double pen = f.pen, x = f.x, y = f.y, w = f.w, h = f.h;
    if (f.framed || f.filled) {
        QString attributes = stroke + f.fill;
        // 1 is SVG's own default stroke width, so the attribute is written only for another pen.
        if (pen != 1)
            attributes += QStringLiteral(" stroke-width=\"") + real(pen) + QLatin1Char('"');
        writeNotEmpty(stream, frameShape(style.form, attributes, x, y, w, h));
    }
    // The decorations reuse the frame's stroke. On an unframed node that is "none", so their
    // elements are written but do not show.
    switch (style.decoration) {
    case 1:
        // A second outline of the same form, 2 inside the inner edge of the frame on all sides.
        // With left 10, width 100 and pen 1, x is 10.5 and w 99, so the inner shape starts at 13
        // and is 94 wide, ending at 107.
        writeNotEmpty(stream, frameShape(style.form, stroke + QStringLiteral(" fill=\"none\""), x + pen / 2 + 2,
                                         y + pen / 2 + 2, w - (pen + 4), h - (pen + 4)));
        break;
    case 2: {
        const QString ym = SvgText::integer(top + height / 2);
        // Two ticks of length 3 at mid height, just inside the frame: with left 10, width 100 and
        // pen 1 they run from 11 to 14 and from 105 to 108.
        stream.Writeln(nodeLineElement(stroke, real(double(left) + pen), ym, real(double(left) + pen + 3), ym));
        stream.Writeln(nodeLineElement(stroke, real(double(left + width) - pen - 4), ym,
                                   real(double(left + width) - pen - 1), ym));
        break;
    }
    case 3: {
        const QString y1 = SvgText::integer(top), y2 = SvgText::integer(top + height - 1);
        // Two upright lines over the node's height, 2.5 inside the frame: at 13.5 and 106.5 for
        // left 10, width 100 and pen 1.
        const QString xl = real(double(left) + pen + 2.5), xr = real(double(left + width) - pen - 2.5);
        stream.Writeln(nodeLineElement(stroke, xl, y1, xl, y2));
        stream.Writeln(nodeLineElement(stroke, xr, y1, xr, y2));
        break;
    }
    default: break;
    }
}

} // namespace tv
