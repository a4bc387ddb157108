#pragma once
// A splitter bar: a small drawn control between two groups of controls.
// Dragging it moves the bar and, at every drag step, resizes the sibling
// controls beside it (same parent, lying within the bar's extent across the
// drag), so that one side grows by what the other loses. A bar narrower than
// it is high is vertical (dragged sideways); any other is horizontal.
//
// Minimum is the smallest Left (vertical) or Top (horizontal) a drag may
// give the bar; Maximum the smallest gap a drag must leave between the bar's
// far edge and the window's width or height. When both cannot hold, the gap
// wins. The bar shows five grip dots while its window is active and it is
// enabled, and the splitter cursor of its orientation.
//
//   auto* bar = add<tv::Splitter>(QStringLiteral("EditSplit1"), 200, 0, 6, 400);
//   bar->Minimum = 100;  bar->Maximum = 150;
#include <cstdint>

#include "framework/gui/Canvas.h"

namespace fw {
class Graphics;
}

namespace tv {

class Splitter : public fw::Canvas {
public:
    Splitter(QWidget* parent, const QString& name, int index = -1);

    std::int64_t Minimum = 0;
    std::int64_t Maximum = 0;
    std::int64_t mXAnchor = 0;
    std::int64_t mYAnchor = 0;

    void Event_MouseDrag(int x, int y) override;
    void Event_MouseEnter() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_Open() override;
    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;

    bool IsVertical() const { return width() < height(); }
    void PickCursor();
    // Moves the bar by delta and resizes its neighbours (no limits here).
    void VerticalSplit(int delta);
    void HorizontalSplit(int delta);
    // The five grip dots, whatever the window's state.
    void DrawGrip(fw::Graphics& g);
    void DrawHandlePoint(fw::Graphics& g, int x, int y);
};

} // namespace tv
