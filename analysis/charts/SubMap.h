#pragma once
// A rectangular piece of a net being built and laid out: an ordered list of
// items (nodes of the net or nested sub-maps) and, perhaps, a node of its
// own (a head node its items are linked to, or a frame round them). It draws
// nothing itself: everything it makes is a node, link or group of the net,
// and laying out moves those nodes. Its rectangle only grows.
//
//   SubMap m(net, "Tall");                 // head node "Tall"
//   m.AddLinkedNode("very tall", includes, true);
//   m.LayoutAttR(14, 6);                   // items in a bow right of the head
//   m.Group();
#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "util/cRect.h"

namespace tv {

class Map;
class Node;

class SubMap : public fw::Object, public cRect {
public:
    // Empty rectangle, no own node, no items.
    explicit SubMap(Map& net);
    // With a head node (type 0 at the origin) labelled so; the rectangle
    // is the head's box.
    SubMap(Map& net, const QString& label);
    QString className() const override { return QStringLiteral("SubMap"); }

    // The node of an item: a node itself, a sub-map's own node.
    static fw::Ref<Node> NodeOf(const fw::Ref<fw::Object>& item);
    static cRect& RectOf(const fw::Ref<fw::Object>& item);

    fw::Ref<Node> GetNode() const { return mNode; }
    // The own node (when there is one), then each item's nodes, depth first.
    void AccumulateNodes(std::vector<fw::Ref<Node>>& nodes) const;
    // The rectangle, the own node and every item, each by its own move.
    void MoveMeBy(std::int64_t dx, std::int64_t dy) override;

    // Every item's box unioned into the rectangle.
    void SetupRect();
    // One group of the net of AccumulateNodes's nodes.
    void Group();
    fw::Ref<Node> AddNewNode(const QString& label);
    void AddItem(const fw::Ref<fw::Object>& item);
    // A new node linked with the own node: from it when outward, to it when not.
    fw::Ref<Node> AddLinkedNode(const QString& label, std::int64_t linkType, bool outward);
    void AddLinkedNodes(const QStringList& labels, std::int64_t linkType, bool outward);
    // A link from item i's node to item j's node.
    void AddLink(std::int64_t i, std::int64_t j, std::int64_t linkType);
    // A link between every item's node and the node (from the node when outward).
    void AddLinks(const fw::Ref<Node>& node, std::int64_t linkType, bool outward);
    // A frame node of the named type round the rectangle widened by 4; it
    // becomes the own node (none when the net has no such enclosing type).
    void AddEnclosure(const QString& typeName, const QString& label);
    // The centre x of the own node (when asked and there is one) or of the
    // rectangle; the centre y into y.
    std::int64_t GetCenter(std::int64_t& y, bool useNode) const;
    // The items' widths side by side with the gap between neighbours.
    std::int64_t CalcWidth(std::int64_t gap) const;
    // The items in a row from x 0, each centred in the tallest's band.
    void LayoutH(std::int64_t gap);
    // The items in a column right of the own node, bowed outwards.
    void LayoutAttR(std::int64_t xGap, std::int64_t yGap);

    std::vector<fw::Ref<fw::Object>> mItems;
    fw::Ref<Node> mNode;
    Map* itsMap;
};

} // namespace tv
