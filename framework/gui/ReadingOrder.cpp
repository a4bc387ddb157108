#include "framework/gui/ReadingOrder.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QRect>
#include <QWidget>

#include "framework/gui/Control.h"

namespace fw {

namespace {

// Two places that overlap by no more than this still stand one after the
// other: a field's frame may reach a pixel or two into the next row.
constexpr int kReadingOverlap = 3;

// A control, or a group that holds some, at its place in the root.
struct ReadingUnit {
    QWidget* widget;
    QRect place;
};

// The order is worked out in the standard containers: a window takes it as
// it opens, and Qt's lists, copied or cut (mid, a detach of a shared list, a
// list made from braces), write into a block they never got when the C
// allocator has none. The standard ones throw, and the opening says so.
using ReadingUnits = std::vector<ReadingUnit>;

int readingBottom(const QRect& r) { return r.y() + r.height(); }
int readingRight(const QRect& r) { return r.x() + r.width(); }

// The units in reading order: the bands no unit reaches across top to
// bottom, each read in turn; a single band parted at its widest gap
// across, the left part first; what stands on itself by its top, then left.
ReadingUnits readUnits(ReadingUnits units) {
    if (units.size() < 2)
        return units;
    std::stable_sort(units.begin(), units.end(), [](const ReadingUnit& a, const ReadingUnit& b) { return a.place.y() < b.place.y(); });
    std::vector<ReadingUnits> bands;
    int reach = INT_MIN;
    for (const ReadingUnit& u : units) {
        if (bands.empty() || u.place.y() >= reach - kReadingOverlap)
            bands.emplace_back();
        bands.back().push_back(u);
        reach = std::max(reach, readingBottom(u.place));
    }
    if (bands.size() > 1) {
        ReadingUnits out;
        out.reserve(units.size());
        for (ReadingUnits& band : bands) {
            const ReadingUnits read = readUnits(std::move(band));
            out.insert(out.end(), read.begin(), read.end());
        }
        return out;
    }
    std::stable_sort(units.begin(), units.end(), [](const ReadingUnit& a, const ReadingUnit& b) { return a.place.x() < b.place.x(); });
    std::size_t cut = 0;
    int widest = INT_MIN;
    reach = readingRight(units.front().place);
    for (std::size_t i = 1; i < units.size(); ++i) {
        const int gap = units[i].place.x() - reach;
        if (gap >= -kReadingOverlap && gap > widest) {
            widest = gap;
            cut = i;
        }
        reach = std::max(reach, readingRight(units[i].place));
    }
    if (cut > 0) {
        const auto at = units.begin() + std::ptrdiff_t(cut);
        ReadingUnits out = readUnits(ReadingUnits(units.begin(), at));
        const ReadingUnits right = readUnits(ReadingUnits(at, units.end()));
        out.insert(out.end(), right.begin(), right.end());
        return out;
    }
    std::stable_sort(units.begin(), units.end(), [](const ReadingUnit& a, const ReadingUnit& b) {
        return a.place.y() != b.place.y() ? a.place.y() < b.place.y() : a.place.x() < b.place.x();
    });
    return units;
}

// The controls inside `group` (not the group itself) in reading order.
void orderWithin(QWidget* group, const std::vector<Control*>& inside, const QWidget* root, QList<Control*>& out) {
    // Each child of the group that holds some of them, in the order first
    // met, with those it holds.
    std::vector<std::pair<QWidget*, std::vector<Control*>>> held;
    std::unordered_map<QWidget*, std::size_t> heldAt;
    for (Control* c : inside) {
        QWidget* child = c;
        while (child->parentWidget() && child->parentWidget() != group)
            child = child->parentWidget();
        const auto [at, added] = heldAt.try_emplace(child, held.size());
        if (added)
            held.emplace_back(child, std::vector<Control*>());
        held[at->second].second.push_back(c);
    }
    ReadingUnits units;
    units.reserve(held.size());
    for (const auto& h : held)
        units.push_back({h.first, QRect(h.first->mapTo(root, QPoint(0, 0)), h.first->size())});
    for (const ReadingUnit& u : readUnits(std::move(units))) {
        std::vector<Control*>& within = held[heldAt.at(u.widget)].second;
        auto* self = dynamic_cast<Control*>(u.widget);
        if (self && std::erase(within, self) > 0)
            out.append(self);
        if (!within.empty())
            orderWithin(u.widget, within, root, out);
    }
}

} // namespace

QList<Control*> inReadingOrder(const QList<Control*>& controls, const QWidget* root) {
    std::vector<Control*> inside;
    for (Control* c : controls)
        if (c != root && root->isAncestorOf(c))
            inside.push_back(c);
    QList<Control*> out;
    orderWithin(const_cast<QWidget*>(root), inside, root, out);
    return out;
}

} // namespace fw
