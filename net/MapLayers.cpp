// Layering: the order of a net's nodes, and its back and front layer.
#include "framework/core/Text.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tv {

namespace {

// Takes the node at `from` out and puts it in at `to`, invalidating it.
void moveNode(fw::Array<fw::Ref<Node>>& nodes, qsizetype from, qsizetype to) {
    // The Ref is copied, not bound to the array entry, because remove() shifts the entries and the
    // node is still needed for the insert.
    const fw::Ref<Node> n = nodes[from];
    nodes.remove(from);
    // `to` is the node's final index, counted after the removal: moving A from 0 to 2 in A B C
    // gives B C A.
    nodes.insert(to, n);
    n->Inval(3);
}

} // namespace

// This is the size of the back layer as long as back nodes stand before front ones. It is
// Nodes.count() when no node is in front, and 0 for an empty net.
std::int64_t Map::NodesGetFront() const {
    for (qsizetype i = 0; i < Nodes.count(); ++i)
        if (!Nodes[i]->back)
            return i;
    return Nodes.count();
}

// The node is ignored: each command acts on the whole selection. An unknown command does nothing.
void Map::NodesSend(const fw::Ref<Node>&, const QString& command) {
    const auto is = [&command](const char* c) { return fw::sameText(command, QString::fromLatin1(c)); };
    if (is("Send Front"))
        NodesBackFront(false);
    else if (is("Send Back"))
        NodesBackFront(true);
    else if (is("Send Forward"))
        NodesBackwardForward(false);
    else if (is("Send Backward"))
        NodesBackwardForward(true);
    else if (is("Send Front layer"))
        NodesBackFrontLayer(false);
    else if (is("Send Back layer"))
        NodesBackFrontLayer(true);
}

// Each layer is handled on its own, [0, c) and then [c, last], so no node crosses the border.
// Selected nodes keep their order among themselves.
void Map::NodesBackFront(bool toBack) {
    const std::int64_t c = NodesGetFront();
    const std::int64_t last = Nodes.ubound();
    if (!toBack) {
        // After a move, i stays, since the next node has slid into its place. j shrinks to keep
        // moved nodes from being met again. With A and C selected, A B C becomes B C A, then B A
        // C.
        for (std::int64_t i = 0, j = c - 1; i <= j;) {
            if (Nodes[i]->sel > 0) {
                moveNode(Nodes, i, c - 1);
                --j;
            } else {
                ++i;
            }
        }
        for (std::int64_t i = c, l = last; i <= l;) {
            if (Nodes[i]->sel > 0) {
                moveNode(Nodes, i, last);
                --l;
            } else {
                ++i;
            }
        }
        return;
    }
    // This mirrors the loop above, walking down and inserting at 0. With A and C selected, A B C
    // becomes C A B, then A C B.
    for (std::int64_t k = c - 1, m = 0; k >= m;) {
        if (Nodes[k]->sel > 0) {
            moveNode(Nodes, k, 0);
            ++m;
        } else {
            --k;
        }
    }
    for (std::int64_t k = last, d = c; k >= d;) {
        if (Nodes[k]->sel > 0) {
            moveNode(Nodes, k, c);
            ++d;
        } else {
            --k;
        }
    }
}

void Map::NodesBackwardForward(bool backward) {
    auto& list = Nodes.list();
    if (!backward) {
        // Walking from the top moves a node one step at most, because after the swap the loop goes
        // on below it.
        for (qsizetype i = list.size() - 1; i >= 0; --i) {
            // The test for the last index must come before list[i + 1] is read. The final test
            // stops a back node at the border to the front layer.
            if (list[i]->sel <= 0 || i == list.size() - 1 || (list[i]->back && !list[i + 1]->back))
                continue;
            list.swapItemsAt(i, i + 1);
            list[i + 1]->Inval(3);
        }
        return;
    }
    for (qsizetype j = 0; j < list.size(); ++j) {
        if (list[j]->sel <= 0 || j == 0 || (!list[j]->back && list[j - 1]->back))
            continue;
        list.swapItemsAt(j, j - 1);
        list[j - 1]->Inval(3);
    }
}

void Map::NodesBackFrontLayer(bool toBack) {
    fw::Array<fw::Ref<Node>> moved;
    for (qsizetype i = Nodes.ubound(); i >= 0; --i) {
        const fw::Ref<Node> n = Nodes[i];
        // Nodes already in the wanted layer keep their place.
        if (n->sel <= 0 || n->back == toBack)
            continue;
        Nodes.remove(i);
        moved.append(n);
        n->Inval(3);
        n->back = toBack;
    }
    // `moved` holds the topmost node first. Inserting each at 0 leaves the lowest at the very
    // bottom, while the other branch appends in reverse, so both keep the nodes' relative order.
    if (toBack) {
        for (const fw::Ref<Node>& n : moved)
            Nodes.insert(0, n);
    } else {
        for (qsizetype k = moved.ubound(); k >= 0; --k)
            Nodes.append(moved[k]);
    }
}

// Puts the node directly above the highest selected node that stands over it, or leaves it where
// it is if there is none.
void Map::NodeFrontSelectx(const fw::Ref<Node>& which) {
    const fw::Ref<Node> node = which;  // the caller may pass an entry of Nodes itself
    const std::int64_t at = node->IndexInMap();
    for (qsizetype i = Nodes.ubound(); i > at; --i) {
        if (Nodes[i]->sel > 0) {
            Nodes.remove(at);
            // The removal moved the selected node down to i - 1, so index i is the place just
            // above it.
            Nodes.insert(i, node);
            return;
        }
    }
}

// The counterpart: the node goes directly below the lowest selected node under it. With B
// selected, A B N becomes A N B.
void Map::NodeBackSelectx(const fw::Ref<Node>& which) {
    const fw::Ref<Node> node = which;  // the caller may pass an entry of Nodes itself
    const std::int64_t at = node->IndexInMap();
    for (qsizetype i = 0; i < at; ++i) {
        if (Nodes[i]->sel > 0) {
            Nodes.remove(at);
            Nodes.insert(i, node);
            return;
        }
    }
}

} // namespace tv
