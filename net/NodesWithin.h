#pragma once
// The nodes of a net filed once by their left and by their top edges, for
// asking which nodes lie strictly inside each of many nodes (the contexts of
// a knowledge net): each question tests only the nodes whose edge lies
// within its rectangle along the narrower of the two spans, and answers as
// Map::GetNodesWithin does, in the order of the net's nodes. The net must
// not change while it is asked.
//
//   const tv::NodesWithin within(*net);
//   for (std::int64_t c : contexts)
//       inside = within.Of(*net->Nodes[c]);
#include <cstdint>
#include <vector>

#include "framework/core/Array.h"

namespace tv {

class Map;
class Node;

class NodesWithin {
public:
    explicit NodesWithin(const Map& net);

    // Whether q lies strictly inside outer (its edges within, none on its
    // frame), q not being outer itself.
    static bool Inside(const Node& q, const Node& outer);
    // The numbers of the nodes strictly inside outer, ascending.
    fw::Array<std::int64_t> Of(const Node& outer) const;

private:
    struct Edge {
        std::int64_t at;
        std::int64_t node;
    };
    const Map& net_;
    // Nodes of no negative size, by each edge (a node inside has its edge
    // within the outer's span); the others are asked each time.
    std::vector<Edge> byLeft_, byTop_;
    std::vector<std::int64_t> others_;
};

} // namespace tv
