#pragma once
// A bar that a drag moves between two parts of a window (a split), made
// reachable by the keyboard and a screen reader as a desktop's split bars
// are. F8 in its window brings the keyboard to it (to the window's next
// such bar at each press); the arrows along its way move it a step, Shift
// with them a pixel, through the very press, drag and release the mouse
// makes (a bar its window snaps to levels goes to the next level); Return, Escape or Tab give the keyboard back to where it was. While
// it has the keyboard it shows in the desktop's highlight colour. A screen
// reader reads it as a splitter named `name`, its place as its value, with
// Increase (down or right) and Decrease.
//
//   fw::makeSplitBar(splitter_, Qt::Vertical, QStringLiteral("Styles splitter"),
//                    {[this](int x, int y) { return Splitter_MouseDown(x, y); },
//                     [this](int x, int y) { Splitter_MouseDrag(x, y); },
//                     [this](int x, int y) { Splitter_MouseUp(x, y); }});
#include <functional>

#include <QString>
#include <Qt>

namespace fw {

class Control;

// What the bar does with a mouse, in its own coordinates.
struct SplitBarGestures {
    std::function<bool(int, int)> press;
    std::function<void(int, int)> drag;
    std::function<void(int, int)> release;
};

// How far an arrow moves a bar, in pixels.
inline constexpr int kSplitBarStep = 10;

// `moves`: Qt::Vertical for a bar that moves up and down, Qt::Horizontal for
// one that moves sideways. Made before the bar first shows.
void makeSplitBar(Control* bar, Qt::Orientation moves, const QString& name, SplitBarGestures gestures);

} // namespace fw
