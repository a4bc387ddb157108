#pragma once
// A palette of drawn buttons that the keyboard reaches as one stop, as a
// group of radio buttons is: Tab and Shift+Tab stop at one member (the one
// chosen, or the one the arrow keys led to last), the arrow keys move the
// focus among the members as they are laid out (Left and Right to the one
// before and after, Up and Down to the nearest one above and below), and
// Space chooses the member with the focus, as a press on it does. The
// members keep taking the focus on a press, unless the owner keeps the focus
// where it is while the mouse picks (pressTakesFocus false: a press on a
// member leaves the editor the user types in).
//
//   const auto shapes = ButtonPalette::Members(Shape);
//   ButtonPalette::Serve(shapes, [this](int i) { Shape_MouseDown(i, 0, 0); });
//   ButtonPalette::SetTabStop(shapes, shapenum);   // after every pick
#include <cstddef>
#include <functional>

#include <QList>
#include <QRect>
#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"

namespace fw {
class Canvas;
}

namespace tv {

class Node;

class ButtonPalette {
public:
    template <class Button, std::size_t N>
    static QList<fw::Canvas*> Members(Button* const (&buttons)[N]) {
        QList<fw::Canvas*> members;
        for (Button* b : buttons)
            members.append(b);
        return members;
    }
    // Binds the members' keys; `choose` gets the index of the member Space
    // was pressed on. The first member is the tab stop until SetTabStop.
    static void Serve(const QList<fw::Canvas*>& members, std::function<void(int)> choose,
                      bool pressTakesFocus = true);
    // The member Tab stops at; an index outside the palette (nothing
    // chosen) makes it the first.
    static void SetTabStop(const QList<fw::Canvas*>& members, int index, bool pressTakesFocus = true);
    // The member an arrow key ("\x1C" to "\x1F": left, right, up, down)
    // leads to from member `from`, of members at `places`; -1 when there is
    // none that way.
    static int Neighbour(const QList<QRect>& places, int from, const QString& key);
    // The place an arrow key leads to from place `from` on a plane (nodes
    // on a canvas): of those whose middles lie that way, the nearest, a
    // step aside counting twice a step ahead; -1 when none lies that way or
    // the key is no arrow.
    static int Nearest(const QList<QRect>& places, int from, const QString& key);
    // The nodes' boxes in their order, as the arrows measure them.
    static QList<QRect> PlacesOf(const fw::Array<fw::Ref<Node>>& nodes);
};

} // namespace tv
