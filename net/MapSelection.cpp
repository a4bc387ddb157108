// The selection of a net: queries, setting it and the drag set.
#include <unordered_set>

#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/NodeGroup.h"
#include "net/NodesDrag.h"
#include "util/GeneralUConstants.h"

namespace tv {

bool Map::AnySelected() const {
    for (const fw::Ref<Node>& n : Nodes)
        if (n->sel > 0)
            return true;
    return false;
}

// A net without nodes counts as all selected, whereas AnySelected gives false for it.
bool Map::AllSelected() const {
    for (const fw::Ref<Node>& n : Nodes)
        if (n->sel == 0)
            return false;
    return true;
}

fw::Array<std::int64_t> Map::GetSelectedN() const {
    fw::Array<std::int64_t> indices;
    for (qsizetype i = 0; i < Nodes.count(); ++i)
        if (Nodes[i]->sel > 0)
            indices.append(i);
    return indices;
}

// Pass a null reference for except to leave nothing out, as SelectedStr does.
fw::Array<fw::Ref<Node>> Map::GetSelectedNodes(const fw::Ref<Node>& except) const {
    fw::Array<fw::Ref<Node>> nodes;
    for (const fw::Ref<Node>& n : Nodes)
        if (n->sel >= 1 && !(n == except))
            nodes.append(n);
    return nodes;
}

// Splits nodes into loose ones and outermost groups. Three selected nodes, two of them inside the
// same top group, give one node and one group. One selected member is enough to bring in its whole
// top group.
void Map::OutermostUnits(bool selectedOnly, fw::Array<fw::Ref<Node>>& nodes,
                         fw::Array<fw::Ref<NodeGroup>>& groups) const {
    // The groups kept so far, to keep each once in time linear in the nodes.
    std::unordered_set<const NodeGroup*> kept;
    // Groups the caller already has count as kept and are not appended again.
    for (const fw::Ref<NodeGroup>& g : groups)
        kept.insert(g.get());
    for (const fw::Ref<Node>& n : Nodes) {
        if (selectedOnly && n->sel < 1)
            continue;
        if (const fw::Ref<NodeGroup> g = n->itsGroup()) {
            const fw::Ref<NodeGroup> top = g->TopGroup();
            // insert reports true only the first time a group is seen.
            if (kept.insert(top.get()).second)
                groups.append(top);
        } else {
            nodes.append(n);
        }
    }
}

void Map::GetSelected(fw::Array<fw::Ref<Node>>& nodes, fw::Array<fw::Ref<NodeGroup>>& groups) const {
    // A fresh list, so groups is replaced by the result, while nodes is appended to.
    fw::Array<fw::Ref<NodeGroup>> tops;
    OutermostUnits(true, nodes, tops);
    groups = tops;
}

QString Map::SelectedStr() const {
    // With nothing selected, all nodes are described.
    const fw::Array<fw::Ref<Node>> described = AnySelected() ? GetSelectedNodes({}) : Nodes;
    QStringList lines;
    for (const fw::Ref<Node>& n : described)
        lines.append(QStringLiteral("%1, %2, %3, %4: \t").arg(n->left).arg(n->top).arg(n->width).arg(n->height)
                     + n->GetName());
    return lines.join(GeneralU::gEOL);
}

QString Map::GetDragStr() const {
    QString text;
    for (const fw::Ref<Node>& n : Nodes) {
        if (n->sel <= 0)
            continue;
        // The separator is added only once there is text, so the result never starts with a line
        // end.
        if (!text.isEmpty())
            text += GeneralU::gEOL;
        text += n->label;
    }
    return text;
}

void Map::SetSelectAll(std::int64_t sel, bool inval) {
    for (qsizetype i = 0; i < Nodes.count(); ++i)
        SetNodeSelect(i, sel, inval);
}

void Map::SetSelectIn(const cRect& rect, std::int64_t sel) {
    // Writes the field directly and not through SetNodeSelect, so nothing here asks for a repaint.
    // Nodes outside the rectangle keep their selection.
    for (const fw::Ref<Node>& n : Nodes)
        if (n->sel != sel && rect.Includes(*n))
            n->sel = sel;
}

NodesDrag Map::MakeDrag() const {
    fw::Array<fw::Ref<Node>> nodes;
    for (const fw::Ref<Node>& n : Nodes)
        if (n->sel > 0)
            nodes.append(n);
    fw::Array<fw::Ref<Link>> inner, crossing;
    for (const fw::Ref<Link>& l : Links) {
        // A link with both ends selected moves as a whole; with one end selected it only crosses
        // the border of the drag set. A link with neither is left out. Both ends must be non-null.
        const bool start = l->startNode->sel > 0, end = l->endNode->sel > 0;
        if (start && end)
            inner.append(l);
        else if (start || end)
            crossing.append(l);
    }
    return NodesDrag(nodes, inner, crossing);
}

} // namespace tv
