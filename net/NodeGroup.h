#pragma once
// A group binds nodes, and other groups, so that they are selected, moved and
// aligned as one. Groups nest: a group holds its member nodes and sub-groups,
// and each of them refers back to it weakly. The net's Groups list holds
// every group, a group after its sub-groups.
//
// Taking a group out of the net's list (Map::RemoveGroup) dissolves it
// explicitly: its members' and sub-groups' back-references are cleared then,
// whoever else still holds the group.
#include <cstdint>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "net/NodeInterface.h"

namespace tv {

class OStream;

class Map;

class NodeGroup : public fw::Object, public NodeInterface {
public:
    NodeGroup() = default;
    ~NodeGroup() override;
    QString className() const override { return QStringLiteral("NodeGroup"); }

    // Keeps the lists and makes itself the group of each sub-group and node.
    static fw::Ref<NodeGroup> New(const fw::Array<fw::Ref<Node>>& nodes, const fw::Array<fw::Ref<NodeGroup>>& groups);
    fw::Ref<NodeGroup> self() { return fw::Ref<NodeGroup>(sharedAs<NodeGroup>()); }

    fw::Array<fw::Ref<Node>> mNodes;
    // The written position of the last encoding; -1 when left out.
    std::int64_t temp = 0;
    fw::Array<fw::Ref<NodeGroup>> mGroups;
    // The levels of groups from this one down to its deepest sub-group (1
    // for a group of nodes alone), as it was made.
    std::int64_t nesting() const { return nesting_; }
    // How deep a net read from a file may nest its groups: the walks down a
    // group's tree (its box, selection, moves) go a level a call.
    static constexpr std::int64_t kMaxNesting = 1000;

    fw::Ref<NodeGroup> itsGroup() const { return wrGroup_.lock(); }
    void setItsGroup(const fw::Ref<NodeGroup>& group) { wrGroup_ = group; }

    // Every node of the tree gets the value, sub-groups first.
    void SelDown(std::int64_t value, bool repaint);
    // Through the outermost group.
    void SetSelect(std::int64_t value, bool repaint);
    // The members forget the group (one level), then the net removes it.
    void Ungroup(Map& net);
    // Clears the back-references of the direct members and sub-groups that
    // still name this group: how a group leaves the net.
    void Dissolve();
    // The first member's temp ≥ 0; else the first sub-group's answer.
    bool AnySelected() const;
    fw::Ref<NodeGroup> TopGroup();

    cRect GetRect() const override;
    void MoveMeBy(std::int64_t dx, std::int64_t dy, bool repaint) override;
    void Align(const cRect& rect, std::int64_t mode, bool repaint) override;
    fw::Ref<Node> GetNode() override { return {}; }
    void AccumulateNodes(fw::Array<fw::Ref<Node>>& nodes) override;

    // The group record: written members (temp), TAB, written sub-groups.
    // Members and sub-groups that were not written (temp -1) are left out.
    QString Encode() const;
    // One line for developers: the record with every TAB written " G ".
    void DumpGroup(OStream& stream) const;

private:
    std::int64_t nesting_ = 1;
    fw::WeakRef<NodeGroup> wrGroup_;
};

} // namespace tv
