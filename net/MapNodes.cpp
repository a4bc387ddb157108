// Adding, removing, changing and finding the nodes of a net.
#include "net/Link.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/NodeGroup.h"
#include "net/NodesWithin.h"

namespace tv {

// The new node goes to the end of the list, where FindHitNode looks first. With `inval` its area
// is marked for redrawing.
fw::Ref<Node> Map::AddNode(std::int64_t type, std::int64_t left_, std::int64_t top_, std::int64_t width_,
                           std::int64_t height_, const QString& label, const QString& note, std::uint32_t mark,
                           bool inval) {
    fw::Ref<Node> n = Node::New(self(), type, left_, top_, width_, height_, label, note, mark, 0);
    if (inval)
        n->Inval(3);
    Nodes.append(n);
    return n;
}

fw::Ref<Node> Map::AddNode(std::int64_t type, std::int64_t left_, std::int64_t top_, const QString& label) {
    return AddNode(type, left_, top_, 0, 0, label, QString(), 0, false);
}

fw::Ref<Node> Map::AddNode(const fw::Ref<fw::Dictionary>& properties, bool inval) {
    fw::Ref<Node> n = Node::New(self(), properties);
    if (inval)
        n->Inval(3);
    Nodes.append(n);
    return n;
}

// The node's links go with it and are repainted whatever `inval` says. If it belongs to a group,
// that group is removed too.
void Map::RemoveNode(std::int64_t index, bool inval) {
    // The copy keeps the node at hand for the steps below.
    const fw::Ref<Node> n = Nodes[index];
    LinksToNodeRemove(n, true);
    if (inval)
        n->Inval(3);
    if (const fw::Ref<NodeGroup> g = n->itsGroup())
        RemoveGroup(g);
    Nodes.remove(index);
}

void Map::DeleteSelected() {
    // What removing each selected node in turn does, in one pass over the
    // links and one over the nodes however many are selected.
    const auto selected = [](const fw::Ref<Node>& n) { return n && n->sel > 0; };
    // A link may lack an end, which is why `selected` tests for null first.
    removeLinksIf([&selected](const Link& l) { return selected(l.startNode) || selected(l.endNode); }, true);
    // This pass only invalidates and removes groups. The nodes themselves leave the list together
    // at the end, after their links.
    for (qsizetype i = Nodes.ubound(); i >= 0; --i) {
        const fw::Ref<Node>& n = Nodes[i];
        if (!selected(n))
            continue;
        n->Inval(3);
        if (const fw::Ref<NodeGroup> g = n->itsGroup())
            RemoveGroup(g);
    }
    Nodes.list().removeIf(selected);
}

// Removes the selected nodes one at a time, each with its links, and leaves groups as they are.
// The copy `n` is needed because the node is used after it has left the list.
void Map::DeleteSelected1() {
    for (qsizetype i = Nodes.ubound(); i >= 0; --i) {
        const fw::Ref<Node> n = Nodes[i];
        if (n->sel <= 0)
            continue;
        Nodes.remove(i);
        LinksToNodeRemove(n, true);
        n->Inval(3);
    }
}

void Map::SetNodeNote(std::int64_t index, const QString& note) { Nodes[index]->note = Node::CleanText(note); }

void Map::SetNodeMark(std::int64_t index, std::uint32_t mark, bool inval) {
    Node& n = *Nodes[index];
    // An unchanged mark returns early and causes no redraw. SetNodeSelect does the same.
    if (n.mark == mark)
        return;
    n.mark = mark;
    if (inval)
        n.Inval(3);
}

void Map::SetNodeSelect(std::int64_t index, std::int64_t sel, bool inval) {
    Node& n = *Nodes[index];
    if (n.sel == sel)
        return;
    n.sel = sel;
    if (inval)
        n.Inval(3);
}

// Searches from the end of the list, so where nodes overlap, the one nearer the top wins. `zone`
// tells which part of it was hit, and is 0 on a miss.
fw::Ref<Node> Map::FindHitNode(std::int64_t x, std::int64_t y, std::int64_t& zone, bool commandKey) {
    for (qsizetype i = Nodes.ubound(); i >= 0; --i) {
        const fw::Ref<Node>& n = Nodes[i];
        const fw::Ref<Style> t = GetStyle(n->type);
        if (!n->Within(x, y, zone, t->form == Style::Oval))
            continue;
        // A node with such a style lets the click through to those beneath it.
        if (t->state & Style::NoHit)
            continue;
        // With top 100, th 14 and pensize 1, a click in zone 1 counts down to y 117. From 118 on,
        // the search goes on with the nodes below.
        if (t->form == Style::Enclosure) {
            // Below its head line an enclosure lets the click through.
            if (zone == 1 && y > n->top + t->th + t->pensize + 2)
                continue;
        } else if (n->sel == 3) {
            // Zones 2 to 5 become 6 to 9 for a node whose sel is 3. For other nodes, the branch
            // below brings 6 and up back by 4, so 7 becomes 3.
            if (zone >= 2 && zone <= 5)
                zone += 4;
        } else if (zone >= 6) {
            zone -= 4;
        }
        // The node's index is left in temp, and holds only until the order of the list changes.
        n->temp = i;
        // With the command key down, a hit counts as zone 1 wherever it falls.
        if (commandKey)
            zone = 1;
        return n;
    }
    zone = 0;
    return {};
}

fw::Ref<Node> Map::FindHitNode(std::int64_t x, std::int64_t y, bool commandKey) {
    std::int64_t zone = 0;
    return FindHitNode(x, y, zone, commandKey);
}

// Returns indexes into Nodes in rising order, which a later change to the list makes out of date.
fw::Array<std::int64_t> Map::GetNodesWithin(const Node& node) const {
    fw::Array<std::int64_t> inside;
    for (qsizetype i = 0; i < Nodes.count(); ++i)
        if (NodesWithin::Inside(*Nodes[i], node))
            inside.append(i);
    return inside;
}

// Maps each node to its index at the time of the call. Make it anew after nodes are added, removed
// or moved.
QHash<const Node*, std::int64_t> Map::NodeNumbers() const {
    QHash<const Node*, std::int64_t> number;
    number.reserve(Nodes.count());
    for (qsizetype i = 0; i < Nodes.count(); ++i)
        number.insert(Nodes[i].get(), i);
    return number;
}

} // namespace tv
