// Model search and count, abduction, and the probe and compatibility tables.
#include "net/knowledge/KNet.h"

#include "net/knowledge/KNode.h"
#include "net/knowledge/KState.h"
#include "net/knowledge/KWorld.h"

namespace tv {

// Explores completions of the current truth values by setting a value, propagating, recording the
// outcome in a KWorld and restoring a KState snapshot. Models branches on open nodes and drops
// incoherent branches, Abduct tries bottom causes one at a time, and GetProbes turns the mark rows
// of a model or compatibility search into a table. In Models() and Abduct, UpdateWorld follows the
// last CheckWorld.
KNode* KNet::GetOpenNode() const {
    for (KNode* n : mNodes->mNodes)
        if (n->IsOpen)
            return n;
    return nullptr;
}

void KNet::Models(KWorld& world, KNodes::MarkRows* marks) {
    KNode* n = GetOpenNode();
    if (!n) {
        world.CheckWorld();
        if (marks)
            MarkRow(*marks, nullptr);
        return;
    }
    KState s(*this);
    // SetupFlags raises this flag but does not lower it, so it is cleared before each of the two
    // branches; otherwise a contradiction under false would also prune true.
    mIncoherent = false;
    ++mLevel;
    n->SetTVTo(*this, 2);
    Propagate(*n);
    if (!mIncoherent)
        Models(world, marks);
    s.RestoreState();
    mIncoherent = false;
    n->SetTVTo(*this, 1);
    Propagate(*n);
    if (!mIncoherent)
        Models(world, marks);
    s.RestoreState();
    --mLevel;
}

std::int64_t KNet::Models() {
    SetNecessary();
    // A node refuted both ways leaves the net without a model at all.
    for (const KNode* n : mNodes->mNodes)
        if (n->IsInconsistent)
            return 0;
    KWorld w(*this);
    Propagate();
    Models(w, nullptr);
    w.UpdateWorld();
    return w.mWorldNum;
}

void KNet::Abduct(std::int64_t n) {
    currWhy = 0;
    Propagate(mNodes->WithTV());
    // While nonzero, currWhy overrides the reason passed to SetTV: an open node assumed below gets
    // 0x61, true with reason 6.
    currWhy = 96;
    const fw::Ref<KNodes> bottom = fw::Ref<KNodes>::make(true);
    (*mNodes)[n].GetBottomNodes(*this, *bottom);
    // GetBottomNodes may have set nodes false through NotPref; their effects belong in the
    // snapshot that each hypothesis starts from.
    Propagate();
    KState s(*this);
    KWorld w(*this);
    for (KNode* y : bottom->mNodes) {
        if (y->SetTV(*this, 1u))
            Propagate(*y);
        w.CheckWorld();
        s.RestoreState();
    }
    w.UpdateWorld();
}

fw::Array2D<std::int64_t> KNet::GetProbes(bool compatible) {
    rowBytes_ = 0;
    KNodes::MarkRows rows;
    KState s0(*this);
    Propagate();
    SetNecessary();
    KWorld w(*this);
    if (compatible) {
        QSet<QString> seen;
        Compatible(w, rows, seen, -1);
    } else {
        KState s(*this);
        Models(w, &rows);
        s.RestoreState();
        for (KNode* x : mNodes->mNodes) {
            if (x->IsOpen || x->IsInconsistent || (x->mTV & 0xF0u) == 0x80u)
                continue;
            x->SetTV(*this, x->IsFalse ? 1u : 2u);
            Propagate(*x);
            KWorld w2(*this);
            Models(w2, &rows);
            s.RestoreState();
        }
    }
    // Goes back to the snapshot taken before the first Propagate, so the caller's values survive
    // the probing.
    s0.RestoreState();
    if (rows.empty())
        return fw::Array2D<std::int64_t>(-1, -1);
    fw::Array2D<std::int64_t> table(qsizetype(rows.size()) - 1, qsizetype(rows.front().size()) - 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            table(qsizetype(r), qsizetype(c)) = rows[r][c];
    return table;
}

void KNet::Compatible(KWorld& world, KNodes::MarkRows& marks, QSet<QString>& seen, std::int64_t position) {
    ++position;
    if (position > mNodes->Bound()) {
        world.CheckWorld();
        MarkRow(marks, &seen);
        return;
    }
    KNode& x = (*mNodes)[position];
    const std::uint32_t c = x.TV();
    KState s(*this);
    // SetTV merges, so the codes tried depend on the value held: an open node takes 2, 1 and 3, a
    // false one 2 and 3, an inconsistent one just 3.
    if (c != 0)
        Compatible(world, marks, seen, position, s, x, c);
    if (c < 2)
        Compatible(world, marks, seen, position, s, x, 2);
    if (c == 0)
        Compatible(world, marks, seen, position, s, x, 1);
    if (c < 3)
        Compatible(world, marks, seen, position, s, x, 3);
}

void KNet::Compatible(KWorld& world, KNodes::MarkRows& marks, QSet<QString>& seen, std::int64_t position,
                      KState& state, KNode& node, std::uint32_t code) {
    node.SetTV(*this, code);
    Propagate(node);
    Compatible(world, marks, seen, position);
    state.RestoreState();
}

} // namespace tv
