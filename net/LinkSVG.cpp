// Links and link types written as SVG, in the order the screen paints them.
#include "framework/core/Text.h"
#include "net/Link.h"
#include "net/LinkStyle.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "util/OStream.h"
#include "text/SvgText.h"

namespace tv {

// Writes one link as export text, and the style rules of its type. Export picks the writer by kind
// and hands back the label node instead of writing it, so the caller can place labels after the
// links. For SVG, Sides works out the geometry and each link type runs the shared Draw with the
// stream as its target.
fw::Ref<Node> Link::Export(OStream& stream, const QString& kind, std::int64_t index, bool showLabels,
                           const fw::Ref<Map>& net) const {
    // A kind that matches none of the three writes nothing, yet a single link still answers its
    // label node.
    if (fw::sameText(kind, QStringLiteral("RAW")))
        ExportRaw(stream, index);
    else if (fw::sameText(kind, QStringLiteral("SVG")))
        ExportSVG(stream, index, *net);
    else if (fw::sameText(kind, QStringLiteral("PDF")))
        ExportPDF(stream, index);
    // The screen shows no label on a double link; neither does an export.
    if (type[1] != -1)
        return {};
    return MakeLabelNode(showLabels, net);
}

void Link::ExportSVG(OStream& stream, std::int64_t index, const Map& net) const {
    stream.Writeln(QStringLiteral("<g id=\"L") + SvgText::integer(index) + QStringLiteral("\">"));
    // Zero offsets keep net coordinates. A double link calls the lambda twice inside the one
    // group: from (0, 0) to (100, 0) the first line runs at y = 4, the second at y = -4.
    Sides(net, 0, 0, [&stream](const LinkStyle& t, double x1, double y1, double x2, double y2, double ux, double uy) {
        t.ExportSVG(stream, x1, y1, x2, y2, ux, uy, 4, 10, 7);
    });
    stream.Writeln(QStringLiteral("</g>"));
}

void LinkStyle::ExportSVG(OStream& stream, double x1, double y1, double x2, double y2, double ux, double uy,
                          double halfWidth, double length, double notch) const {
    DrawerOf<OStream, MapU::SVGShapeL, MapU::SVGShapeP, MapU::SVGShapeD> svg(stream);
    Draw(svg, x1, y1, x2, y2, ux, uy, halfWidth, length, notch);
}

void LinkStyle::ExportSVGStyle(OStream& stream, std::int64_t index) const {
    // Index 3 gives the selectors .L3, .L3T, .L3M and .L3H.
    const QString k = QStringLiteral(".L") + SvgText::integer(index);
    stream.Writeln(k + QStringLiteral(" {") + SvgText::colourProperty(QStringLiteral("stroke"), line()) +
                   QLatin1Char('}'));
    stream.Writeln(k + QStringLiteral("T {stroke: none; ") + SvgText::colourProperty(QStringLiteral("fill"), tail()) +
                   QLatin1Char('}'));
    stream.Writeln(k + QStringLiteral("M {") + SvgText::colourProperty(QStringLiteral("stroke"), center()) +
                   QLatin1Char('}'));
    stream.Writeln(k + QStringLiteral("H {") + SvgText::colourProperty(QStringLiteral("stroke"), head()) +
                   QLatin1Char('}'));
}

} // namespace tv
