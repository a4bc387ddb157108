#include "net/ui/ButtonPalette.h"

#include <cstdlib>
#include <limits>

#include "framework/gui/Canvas.h"

namespace tv {

namespace {

constexpr QChar kLeft(28), kRight(29), kUp(30), kDown(31);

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
    // From a row's first wide member Down goes to the one below it, not to
    // the narrow member standing between the two rows.
    return k == kUp || k == kDown ? Nearest(places, from, key) : -1;
}

int ButtonPalette::Nearest(const QList<QRect>& places, int from, const QString& key) {
    const int n = int(places.size());
    if (from < 0 || from >= n || key.size() != 1)
        return -1;
    const QChar k = key.at(0);
    if (k < kLeft || k > kDown)
        return -1;
    const bool across = k == kLeft || k == kRight;
    const int sign = k == kLeft || k == kUp ? -1 : 1;
    // Along the arrow places are measured by their leading edges, across it
    // by their middles; a place a row away counts twice a column.
    const QRect& at = places[from];
    int best = -1;
    int bestCost = std::numeric_limits<int>::max();
    for (int i = 0; i < n; ++i) {
        const QRect& p = places[i];
        const int along = sign * (across ? p.left() - at.left() : p.top() - at.top());
        if (i == from || along <= 0)
            continue;
        const int aside = across ? p.center().y() - at.center().y() : p.center().x() - at.center().x();
        const int cost = std::abs(aside) + 2 * along;
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    return best;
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
                return key.size() == 1 && key.at(0) >= kLeft && key.at(0) <= kDown;
            SetTabStop(members, next, pressTakesFocus);
            members[next]->setFocus(Qt::OtherFocusReason);
            return true;
        });
    }
    SetTabStop(members, 0, pressTakesFocus);
}

} // namespace tv
