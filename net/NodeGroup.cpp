// Node groups and the net's operations on them.
#include "net/NodeGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/Node.h"

namespace tv {

fw::Ref<NodeGroup> NodeGroup::New(const fw::Array<fw::Ref<Node>>& nodes, const fw::Array<fw::Ref<NodeGroup>>& groups) {
    auto g = fw::Ref<NodeGroup>::make();
    g->mNodes = nodes;
    g->mGroups = groups;
    for (const fw::Ref<NodeGroup>& sub : g->mGroups) {
        sub->setItsGroup(g);
        g->nesting_ = std::max(g->nesting_, sub->nesting_ + 1);
    }
    for (const fw::Ref<Node>& n : g->mNodes)
        n->setItsGroup(g);
    return g;
}

NodeGroup::~NodeGroup() {
    // The groups inside are let go after this one, not from inside its
    // release: a nesting made in the program can be deeper than calls can go
    // (300,000 levels overran the stack).
    for (fw::Ref<NodeGroup>& sub : mGroups.list()) {
        std::shared_ptr<fw::Object> held = sub.ptr();
        sub = {};
        fw::dropReference(std::move(held));
    }
}

void NodeGroup::SelDown(std::int64_t value, bool repaint) {
    for (const fw::Ref<NodeGroup>& sub : mGroups)
        sub->SelDown(value, repaint);
    for (const fw::Ref<Node>& n : mNodes)
        n->SetSelectNow(value, repaint);
}

void NodeGroup::SetSelect(std::int64_t value, bool repaint) {
    if (const fw::Ref<NodeGroup> parent = itsGroup())
        parent->SetSelect(value, repaint);
    else
        SelDown(value, repaint);
}

void NodeGroup::Dissolve() {
    for (const fw::Ref<NodeGroup>& sub : mGroups)
        if (sub->itsGroup().get() == this)
            sub->setItsGroup({});
    for (const fw::Ref<Node>& n : mNodes)
        if (n->itsGroup().get() == this)
            n->setItsGroup({});
}

void NodeGroup::Ungroup(Map& net) {
    for (const fw::Ref<NodeGroup>& sub : mGroups)
        sub->setItsGroup({});
    for (const fw::Ref<Node>& n : mNodes)
        n->setItsGroup({});
    net.RemoveGroup(self());
}

bool NodeGroup::AnySelected() const {
    if (!mNodes.isEmpty())
        return mNodes[0]->temp >= 0;
    if (!mGroups.isEmpty())
        return mGroups[0]->AnySelected();
    return false;
}

fw::Ref<NodeGroup> NodeGroup::TopGroup() {
    fw::Ref<NodeGroup> top = self();
    for (fw::Ref<NodeGroup> up = itsGroup(); up; up = up->itsGroup())
        top = up;
    return top;
}

cRect NodeGroup::GetRect() const {
    cRect r;
    for (const fw::Ref<NodeGroup>& sub : mGroups) {
        const cRect s = sub->GetRect();
        r.Union(&s, 0);
    }
    for (const fw::Ref<Node>& n : mNodes)
        r.Union(n.get(), 0);
    return r;
}

void NodeGroup::MoveMeBy(std::int64_t dx, std::int64_t dy, bool repaint) {
    for (const fw::Ref<NodeGroup>& sub : mGroups)
        sub->MoveMeBy(dx, dy, repaint);
    for (const fw::Ref<Node>& n : mNodes)
        n->MoveMeBy(dx, dy, repaint);
}

void NodeGroup::Align(const cRect& target, std::int64_t mode, bool repaint) {
    const cRect r = GetRect();
    std::int64_t direction = mode & 12;
    const std::int64_t edge = mode & 3;
    const std::int64_t centreX = target.left + (target.width - r.width) / 2 - r.left;
    const std::int64_t centreY = target.top + (target.height - r.height) / 2 - r.top;
    if (direction == 0)
        direction = std::abs(centreX) < std::abs(centreY) ? 4 : 8;
    const auto shift = [edge](std::int64_t centre, std::int64_t first, std::int64_t second) -> std::int64_t {
        return edge == 0 ? centre : edge == 1 ? first : edge == 2 ? second : 0;
    };
    if (edge == 3)
        return;
    if (direction == 4)
        MoveMeBy(shift(centreX, target.left - r.left, target.left + target.width - r.left - r.width), 0, repaint);
    else if (direction == 8)
        MoveMeBy(0, shift(centreY, target.top - r.top, target.top + target.height - r.top - r.height), repaint);
}

void NodeGroup::AccumulateNodes(fw::Array<fw::Ref<Node>>& nodes) {
    for (const fw::Ref<Node>& n : mNodes)
        nodes.append(n);
}

fw::Ref<NodeGroup> Map::AddGroup(const fw::Array<fw::Ref<Node>>& nodes, const fw::Array<fw::Ref<NodeGroup>>& groups) {
    fw::Ref<NodeGroup> g = NodeGroup::New(nodes, groups);
    Groups.append(g);
    return g;
}

fw::Ref<NodeGroup> Map::AddGroup(const fw::Array<fw::Ref<Node>>& nodes) { return AddGroup(nodes, {}); }

fw::Ref<NodeGroup> Map::AddGroup(const QString& line, const QString& delimiter) {
    const fw::Fields f(line, delimiter);
    fw::Array<fw::Ref<Node>> nodes;
    for (const QStringView member : f.view(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        nodes.append(Nodes[fw::toInt64(fw::val(member))]);
    fw::Array<fw::Ref<NodeGroup>> groups;
    // The sub-groups named so far, looked up at once: a search of the list
    // made the record's read quadratic in its sub-groups.
    std::unordered_set<const NodeGroup*> named;
    for (const QStringView group : f.view(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const fw::Ref<NodeGroup>& sub = Groups[fw::toInt64(fw::val(group))];
        // A group is in one group at most: named twice, it would be walked
        // twice at each level above, and a file could make a walk of a few
        // dozen levels take for ever.
        if (sub->itsGroup() || !named.insert(sub.get()).second)
            throw NetException(QStringLiteral("a group is in more than one group"));
        if (sub->nesting() >= NodeGroup::kMaxNesting)
            throw NetException(QStringLiteral("groups nest deeper than %1 levels").arg(NodeGroup::kMaxNesting));
        groups.append(sub);
    }
    return AddGroup(nodes, groups);
}

void Map::RemoveGroup(const fw::Ref<NodeGroup>& group) {
    fw::Ref<NodeGroup> g = group;
    while (g) {
        const qsizetype i = Groups.list().indexOf(g);
        if (i < 0)
            return;
        const fw::Ref<NodeGroup> parent = g->itsGroup();
        Groups.remove(i);
        g->Dissolve();
        g = parent;
    }
}

std::int64_t Map::GroupAll() {
    // One group of the outermost units: grouping grouped nodes again would
    // tear them out of their groups.
    fw::Array<fw::Ref<Node>> nodes;
    fw::Array<fw::Ref<NodeGroup>> groups;
    OutermostUnits(false, nodes, groups);
    AddGroup(nodes, groups);
    return Groups.ubound();
}

} // namespace tv
