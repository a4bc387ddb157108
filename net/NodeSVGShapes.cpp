// Enclosures and special (point) nodes as SVG.
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "util/OStream.h"
#include "text/SvgText.h"

namespace tv {

using SvgText::real;

// Writes the two kinds of node that ExportSVG keeps apart from ordinary ones. An enclosure gets a
// filled head strip, a frame around the whole box, a separator, its marks and one line of text
// with head and label, in painting order. A special node is only a small cross or dot, and both
// its kind and its colour are read from the bits of its type.
void Node::ExportSVGEnclosure(OStream& stream, const Style& style) const {
    const SvgFrame f = SVGFrameBox(style);
    const QString& stroke = f.stroke;
    const std::int64_t p = style.pensize;
    // Only the head strip is filled, leaving the body of the enclosure open. With top 10, pen 1
    // and th 12 it starts at 10.5, is 15.5 high and ends at 26, just above the separator at 27.
    if (f.filled)
        stream.Writeln(QStringLiteral("<rect") + f.fill + QStringLiteral(" x=\"") + real(double(left) + 0.5) +
                       QStringLiteral("\" y=\"") + real(double(top + p) - 0.5) + QStringLiteral("\" width=\"") +
                       SvgText::integer(width - 1) + QStringLiteral("\" height=\"") + real(double(style.th) + 3.5) +
                       QStringLiteral("\"/>"));
    // The frame is a separate element with no fill, because it spans the whole box and a fill
    // would cover the strip and the body.
    if (f.framed)
        stream.Writeln(QStringLiteral("<rect") + stroke + QStringLiteral(" fill=\"none\"") +
                       (p != 1 ? QStringLiteral(" stroke-width=\"") + SvgText::integer(p) + QLatin1Char('"')
                               : QString()) +
                       QStringLiteral(" x=\"") + real(f.x) + QStringLiteral("\" y=\"") + real(f.y) +
                       QStringLiteral("\" width=\"") + real(f.w) + QStringLiteral("\" height=\"") + real(f.h) +
                       QStringLiteral("\"/>"));
    // This depends on the style's bit alone, but the line uses the frame's stroke, so without a
    // frame it is written and does not show.
    if ((style.state & Style::NoSeparator) == 0) {
        const QString y1 = SvgText::integer(top + p + style.th + 4);
        stream.Writeln(QStringLiteral("<line") + stroke + QStringLiteral(" x1=\"") + SvgText::integer(left + p - 1) +
                       QStringLiteral("\" y1=\"") + y1 + QStringLiteral("\" x2=\"") +
                       SvgText::integer(left + width - p) + QStringLiteral("\" y2=\"") + y1 + QStringLiteral("\"/>"));
    }
    // Written before the text so that the head and label stay on top of the mark.
    if ((mark & 63) > 0)
        ExportSVGMark(stream, style);

    const bool headShown = (style.state & Style::HeadShown) != 0;
    const bool bodyShown = (style.state & Style::NoLabel) == 0;
    // Only the text is escaped here; the attributes go in as given and must already be valid
    // markup.
    const auto part = [](const QString& attributes, const QString& text) {
        return QStringLiteral("<tspan") + attributes + QLatin1Char('>') + SvgText::escaped(text) +
               QStringLiteral("</tspan>");
    };
    // With the MapHeadLeft bit clear the head comes before the label; with it set the label comes
    // first.
    const bool headFirst = (style.state & MapU::MapHeadLeft) == 0;
    // The second part is set off by 4 only when a first part stands before it. With the head
    // hidden, a label in second place gets 0 and stays centred.
    const bool firstShown = headFirst ? headShown : bodyShown;
    const QString dx = QStringLiteral(" dx=\"") + (firstShown ? QLatin1Char('4') : QLatin1Char('0')) +
                       QLatin1Char('"');
    // Both parts go into one text element, so the middle anchor centres them together as one line,
    // without their widths being known here.
    QString line = QStringLiteral("<text") + style.SVGFont() + QStringLiteral(" text-anchor=\"middle\" x=\"") +
                   real(double(left) + double(width) * 0.5) + QStringLiteral("\" y=\"") + real(double(top + yHead)) +
                   QStringLiteral("\">");
    if (headFirst) {
        if (headShown)
            line += part(style.SVGHead(), style.name);
        if (bodyShown)
            line += part(style.SVGBody() + dx, label);
    } else {
        if (bodyShown)
            line += part(style.SVGBody(), label);
        if (headShown)
            line += part(style.SVGHead() + dx, style.name);
    }
    stream.Writeln(line + QStringLiteral("</text>"));
}

// The kind sits above bit 9 of the type: 2304 >> 10 is 2, a cross. The result is unsigned, so
// ExportRaw needs only an upper bound before it indexes its names.
std::uint64_t Node::SpecialKind() const { return IsSpecial() ? std::uint64_t(type) >> 10 : 0; }

void Node::ExportSVGSpecial(OStream& stream, const Style& style) const {
    // Bits 8 and 9, just below the kind, choose one of four colours: for type 2304 this is (2304
    // >> 8) & 3 = 1.
    const fw::Color colour = style.GetCol((type >> 8) & 3);
    // Kind 1 and kinds above 3 draw nothing; the group that ExportSVG opened around them stays
    // empty.
    switch (SpecialKind()) {
    case 2: {
        const QString attribute = QStringLiteral("<line  style=\"") +
                                  SvgText::escaped(SvgText::colourProperty(QStringLiteral("stroke"), colour)) +
                                  QLatin1Char('"');
        const auto line = [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
            stream.Writeln(attribute + QStringLiteral(" x1=\"") + SvgText::integer(x1) + QStringLiteral("\" y1=\"") +
                           SvgText::integer(y1) + QStringLiteral("\" x2=\"") + SvgText::integer(x2) +
                           QStringLiteral("\" y2=\"") + SvgText::integer(y2) + QStringLiteral("\"/>"));
        };
        // The cross is centred on left, top itself and reaches 2 each way: at 10, 10 it spans 8 to
        // 12. The dot below is centred in the node's box instead.
        line(left - 2, top - 2, left + 2, top + 2);
        line(left - 2, top + 2, left + 2, top - 2);
        break;
    }
    case 3:
        stream.Writeln(QStringLiteral("<circle  style=\"stroke: none; ") +
                       SvgText::escaped(SvgText::colourProperty(QStringLiteral("fill"), colour)) +
                       QStringLiteral("\" cx=\"") + real(double(left) + double(width) / 2) + QStringLiteral("\" cy=\"") +
                       real(double(top) + double(height) / 2) + QStringLiteral("\" r=\"1.5\"/>"));
        break;
    default: break;
    }
}

} // namespace tv
