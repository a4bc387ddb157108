#pragma once
// A small drawn two-state switch: a filled triangle that points right when
// off and down when on (look 0), or down when off and up when on over the
// full width (look 1). A press toggles it and raises change with the new
// state; Set raises change only for another state, SetSilent never does.
//
//   sw->Setup({fw::rgb(54, 86, 251)}, 0, false);
//   sw->change.bind([](bool on) { … });
//
// While its window is inactive the triangle is white with a grey outline.
#include <QList>

#include "framework/core/Color.h"
#include "framework/gui/Canvas.h"

namespace fw {
class Graphics;
}

namespace tv {

class ClickSwitch : public fw::Canvas {
public:
    ClickSwitch(QWidget* parent, const QString& name, int index = -1);

    // Element 0 fills the off state, the last element the on state.
    QList<fw::Color> mColors;
    bool mState = false;
    int mIndex = 0;

    fw::Event<void(bool)> change{this};

    void Event_Paint(fw::Graphics& g, const QRegion& areas) override;
    bool Event_MouseDown(int x, int y) override;

    void DoPaint(fw::Graphics& g);
    void Setup(const QList<fw::Color>& colors, int index, bool state);
    void DoClick();
    void SetSilent(bool state);
    void Set(bool state);
    // A toggle button, checked while on; Toggle is a click.
    fw::DrawnFace accessibleFace() const override;
    void doAccessibleAction(const QString&, int) override { DoClick(); }

    // The triangle's closed outline (x1, y1, … x4, y4) for the look and
    // state at width w and height h; empty for an unknown look.
    static QList<int> Triangle(int look, bool on, int w, int h);

protected:
    void changeEvent(QEvent* e) override;
};

} // namespace tv
