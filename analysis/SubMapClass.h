#pragma once
// One class drawn as a small net inside the class net: a node with the
// class's name, a node (or a cluster) per construct term, and a link to the
// node of every class the description names. Built in dependency order, so
// that every named class already has its sub-map.
#include <cstdint>
#include <map>

#include <QStringList>

#include "analysis/charts/SubMap.h"
#include "framework/core/Dictionary.h"

namespace tv {

class cClass;

class SubMapClass : public SubMap {
public:
    // The sub-maps already built, by class (identity: two classes of one
    // name are two entries).
    using Directory = std::map<const cClass*, fw::Ref<SubMapClass>>;

    SubMapClass(Map& net, const cClass& c, bool asRules, const fw::Ref<fw::Dictionary>& linkTypes,
                const Directory& classNodes, bool group);
    QString className() const override { return QStringLiteral("SubMapClass"); }

    // The link type of that name in the directory (case ignored), 0 without one.
    static std::int64_t LinkType(const fw::Ref<fw::Dictionary>& linkTypes, const QString& name);

    void AddLinksToConstructs(const cClass& c, bool asRules, const fw::Ref<fw::Dictionary>& linkTypes);
    // Links to the named classes' nodes; a class without a sub-map yet (one
    // on a circle) gets no link.
    void AddClassLinks(const cClass& c, bool asRules, const fw::Ref<fw::Dictionary>& linkTypes,
                       const Directory& classNodes);
    void AddLinkedNodes(QStringList labels, std::int64_t linkType, std::int64_t disjunctType);
    void AddDisjunctiveLinkedNode(QStringList labels, std::int64_t linkType, std::int64_t disjunctType);
};

} // namespace tv
