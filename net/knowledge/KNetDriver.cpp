// The inference driver: agendas, propagation to a fixed point, the
// exploration of open definitions with saved states, and the trace stream.
#include "net/knowledge/KNet.h"

#include <algorithm>

#include "net/NetException.h"
#include "net/knowledge/KNode.h"
#include "net/knowledge/KState.h"
#include "net/knowledge/KWorld.h"
#include "util/OStream.h"

namespace tv {

// Runs the inference by draining two agendas until both are empty, then trying the open choices
// depth first. AddAgenda queues nodes in KNP for ordinary propagation or in KNS for definitions,
// and Propagate empties them in waves. Explore sets one alternative, propagates it, recurses
// unless it proved incoherent, and restores the saved state before the next. The phases share
// currWhy, mIncoherent and mLevel, so each sets them before it starts.
void KNet::stepsExhausted() const {
    throw NetException(QStringLiteral("the search was stopped after %1 steps").arg(sStepBudget));
}

void KNet::rowsExhausted() const {
    throw NetException(QStringLiteral("the search was stopped after its rows reached %1 bytes").arg(sRowByteBudget));
}

// With a 24-byte vector and QString and 8-byte pointers, ten codes take 24 + 16 + 80 = 120 bytes;
// a key adds 24 + 32 + 22 + 16 = 94, giving 214.
std::int64_t KNet::RowBytes(std::int64_t n, bool keyed) {
    // A heap block's own bookkeeping, as the allocator keeps it.
    constexpr std::int64_t kBlock = 16;
    std::int64_t bytes = std::int64_t(sizeof(std::vector<std::int64_t>)) + kBlock + n * std::int64_t(sizeof(std::int64_t));
    if (keyed)   // the text of the codes and its place in the set
        bytes += std::int64_t(sizeof(QString)) + 2 * kBlock + (n + 1) * 2 + 2 * std::int64_t(sizeof(void*));
    return bytes;
}

void KNet::MarkRow(KNodes::MarkRows& marks, QSet<QString>* seen) {
    // Only a row that was really added is charged, and after the fact, so the table may pass the
    // budget by one row before the search ends.
    if (mNodes->UpdateMarkArray(marks, seen))
        HoldRowBytes(RowBytes(std::int64_t(mNodes->mNodes.size()), seen != nullptr));
}

// Returns the member itself, so a new list is installed in KNP or KNS. withMap counts only when
// the list is null; a pending list is returned whatever its kind.
fw::Ref<KNodes>& KNet::agenda(fw::Ref<KNodes>& list, bool withMap) {
    // A search makes and drops agendas at every step: an emptied one is
    // kept and handed out again.
    if (!list) {
        fw::Ref<KNodes>& spare = withMap ? spareSet_ : spareList_;
        if (spare)
            list = std::move(spare);
        else
            list = fw::Ref<KNodes>::make(withMap);
    }
    return list;
}

void KNet::recycle(fw::Ref<KNodes> list) {
    // A list someone else still holds must not be emptied. Callers have to move their handle in,
    // or their own copy would raise the count to 2.
    if (!list || list.ptr().use_count() != 1)
        return;
    list->Empty();
    (list->HasMap() ? spareSet_ : spareList_) = std::move(list);
}

void KNet::AddAgenda(KNode& node, bool definition) {
    if (definition) {
        agenda(KNS, true)->AddNode(node);
        return;
    }
    agenda(KNP, true)->AddNode(node);
    if ((OState & 1) > 0 && KNE)
        KNE->Append(node);
}

void KNet::Propagate() {
    for (;;) {
        while (KNP) {
            fw::Ref<KNodes> wave = std::move(KNP);
            // Detached before the wave runs, so nodes queued meanwhile form the next wave instead
            // of changing the list being walked.
            KNP = nullptr;
            wave->Propagate(*this);
            recycle(std::move(wave));
        }
        // Definitions wait until ordinary propagation has run dry; what they queue in KNP sends
        // the loop round again.
        fw::Ref<KNodes> definitions = std::move(KNS);
        KNS = nullptr;
        if (!definitions)
            return;
        // Raises the reason to at least 80 without lowering a higher one: 0 becomes 80, 112 stays.
        // It remains raised on return, which is why callers set it anew.
        currWhy = std::max<std::int64_t>(currWhy, 80);
        definitions->PropagateDef(*this);
        recycle(std::move(definitions));
    }
}

void KNet::Propagate(KNode& node) {
    agenda(KNP, false)->AddNode(node);
    Propagate();
}

void KNet::Propagate(fw::Ref<KNodes> list) {
    // Replaces whatever was pending in KNP; a null list leaves only the definitions to run.
    KNP = std::move(list);
    Propagate();
}

void KNet::Infer(std::int64_t start, bool explore) {
    currWhy = 0;
    if (start >= 0)
        Propagate((*mNodes)[start]);
    else
        Propagate(mNodes->WithTV());
    if (explore)
        Explore();
}

KNode* KNet::GetNextExploreNode(bool withPreferences) {
    for (KNode* n : mDef->mNodes)
        if (n->IsExplore())
            return n;
    if (withPreferences)
        for (KNode* n : mPref->mNodes)
            if (n->IsExplore())
                return n;
    return nullptr;
}

// Explores twice, first with preferences and then without, each in its own world that is written
// back before the next begins. Finally preferences are applied to the net itself and withdrawn if
// they make it incoherent.
void KNet::Explore() {
    mIncoherent = false;
    currWhy = 112;
    mLevel = 1;
    {
        KWorld w1(*this);
        Explore(w1, true);
        w1.UpdateWorld();
    }
    currWhy = 0;
    mLevel = 1;
    {
        KWorld w2(*this);
        Explore(w2, false);
        w2.UpdateWorld();
    }
    currWhy = 96;
    KState s(*this);
    ClearPrefFlags();
    PrefSet();
    if (mIncoherent) {
        s.RestoreState();
        mIncoherent = false;
    }
    currWhy = 0;
    ClearPrefFlags();
}

void KNet::Explore(KWorld& world, bool withPreferences) {
    KState s(*this);
    mIncoherent = false;
    KNode* n = GetNextExploreNode(withPreferences);
    if (n) {
        if (n->IsFalse)
            Explore(world, s, *n, withPreferences, false);
        if (n->IsTrue)
            Explore(world, s, *n, withPreferences, true);
        return;
    }
    // No open choice is left, so this branch is a complete candidate. Without preferences, they
    // are now applied until nothing changes; a coherent change may open new choices, hence the
    // further exploration.
    if (withPreferences) {
        world.CheckWorld();
        return;
    }
    currWhy = 96;
    KState s2(*this);
    bool changed = false;
    while (PrefSet())
        changed = true;
    if (mIncoherent) {
        s2.RestoreState();
        changed = false;
    }
    if (changed)
        Explore(world, true);
    else
        world.CheckWorld();
}

void KNet::Explore(KWorld& world, KState& state, KNode& node, bool withPreferences, bool side) {
    KLinks* alternatives = side ? node.mLd.get() : node.mLc.get();
    if (!alternatives)
        return;
    std::int64_t i = 0;
    const std::size_t count = alternatives->mLinks.size();
    for (std::size_t k = 0; k < count; ++k) {
        KLink& link = alternatives->mLinks[k];
        KNode& t = *link.mNode;
        // Alternatives already decided are passed over and don't count in i, so the trace numbers
        // only those tried.
        if (!t.IsOpen)
            continue;
        ++i;
        mIncoherent = false;
        link.SetTV(*this, side, 80u, 80u);
        node.mTV |= KNode::SatFlag(side);
        if (KNE && OSE)
            OSE->Writeln(QStringLiteral("Explore node ") + node.mName + QStringLiteral(", Level ")
                         + QString::number(mLevel) + QLatin1Char('.') + QString::number(i) + QStringLiteral(": \u22A6")
                         + t.SymStr() + QStringLiteral(" \u2291 ") + node.SymStr());
        ++mLevel;
        Propagate(t);
        if (!mIncoherent)
            Explore(world, withPreferences);
        // Needed after an incoherent branch too, since the next alternative must start from the
        // same values.
        state.RestoreState();
        --mLevel;
    }
}

void KNet::SetOState(std::int64_t value) {
    OState = value;
    // Any of the low eight bits opens a stream, and bit 1 also the explanation list: 3 gives both,
    // 2 only the stream, 256 neither. Each call replaces the old stream.
    OSE = Debug(255) ? fw::Ref<OStream>::make(QStringLiteral("-0"), 2000) : fw::Ref<OStream>();
    KNE = Explain() ? fw::Ref<KNodes>::make(false) : fw::Ref<KNodes>();
}

QString KNet::GetOS() { return OSE ? OSE->GetString(true) : QString(); }

void KNet::write(const QString& text) {
    if (OSE)
        OSE->Write(text);
}

void KNet::writeln(const QString& text) {
    if (OSE)
        OSE->Writeln(text);
}

} // namespace tv
