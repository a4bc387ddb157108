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

    fw::Array<fw::Ref<Node>> mNodes;
    fw::Array<fw::Ref<Link>> mLinksI;
    fw::Array<fw::Ref<Link>> mLinksE;
};

} // namespace tv
