// Preferences along link lists.
#include "net/knowledge/KLinks.h"

#include "net/knowledge/KNet.h"
#include "net/knowledge/KNode.h"
#include "net/knowledge/KNodes.h"

namespace tv {

// Closes, applies and re-signs preferences by walking the links of one list and handing the work
// to their nodes. Closing recurses through the mLp lists of those nodes, while signs travel as a
// map from node to mPos.
bool KLinks::CheckPref() {
    bool any = false;
    for (KLink& link : mLinks)
        if (link.mNode->mLp) {
            link.mNode->TransitizePrefs();
            any = true;
        }
    return any;
}

void KLinks::Transitize(KNodes& found, bool markOnly, QSet<const KNode*>& descended) {
    for (KLink& link : mLinks)
        found.AddNode(*link.mNode, markOnly);
    // The list may grow while a node further down is closed; walk what it had.
    const std::size_t n = mLinks.size();
    for (std::size_t i = 0; i < n; ++i) {
        KNode* next = mLinks[i].mNode;
        if (next->mLp && !descended.contains(next)) {
            // Entered before the descent, so lists that lead back to each other end: with a to b
            // to a, the second visit to a is skipped.
            descended.insert(next);
            next->mLp->Transitize(found, false, descended);
        }
    }
}

// A link with mPos false turns the value round: true reaches its node as false, and false as true.
void KLinks::PrefSet(KNet& net, bool value) {
    const std::size_t n = mLinks.size();
    for (std::size_t i = 0; i < n; ++i)
        mLinks[i].mNode->NotPref(net, value == mLinks[i].mPos);
}

// Signs are ignored here, and an empty list answers false.
bool KLinks::NotTV(KNet&, bool value) const {
    for (const KLink& link : mLinks)
        if (!link.mNode->IsTV(value))
            return true;
    return false;
}

// Here the sign counts: for value true, a link with mPos false needs its node to be false.
bool KLinks::NotTV1(KNet&, bool value) const {
    for (const KLink& link : mLinks)
        if (!link.mNode->IsTV(value == link.mPos))
            return true;
    return false;
}

void KLinks::FixPrefs() {
    const QHash<const KNode*, bool> signs = GetNodesPos();
    for (KLink& link : mLinks)
        link.mNode->FixPrefs(signs);
}

QHash<const KNode*, bool> KLinks::GetNodesPos() const {
    QHash<const KNode*, bool> signs;
    // For a node linked twice the last link's sign stays, since insert replaces the earlier entry.
    for (const KLink& link : mLinks)
        signs.insert(link.mNode, link.mPos);
    return signs;
}

void KLinks::FixPrefs(const QHash<const KNode*, bool>& signs) {
    // A node absent from the map leaves its link with mPos false.
    for (KLink& link : mLinks)
        link.mPos = signs.value(link.mNode, false);
}

} // namespace tv
