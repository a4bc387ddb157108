// A window's size and place: its content's size, its frame's margins, the
// fit to the screen's room, and where it opens among the other windows.
#include "framework/gui/Window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include "framework/gui/Application.h"
#include "framework/gui/ScreenFit.h"

namespace fw {

int Window::left() const { return shownContent()->mapToGlobal(QPoint(0, 0)).x(); }
int Window::top() const { return shownContent()->mapToGlobal(QPoint(0, 0)).y(); }
int Window::contentWidth() const { return content_->width(); }
int Window::contentHeight() const { return content_->height(); }

static int barHeight(const QMenuBar* bar) {
    return bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
}

void Window::setContentSize(int w, int h) {
    // A fixed window takes a size set from code as its new fixed size, but
    // for a cut of one that scrolls already (kept on a small screen).
    const QSize asked(w, h);
    if (fixed_ && !(scroller_ && asked.boundedTo(fixedContent_) == asked)) {
        fixedContent_ = asked;
        {
            QScopedValueRollback<bool> fromCode(sizingFromCode_, true);
            setMaximumSize(w, h + barHeight(menuBar_));
        }
        fitLeastToScreen(false);
    }
    {
        QScopedValueRollback<bool> fromCode(sizingFromCode_, true);
        resize(w, h + barHeight(menuBar_));
    }
    // A fixed window shown already keeps to its screen at its new size.
    if (fixed_ && isVisible())
        fitLeastToScreen(true);
    placeContent();
    reportSizeFromCode();
}

void Window::reportSizeFromCode() {
    if (size() == reportedSize_)
        return;
    reportedSize_ = size();
    resizeSettle_->stop();
    fromCode([this] { Event_Resized(); });
}

namespace {

// Puts the content area's corner at the global point. The window is placed
// by its client area, not by its frame: the frame's size is the window
// manager's, known only some time after the window shows, and a frame
// position worked out before then puts the content a title bar lower at
// every save and reopen. Placed so, the content corner lands where asked
// whatever frame comes round it.
void moveContentTo(QWidget& window, const QWidget* content, const QPoint& corner) {
    const QPoint inside = content->mapTo(&window, QPoint(0, 0));
    window.setGeometry(QRect(corner - inside, window.size()));
}

} // namespace

void Window::setBounds(int x, int y, int w, int h) {
    setContentSize(w, h);
    placed_ = true;
    moveContentTo(*this, shownContent(), QPoint(x, y));
    if (!isVisible())
        pendingContentPos_ = QPoint(x, y);
    else
        fitFrameOnceFramed(40);
}

namespace {

// The window manager's frame around a top-level widget (none until framed).
QMargins decorationOf(const QWidget& w) {
    const QRect f = w.frameGeometry();
    const QRect g = w.geometry();
    return QMargins(std::max(0, g.left() - f.left()), std::max(0, g.top() - f.top()),
                    std::max(0, f.right() - g.right()), std::max(0, f.bottom() - g.bottom()));
}

QMargins largerOf(const QMargins& a, const QMargins& b) {
    return QMargins(std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
                    std::max(a.bottom(), b.bottom()));
}

} // namespace

QMargins Window::outerMargins() const {
    QMargins frame;
    if (isVisible()) {
        frame = decorationOf(*this);
    } else {
        QMargins sameKind, anyKind;
        bool seen = false;
        for (Window* w : windows()) {
            if (w == this || !w->isVisible())
                continue;
            anyKind = largerOf(anyKind, decorationOf(*w));
            if (w->kind() == kind_) {
                sameKind = largerOf(sameKind, decorationOf(*w));
                seen = true;
            }
        }
        frame = seen ? sameKind : anyKind;
    }
    const QWidget* shown = shownContent();
    const QPoint inside = shown->mapTo(this, QPoint(0, 0));
    return frame + QMargins(inside.x(), inside.y(), std::max(0, width() - inside.x() - shown->width()),
                            std::max(0, height() - inside.y() - shown->height()));
}

void Window::setMinSize(int w, int h) {
    minContent_ = QSize(w, h);
    fitLeastToScreen(false);
}

namespace {

// The room the window manager's frame takes around a window: the largest
// that a shown window has, and at least a title bar and borders.
QSize frameRoom(const Window* self) {
    QSize extra = kFrameRoom;
    for (Window* w : Window::windows())
        if (w != self && w->isVisible())
            extra = extra.expandedTo(w->frameGeometry().size() - w->size());
    return extra;
}

// The room for the window's own frame: the frame it has once it is shown and
// framed, else the allowance for one.
QSize ownFrameRoom(const Window* self) {
    if (self->isVisible()) {
        const QMargins frame = decorationOf(*self);
        if (!frame.isNull())
            return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    }
    return frameRoom(self);
}

} // namespace

void Window::fitLeastToScreen(bool cut) {
    const int bar = barHeight(menuBar_);
    const QSize least = leastContentSize();
    if (cut && least.isEmpty() && !scroller_)
        return;
    QSize allowed = least;
    QSize room;
    screenRoom_ = {};
    if (const QRect area = availableAreaOf(*this); !area.isEmpty()) {
        room = (area.size() - ownFrameRoom(this) - QSize(0, bar)).expandedTo(QSize(64, 64));
        screenRoom_ = room;
        allowed = leastWithinRoom(least, room, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    }
    if (allowed != least && !scroller_) {
        // The content keeps its place and look inside the scroll area: its
        // background is its own, and the area takes no focus of its own.
        const bool filled = content_->autoFillBackground();
        scroller_ = new QScrollArea(this);
        scroller_->setObjectName(QStringLiteral("fwContentScroller"));
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setFocusPolicy(Qt::NoFocus);
        scroller_->setWidgetResizable(false);
        scroller_->viewport()->setAutoFillBackground(false);
        scroller_->setWidget(content_);
        content_->setAutoFillBackground(filled);
        scroller_->show();
    }
    {
        QScopedValueRollback<bool> fromCode(sizingFromCode_, true);
        // A fixed window is as large as its least size, which the scroll
        // bar's room may have made larger than its content's.
        if (fixed_)
            setMaximumSize(fixedContent_.width(), fixedContent_.height() + bar);
        setMaximumSize(maximumSize().expandedTo(QSize(allowed.width(), allowed.height() + bar)));
        setMinimumSize(allowed.width(), allowed.height() + bar);
        // Only a window that cannot have its least size on this screen is
        // cut here; the others are placed and cut as they always were.
        if (cut && allowed != least && (width() > room.width() || height() - bar > room.height()))
            resize(std::min(width(), room.width()), std::min(height() - bar, room.height()) + bar);
    }
    placeContent();
    reportSizeFromCode();
}

const QWidget* Window::shownContent() const {
    return scroller_ ? static_cast<const QWidget*>(scroller_->viewport()) : content_;
}

bool Window::contentScrolls() const {
    return scroller_ && (content_->width() > scroller_->viewport()->width() ||
                         content_->height() > scroller_->viewport()->height());
}

void Window::setMaxSize(int w, int h) {
    maxContent_ = QSize(w, h);
    {
        QScopedValueRollback<bool> fromCode(sizingFromCode_, true);
        setMaximumSize(w, h + barHeight(menuBar_));
    }
    placeContent();
    reportSizeFromCode();
}

void Window::setResizable(bool on) {
    fixed_ = !on;
    if (!on) {
        // Fixed at the content's size as it stands, within what the
        // screen leaves.
        fixedContent_ = content_->size();
        {
            QScopedValueRollback<bool> fromCode(sizingFromCode_, true);
            setMaximumSize(fixedContent_.width(), fixedContent_.height() + barHeight(menuBar_));
        }
        fitLeastToScreen(isVisible());
        return;
    }
    // Within the sizes set, before or after: a window's least size holds
    // whatever order its settings came in.
    setMinSize(minContent_.width(), minContent_.height());
    const int bar = barHeight(menuBar_);
    setMaxSize(maxContent_.width(), maxContent_.height() >= QWIDGETSIZE_MAX - bar ? QWIDGETSIZE_MAX - bar
                                                                                : maxContent_.height());
}

void Window::placeContent() {
    const int bar = barHeight(menuBar_);
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), bar);
    const QSize before = content_->size();
    if (scroller_) {
        // The content fills the part the scroll bars leave, and is never
        // smaller than its least size: the bars scroll over the rest.
        scroller_->setGeometry(0, bar, width(), height() - bar);
        const QSize least = leastContentSize();
        const int extent = scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
        int w = width(), h = height() - bar;
        // A window too high for its screen is cut to it once it shows: the
        // bar that brings is counted from the start, so that the content is
        // never laid out in the room the bar will take (its anchored
        // controls would keep to a width the content then loses).
        const bool downOnScreen = !screenRoom_.isEmpty() && least.height() > screenRoom_.height();
        const bool across = least.width() > w || ((least.height() > h || downOnScreen) && least.width() > w - extent);
        if (across)
            h -= extent;
        const bool down = least.height() > h || downOnScreen;
        if (down)
            w -= extent;
        // The bars as worked out here, so that the viewport is the size
        // the content was given for from the start.
        scroller_->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        scroller_->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        content_->resize(std::max(w, least.width()), std::max(h, least.height()));
    } else {
        content_->setGeometry(0, bar, width(), height() - bar);
    }
    if (content_->size() != before)
        Control::applyAnchorsOfChildren(content_);
}

void Window::placeOnScreen() {
    if (placed_)
        return;
    placed_ = true;
    QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    switch (placement_) {
    case Placement::Default:
        // Dialogs and tool windows go where the window manager puts them;
        // document windows are staggered inside the screen.
        if (kind_ != WindowKind::Document)
            return;
        [[fallthrough]];
    case Placement::Staggered:
        placeStaggered(area);
        return;
    case Placement::ParentCentred:
        if (opener_)
            area = opener_->frameGeometry();
        break;
    case Placement::MainScreenCentred:
        break;
    }
    QRect g = frameGeometry();
    g.moveCenter(area.center());
    move(g.topLeft());
}

void Window::placeStaggered(const QRect& area) {
    constexpr int kStep = 20;
    // The other shown document windows' frames, the front one's first, read
    // once: a screen full of windows may take every try below, and each
    // would otherwise ask every window for its frame.
    std::vector<QRect> others;
    for (Window* w : windows())
        if (w != this && w->isVisible() && w->kind() == WindowKind::Document)
            others.push_back(w->frameGeometry());
    // The frame is the window manager's and known only once a window is
    // shown and framed: room for the largest frame on screen is kept, and at
    // least for a title bar and borders.
    const QSize frameExtra = frameRoom(this);
    const int maxW = std::max(64, area.width() - frameExtra.width());
    const int maxH = std::max(64, area.height() - frameExtra.height());
    if (width() > maxW || height() > maxH) {
        QScopedValueRollback<bool> fromCode(sizingFromCode_, true);
        resize(std::min(width(), maxW), std::min(height(), maxH));
        placeContent();
    }
    const QSize outer = size() + frameExtra;
    QPoint at;
    if (!others.empty()) {
        at = others.front().topLeft() + QPoint(kStep, kStep);
    } else {
        QRect g(QPoint(), outer);
        g.moveCenter(area.center());
        at = g.topLeft();
    }
    // What would stick out starts again at the area's edge.
    const auto keepInside = [&](QPoint p) {
        if (p.x() + outer.width() > area.right() + 1)
            p.setX(area.left());
        if (p.y() + outer.height() > area.bottom() + 1)
            p.setY(area.top());
        return QPoint(std::max(p.x(), area.left()), std::max(p.y(), area.top()));
    };
    at = keepInside(at);
    // The front window is not always the one shown last (an alert that
    // closed gives the focus back to an older one): a place that would hide
    // another window whole moves on a step, so that each stays in reach.
    const auto hidesAnother = [&](const QPoint& p) {
        const QRect mine(p, outer);
        return std::any_of(others.begin(), others.end(), [&](const QRect& f) { return mine.contains(f); });
    };
    const int tries = std::max(area.width(), area.height()) / kStep + 1;
    for (int i = 0; i < tries && hidesAnother(at); ++i)
        at = keepInside(at + QPoint(kStep, kStep));
    move(at);
    reportSizeFromCode();
}

void Window::applyPendingPosition() {
    if (!pendingContentPos_)
        return;
    const QPoint p = *pendingContentPos_;
    pendingContentPos_.reset();
    moveContentTo(*this, shownContent(), p);
}

void Window::takeHeightLessFrame() {
    // Once a show: a size set after that (by the user, by code) stays.
    if (!scroller_ || std::exchange(frameRoomTaken_, true))
        return;
    const int bar = barHeight(menuBar_);
    const int before = height();
    fitLeastToScreen(false);
    if (screenRoom_.isEmpty())
        return;
    // Up to the height the content asks for, and no higher than the room.
    const int wanted = std::min(leastContentSize().height(), screenRoom_.height()) + bar;
    if (before >= wanted)
        return;
    {
        QScopedValueRollback<bool> fromCode(sizingFromCode_, true);
        resize(width(), wanted);
    }
    placeContent();
    reportSizeFromCode();
    // Kept inside the area, its frame and title bar too.
    if (QScreen* on = screen()) {
        const QMargins frame = decorationOf(*this);
        const QRect outer = geometry().marginsAdded(frame);
        const QRect inside = fitFrame(outer, on->availableGeometry(), minimumSize().grownBy(frame));
        if (inside != outer) {
            QScopedValueRollback<bool> fromCode(sizingFromCode_, true);
            setGeometry(inside.marginsRemoved(frame));
            placeContent();
        }
    }
}

QRect Window::fitFrame(const QRect& frame, const QRect& area, const QSize& smallest) {
    QRect f = frame;
    if (f.width() > area.width())
        f.setWidth(std::max(area.width(), smallest.width()));
    if (f.height() > area.height())
        f.setHeight(std::max(area.height(), smallest.height()));
    if (f.right() > area.right())
        f.moveRight(area.right());
    if (f.bottom() > area.bottom())
        f.moveBottom(area.bottom());
    if (f.left() < area.left())
        f.moveLeft(area.left());
    if (f.top() < area.top())
        f.moveTop(area.top());
    return f;
}

void Window::fitFrameOnceFramed(int triesLeft) {
    // Without a window manager (the offscreen and minimal platforms, which
    // give windows a frame of their own making) nothing moves a window by
    // its frame, and the place asked for is kept as it is.
    static const bool managed = QGuiApplication::platformName() != QLatin1String("offscreen")
                                && QGuiApplication::platformName() != QLatin1String("minimal");
    if (!isVisible() || isMaximized() || isFullScreen())
        return;
    // Its frame known, a window cut to the screen takes the height the
    // screen gives less that frame, not less the allowance it was cut with.
    if (!decorationOf(*this).isNull())
        takeHeightLessFrame();
    if (!managed)
        return;
    // The window manager frames a new window some time after the show and
    // may then move it once more by its frame (the first place asked for is
    // taken as the frame's): the frame is looked at until the window has
    // settled, for a short while, and fitted whenever it sticks out.
    if (triesLeft > 0)
        fw::callLater(50, this, [this, triesLeft] { fitFrameOnceFramed(triesLeft - 1); });
    const QMargins frame = decorationOf(*this);
    if (frame.isNull())
        return;   // not framed yet, or never: a platform without a window manager
    QScreen* on = QGuiApplication::screenAt(frameGeometry().center());
    if (!on)
        on = screen();
    if (!on)
        return;
    const QRect before = geometry().marginsAdded(frame);
    const QSize smallest = minimumSize().grownBy(frame);
    const QRect after = fitFrame(before, on->availableGeometry(), smallest);
    if (after == before)
        return;
    const QRect inner = after.marginsRemoved(frame);
    {
        QScopedValueRollback<bool> fromCode(sizingFromCode_, true);
        setGeometry(inner);
        placeContent();
    }
    reportSizeFromCode();
}

} // namespace fw
