// Where windows go on the user's screens: beside or over a reference window,
// kept on the screen that holds their corner, and in front-to-back order.
// Left, top, width and height are always the window's content area.
#include <cmath>

#include <QGuiApplication>
#include <QScreen>

#include "framework/core/Exceptions.h"
#include "framework/gui/Window.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"

namespace tv::GeneralU {

QList<ScreenArea> Screens() {
    if (gScreens)
        return gScreens();
    QList<ScreenArea> list;
    for (const QScreen* s : QGuiApplication::screens())
        list.append({s->geometry(), s->availableGeometry()});
    return list;
}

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

} // namespace tv::GeneralU

namespace tv::ExtendsU {

namespace {

fw::Window& need(fw::Window* window) {
    if (!window)
        throw fw::NilObjectException(QStringLiteral("No window to place"));
    return *window;
}

} // namespace

void PlaceWindow(fw::Window* window, int width, int height, bool show) {
    fw::Window& w = need(window);
    int left = w.left(), top = w.top();
    int L = 0, T = 0, W = 0, H = 0;
    for (const GeneralU::ScreenArea& s : GeneralU::Screens()) {
        L = s.bounds.left();
        T = s.bounds.top();
        W = s.bounds.width();
        H = s.bounds.height();
        if (L <= left && left <= L + W && T <= top && top <= T + H) {
            // The band below the top of the area is kept free for title bars.
            L = s.available.left();
            T = s.available.top() + 20;
            W = s.available.width();
            H = s.available.height() - 20;
            break;
        }
    }
    if (L + W < left + width)
        left = L;
    if (T + H < top + height)
        top = T;
    w.setBounds(left, top, std::min(width, L + W - left), std::min(height, T + H - top));
    if (show)
        w.showWindow();
}

void PlaceWindow(fw::Window* window, int left, int top, int width, int height, bool show) {
    need(window).setBounds(left, top, width, height);
    if (GeneralU::ScreenLocate(left, top, 30) == -1)
        PlaceWindow(window, show);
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

} // namespace tv::ExtendsU
