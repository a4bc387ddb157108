// The style panel's drawn two-state switch.
#include "document/ui/ClickSwitch.h"

#include <QEvent>
#include <QPainterPath>

#include "framework/core/Graphics.h"
#include "framework/core/ListOf.h"
#include "framework/gui/Accessibility.h"

namespace tv {

ClickSwitch::ClickSwitch(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {}

void ClickSwitch::Event_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    // The whole triangle is drawn again, whichever areas were asked for.
    DoPaint(g);
}

// The toggle happens on the press: no drag or release is asked for.
bool ClickSwitch::Event_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    DoClick();
    return false;
}

void ClickSwitch::changeEvent(QEvent* e) {
    // The colours depend on whether the window is active, so a change of activation needs a
    // repaint.
    if (e->type() == QEvent::ActivationChange)
        update();
    fw::Canvas::changeEvent(e);
}

// The first point is repeated as the fourth, which closes the outline when DoPaint() draws it edge
// by edge. Look and state make one case number: look 1 when on is 1 * 2 + 1 = 3.
QList<int> ClickSwitch::Triangle(int look, bool on, int w, int h) {
    // A fifth of the width, also where it shortens the height: at 20 by 20, look 0 when off runs
    // through (0, 4), (20, 10) and (0, 16).
    const int inset = w / 5;
    switch (look * 2 + (on ? 1 : 0)) {
    case 0:
        return {0, inset, w, h / 2, 0, h - inset, 0, inset};
    case 1:
        return {inset, 0, w - inset, 0, w / 2, h, inset, 0};
    case 2:
        return {0, 0, w, 0, w / 2, h, 0, 0};
    case 3:
        return {w / 2, 0, w, h, 0, h, w / 2, 0};
    default:
        return {};
    }
}

void ClickSwitch::DoPaint(fw::Graphics& g) {
    const QList<int> p = Triangle(mIndex, mState, width(), height());
    // Guards p[0], first() and last() below; nothing is drawn until there are colours and a known
    // look.
    if (p.isEmpty() || mColors.isEmpty())
        return;
    const bool active = window() && window()->isActiveWindow();
    // With a single colour first() and last() are the same element, so only the direction shows
    // the state.
    g.setForeColor(active ? (mState ? mColors.last() : mColors.first()).toQColor() : QColor(255, 255, 255));
    QPainterPath path;
    path.moveTo(p[0], p[1]);
    for (int i = 2; i + 1 < p.size(); i += 2)
        path.lineTo(p[i], p[i + 1]);
    g.fillPath(path);
    if (!active) {
        g.setForeColor(QColor(184, 184, 184));
        for (int i = 0; i + 3 < p.size(); i += 2)
            g.drawLine(p[i], p[i + 1], p[i + 2], p[i + 3]);
    }
}

// Takes the state over without raising change or telling accessibility clients.
void ClickSwitch::Setup(const QList<fw::Color>& colors, int index, bool state) {
    mIndex = index;
    mState = state;
    mColors = colors;
    refreshNow();
}

void ClickSwitch::DoClick() {
    // The state is switched before change is raised, so a handler that reads mState finds the new
    // value.
    SetSilent(!mState);
    change(mState);
}

// Silent towards change only: a new state is still redrawn and announced to accessibility clients.
// The same state again does nothing.
void ClickSwitch::SetSilent(bool state) {
    if (state == mState)
        return;
    mState = state;
    refreshNow();
    fw::notifyAccessibleChecked(this);
}

void ClickSwitch::Set(bool state) {
    if (state == mState)
        return;
    SetSilent(state);
    change(mState);
}

fw::DrawnFace ClickSwitch::accessibleFace() const {
    fw::DrawnFace face;
    face.role = QAccessible::Button;
    face.checkable = true;
    face.checked = mState;
    face.actions = fw::listOf({QAccessibleActionInterface::toggleAction()});
    return face;
}

} // namespace tv
