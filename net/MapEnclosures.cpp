// Enclosures: nodes made around a rectangle, and moving what they enclose.
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tv {

// Makes a node that frames a given rectangle, and carries along the nodes inside an enclosure that
// has moved. Both makers answer a null reference, with no node added, when the type is unknown by
// name or is not an enclosure. MoveEnclosure runs after the enclosure itself has moved.
fw::Ref<Node> Map::AddEnclosureNode(std::int64_t type, const cRect& r, const QString& label, const QString& note,
                                    std::uint32_t mark) {
    const fw::Ref<Style> t = GetStyle(type);
    if (t->form != Style::Enclosure)
        return {};
    const std::int64_t p = t->pensize, h = t->th;
    // With r at 100, 100 sized 50 × 40, p 2 and h 12, the node is asked for at 98, 81 sized 54 ×
    // 61.
    fw::Ref<Node> n =
        AddNode(type, r.left - p, r.top - h - p - 5, r.width + 2 * p, r.height + 2 * p + h + 5, label, note, mark, false);
    n->MoveMeBy(r.left + r.width / 2 - (n->left + n->width / 2), 0, false);
    return n;
}

fw::Ref<Node> Map::AddEnclosureNode(const QString& typeName, const cRect& r, const QString& label, const QString& note,
                                    std::uint32_t mark) {
    const std::int64_t type = FindStyleN(typeName, -1);
    return type < 0 ? fw::Ref<Node>() : AddEnclosureNode(type, r, label, note, mark);
}

void Map::MoveEnclosure(std::int64_t dx, std::int64_t dy, const fw::Ref<Node>& e, bool inval) {
    if (!e->IsEnclosure())
        return;
    // Steps back to the enclosure's old place, since the other nodes still stand where they were.
    const std::int64_t l = e->left - dx, t = e->top - dy, w = e->width, h = e->height;
    for (const fw::Ref<Node>& n : Nodes) {
        const bool inside = !(n == e) && n->sel == 0 && l < n->left && n->left + n->width < l + w && t < n->top
            && n->top + n->height < t + h;
        n->temp = inside ? 1 : 0;
        if (inside)
            n->MoveBy(dx, dy, inval);
    }
    // Waits until all nodes have moved, so a link between two of them is computed from final
    // positions.
    for (const fw::Ref<Link>& link : Links)
        if (link->startNode->temp > 0 || link->endNode->temp > 0)
            link->CalcLink(inval, -1);
}

} // namespace tv
