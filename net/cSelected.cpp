/*
 * Collects the outermost items of a net's selection and shifts them along one axis to line them up
 * or distribute them. Except for Align, which leaves the work to each item, the commands start
 * with measureSorted: it reorders the item list itself and returns the measures in that same
 * order, so one index means the same item in both. They then compute a target for each item and
 * pass the difference from its measured place to moveItem. Measures are not refreshed during a
 * command, so every offset refers to the layout before it began.
 */
#include "net/cSelected.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

#include "framework/core/Numbers.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/NodeGroup.h"

namespace tv {

cSelected::cSelected(Map& net, const fw::Ref<Node>& reference) : mNet(&net) {
    if (reference)
        mRect = reference->TopGroup()->GetRect();
    // Each item once, looked up among those kept so far in a set: a search
    // of the list made a whole net selected cost its nodes squared.
    std::unordered_set<const NodeInterface*> kept;
    for (const fw::Ref<Node>& node : net.GetSelectedNodes(reference)) {
        const fw::Ref<NodeInterface> item = node->TopGroup();
        if (kept.insert(item.get()).second)
            mNodeInterface.append(item);
    }
}

namespace {

// Appends a group's own nodes first, then goes down into its subgroups, depth first.
void membersOf(const NodeGroup& group, fw::Array<fw::Ref<Node>>& nodes) {
    for (const fw::Ref<Node>& n : group.mNodes)
        nodes.append(n);
    for (const fw::Ref<NodeGroup>& sub : group.mGroups)
        membersOf(*sub, nodes);
}

} // namespace

fw::Array<fw::Ref<Node>> cSelected::Nodes() const {
    fw::Array<fw::Ref<Node>> nodes;
    for (const fw::Ref<NodeInterface>& item : mNodeInterface) {
        // An item that yields a node is taken as that node; otherwise it is tried as a group, and
        // an item that is neither adds nothing.
        if (const fw::Ref<Node> node = item->GetNode())
            nodes.append(node);
        else if (const auto* group = dynamic_cast<const NodeGroup*>(item.get()))
            membersOf(*group, nodes);
    }
    return nodes;
}

void cSelected::Align(std::int64_t code, bool repaint) {
    // A named object lives until the function returns, so it spans all the moves below; a
    // temporary would end before the first one.
    const Map::LinkUpdates links(*mNet);
    for (const fw::Ref<NodeInterface>& item : mNodeInterface)
        item->Align(mRect, code, repaint);
}

fw::Array<cSelected::Measure> cSelected::measureSorted(bool horizontal) {
    const qsizetype n = mNodeInterface.count();
    QList<Measure> measures;
    measures.reserve(n);
    for (const fw::Ref<NodeInterface>& item : mNodeInterface) {
        const cRect r = item->GetRect();
        measures.append(horizontal ? Measure{double(r.left), double(r.width)} : Measure{double(r.top), double(r.height)});
    }
    QList<qsizetype> order(n);
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Sorting positions instead of items lets one order rearrange items and measures alike. Being
    // stable, the sort leaves items with equal centres in their former order.
    std::stable_sort(order.begin(), order.end(),
                     [&measures](qsizetype a, qsizetype b) { return measures[a].centre() < measures[b].centre(); });
    fw::Array<fw::Ref<NodeInterface>> items;
    fw::Array<Measure> sorted;
    for (const qsizetype i : order) {
        items.append(mNodeInterface[i]);
        sorted.append(measures[i]);
    }
    mNodeInterface = items;
    return sorted;
}

void cSelected::moveItem(qsizetype i, bool horizontal, double by, bool repaint) {
    const std::int64_t d = fw::toInt64(by);   // truncated toward zero, saturating
    if (horizontal)
        mNodeInterface[i]->MoveMeBy(d, 0, repaint);
    else
        mNodeInterface[i]->MoveMeBy(0, d, repaint);
}

void cSelected::SpreadCentres(bool horizontal, bool repaint) {
    const Map::LinkUpdates links(*mNet);
    const fw::Array<Measure> r = measureSorted(horizontal);
    const qsizetype d = r.count() - 1;
    // With fewer than three items nothing lies between the outermost two. The list has been sorted
    // by then all the same.
    if (d < 2)
        return;
    const double first = r[0].centre();
    // Centres at 0, 10 and 100 give a step of 50, so the middle item moves by 40. Targets count
    // from the first centre, so the truncation in moveItem does not add up from item to item.
    const double step = (r[d].centre() - first) / double(d);
    for (qsizetype j = 1; j < d; ++j)
        moveItem(j, horizontal, first + double(j) * step - r[j].lead - r[j].extent * 0.5, repaint);
}

void cSelected::SpreadGaps(bool horizontal, bool repaint) {
    const Map::LinkUpdates links(*mNet);
    const fw::Array<Measure> r = measureSorted(horizontal);
    const qsizetype d = r.count() - 1;
    if (d < 2)
        return;
    double s = r[0].lead + r[0].extent;
    double inner = 0;
    for (qsizetype k = 1; k < d; ++k)
        inner += r[k].extent;
    // Items at 0 to 10, 12 to 32 and 90 to 100 leave (90 - 10 - 20) / 2 = 30 for each gap, and the
    // middle one moves to 40. If the extents exceed the room, the gap is negative and neighbours
    // overlap evenly.
    const double gap = (r[d].lead - s - inner) / double(d);
    for (qsizetype k = 1; k < d; ++k) {
        const double target = s + gap;
        moveItem(k, horizontal, target - r[k].lead, repaint);
        s = target + r[k].extent;
    }
}

void cSelected::SeparateCentres(bool horizontal, std::int64_t distance, bool repaint) {
    const Map::LinkUpdates links(*mNet);
    const fw::Array<Measure> r = measureSorted(horizontal);
    const qsizetype d = r.count() - 1;
    if (d < 0)
        return;
    const double D = distance < 1 ? 50.0 : double(distance);
    const double first = r[0].centre();
    // Half the difference between the old and the new span goes before the first centre: for
    // centres 0 and 100 with D = 50 the shift is 25, giving 25 and 75 around the same middle, 50.
    double t = double(fw::toInt64(first + std::round((r[d].centre() - first - D * double(d)) * 0.5)));
    for (qsizetype j = 0; j <= d; ++j) {
        moveItem(j, horizontal, t - r[j].centre(), repaint);
        t += D;
    }
}

void cSelected::SeparateGaps(bool horizontal, std::int64_t distance, bool repaint) {
    const Map::LinkUpdates links(*mNet);
    const qsizetype n = mNodeInterface.count();
    if (n == 0)
        return;
    const double D = distance < 1 ? 10.0 : double(distance);
    const fw::Array<Measure> r = measureSorted(horizontal);
    double lo = r[0].lead, hi = r[0].lead + r[0].extent, total = 0;
    // The list is sorted by centres, so a wide item in the middle may reach past the first or the
    // last; the true extent needs a look at all of them.
    for (const Measure& m : r) {
        lo = std::min(lo, m.lead);
        hi = std::max(hi, m.lead + m.extent);
        total += m.extent;
    }
    const qsizetype d = n - 1;
    // Widths 10 at 0 and 20 at 80 with D = 10 need 40 of the old 100, so u = 0 + 30: the items
    // land at 30 and 50 and the run ends at 70, still centred on 50.
    double u = lo - std::round((total + D * double(d) + lo - hi) * 0.5);
    for (qsizetype j = 0; j <= d; ++j) {
        moveItem(j, horizontal, u - r[j].lead, repaint);
        u += r[j].extent + D;
    }
}

} // namespace tv
