#include "framework/gui/ReadingOrder.h"

#include <algorithm>
#include <climits>

#include <QHash>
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

int readingBottom(const QRect& r) { return r.y() + r.height(); }
int readingRight(const QRect& r) { return r.x() + r.width(); }

// The units in reading order: the bands no unit reaches across top to
// bottom, each read in turn; a single band parted at its widest gap
// across, the left part first; what stands on itself by its top, then left.
QList<ReadingUnit> readUnits(QList<ReadingUnit> units) {
    if (units.size() < 2)
        return units;
    std::stable_sort(units.begin(), units.end(), [](const ReadingUnit& a, const ReadingUnit& b) { return a.place.y() < b.place.y(); });
    QList<QList<ReadingUnit>> bands;
    int reach = INT_MIN;
    for (const ReadingUnit& u : units) {
        if (bands.isEmpty() || u.place.y() >= reach - kReadingOverlap)
            bands.append(QList<ReadingUnit>());
        bands.last().append(u);
        reach = std::max(reach, readingBottom(u.place));
    }
    if (bands.size() > 1) {
        QList<ReadingUnit> out;
        for (const QList<ReadingUnit>& band : std::as_const(bands))
            out += readUnits(band);
        return out;
    }
    std::stable_sort(units.begin(), units.end(), [](const ReadingUnit& a, const ReadingUnit& b) { return a.place.x() < b.place.x(); });
    qsizetype cut = -1;
    int widest = INT_MIN;
    reach = readingRight(units.first().place);
    for (qsizetype i = 1; i < units.size(); ++i) {
        const int gap = units[i].place.x() - reach;
        if (gap >= -kReadingOverlap && gap > widest) {
            widest = gap;
            cut = i;
        }
        reach = std::max(reach, readingRight(units[i].place));
    }
    if (cut > 0)
        return readUnits(units.mid(0, cut)) + readUnits(units.mid(cut));
    std::stable_sort(units.begin(), units.end(), [](const ReadingUnit& a, const ReadingUnit& b) {
        return a.place.y() != b.place.y() ? a.place.y() < b.place.y() : a.place.x() < b.place.x();
    });
    return units;
}

// The controls inside `group` (not the group itself) in reading order.
void orderWithin(QWidget* group, const QList<Control*>& inside, const QWidget* root, QList<Control*>& out) {
    QList<QWidget*> children;
    QHash<QWidget*, QList<Control*>> held;
    for (Control* c : inside) {
        QWidget* child = c;
        while (child->parentWidget() && child->parentWidget() != group)
            child = child->parentWidget();
        if (!held.contains(child))
            children.append(child);
        held[child].append(c);
    }
    QList<ReadingUnit> units;
    for (QWidget* child : std::as_const(children))
        units.append({child, QRect(child->mapTo(root, QPoint(0, 0)), child->size())});
    for (const ReadingUnit& u : readUnits(units)) {
        QList<Control*> within = held.value(u.widget);
        auto* self = dynamic_cast<Control*>(u.widget);
        if (self && within.removeAll(self) > 0)
            out.append(self);
        if (!within.isEmpty())
            orderWithin(u.widget, within, root, out);
    }
}

} // namespace

QList<Control*> inReadingOrder(const QList<Control*>& controls, const QWidget* root) {
    QList<Control*> inside;
    for (Control* c : controls)
        if (c != root && root->isAncestorOf(c))
            inside.append(c);
    QList<Control*> out;
    orderWithin(const_cast<QWidget*>(root), inside, root, out);
    return out;
}

} // namespace fw
