// Saved states: every node's word, copied and written back.
#include "net/knowledge/KState.h"

#include "net/knowledge/KNet.h"
#include "net/knowledge/KNode.h"

namespace tv {

KState::KState(KNet& net) : mNet(net) { CopyState(); }

void KState::CopyState() {
    const KNodes& nodes = *mNet.mNodes;
    mNet.Step(std::int64_t(nodes.mNodes.size()));
    holdState.resize(nodes.mNodes.size());
    for (std::size_t i = 0; i < holdState.size(); ++i)
        holdState[i] = nodes.mNodes[i]->mTV;
}

void KState::RestoreState() {
    const KNodes& nodes = *mNet.mNodes;
    mNet.Step(std::int64_t(holdState.size()));
    for (std::size_t i = 0; i < holdState.size(); ++i) {
        KNode& node = *nodes.mNodes[i];
        // Writing a node's own word again only reports what it reports
        // already: its inconsistency and its unexplained definition.
        if (node.mTV == holdState[i] && !node.IsInconsistent && !node.IsExplore())
            continue;
        node.SetTVTo(mNet, holdState[i]);
    }
}

} // namespace tv
