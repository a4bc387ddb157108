#pragma once
// The developer's test window of the tessellation code: a drawing canvas,
// test buttons and a check box. Constructing it opens it. For now it scatters
// seed points on the canvas (New points) and clears them (Clear); the check
// box shows or hides the points.
#include <QList>
#include <QPointF>

#include "framework/gui/Window.h"

namespace fw {
class Canvas;
class CheckBox;
class Graphics;
class PushButton;
} // namespace fw

namespace tv {

class WindowV : public fw::Window {
public:
    WindowV();

    fw::Canvas* Canvas1;
    fw::PushButton* PointsBtn;
    fw::PushButton* ClearBtn;
    fw::CheckBox* ShowPoints;
    QList<QPointF> points;

    void PointsBtn_Action();
    void ClearBtn_Action();
    void ShowPoints_Action();
    void Canvas1_Paint(fw::Graphics& g, const QRegion& areas);
};

} // namespace tv
