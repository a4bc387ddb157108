/*
 * Draws one class as a sub map of a net, its own node linked to nodes for its terms and to the
 * nodes of other classes it refers to. The constructor runs the whole build: term links, class
 * links, layout, then grouping if asked for. Link types are looked up by name in one dictionary,
 * and asRules changes which names are used.
 */
#include "analysis/SubMapClass.h"

#include "grid/cClass.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tv {

SubMapClass::SubMapClass(Map& net, const cClass& c, bool asRules, const fw::Ref<fw::Dictionary>& linkTypes,
                         const Directory& classNodes, bool group)
    : SubMap(net, c.name) {
    AddLinksToConstructs(c, asRules, linkTypes);
    AddClassLinks(c, asRules, linkTypes, classNodes);
    LayoutAttR(14, 6);
    if (group)
        Group();
}

// A nil dictionary or an unknown name gives type 0, so the map can be built without any link types
// defined.
std::int64_t SubMapClass::LinkType(const fw::Ref<fw::Dictionary>& linkTypes, const QString& name) {
    return linkTypes ? linkTypes->lookup(name, fw::Variant(std::int64_t(0))).toInt64() : 0;
}

void SubMapClass::AddLinksToConstructs(const cClass& c, bool asRules, const fw::Ref<fw::Dictionary>& linkTypes) {
    const std::int64_t disjunct = LinkType(linkTypes, QStringLiteral("Disjunct Includes"));
    for (const cConCats& t : c.mConcats) {
        // Output terms keep the plain link names even when drawing rules: a negated output term
        // gets "Excludes symmetric", a negated condition "Conjunct excludes".
        const bool conjunct = asRules && !t.IsOutput();
        const QString name = conjunct ? (t.mNeg ? QStringLiteral("Conjunct excludes") : QStringLiteral("Conjunct includes"))
                                      : (t.mNeg ? QStringLiteral("Excludes symmetric") : QStringLiteral("Includes"));
        AddLinkedNodes(t.GetNodeLabels(), LinkType(linkTypes, name), disjunct);
    }
}

void SubMapClass::AddClassLinks(const cClass& c, bool asRules, const fw::Ref<fw::Dictionary>& linkTypes,
                                const Directory& classNodes) {
    const std::int64_t plain = LinkType(linkTypes, asRules ? QStringLiteral("Conjunct includes") : QStringLiteral("Includes"));
    const std::int64_t negated = LinkType(linkTypes, asRules ? QStringLiteral("Conjunct excludes") : QStringLiteral("Prefer"));
    for (const auto& t : c.mClassTerms) {
        const auto other = t->mClass();
        const auto it = other ? classNodes.find(other.get()) : classNodes.end();
        // A term whose class is absent or has no node yet is left out, so the nodes of the other
        // classes must exist before this map is made.
        if (it == classNodes.end() || !it->second->GetNode())
            continue;
        itsMap->AddLink(mNode, it->second->GetNode(), t->mNeg ? negated : plain, -1, 0, QString());
    }
}

// An empty list also takes the second branch, which returns without adding anything.
void SubMapClass::AddLinkedNodes(QStringList labels, std::int64_t linkType, std::int64_t disjunctType) {
    if (labels.size() == 1)
        AddLinkedNode(labels[0], linkType, true);
    else
        AddDisjunctiveLinkedNode(std::move(labels), linkType, disjunctType);
}

void SubMapClass::AddDisjunctiveLinkedNode(QStringList labels, std::int64_t linkType, std::int64_t disjunctType) {
    if (labels.isEmpty())
        return;
    // The last label heads the cluster and the others hang from it: for a, b and c, the class
    // links to c, and c links to a and b with the disjunct type.
    const QString head = labels.takeLast();
    auto cluster = fw::Ref<SubMap>::make(*itsMap, head);
    for (const QString& label : labels)
        cluster->AddLinkedNode(label, disjunctType, false);
    cluster->LayoutAttR(14, 6);
    AddItem(cluster);
    itsMap->AddLink(mNode, cluster->GetNode(), linkType, -1, 0, QString());
}

} // namespace tv
