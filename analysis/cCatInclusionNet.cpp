// The sub-net a construct's category inclusion draws: the analyses' part of
// the table, which the grid's model keeps without nets.
#include "analysis/charts/SubMaps.h"
#include "grid/cCatInclusion.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tv {

fw::Ref<SubMaps> cCatInclusion::MakeSubMap(Map& net, std::int64_t linkType, bool group) {
    auto sub = fw::Ref<SubMaps>::make(net);
    CalcLevels();
    std::vector<fw::Ref<Node>> nodes;
    for (std::int64_t k = 0; k <= Bound; ++k)
        nodes.push_back(sub->AddNewNode(mNames[k]));
    for (std::int64_t i = 0; i <= Bound; ++i)
        for (std::int64_t j = 0; j <= Bound; ++j)
            if (mIncludes(i, j) && mLevels[i] == mLevels[j] - 1)
                net.AddLink(nodes[std::size_t(j)], nodes[std::size_t(i)], linkType, -1, 0, QString());
    std::vector<std::int64_t> levels(mLevels.begin(), mLevels.end());
    sub->LayoutHierarchy(levels, 6, 14);
    sub->SetupRect();
    sub->AddEnclosure(QStringLiteral("Construct"), mName);
    if (group)
        sub->Group();
    return sub;
}

} // namespace tv
