// The tessellation test window.
#include "numeric/ui/WindowV.h"

#include "framework/core/Random.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/core/Graphics.h"
#include "framework/gui/PushButton.h"

namespace tv {

WindowV::WindowV() : fw::Window(fw::WindowKind::Document, 600, 460) {
    setTitle(QStringLiteral("Voronoi"));
    Canvas1 = add<fw::Canvas>(QStringLiteral("Canvas1"), 10, 10, 580, 400);
    Canvas1->setAnchors(fw::AnchorAll);
    PointsBtn = add<fw::PushButton>(QStringLiteral("PointsBtn"), 10, 425, 100, 24);
    PointsBtn->setCaption(QStringLiteral("New points"));
    ClearBtn = add<fw::PushButton>(QStringLiteral("ClearBtn"), 120, 425, 100, 24);
    ClearBtn->setCaption(QStringLiteral("Clear"));
    ShowPoints = add<fw::CheckBox>(QStringLiteral("ShowPoints"), 240, 427, 140, 20);
    ShowPoints->setCaption(QStringLiteral("Show points"));
    ShowPoints->setValue(true);
    for (fw::Control* c : {static_cast<fw::Control*>(PointsBtn), static_cast<fw::Control*>(ClearBtn),
                           static_cast<fw::Control*>(ShowPoints)})
        c->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
    bind(PointsBtn->Action, &WindowV::PointsBtn_Action);
    bind(ClearBtn->Action, &WindowV::ClearBtn_Action);
    bind(ShowPoints->Action, &WindowV::ShowPoints_Action);
    bind(Canvas1->Paint, &WindowV::Canvas1_Paint);
    showWindow();
}

void WindowV::PointsBtn_Action() {
    fw::Random random;
    points.clear();
    for (int i = 0; i < 20; ++i)
        points.append(QPointF(random.inRange(0, Canvas1->width() - 1), random.inRange(0, Canvas1->height() - 1)));
    Canvas1->refresh();
}

void WindowV::ClearBtn_Action() {
    points.clear();
    Canvas1->refresh();
}

void WindowV::ShowPoints_Action() { Canvas1->refresh(); }

void WindowV::Canvas1_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    g.setForeColor(Qt::white);
    g.fillRect(0, 0, g.width(), g.height());
    if (!ShowPoints->value())
        return;
    g.setForeColor(Qt::black);
    for (const QPointF& p : points)
        g.fillOval(p.x() - 2, p.y() - 2, 5, 5);
}

} // namespace tv
