#include "net/ui/ButtonPalette.h"

#include <cstdlib>
#include <limits>

#include "framework/gui/Canvas.h"
#include "framework/gui/Keys.h"
#include "net/Node.h"

namespace tv {

namespace {

using fw::arrows::kDown;
using fw::arrows::kLeft;
using fw::arrows::kRight;
using fw::arrows::kUp;

} // namespace

namespace {

// How an arrow measures the places that lie its way: along it from the
// leading edges or from the middles, across it from the middles, each
// distance weighted.
struct Measure {
    bool fromEdges;
    int alongWeight;
    int asideWeight;
};

int nearestThatWay(const QList<QRect>& places, int from, const QString& key, Measure m) {
    const int n = int(places.size());
    if (from < 0 || from >= n || key.size() != 1)
        return -1;
    const QChar k = key.at(0);
    if (k < kLeft || k > kDown)
        return -1;
    const bool across = k == kLeft || k == kRight;
    const int sign = k == kLeft || k == kUp ? -1 : 1;
    const QRect& at = places[from];
    const auto along = [&](const QRect& p) {
        if (m.fromEdges)
            return sign * (across ? p.left() - at.left() : p.top() - at.top());
        return sign * (across ? p.center().x() - at.center().x() : p.center().y() - at.center().y());
    };
    int best = -1;
    int bestCost = std::numeric_limits<int>::max();
    for (int i = 0; i < n; ++i) {
        const QRect& p = places[i];
        const int ahead = along(p);
        if (i == from || ahead <= 0)
            continue;
        const int aside = across ? p.center().y() - at.center().y() : p.center().x() - at.center().x();
        const int cost = m.asideWeight * std::abs(aside) + m.alongWeight * ahead;
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    return best;
}

} // namespace

int ButtonPalette::Neighbour(const QList<QRect>& places, int from, const QString& key) {
    const int n = int(places.size());
    if (from < 0 || from >= n || key.size() != 1)
        return -1;
    const QChar k = key.at(0);
    if (k == kLeft)
        return from > 0 ? from - 1 : -1;
    if (k == kRight)
        return from + 1 < n ? from + 1 : -1;
    // The nearest member that stands higher (or lower), a row away counting
    // twice a column: from a row's first wide member Down goes to the one
    // below it, not to the narrow member standing between the two rows.
    return k == kUp || k == kDown ? nearestThatWay(places, from, key, {true, 2, 1}) : -1;
}

int ButtonPalette::Nearest(const QList<QRect>& places, int from, const QString& key) {
    // On a plane a place off to the side counts twice its distance ahead:
    // Up goes to the node above rather than to one far aside a little higher.
    return nearestThatWay(places, from, key, {false, 1, 2});
}

QList<QRect> ButtonPalette::PlacesOf(const fw::Array<fw::Ref<Node>>& nodes) {
    QList<QRect> places;
    places.reserve(nodes.count());
    for (const fw::Ref<Node>& n : nodes)
        places.append(QRect(int(n->left), int(n->top), int(n->width), int(n->height)));
    return places;
}

void ButtonPalette::SetTabStop(const QList<fw::Canvas*>& members, int index, bool pressTakesFocus) {
    if (index < 0 || index >= members.size())
        index = 0;
    const Qt::FocusPolicy stop = pressTakesFocus ? Qt::StrongFocus : Qt::TabFocus;
    const Qt::FocusPolicy other = pressTakesFocus ? Qt::ClickFocus : Qt::NoFocus;
    for (int i = 0; i < members.size(); ++i)
        members[i]->setFocusPolicy(i == index ? stop : other);
}

void ButtonPalette::Serve(const QList<fw::Canvas*>& members, std::function<void(int)> choose,
                          bool pressTakesFocus) {
    for (int i = 0; i < members.size(); ++i) {
        members[i]->KeyDown.bind([members, choose, i, pressTakesFocus](const QString& key) {
            if (key == QStringLiteral(" ")) {
                choose(i);
                return true;
            }
            QList<QRect> places;
            for (const fw::Canvas* m : members)
                places.append(m->geometry());
            const int next = Neighbour(places, i, key);
            if (next < 0)
                // An arrow at the palette's edge stays in the palette.
                return fw::arrows::isArrow(key);
            SetTabStop(members, next, pressTakesFocus);
            members[next]->setFocus(Qt::OtherFocusReason);
            return true;
        });
    }
    SetTabStop(members, 0, pressTakesFocus);
}

} // namespace tv
