// Preferences of the net: sorting the defined nodes, the preference step,
// clearing its marks, and the search for necessary values.
#include "net/knowledge/KNet.h"

#include "net/knowledge/KNode.h"
#include "net/knowledge/KState.h"
#include "util/OStream.h"

namespace tv {

// Splits the defined nodes into plain and preference-carrying ones and runs the preference steps
// on the latter, while SetNecessary tests open nodes by assumption. InitDefPref has to run first,
// since the other preference methods walk mPref.
void KNet::InitDefPref() {
    mDef = fw::Ref<KNodes>::make(false);
    mPref = fw::Ref<KNodes>::make(false);
    for (KNode* n : mNodes->mNodes) {
        bool isPref = false;
        if (n->GetDefPref(isPref))
            (isPref ? mPref : mDef)->Append(*n);
    }
}

void KNet::FixPrefs() {
    for (KNode* n : mPref->mNodes)
        n->FixPrefs();
}

bool KNet::PrefSet() {
    for (KNode* n : mPref->mNodes)
        n->PrefSet(*this);
    if (!KNP)
        return false;
    if (OState > 0 && OSE)
        OSE->Writeln(QStringLiteral("Not Preferred: ") + KNP->SymStr(false));
    Propagate();
    return true;
}

void KNet::ClearPrefFlags() {
    // Clears bits 10 to 15, which include the 0x400 and 0x800 marks; with these gone PrefSet can
    // act on the node again.
    for (KNode* n : mPref->mNodes)
        n->mTV &= 0xFFFF03FFu;
}

void KNet::SetNecessary() {
    auto s = std::make_unique<KState>(*this);
    for (KNode* n : mNodes->mNodes) {
        if (!n->IsOpen)
            continue;
        if (n->SetTV(*this, 2u)) {
            AddAgenda(*n, false);
            Propagate();
        }
        // Assumed false yet now also true: false cannot hold, so the node must be true.
        const bool refutedFalse = n->IsTrue;
        s->RestoreState();
        if (n->SetTV(*this, 1u)) {
            AddAgenda(*n, false);
            Propagate();
        }
        const bool refutedTrue = n->IsFalse;
        s->RestoreState();
        if (refutedTrue || refutedFalse) {
            if (refutedTrue)
                n->SetTV(*this, 0x72u);
            if (refutedFalse)
                n->SetTV(*this, 0x71u);
            // A fresh snapshot keeps the proven value through later restores.
            s = std::make_unique<KState>(*this);
        }
    }
}

} // namespace tv
