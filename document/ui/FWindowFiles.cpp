// The window state a formatted document keeps in its tag ("dt"), written
// before every save and restored when the document opens. The tag comes with
// files from anywhere, so what it says of the window's bounds is only a wish:
// the window keeps at least its minimum size, no more than the screen's
// available area, and stays on that area; where the window system places
// windows itself (a Wayland compositor) only the size is taken.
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
// the other placements keep it.
constexpr int kTitleBand = 20;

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

// The stored bounds held to the screen: the size within the minimum and the
// area (less the title band), the corner moved so the window lies inside it.
QRect boundsOnScreen(const FWindowState::Bounds& b) {
    QRect area = areaFor(b.left, b.top);
    if (area.isEmpty())
        return QRect(clampedInt(b.left, -32000, 32000), clampedInt(b.top, -32000, 32000),
                     clampedInt(b.width, kMinWidth, 32000), clampedInt(b.height, kMinHeight, 32000));
    area.setTop(area.top() + kTitleBand);
    const int width = clampedInt(b.width, kMinWidth, std::max(kMinWidth, area.width()));
    const int height = clampedInt(b.height, kMinHeight, std::max(kMinHeight, area.height()));
    const int left = clampedInt(b.left, area.left(), std::max(area.left(), area.left() + area.width() - width));
    const int top = clampedInt(b.top, area.top(), std::max(area.top(), area.top() + area.height() - height));
    return QRect(left, top, width, height);
}

} // namespace

void FWindow::SetPreferences() {
    FWindowState state;
    state.panel = ccStyl()->GetPref();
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
        ccStyl()->UpdateStylesEditor(3, state.panel);
    if (state.bounds) {
        const QRect r = boundsOnScreen(*state.bounds);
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

// The XML reader takes at most 32 Mi characters, and UTF-8 spends at most
// three bytes on each of them: a longer file holds more than it takes.
qint64 FWindow::maxDocumentFileBytes() { return 3LL * 32 * 1024 * 1024; }

} // namespace tv
