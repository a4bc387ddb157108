// Where windows go on the user's screens: beside or over a reference window,
// kept on the screen that holds their corner, and in front-to-back order.
// Left, top, width and height are always the window's content area. And the
// developer listings of the screens and the windows.
#include "util/ui/GeneralUPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>


#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/gui/Window.h"
#include "util/OStream.h"
#include "util/cRect.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

QList<ScreenArea> Screens() { return fw::screenAreas(); }

namespace {

void setLeft(fw::Window& w, int left) { w.setBounds(left, w.top(), w.contentWidth(), w.contentHeight()); }
void setTop(fw::Window& w, int top) { w.setBounds(w.left(), top, w.contentWidth(), w.contentHeight()); }

// The new first edge of a window of `size` against a reference from `start`
// of `extent`, by placement code.
int placeAlong(int code, int start, int extent, int size) {
    switch (code) {
    case -2: return start - size;
    case -1: return start;
    case 1: return start + extent - size;
    case 2: return start + extent;
    default: return static_cast<int>(std::trunc(start + (extent - size) / 2.0));
    }
}

} // namespace

void WindowPosition(fw::Window* w, fw::Window* r, int horizontal, int vertical) {
    if (!w || !r)
        return;
    setLeft(*w, placeAlong(horizontal, r->left(), r->contentWidth(), w->contentWidth()));
    setTop(*w, placeAlong(vertical, r->top(), r->contentHeight(), w->contentHeight()));
}

int ScreenLocate(int x, int y, int margin) {
    const QList<ScreenArea> screens = Screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect& a = screens[i].available;
        if (a.left() < x - margin && x + margin < a.left() + a.width() && a.top() < y - margin &&
            y + margin < a.top() + a.height())
            return i;
    }
    return -1;
}

int GetScreen(cRect& rect) {
    const QList<ScreenArea> screens = Screens();
    const std::int64_t x = rect.left, y = rect.top;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect& b = screens[i].bounds;
        if (b.left() <= x && x <= b.left() + b.width() && b.top() <= y && y <= b.top() + b.height()) {
            rect.left = x - b.left();
            rect.top = y - b.top();
            return i;
        }
    }
    return -1;
}

fw::Window* GetFrontWindow() { return fw::Window::frontWindow(); }

namespace {

// The listings go to the stream, or to the log without one.
OStream& target(OStream* stream) { return stream ? *stream : LogOutput(); }

QString n(std::int64_t v) { return fw::str(v); }

} // namespace

void DumpScreens(OStream* stream) {
    OStream& s = target(stream);
    const QList<ScreenArea> screens = Screens();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect& b = screens[i].bounds;
        const QRect& a = screens[i].available;
        s.Write(QStringLiteral("Screen ") + n(i + 1));
        s.Writeln(QStringLiteral(" L=") + n(b.left()) + QStringLiteral(" T=") + n(b.top()) + QStringLiteral(" W=")
                  + n(b.width()) + QStringLiteral(" H=") + n(b.height()));
        s.Write(QStringLiteral("  Avail"));
        s.Writeln(QStringLiteral("  L=") + n(a.left()) + QStringLiteral(" T=") + n(a.top()) + QStringLiteral(" W=")
                  + n(a.width()) + QStringLiteral(" H=") + n(a.height()));
        s.Flush();
    }
}

void DumpWindows(OStream* stream) {
    OStream& s = target(stream);
    const QList<fw::Window*> windows = fw::Window::windows();
    for (int i = 0; i < windows.size(); ++i) {
        const fw::Window* w = windows[i];
        s.Write(QStringLiteral("Window ") + n(i + 1) + QStringLiteral(" L=") + n(w->left()) + QStringLiteral(" T=")
                + n(w->top()) + QStringLiteral(" W=") + n(w->contentWidth()) + QStringLiteral(" H=")
                + n(w->contentHeight()));
        s.Writeln(QStringLiteral("  ") + w->title());
        s.Flush();
    }
}

} // namespace tv::GeneralU

namespace tv::ExtendsU {

namespace {

fw::Window& need(fw::Window* window) {
    if (!window)
        throw fw::NilObjectException(QStringLiteral("No window to place"));
    return *window;
}

} // namespace

namespace {

// Keeps the window on screen; a new one (`staggered`) also stands off one
// shown where it would go.
void placeOnArea(fw::Window* window, int width, int height, bool show, bool staggered) {
    fw::Window& w = need(window);
    int left = w.left(), top = w.top();
    int L = 0, T = 0, W = 0, H = 0;
    // The whole window fits the area, not only its content: its menu bar
    // and the window manager's title bar and borders too. The band at the
    // top of the area is the room for a title bar, at least the one it has.
    const QMargins outer = w.outerMargins();
    const int band = std::max(20, outer.top());
    // The screen whose bounds hold the corner (the first such); else the
    // screen nearest to it. Either way the window goes onto that screen's
    // available area: its menu bar and title bar must be within reach
    // whatever a stored rectangle said.
    std::int64_t nearest = -1;
    for (const GeneralU::ScreenArea& s : GeneralU::Screens()) {
        const QRect& b = s.bounds;
        const std::int64_t dx = std::max<std::int64_t>({std::int64_t(b.left()) - left, 0, left - (std::int64_t(b.left()) + b.width())});
        const std::int64_t dy = std::max<std::int64_t>({std::int64_t(b.top()) - top, 0, top - (std::int64_t(b.top()) + b.height())});
        const std::int64_t distance = dx * dx + dy * dy;
        if (nearest >= 0 && distance >= nearest)
            continue;
        nearest = distance;
        // The band below the top of the area is kept free for title bars.
        L = s.available.left() + outer.left();
        T = s.available.top() + band;
        W = s.available.width() - outer.left() - outer.right();
        H = s.available.height() - band - outer.bottom();
        if (distance == 0)
            break;
    }
    if (L + W < left + width || left < L)
        left = L;
    // A top in the band stays, as long as what is above the content fits.
    if (T + H < top + height || top < T - band + outer.top())
        top = T;
    // A window shown at that very corner would be hidden under this one (a
    // second new grid at the first one's place): this one goes a step right
    // and down, as many steps as it takes and the area has room for.
    const auto taken = [&w](int x, int y) {
        for (fw::Window* other : fw::Window::windows())
            if (other != &w && other->isVisible() && other->kind() == fw::WindowKind::Document &&
                other->left() == x && other->top() == y)
                return true;
        return false;
    };
    constexpr int kStep = 20;
    while (staggered && taken(left, top) && left + kStep + width <= L + W && top + kStep + height <= T + H) {
        left += kStep;
        top += kStep;
    }
    w.setBounds(left, top, std::min(width, L + W - left), std::min(height, T + H - top));
    if (show)
        w.showWindow();
}

} // namespace

void PlaceWindow(fw::Window* window, int width, int height, bool show) {
    placeOnArea(window, width, height, show, true);
}

void PlaceWindow(fw::Window* window, int left, int top, int width, int height, bool show) {
    fw::Window& w = need(window);
    w.setBounds(left, top, width, height);
    // A stored rectangle may have been made on other screens: it is kept on
    // the available area even when its corner is on one of these. It keeps
    // its place whatever stands there.
    placeOnArea(window, w.contentWidth(), w.contentHeight(), show && GeneralU::ScreenLocate(left, top, 30) == -1,
                false);
}

void PlaceWindow(fw::Window* window, bool show) {
    fw::Window& w = need(window);
    PlaceWindow(window, w.contentWidth(), w.contentHeight(), show);
}

void PlaceWindow(fw::Window* window, fw::Window* reference) {
    fw::Window& w = need(window);
    const QList<fw::Window*> windows = fw::Window::windows();
    int x = 0, y = 0;
    if (windows.size() > 2) {
        x = windows[2]->left();
        y = windows[2]->top();
    } else {
        fw::Window& r = need(reference);
        x = r.left() + r.contentWidth();
        y = r.top();
    }
    w.setBounds(x + 20, y + 20, w.contentWidth(), w.contentHeight());
    PlaceWindow(window, true);
}

void PlaceWindowSecond(fw::Window* window) {
    need(window);
    const QList<fw::Window*> windows = fw::Window::windows();
    if (windows.size() >= 2 && windows[0] == window)
        windows[1]->showWindow();
}

void PlaceClearOf(fw::Window* window, const fw::Window* other) {
    fw::Window& w = need(window);
    if (!other || other == window || !other->isVisible())
        return;
    const QRect theirs = other->frameGeometry();
    // A window not shown yet has no frame of its own: it gets one as the
    // other's.
    const QSize outer = w.isVisible() ? w.frameGeometry().size()
                                      : w.size() + (theirs.size() - other->size());
    const QRect mine(w.frameGeometry().topLeft(), outer);
    if (!mine.intersects(theirs))
        return;
    QRect area = theirs;
    for (const GeneralU::ScreenArea& s : GeneralU::Screens())
        if (s.bounds.contains(theirs.center())) {
            area = s.available;
            break;
        }
    int x = 0;
    if (theirs.right() + 1 + outer.width() <= area.right() + 1)
        x = theirs.right() + 1;
    else if (theirs.left() - outer.width() >= area.left())
        x = theirs.left() - outer.width();
    else if (theirs.center().x() < area.center().x())
        x = std::max(area.left(), area.right() + 1 - outer.width());
    else
        x = area.left();
    const int y = std::clamp(theirs.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    w.move(x, y);
}

} // namespace tv::ExtendsU
