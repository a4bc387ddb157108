#pragma once
// The interface helper module's window placement: the screens, placing a
// window against another or on its screen, the front window, the listings of
// screens and windows, and the ExtendsU placement of windows.
#include <functional>

#include <QList>
#include <QRect>

#include "framework/gui/ScreenFit.h"

namespace fw {
class Window;
} // namespace fw

namespace tv {
class OStream;
class cRect;
} // namespace tv

namespace tv::GeneralU {

// A screen: its full bounds and the area left for windows (less the menu bar,
// the dock, panels). Global pixel coordinates.
using ScreenArea = fw::ScreenArea;

// The screens the placement functions consult, the framework's own (which
// also fits windows to them); the platform's when unset. Tests set a list
// of their own.
inline std::function<QList<ScreenArea>()>& gScreens = fw::gScreens;
// The screens in the platform's order (through gScreens when set).
QList<ScreenArea> Screens();

// Places w against r by a code per axis (w's content area against r's):
// -2 just before r (left of / above it), -1 first edges aligned, 1 far edges
// aligned, 2 just after r, anything else centred (truncated toward zero).
// No screen is consulted; a null window or reference does nothing.
//   WindowPosition(dialog, parent, 0, 0)   // centred over the parent
void WindowPosition(fw::Window* w, fw::Window* r, int horizontal, int vertical);
// The first screen whose available area holds the point with more than
// `margin` pixels to spare on every side, or -1.
int ScreenLocate(int x, int y, int margin);
// The first screen whose full bounds hold the rectangle's corner (edges
// included); the corner is made relative to that screen. -1 (and the
// rectangle untouched) when none does.
int GetScreen(cRect& rect);
// The frontmost visible document window, or null.
fw::Window* GetFrontWindow();

// Developer listings; a null stream means the log (LogOutput()).
// Each screen's bounds and available area.
void DumpScreens(OStream* stream);
// Each open window, front first: bounds and title.
void DumpWindows(OStream* stream);

} // namespace tv::GeneralU

namespace tv::ExtendsU {

// Gives the window the size while keeping it on the screen that holds its
// top-left corner (the available area less a 20-pixel band at its top): a
// window sticking out on the right (or left of the area) moves to the
// area's left edge, one sticking out at the bottom (or above the area) to
// the area's top, and the size is cut to what is left. A corner on no screen
// is taken onto the available area of the screen nearest to it. Where a
// document window is shown at that very corner, this one goes 20 pixels
// right and down, as often as it takes and the area has room. Shows the
// window when `show`. A null window raises NilObjectException, as do the
// other forms.
void PlaceWindow(fw::Window* window, int width, int height, bool show);
// Sets the rectangle and keeps it on screen as above, whatever screens it
// was stored on; shows it only when its corner is within 30 pixels of every
// screen's edges (or off them all). It keeps its place whatever window
// stands there.
void PlaceWindow(fw::Window* window, int left, int top, int width, int height, bool show);
// Keeps the window on screen with its own size.
void PlaceWindow(fw::Window* window, bool show);
// A new window 20 pixels right of and below the third window in front-to-back
// order, or, with two windows or fewer, of the reference's top-right corner;
// then kept on screen and shown.
void PlaceWindow(fw::Window* window, fw::Window* reference);
// When the window is the frontmost of two or more, brings the second to the
// front so that the window becomes second.
void PlaceWindowSecond(fw::Window* window);
// Moves a window whose frame overlaps another's (shown) where it leaves the
// other in sight: beside it on the right, else on the left, where the
// available area of the other's screen has room; else against the edge of
// that area away from the other. Its top goes level with the other's, kept
// on the area. Nothing when they do not overlap or the other is not shown.
// The window's frame is taken as large as the other's.
void PlaceClearOf(fw::Window* window, const fw::Window* other);

} // namespace tv::ExtendsU
