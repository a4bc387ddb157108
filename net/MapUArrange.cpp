/*
 * Resizes, mirrors, minimizes and moves lists of nodes, and turns typed text into positions.
 * CommandNodes gathers the selection, while the arranging functions work on whatever list they are
 * given. Each of these holds a Map::LinkUpdates until it returns. Typed text goes through
 * TypedNumber, so neither NaN nor a value beyond the limit reaches the integer conversion.
 */
#include <algorithm>
#include <cmath>

#include <QStringList>

#include "framework/core/Numbers.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"

namespace tv::MapU {

double TypedNumber(const QString& text) {
    const double v = fw::val(text);
    // NaN has to go first: std::clamp would hand it back unchanged, as comparisons with it are
    // false.
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -double(kTypedLimit), double(kTypedLimit));
}

std::int64_t TypedInteger(const QString& text) { return fw::toInt64(TypedNumber(text)); }

fw::Array<fw::Ref<Node>> CommandNodes(const Map& net, const fw::Ref<Node>& extra) {
    fw::Array<fw::Ref<Node>> nodes = net.GetSelectedNodes({});
    if (extra && nodes.indexOf(extra) < 0)
        nodes.append(extra);
    return nodes;
}

void NodesSameSize(Map& net, const fw::Array<fw::Ref<Node>>& nodes, bool sameWidth, bool sameHeight, bool repaint) {
    const Map::LinkUpdates links(net);
    std::int64_t w = 0, h = 0;
    // Both maxima are settled before the first SetSize, so widths 40 and 70 both become 70.
    for (const fw::Ref<Node>& n : nodes) {
        w = std::max(w, n->width);
        h = std::max(h, n->height);
    }
    for (const fw::Ref<Node>& n : nodes) {
        n->SetSize(sameWidth ? w : n->width, sameHeight ? h : n->height, repaint);
        net.LinksToNodeUpdate(*n, repaint);
    }
}

cRect NodesFlip(Map& net, const fw::Array<fw::Ref<Node>>& nodes, bool across, bool down, bool repaint) {
    const Map::LinkUpdates links(net);
    cRect b;
    for (const fw::Ref<Node>& n : nodes)
        b.Union(n.get(), 0);
    for (const fw::Ref<Node>& n : nodes) {
        // With box left 10 and width 100, a node at 20 of width 30 lands at 20 + 100 - 20 - 30 =
        // 70.
        if (across)
            n->left = 2 * b.left + b.width - n->left - n->width;
        if (down)
            n->top = 2 * b.top + b.height - n->top - n->height;
    }
    // A second pass, so links are updated only once both of their ends may have moved.
    for (const fw::Ref<Node>& n : nodes)
        net.LinksToNodeUpdate(*n, repaint);
    if (repaint)
        b.Inval(3);
    return b;
}

void NodesMinimize(Map& net, const fw::Array<fw::Ref<Node>>& nodes, bool repaint) {
    const Map::LinkUpdates links(net);
    for (const fw::Ref<Node>& n : nodes) {
        n->Minimize(repaint);
        net.LinksToNodeUpdate(*n, repaint);
    }
}

void NodesNudge(const fw::Array<fw::Ref<Node>>& nodes, std::int64_t dx, std::int64_t dy) {
    const fw::Ref<Map> net = nodes.isEmpty() ? fw::Ref<Map>() : nodes[0]->itsMap();
    const Map::LinkUpdates links(net.get());
    for (const fw::Ref<Node>& n : nodes)
        n->MoveMeBy(dx, dy, true);
}

QString LocationText(const fw::Array<fw::Ref<Node>>& nodes) {
    QStringList entries;
    for (const fw::Ref<Node>& n : nodes)
        entries.append(n->Str(QStringLiteral(" "), 0, 0) + QLatin1Char(' ') + n->label);
    return entries.join(QStringLiteral(", "));
}

bool LocationSet(Map& net, const fw::Array<fw::Ref<Node>>& nodes, const QString& text) {
    if (nodes.isEmpty())
        return false;
    const QStringList parts = text.split(QLatin1Char(' '));
    // Four pieces are required though only the first two are read; a doubled space counts as an
    // empty piece.
    if (parts.count() < 4)
        return false;
    const Map::LinkUpdates links(net);
    const Node& first = *nodes[0];
    // Both shifts are fixed before the loop, because first is among the nodes moved. With first at
    // 10, 20, the text "50 5 30 30" shifts every node by 40 and -15.
    const std::int64_t dx = fw::toInt64(TypedNumber(parts[0]) - double(first.left));
    const std::int64_t dy = fw::toInt64(TypedNumber(parts[1]) - double(first.top));
    for (const fw::Ref<Node>& n : nodes) {
        n->MoveBy(dx, dy, true);
        net.LinksToNodeUpdate(*n, true);
    }
    return true;
}

} // namespace tv::MapU
