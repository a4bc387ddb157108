#pragma once
// The set of nodes that a drag moves together, with the links inside the set
// (both end nodes in it) and those crossing its border (one end node in it).
// Its own rectangle is the union of the nodes' boxes. Made by Map::MakeDrag.
#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "net/Link.h"
#include "net/Node.h"
#include "util/cRect.h"

namespace tv {

class NodesDrag : public cRect {
public:
    NodesDrag(fw::Array<fw::Ref<Node>> nodes, fw::Array<fw::Ref<Link>> inner, fw::Array<fw::Ref<Link>> crossing)
        : mNodes(std::move(nodes)), mLinksI(std::move(inner)), mLinksE(std::move(crossing)) {
        for (const fw::Ref<Node>& n : mNodes)
            Union(n.get(), 0);
    }

    // Moves the whole set one drag step: the box (with the area before and
    // after to repaint), each node, the links inside by the same offset and
    // the links across the border worked out again from their nodes. The
    // nodes themselves are not repainted one by one: the box covers them.
    void MoveBy(std::int64_t dx, std::int64_t dy, bool repaint) {
        if (repaint)
            Inval(3);
        cRect::Offset(dx, dy);
        if (repaint)
            Inval(3);
        for (const fw::Ref<Node>& n : mNodes)
            n->cRect::Offset(dx, dy);
        for (const fw::Ref<Link>& l : mLinksI)
            l->OffSet(dx, dy);
        for (const fw::Ref<Link>& l : mLinksE)
            l->CalcLink(repaint, -1);
    }

    fw::Array<fw::Ref<Node>> mNodes;
    fw::Array<fw::Ref<Link>> mLinksI;
    fw::Array<fw::Ref<Link>> mLinksE;
};

} // namespace tv
