// The window state a formatted document keeps in its tag ("dt"), written
// before every save and restored when the document opens. The tag comes with
// files from anywhere, so what it says of the window's bounds is only a wish:
// the window keeps at least its minimum size, no more than the screen's
// available area, and stays on that area, frame and all; where the window
// system places windows itself (a Wayland compositor) only the size is taken.
#include "document/ui/FWindow.h"

#include <algorithm>

#include <QGuiApplication>

#include "document/FWindowState.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

constexpr int kMinWidth = 240, kMinHeight = 120;
// The band below the top of a screen's area kept free for the title bar, as
// the other placements keep it, and the border allowed for on the other
// sides, while no shown window tells the frame's real size.
constexpr int kTitleBand = 20;
constexpr int kBorder = 4;

bool placesItsOwnWindows() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

int clampedInt(std::int64_t v, int low, int high) { return int(std::clamp<std::int64_t>(v, low, high)); }

// The available area of the screen whose area holds the corner with room to
// spare, else of the screen nearest to it; an empty rectangle without screens.
QRect areaFor(std::int64_t left, std::int64_t top) {
    const QList<GeneralU::ScreenArea> screens = GeneralU::Screens();
    const int x = clampedInt(left, -(1 << 24), 1 << 24), y = clampedInt(top, -(1 << 24), 1 << 24);
    if (const int on = GeneralU::ScreenLocate(x, y, 30); on >= 0)
        return screens[on].available;
    QRect best;
    std::int64_t bestDistance = -1;
    for (const GeneralU::ScreenArea& s : screens) {
        const QRect& a = s.available;
        const std::int64_t dx = std::max<std::int64_t>({std::int64_t(a.left()) - x, 0, std::int64_t(x) - a.right()});
        const std::int64_t dy = std::max<std::int64_t>({std::int64_t(a.top()) - y, 0, std::int64_t(y) - a.bottom()});
        if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = a;
        }
    }
    return best;
}

// What lies around a window's content: inside the window the menu bar, and
// outside it the window manager's frame. The frame is the window's own once
// shown; before, it is the largest that a shown window has, at least a title
// band and a border.
QMargins roomAround(const FWindow& window) {
    QMargins frame(kBorder, kTitleBand, kBorder, kBorder);
    const auto take = [&frame](const QWidget& w) {
        const QRect f = w.frameGeometry(), g = w.geometry();
        frame = QMargins(std::max(frame.left(), g.left() - f.left()), std::max(frame.top(), g.top() - f.top()),
                         std::max(frame.right(), f.right() - g.right()),
                         std::max(frame.bottom(), f.bottom() - g.bottom()));
    };
    if (window.isVisible())
        take(window);
    else
        for (const fw::Window* w : fw::Window::windows())
            if (w != &window && w->isVisible())
                take(*w);
    const QWidget* content = window.content();
    const QPoint inside = content->mapTo(&window, QPoint(0, 0));
    const QMargins bar(inside.x(), inside.y(), std::max(0, window.width() - inside.x() - content->width()),
                       std::max(0, window.height() - inside.y() - content->height()));
    return frame + bar;
}

// The stored bounds of the content held to the screen: the size within the
// minimum and the area less the room around the content, the corner moved
// so that the whole window, frame and all, lies inside the area.
QRect boundsOnScreen(const FWindowState::Bounds& b, const QMargins& room) {
    QRect area = areaFor(b.left, b.top);
    if (area.isEmpty())
        return QRect(clampedInt(b.left, -32000, 32000), clampedInt(b.top, -32000, 32000),
                     clampedInt(b.width, kMinWidth, 32000), clampedInt(b.height, kMinHeight, 32000));
    area = area.marginsRemoved(room);
    const int width = clampedInt(b.width, kMinWidth, std::max(kMinWidth, area.width()));
    const int height = clampedInt(b.height, kMinHeight, std::max(kMinHeight, area.height()));
    const int left = clampedInt(b.left, area.left(), std::max(area.left(), area.left() + area.width() - width));
    const int top = clampedInt(b.top, area.top(), std::max(area.top(), area.top() + area.height() - height));
    return QRect(left, top, width, height);
}

} // namespace

void FWindow::SetPreferences() {
    FWindowState state;
    state.panel = stylePanelPref();
    state.bounds = FWindowState::Bounds{left(), top(), contentWidth(), contentHeight()};
    state.split = SplitGetPref();
    state.ruler = TabRuleGetPref() > 0;
    ftc_->getDoc()->setXMLDocumentTag(state.toText());
}

int FWindow::TabRuleGetPref() const { return TabRule()->getUse() ? 1 : 0; }

void FWindow::DoXML() {
    const auto doc = ftc_->getDoc();
    if (!doc)
        return;
    const FWindowState state = FWindowState::parse(doc->xmlDocumentTag);
    if (!state.panel.isEmpty())
        restoreStylePanel(state.panel);
    if (state.bounds) {
        const QRect r = boundsOnScreen(*state.bounds, roomAround(*this));
        if (placesItsOwnWindows())
            setContentSize(r.width(), r.height());
        else
            setBounds(r.x(), r.y(), r.width(), r.height());
    }
    if (state.split) {
        SplitSet(clampedInt(*state.split, -1, 3));
        TabRule()->setUse(state.ruler);
    }
}

namespace {
qint64 gMaxDocumentFileBytes = 3LL * 32 * 1024 * 1024;
} // namespace

qint64 FWindow::maxDocumentFileBytes() { return gMaxDocumentFileBytes; }

FWindow::DocumentCapForTests::DocumentCapForTests(qint64 bytes) : before_(gMaxDocumentFileBytes) {
    gMaxDocumentFileBytes = bytes;
}

FWindow::DocumentCapForTests::~DocumentCapForTests() { gMaxDocumentFileBytes = before_; }

bool FWindow::fitsDocumentReader(qint64 bytes) { return bytes <= maxDocumentFileBytes(); }

} // namespace tv
