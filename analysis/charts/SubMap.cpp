/*
 * Builds pieces of a net and arranges them by moving rectangles. A sub-map holds nodes and nested
 * sub-maps in one ordered list and reaches both through RectOf, so that moving a nested sub-map
 * carries its contents along. Nodes, links, groups and frames are created through the shared net
 * pointer. The layouts measure the items, move them and then take their boxes into the sub-map's
 * rectangle, so items have to be added first, and a frame belongs after the layout. The
 * hierarchical layout sorts the items by level, wraps each level in a temporary row, and places
 * the rows first vertically, then horizontally.
 */
#include "analysis/charts/SubMap.h"

#include <algorithm>

#include "analysis/charts/SubMaps.h"
#include "framework/core/Array.h"
#include "framework/core/Exceptions.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tv {

// The net is kept as a bare pointer and must outlive the sub-map.
SubMap::SubMap(Map& net) : itsMap(&net) {}

SubMap::SubMap(Map& net, const QString& label) : itsMap(&net) {
    mNode = net.AddNode(0, 0, 0, label);
    // Assigns only the rectangle part of this object. It is a copy, so moving the head node
    // directly leaves the sub-map's rectangle behind; MoveMeBy keeps them together.
    static_cast<cRect&>(*this) = mNode->GetRect();
}

// The result is null for a sub-map without a node of its own, even when it has items.
fw::Ref<Node> SubMap::NodeOf(const fw::Ref<fw::Object>& item) {
    if (const auto n = item.as<Node>())
        return n;
    if (const auto m = item.as<SubMap>())
        return m->mNode;
    return {};
}

cRect& SubMap::RectOf(const fw::Ref<fw::Object>& item) {
    // Casts across from the object to its rectangle base and returns the live rectangle, so that
    // moves act on the item itself. A null item fails the cast too and throws.
    if (auto* r = dynamic_cast<cRect*>(item.get()))
        return *r;
    throw fw::NilObjectException(QStringLiteral("A sub-map item is neither a node nor a sub-map"));
}

void SubMap::AccumulateNodes(std::vector<fw::Ref<Node>>& nodes) const {
    if (mNode)
        nodes.push_back(mNode);
    for (const auto& item : mItems) {
        if (const auto n = item.as<Node>())
            nodes.push_back(n);
        else if (const auto m = item.as<SubMap>())
            m->AccumulateNodes(nodes);
    }
}

// The call on each item is virtual, so nested sub-maps pass the move on to their own contents. A
// node that was both mNode and an item would be moved twice.
void SubMap::MoveMeBy(std::int64_t dx, std::int64_t dy) {
    MoveBy(dx, dy, false);
    if (mNode)
        mNode->MoveMeBy(dx, dy);
    for (const auto& item : mItems)
        RectOf(item).MoveMeBy(dx, dy);
}

void SubMap::SetupRect() {
    for (const auto& item : mItems) {
        const cRect box = RectOf(item).GetRect();
        Union(&box, 0);
    }
}

void SubMap::Group() {
    std::vector<fw::Ref<Node>> nodes;
    AccumulateNodes(nodes);
    fw::Array<fw::Ref<Node>> members;
    for (const auto& n : nodes)
        members.append(n);
    itsMap->AddGroup(members);
}

fw::Ref<Node> SubMap::AddNewNode(const QString& label) {
    auto n = itsMap->AddNode(0, 0, 0, label);
    mItems.push_back(n);
    return n;
}

void SubMap::AddItem(const fw::Ref<fw::Object>& item) { mItems.push_back(item); }

fw::Ref<Node> SubMap::AddLinkedNode(const QString& label, std::int64_t linkType, bool outward) {
    // Checked before the new node is made, so a failure leaves no unlinked node in the net.
    if (!mNode)
        throw fw::NilObjectException(QStringLiteral("The sub-map has no node of its own"));
    auto n = AddNewNode(label);
    if (outward)
        itsMap->AddLink(mNode, n, linkType, -1, 0, QString());
    else
        itsMap->AddLink(n, mNode, linkType, -1, 0, QString());
    return n;
}

void SubMap::AddLinkedNodes(const QStringList& labels, std::int64_t linkType, bool outward) {
    for (const QString& label : labels)
        AddLinkedNode(label, linkType, outward);
}

void SubMap::AddLink(std::int64_t i, std::int64_t j, std::int64_t linkType) {
    const auto count = std::int64_t(mItems.size());
    // Both indexes are checked while still signed, before the conversion to size_t would turn a
    // negative one into a huge one.
    if (i < 0 || i >= count)
        fw::detail::throwOutOfBounds(qsizetype(i), qsizetype(count - 1));
    if (j < 0 || j >= count)
        fw::detail::throwOutOfBounds(qsizetype(j), qsizetype(count - 1));
    itsMap->AddLink(NodeOf(mItems[std::size_t(i)]), NodeOf(mItems[std::size_t(j)]), linkType, -1, 0, QString());
}

void SubMap::AddLinks(const fw::Ref<Node>& node, std::int64_t linkType, bool outward) {
    if (!node)
        throw fw::NilObjectException(QStringLiteral("No node to link the sub-map's items with"));
    for (const auto& item : mItems) {
        const auto n = NodeOf(item);
        // Nested sub-maps without an own node have nothing to link and are passed over.
        if (!n)
            continue;
        if (outward)
            itsMap->AddLink(node, n, linkType, -1, 0, QString());
        else
            itsMap->AddLink(n, node, linkType, -1, 0, QString());
    }
}

// Frames the rectangle as it is at the time of the call. On success the frame replaces any earlier
// own node, which is then no longer moved or grouped through this sub-map.
void SubMap::AddEnclosure(const QString& typeName, const QString& label) {
    cRect r = GetRect();
    r.Inset(-4);
    const auto frame = itsMap->AddEnclosureNode(typeName, r, label, QString(), 0);
    if (!frame)
        return;
    mNode = frame;
    const cRect box = frame->GetRect();
    // The frame's actual box may differ from the one asked for, so it is united into the rectangle
    // as well.
    Union(&box, 0);
}

std::int64_t SubMap::GetCenter(std::int64_t& y, bool useNode) const {
    if (useNode && mNode)
        return mNode->GetCenter(y);
    // Qualified because the two-argument GetCenter hides the one-argument version of the base.
    return cRect::GetCenter(y);
}

std::int64_t SubMap::CalcWidth(std::int64_t gap) const {
    std::int64_t w = 0;
    // The gap is left out before the first item: widths 10, 20 and 30 with gap 5 give 70. No items
    // give 0.
    for (std::size_t i = 0; i < mItems.size(); ++i)
        w += (i > 0 ? gap : 0) + RectOf(mItems[i]).width;
    return w;
}

void SubMap::LayoutH(std::int64_t gap) {
    std::int64_t tallest = 0;
    for (const auto& item : mItems)
        tallest = std::max(tallest, RectOf(item).height);
    std::int64_t x = 0;
    for (const auto& item : mItems) {
        cRect& r = RectOf(item);
        const std::int64_t w = r.width;
        // Subtracting the current left and top turns the target into a distance, so the items may
        // start anywhere. With a tallest item of 20, one of height 10 gets top 5.
        r.MoveMeBy(x - r.left, (tallest - r.height) / 2 - r.top);
        x += w + gap;
    }
    SetupRect();
}

void SubMap::LayoutAttR(std::int64_t xGap, std::int64_t yGap) {
    if (!mNode)
        throw fw::NilObjectException(QStringLiteral("The sub-map has no node of its own"));
    // n is the index of the last item, and so also the number of gaps between items.
    const auto n = std::int64_t(mItems.size()) - 1;
    if (n < 0) {
        SetupRect();
        return;
    }
    std::int64_t total = n * yGap;
    for (const auto& item : mItems)
        total += RectOf(item).height;
    const std::int64_t x = mNode->left + mNode->width + xGap;
    // Centres the column on the head, counting from 0, so it holds for a head whose top is at 0.
    // Three items of height 10 with yGap 6 total 42; beside a head of height 20 they start at -11.
    std::int64_t y = (mNode->height - total) / 2;
    std::vector<std::int64_t> off(std::size_t(n + 1), x);
    // One or two items stay in a straight column at x. From three on, the outer items are drawn
    // back towards the head, and the middle one, or the middle two of an even count, reaches x.
    if (n >= 2) {
        const std::int64_t half = (n + 1) / 2;
        const std::int64_t base = n + 1 <= 4 ? mNode->left + mNode->width : mNode->left;
        const double step = double(x - base) / double(half);
        // Fills from both ends inwards. For five items, a head from 0 to 50 and xGap 14, x is 64
        // and the step 32, which gives 0, 32, 64, 32, 0.
        for (std::int64_t k = 0; k <= half; ++k) {
            off[std::size_t(k)] = base + std::int64_t(double(k) * step);
            off[std::size_t(n - k)] = off[std::size_t(k)];
        }
    }
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        cRect& r = RectOf(mItems[i]);
        // These are distances, not positions: the items are expected to be still at the origin,
        // and a second call would shift them again.
        r.MoveMeBy(off[i], y);
        y += r.height + yGap;
    }
    SetupRect();
}

// --- levels -----------------------------------------------------------------------------

void SubMaps::LayoutHierarchy(std::vector<std::int64_t>& levels, std::int64_t hGap, std::int64_t vGap) {
    // Reorders mItems and the caller's levels together; the starts refer to the sorted order.
    const auto starts = SetupIndex(levels);
    // The rows hold references to the same items, so moving an item through its row moves it in
    // this sub-map as well.
    const auto rows = CreateLevels(starts);
    SetupLevelsV(rows, vGap);
    SetupLevelsH(rows, hGap);
    SetupRect();
}

// Levels {1, 0, 1} become {0, 1, 1} and the starts are {0, 1, 3}. Without items the result is {0},
// from which no rows are made.
std::vector<std::int64_t> SubMaps::SetupIndex(std::vector<std::int64_t>& levels) {
    levels.resize(mItems.size(), 0);
    std::vector<std::size_t> order(levels.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indexes so that one order can be applied to both lists; the stable sort keeps items of
    // equal level in their order of adding.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return levels[a] < levels[b]; });
    std::vector<std::int64_t> sortedLevels;
    std::vector<fw::Ref<fw::Object>> sortedItems;
    for (const std::size_t i : order) {
        sortedLevels.push_back(levels[i]);
        sortedItems.push_back(mItems[i]);
    }
    levels = std::move(sortedLevels);
    mItems = std::move(sortedItems);
    std::vector<std::int64_t> starts;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (i == 0 || levels[i] != levels[i - 1])
            starts.push_back(std::int64_t(i));
    starts.push_back(std::int64_t(mItems.size()));
    return starts;
}

std::vector<fw::Ref<SubMaps>> SubMaps::CreateLevels(const std::vector<std::int64_t>& starts) {
    std::vector<fw::Ref<SubMaps>> rows;
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        auto row = fw::Ref<SubMaps>::make(*itsMap);
        for (std::int64_t i = starts[k]; i < starts[k + 1]; ++i)
            row->AddItem(mItems[std::size_t(i)]);
        rows.push_back(row);
    }
    return rows;
}

void SubMaps::SetupLevelsV(const std::vector<fw::Ref<SubMaps>>& levels, std::int64_t vGap) {
    std::int64_t y = 0;
    // The gap also precedes the first row: two rows of height 20 with vGap 10 get tops 10 and 40.
    for (const auto& level : levels)
        y = level->SetupLocationsV(y + vGap);
}

// Lines up all centres with the first item's, then shifts the row as a whole, since its highest
// top is known only after the first pass. Heights 10 and 30, both with top 0, and y 10 end with
// tops 20 and 10 and bottom 40.
std::int64_t SubMaps::SetupLocationsV(std::int64_t y) {
    if (mItems.empty())
        return y;
    std::int64_t line = 0, smallestTop = 0;
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        cRect& r = RectOf(mItems[i]);
        std::int64_t cy = 0;
        r.cRect::GetCenter(cy);
        if (i == 0) {
            line = cy;
            smallestTop = r.top;
            continue;
        }
        r.MoveMeBy(0, line - cy);
        smallestTop = std::min(smallestTop, r.top);
    }
    std::int64_t bottom = y;
    for (const auto& item : mItems) {
        cRect& r = RectOf(item);
        r.MoveMeBy(0, y - smallestTop);
        bottom = std::max(bottom, r.top + r.height);
    }
    return bottom;
}

void SubMaps::SetupLevelsH(const std::vector<fw::Ref<SubMaps>>& levels, std::int64_t hGap) {
    std::int64_t widest = 0;
    for (const auto& level : levels)
        widest = std::max(widest, level->CalcWidth(hGap));
    // The widest row gets slack 0 and so starts at x 0.
    for (const auto& level : levels)
        level->SetupLocationsH(hGap, double(widest - level->CalcWidth(hGap)));
}

void SubMaps::SetupLocationsH(std::int64_t gap, double slack) {
    // One share goes before each item and one after the last: slack 30 for two items gives 10
    // each. With widths 20 and gap 10 they start at 10 and 50, and 10 remains on the right. The
    // added 1 also keeps the divisor above zero for an empty row.
    const double d = slack / double(mItems.size() + 1);
    double x = d;
    for (const auto& item : mItems) {
        cRect& r = RectOf(item);
        r.MoveMeBy(std::int64_t(x - double(r.left)), 0);
        x = double(r.width) + x + double(gap) + d;
    }
}

} // namespace tv
