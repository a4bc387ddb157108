#pragma once
// What a node and a node group share, so that the canvas drags, aligns and
// spreads a selection without caring which it holds.
#include <cstdint>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "util/cRect.h"

namespace tv {

class Node;

class NodeInterface {
public:
    virtual ~NodeInterface() = default;
    // The bounds: a node's box, a group's union of its members.
    virtual cRect GetRect() const = 0;
    // Moves with the links; with `repaint` old and new areas are invalidated.
    virtual void MoveMeBy(std::int64_t dx, std::int64_t dy, bool repaint) = 0;
    // Lines up with the rectangle: mode AND 12 the direction (0 choose, 4
    // horizontal, 8 vertical, 12 none), mode AND 3 the edge (0 centres,
    // 1 left or top, 2 right or bottom, 3 none).
    virtual void Align(const cRect& rect, std::int64_t mode, bool repaint) = 0;
    // The node behind the object (a group has none).
    virtual fw::Ref<Node> GetNode() = 0;
    // Appends the nodes behind the object.
    virtual void AccumulateNodes(fw::Array<fw::Ref<Node>>& nodes) = 0;
};

} // namespace tv
