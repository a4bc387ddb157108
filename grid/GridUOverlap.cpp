// Plotted labels pulled apart vertically.
#include <algorithm>
#include <numeric>
#include <vector>

#include "grid/GridU.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tv::GridU {

void FixOverlap(fw::Array<fw::Ref<Node>>& nodes) {
    const qsizetype last = nodes.ubound();
    if (last < 1)
        return;
    const fw::Ref<Map> owner = nodes[0]->itsMap();

    // Order by centre, once: nodes of equal centre keep the order given, so
    // of two coinciding nodes the one listed first stays in place.
    std::vector<std::int64_t> centre(std::size_t(last + 1));
    for (qsizetype i = 0; i <= last; ++i)
        centre[std::size_t(i)] = nodes[i]->top + nodes[i]->height / 2;
    std::vector<qsizetype> order(centre.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&centre](qsizetype a, qsizetype b) { return centre[std::size_t(a)] < centre[std::size_t(b)]; });
    fw::Array<fw::Ref<Node>> sorted;
    for (qsizetype i : order)
        sorted.append(nodes[i]);
    nodes = sorted;
    std::vector<std::int64_t> sortedCentre;
    for (qsizetype i : order)
        sortedCentre.push_back(centre[std::size_t(i)]);

    qsizetype middle = 0;
    while (middle <= last && sortedCentre[std::size_t(middle)] <= 0)
        ++middle;
    if (middle > last)
        middle = 0;

    std::vector<bool> moved(centre.size(), false);
    // Above the line: push colliding nodes up onto the anchor's top edge.
    for (qsizetype a = middle; a >= 1; --a) {
        const Node& anchor = *nodes[a];
        for (qsizetype b = a - 1; b >= 0; --b) {
            Node& n = *nodes[b];
            if (n.Intersects(anchor)) {
                n.top = anchor.top - n.height;
                moved[std::size_t(b)] = true;
            }
        }
    }
    // Below it: push them down onto the anchor's bottom edge.
    for (qsizetype a = middle; a < last; ++a) {
        const Node& anchor = *nodes[a];
        for (qsizetype b = a + 1; b <= last; ++b) {
            Node& n = *nodes[b];
            if (n.Intersects(anchor)) {
                n.top = anchor.top + anchor.height;
                moved[std::size_t(b)] = true;
            }
        }
    }
    if (!owner)
        return;
    const Map::LinkUpdates links(*owner);
    for (qsizetype i = 0; i <= last; ++i)
        if (moved[std::size_t(i)])
            owner->LinksToNodeUpdate(*nodes[i], false);
}

} // namespace tv::GridU
