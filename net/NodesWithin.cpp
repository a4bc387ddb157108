// Which nodes lie inside others, for many questions at once.
#include "net/NodesWithin.h"

#include <algorithm>

#include "net/Map.h"
#include "net/Node.h"

namespace tv {

// Files each node under exactly one scheme: in both edge lists or in others_. The lists hold
// positions in net.Nodes, so a node added, removed or moved later would make them stale.
NodesWithin::NodesWithin(const Map& net) : net_(net) {
    for (qsizetype i = 0; i < net.Nodes.count(); ++i) {
        const Node& q = *net.Nodes[i];
        // With a negative width, a node's left edge can lie beyond the outer's right edge and
        // still pass Inside: in an outer from 0 to 10, left 12 and width -5 give 12 > 0 and 7 <
        // 10. A search by edges would miss it.
        if (q.width < 0 || q.height < 0) {
            others_.push_back(i);
            continue;
        }
        byLeft_.push_back({q.left, i});
        byTop_.push_back({q.top, i});
    }
    const auto edge = [](const Edge& a, const Edge& b) { return a.at < b.at || (a.at == b.at && a.node < b.node); };
    std::sort(byLeft_.begin(), byLeft_.end(), edge);
    std::sort(byTop_.begin(), byTop_.end(), edge);
}

bool NodesWithin::Inside(const Node& q, const Node& outer) {
    const std::int64_t l = outer.left, t = outer.top, w = outer.width, h = outer.height;
    return &q != &outer && l < q.left && q.left + q.width < l + w && t < q.top && q.top + q.height < t + h;
}

fw::Array<std::int64_t> NodesWithin::Of(const Node& outer) const {
    // A node of no negative size inside has its left edge after the outer's
    // and before its right edge, and its top likewise.
    const auto span = [](const std::vector<Edge>& edges, std::int64_t from, std::int64_t to) {
        // upper_bound skips edges equal to from and lower_bound stops before those equal to to, as
        // Inside demands: of edges 0, 5 and 10, the span 0 to 10 keeps just 5.
        const auto first = std::upper_bound(edges.begin(), edges.end(), from,
                                            [](std::int64_t v, const Edge& e) { return v < e.at; });
        const auto last =
            std::lower_bound(first, edges.end(), to, [](const Edge& e, std::int64_t v) { return e.at < v; });
        return std::pair(first, std::max(first, last));
    };
    const auto across = span(byLeft_, outer.left, outer.left + outer.width);
    const auto down = span(byTop_, outer.top, outer.top + outer.height);
    // Either range holds every filed node that can be inside, so the shorter one is enough; Inside
    // then checks the other axis and the far edges.
    const auto [first, last] = across.second - across.first <= down.second - down.first ? across : down;
    QList<std::int64_t> inside;
    for (auto e = first; e != last; ++e)
        if (Inside(*net_.Nodes[qsizetype(e->node)], outer))
            inside.append(e->node);
    for (const std::int64_t i : others_)
        if (Inside(*net_.Nodes[qsizetype(i)], outer))
            inside.append(i);
    // The hits come in edge order with others_ behind them, so sorting restores the net's order.
    std::sort(inside.begin(), inside.end());
    return fw::Array<std::int64_t>(std::move(inside));
}

} // namespace tv
