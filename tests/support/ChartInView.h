#pragma once
// Whether a chart window shows what its net draws: the rectangle the canvas
// shows and the one the nodes cover, in net coordinates, and the check that
// the top-left of the drawing is in view.
//
//   tvtest::expectTopLeftContentShown(window->itsMapCanvas());
#include <gtest/gtest.h>

#include <QRect>

#include "net/Map.h"
#include "net/Node.h"
#include "framework/gui/Window.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"

namespace tvtest {

inline QRect rectOf(const tv::Node& n) { return QRect(int(n.left), int(n.top), int(n.width), int(n.height)); }

// What the net's nodes cover.
inline QRect drawnBounds(const tv::Map& net) {
    QRect bounds;
    for (const fw::Ref<tv::Node>& n : net.Nodes)
        bounds |= rectOf(*n);
    return bounds;
}

// The net window opened since `before` (the last, where several opened).
inline tv::MapWindow* netWindowOpenedSince(const QList<fw::Window*>& before) {
    tv::MapWindow* window = nullptr;
    for (fw::Window* w : fw::Window::windows())
        if (auto* m = dynamic_cast<tv::MapWindow*>(w); m && !before.contains(w))
            window = m;
    return window;
}

// What the canvas shows.
inline QRect shownOf(const tv::MapCanvas& canvas) {
    return QRect(int(canvas.oriX), int(canvas.oriY), canvas.width(), canvas.height());
}

// The top-left of what is drawn is in view: the left-most node of the rows
// the canvas shows from the highest node down (a centred title may stand
// beyond it).
inline void expectTopLeftContentShown(const tv::MapCanvas& canvas) {
    const QRect shown = shownOf(canvas);
    const tv::Map& net = *canvas.itsMap;
    const tv::Node* highest = nullptr;
    for (const fw::Ref<tv::Node>& n : net.Nodes)
        if (!highest || n->top < highest->top)
            highest = n.get();
    ASSERT_NE(highest, nullptr);
    const tv::Node* leftmost = highest;
    for (const fw::Ref<tv::Node>& n : net.Nodes)
        if (n->top < highest->top + shown.height() && n->left < leftmost->left)
            leftmost = n.get();
    EXPECT_TRUE(shown.intersects(rectOf(*leftmost)))
        << "shown " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << ", node "
        << leftmost->left << "," << leftmost->top << " " << leftmost->width << "x" << leftmost->height;
}

} // namespace tvtest
