// Worlds: the models a search records over the nodes open at its start.
#include "net/knowledge/KWorld.h"

#include "net/knowledge/KNet.h"
#include "net/knowledge/KNode.h"
#include "util/OStream.h"
#include "util/GeneralUConstants.h"

namespace tv {

// mWorld holds positions in the net's node list, and mWorldState runs parallel to it. The choice
// is made once, so nodes opened later are not followed.
KWorld::KWorld(KNet& net) : mNet(net) {
    const KNodes& nodes = *net.mNodes;
    for (std::size_t i = 0; i < nodes.mNodes.size(); ++i)
        if (nodes.mNodes[i]->IsOpen)
            mWorld.push_back(std::int64_t(i));
    mWorldState.assign(mWorld.size(), 0);
}

// Merges the net's present state, taken as one model, into the record. With no nodes to follow it
// returns before the model is counted.
void KWorld::CheckWorld() {
    if (mWorld.empty())
        return;
    fw::Ref<KNodes> shown;
    if (mNet.Explain())
        shown = fw::Ref<KNodes>::make(false);
    for (std::size_t p = 0; p < mWorld.size(); ++p) {
        KNode& x = *mNet.mNodes->mNodes[std::size_t(mWorld[p])];
        std::int64_t& s = mWorldState[p];
        // A state of -1 is final. A first word whose low two bits are 1 survives a later model
        // with code 1, but code 2 or an open node turns it into -1.
        if (s >= 0) {
            const std::int64_t g = x.TV();
            if (g == 0)
                s = -1;
            else if (s == 0)
                s = std::int64_t(x.mTV);
            else if ((s & 3) != g)
                s = -1;
        }
        if (shown && !x.IsOpen)
            shown->AddNode(x);
    }
    ++mWorldNum;
    if (shown && shown->Bound() >= 0 && mNet.OSE)
        mNet.OSE->Writeln(QStringLiteral("State ") + QString::number(mWorldNum) + QStringLiteral(": ")
                          + shown->SymStr(false) + GeneralU::gEOL);
}

// States 0 and -1 are both written as 0, so recorded states 5, -1, 0 set the nodes to 5, 0, 0.
// Only nodes given a value above 0 are listed.
void KWorld::UpdateWorld() {
    fw::Ref<KNodes> shown;
    if (mNet.Explain())
        shown = fw::Ref<KNodes>::make(false);
    for (std::size_t p = 0; p < mWorld.size(); ++p) {
        const std::int64_t d = mWorldState[p] < 1 ? 0 : mWorldState[p];
        KNode& x = (*mNet.mNodes)[mWorld[p]];
        x.SetTV(mNet, std::uint32_t(d));
        if (shown && d > 0)
            shown->AddNode(x);
    }
    if (shown && mNet.OSE)
        mNet.OSE->Writeln(QStringLiteral("Infer: ") + shown->SymStr(false) + GeneralU::gCR);
}

} // namespace tv
