// Painting links: each link paints its type (or two, side by side) along its
// end points; label nodes come after all links.
#include <algorithm>
#include <cmath>

#include "framework/core/Graphics.h"
#include "net/Link.h"
#include "net/LinkStyle.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"

namespace tv {

namespace {

// A link's line, its ends and its decorations stay within this distance of
// the segment between its end points.
constexpr std::int64_t kLinkReach = 64;

} // namespace

void Map::PaintLinks(fw::Graphics& g, bool selectedOnly, std::int64_t width, std::int64_t height,
                     std::int64_t xOffset, std::int64_t yOffset, const QRect& exposed) {
    fw::Array<fw::Ref<Node>> labels;
    const bool showAll = ShowLinkLabels();
    const fw::Ref<Map> net = self();
    // Links wholly outside the painted area (a window onto a large net) are
    // not drawn; their labels, which may reach into it, still are. An area
    // without size names none: everything is drawn.
    const QRect seen = PaintedPart(width, height, exposed);
    const bool area = !seen.isEmpty();
    const auto outside = [&](const Link& l) {
        if (!area)
            return false;
        const std::int64_t x1 = l.startX - xOffset - seen.x(), x2 = l.endX - xOffset - seen.x();
        const std::int64_t y1 = l.startY - yOffset - seen.y(), y2 = l.endY - yOffset - seen.y();
        return std::max(x1, x2) < -kLinkReach || std::min(x1, x2) > seen.width() + kLinkReach ||
               std::max(y1, y2) < -kLinkReach || std::min(y1, y2) > seen.height() + kLinkReach;
    };
    for (qsizetype i = std::max<std::int64_t>(0, linkbase); i < Links.count(); ++i) {
        const Link& l = *Links[i];
        fw::Ref<Node> node;
        if (!outside(l))
            node = l.Paint(g, selectedOnly, xOffset, yOffset, showAll, net);
        else if (l.type[1] == -1 && !(selectedOnly && (l.startNode->sel == 0 || l.endNode->sel == 0)))
            node = l.MakeLabelNode(showAll, net);
        if (node)
            labels.append(node);
    }
    for (const auto& node : labels)
        node->Paint(g, 0, xOffset, yOffset);
}

void Link::Direction(double& ux, double& uy) const {
    const double dx = double(endX - startX), dy = double(endY - startY);
    const double len = std::sqrt(dx * dx + dy * dy);
    // A link whose ends coincide has no direction: its figures collapse
    // onto the point and its line is one stroke of length 0.
    ux = len > 0 ? dx * (1 / len) : 0;
    uy = len > 0 ? dy * (1 / len) : 0;
}

void Link::Sides(const Map& net, std::int64_t xOffset, std::int64_t yOffset, const SideDrawer& side) const {
    const double x1 = double(startX - xOffset), y1 = double(startY - yOffset);
    const double x2 = double(endX - xOffset), y2 = double(endY - yOffset);
    double ux = 0, uy = 0;
    Direction(ux, uy);
    if (type[1] == -1) {
        side(*net.GetLinkStyle(type[0]), x1, y1, x2, y2, ux, uy);
        return;
    }
    const double ox = 4 * uy, oy = 4 * ux;
    side(*net.GetLinkStyle(type[0]), x1 - ox, y1 + oy, x2 - ox, y2 + oy, ux, uy);
    const fw::Ref<LinkStyle> second = net.GetLinkStyle(type[1]);
    if (rev1())
        side(*second, x2 + ox, y2 - oy, x1 + ox, y1 - oy, -ux, -uy);
    else
        side(*second, x1 + ox, y1 - oy, x2 + ox, y2 - oy, ux, uy);
}

fw::Ref<Node> Link::Paint(fw::Graphics& g, bool selectedOnly, std::int64_t xOffset, std::int64_t yOffset,
                          bool showAllLabels, const fw::Ref<Map>& net) const {
    if (selectedOnly && (startNode->sel == 0 || endNode->sel == 0))
        return {};
    Sides(*net, xOffset, yOffset,
          [&g](const LinkStyle& t, double x1, double y1, double x2, double y2, double ux, double uy) {
              t.Paint(g, x1, y1, x2, y2, ux, uy, 4, 10, 7);
          });
    if (type[1] != -1)
        return {};
    return MakeLabelNode(showAllLabels, net);
}

void LinkStyle::Draw(ShapeDrawer& drawer, double x1, double y1, double x2, double y2, double ux, double uy,
                     double halfWidth, double length, double notch) const {
    double headOffset = 0, tailOffset = 0;
    if (linetyp > 0)
        drawer.Line(linetyp, line(), x1, y1, x2, y2, ux, uy);
    if (headtyp > 0)
        headOffset = drawer.Polygon(headtyp, head(), x2, y2, ux, uy, halfWidth, length, notch);
    if (headdec > 0)
        drawer.Decoration(headdec, head(), headOffset, x2, y2, ux, uy, halfWidth, length, notch);
    if (tailtyp > 0)
        tailOffset = drawer.Polygon(tailtyp, tail(), x1, y1, -ux, -uy, halfWidth, length, notch);
    if (taildec > 0)
        drawer.Decoration(taildec, tail(), tailOffset, x1, y1, -ux, -uy, halfWidth, length, notch);
    double centreOffset = headOffset - tailOffset + 1000000;
    if (linedec > 0)
        drawer.Decoration(linedec, center(), centreOffset, (x1 + x2) * 0.5, (y1 + y2) * 0.5, ux, uy, halfWidth,
                          length, notch);
}

void LinkStyle::Paint(fw::Graphics& g, double x1, double y1, double x2, double y2, double ux, double uy,
                      double halfWidth, double length, double notch) const {
    DrawerOf<fw::Graphics, MapU::DrawShapeL, MapU::DrawShapeP, MapU::DrawShapeD> screen(g);
    Draw(screen, x1, y1, x2, y2, ux, uy, halfWidth, length, notch);
}

} // namespace tv
