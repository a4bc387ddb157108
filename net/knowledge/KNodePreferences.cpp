// Preferences of one node: whether its definitions carry them, the closure
// of its preference links, the preference step and the signs of its links.
#include "net/knowledge/KNode.h"

#include "net/knowledge/KNet.h"
#include "net/knowledge/KNodes.h"

namespace tv {

bool KNode::GetDefPref(bool& isPref) {
    bool result = false;
    if (mLc) {
        if (mLc->CheckPref())
            IsPrefC = true;
        result = true;
    }
    if (mLd) {
        if (mLd->CheckPref())
            IsPrefD = true;
        result = true;
    }
    isPref = IsPrefC || IsPrefD;
    return result;
}

void KNode::TransitizePrefs() {
    if (!mLp)
        return;
    const fw::Ref<KNodes> found = fw::Ref<KNodes>::make(true);
    // The node never prefers itself, and its own list is the first walked.
    found->AddNode(*this, true);
    QSet<const KNode*> descended{this};
    mLp->Transitize(*found, true, descended);
    const std::int64_t n = found->Bound();
    for (std::int64_t i = 0; i <= n; ++i)
        mLp->AddLink((*found)[i], true, true, 13);
}

void KNode::PrefSet(KNet& net) {
    if (IsFalse && mLc && (mTV & 0x100u) == 0 && (mTV & 0x400u) == 0) {
        mLc->PrefSet(net, true);
        mTV |= 0x400u;
    }
    if (IsTrue && mLd && (mTV & 0x200u) == 0 && (mTV & 0x800u) == 0) {
        mLd->PrefSet(net, false);
        mTV |= 0x800u;
    }
}

void KNode::NotPref(KNet& net, bool value) {
    if (!IsOpen)
        return;
    if (mLp && mLp->NotTV(net, value))
        if (SetTV(net, value, 96u, 96u))
            net.AddAgenda(*this, false);
}

void KNode::FixPrefs() {
    if (IsPrefC && mLc)
        mLc->FixPrefs();
    if (IsPrefD && mLd)
        mLd->FixPrefs();
}

void KNode::FixPrefs(const QHash<const KNode*, bool>& signs) {
    if (mLp)
        mLp->FixPrefs(signs);
}

void KNodes::FixBarePrefs() {
    for (KNode* n : mNodes)
        if (n->IsPref && !n->mLcs && !n->mLds)
            n->TransitizePrefs();
}

} // namespace tv
