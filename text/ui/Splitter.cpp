// The splitter bar.
#include "text/ui/Splitter.h"

#include <cmath>

#include "framework/core/Color.h"
#include "framework/core/Graphics.h"
#include "framework/gui/SplitBar.h"
#include "framework/gui/Window.h"
#include "util/ui/CursorU.h"

namespace tv {

// Turns drags on a thin bar into new bounds for the controls on either side of it. Event_Open
// hands the mouse handlers to makeSplitBar; a press stores the anchor, and each drag step measures
// its distance from it, clamps that with Minimum and Maximum and passes it to VerticalSplit or
// HorizontalSplit. Orientation is not stored: IsVertical works it out from the present size
// wherever it is needed.
Splitter::Splitter(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {}

void Splitter::PickCursor() { setMouseCursor(IsVertical() ? CursorU::SplitterV() : CursorU::SplitterH()); }

void Splitter::Event_Open() {
    PickCursor();
    // A bar taller than it is wide moves sideways.
    fw::makeSplitBar(this, IsVertical() ? Qt::Horizontal : Qt::Vertical, QStringLiteral("Splitter"),
                     {[this](int x, int y) { return Event_MouseDown(x, y); },
                      [this](int x, int y) { Event_MouseDrag(x, y); }, [this](int x, int y) { Event_MouseUp(x, y); }});
    fw::Canvas::Event_Open();
}

void Splitter::Event_MouseEnter() { PickCursor(); }

bool Splitter::Event_MouseDown(int x, int y) {
    mXAnchor = x;
    mYAnchor = y;
    return true;
}

void Splitter::Event_MouseDrag(int x, int y) {
    fw::Window* w = trueWindow();
    if (!w)
        return;
    if (IsVertical()) {
        std::int64_t delta = x - mXAnchor;
        if (left() + delta < Minimum)
            delta = Minimum - left();
        const std::int64_t limit = w->contentWidth() - Maximum;
        // With left 200, width 6, Maximum 150 and a content width of 500 the limit is 350; a delta
        // of 200 would put the far edge at 406, so it becomes 350 - 200 - 6 = 144. Coming after
        // the test for Minimum, this one overrides it.
        if (left() + width() + delta > limit)
            delta = limit - left() - width();
        VerticalSplit(int(delta));
    } else {
        std::int64_t delta = y - mYAnchor;
        if (top() + delta < Minimum)
            delta = Minimum - top();
        const std::int64_t limit = w->contentHeight() - Maximum;
        if (top() + height() + delta > limit)
            delta = limit - top() - height();
        HorizontalSplit(int(delta));
    }
}

void Splitter::VerticalSplit(int delta) {
    if (fw::Window* w = trueWindow())
        for (fw::Control* c : w->controls()) {
            if (c == this || c->parentWidget() != parentWidget())
                continue;
            if (c->top() < top() || c->top() + c->height() > top() + height())
                continue;
            // A control that starts right of the bar keeps its right edge: at left 206, width 294
            // and delta 10 it becomes 216 and 284, still ending at 500. Any other keeps its left
            // edge and grows by delta.
            if (left() < c->left())
                c->setBounds(c->left() + delta, c->top(), c->width() - delta, c->height());
            else
                c->setBounds(c->left(), c->top(), c->width() + delta, c->height());
        }
    // Comes after the loop, which compares each control with the bar's old place; moved first by
    // 10 to 210, the bar would take a control at 206 for one on its left.
    setLeft(left() + delta);
}

void Splitter::HorizontalSplit(int delta) {
    if (fw::Window* w = trueWindow())
        for (fw::Control* c : w->controls()) {
            if (c == this || c->parentWidget() != parentWidget())
                continue;
            if (c->left() < left() || c->left() + c->width() > left() + width())
                continue;
            if (top() < c->top())
                c->setBounds(c->left(), c->top() + delta, c->width(), c->height() - delta);
            else
                c->setBounds(c->left(), c->top(), c->width(), c->height() + delta);
        }
    setTop(top() + delta);
}

void Splitter::Event_Paint(fw::Graphics& g, const QRegion& areas) {
    (void)areas;
    const fw::Window* w = trueWindow();
    // The keyboard's bar (F8) shows in the highlight colour, or in black or
    // white where that stands out too little from the ground (a dark palette).
    if (hasFocus())
        g.painter().fillRect(rect(), fw::markColour(palette().color(QPalette::Highlight),
                                                    palette().color(backgroundRole())));
    if (w && w->isActiveWindow() && isEnabled())
        DrawGrip(g);
}

void Splitter::DrawGrip(fw::Graphics& g) {
    const int cx = int(std::trunc(width() / 2.0));
    const int cy = int(std::trunc(height() / 2.0));
    DrawHandlePoint(g, cx, cy);
    for (int step : {-4, -8, 4, 8}) {
        if (IsVertical())
            DrawHandlePoint(g, cx, cy + step);
        else
            DrawHandlePoint(g, cx + step, cy);
    }
}

void Splitter::DrawHandlePoint(fw::Graphics& g, int x, int y) {
    // The white pixel, one right and one down of the dark one, gives the dot an engraved look.
    g.painter().fillRect(x, y, 1, 1, QColor(51, 51, 51));
    g.painter().fillRect(x + 1, y + 1, 1, 1, QColor(255, 255, 255));
}

} // namespace tv
