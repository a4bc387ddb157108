#include "framework/gui/Canvas.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "framework/core/Graphics.h"
#include "framework/core/Timer.h"
#include "framework/gui/Blocking.h"
#include "framework/gui/Keys.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/Window.h"

namespace fw {

Canvas::Canvas(QWidget* parent, const QString& name, int index) : Control(parent, name, index) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    dragTimer_.setInterval(kDragInterval);
    QObject::connect(&dragTimer_, &QTimer::timeout, this, [this] {
        if (tracking_)
            dispatch([this] { Event_MouseDrag(last_.x(), last_.y()); });
    });
}

void Canvas::pressAtMiddle() {
    const int x = width() / 2, y = height() / 2;
    bool taken = false;
    dispatch([&] { taken = Event_MouseDown(x, y); });
    if (taken)
        dispatch([&] { Event_MouseUp(x, y); });
}

void Canvas::setBackdrop(const QImage& picture) {
    backdrop_ = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    if (!backdrop_.isNull())
        p.drawImage(0, 0, backdrop_);
    Graphics g(&p, width(), height());
    dispatch([&] { Event_Paint(g, e->region()); });
}

void Canvas::drawFocusRing(Graphics& g, int inset) const {
    constexpr int kBand = 2;
    const int w = width() - 2 * inset;
    const int h = height() - 2 * inset;
    if (!hasFocus() || !(focusPolicy() & Qt::TabFocus) || w < 4 * kBand || h < 4 * kBand)
        return;
    QPainter& p = g.painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Whole pixels: each band filled along the four sides.
    const auto band = [&p](const QRect& r, const QColor& c) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), kBand), c);
        p.fillRect(QRect(r.left(), r.bottom() - kBand + 1, r.width(), kBand), c);
        p.fillRect(QRect(r.left(), r.top() + kBand, kBand, r.height() - 2 * kBand), c);
        p.fillRect(QRect(r.right() - kBand + 1, r.top() + kBand, kBand, r.height() - 2 * kBand), c);
    };
    const QRect outer(inset, inset, w, h);
    band(outer, Qt::black);
    band(outer.adjusted(kBand, kBand, -kBand, -kBand), Qt::white);
    p.restore();
}

void Canvas::press(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    contextual_ = e->button() == Qt::RightButton;
    contextTaken_ = false;
    bool taken = false;
    const std::uint64_t blockingBefore = Blocking::calls();
    releasedInPress_ = false;
    pressing_ = true;
    dispatch([&] { taken = Event_MouseDown(pos.x(), pos.y()); });
    pressing_ = false;
    if (!taken) {
        e->ignore();
        return;
    }
    contextTaken_ = contextual_;
    // Disabled by its own press (a button that cannot be pressed twice), or
    // its handler ran a menu or a box that took the release (the Scripts
    // button's menu), or the release came while the handler still ran: no
    // release will come, and holding the press would swallow the next one.
    if (!isEnabled() || Blocking::calls() != blockingBefore || releasedInPress_) {
        e->accept();
        return;
    }
    tracking_ = true;
    last_ = pos;
    fw::startTimer(dragTimer_);
    e->accept();
}

void Canvas::mousePressEvent(QMouseEvent* e) {
    pressTime_ = e->timestamp();
    if (tracking_)
        return;
    press(e);
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt sends the second press itself before this event: a canvas that
    // declined it gets it once, not twice. A double click that comes
    // without its press counts as the press.
    if (!tracking_ && e->timestamp() != pressTime_)
        press(e);
    const QPoint pos = e->position().toPoint();
    dispatch([&] { Event_DoubleClick(pos.x(), pos.y()); });
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (tracking_) {
        last_ = pos;
        fw::startTimer(dragTimer_);   // the next repeat one interval after this move
        dispatch([&] { Event_MouseDrag(pos.x(), pos.y()); });
    } else {
        dispatch([&] { Event_MouseMove(pos.x(), pos.y()); });
    }
}

void Canvas::endTracking() {
    tracking_ = false;
    dragTimer_.stop();
}

void Canvas::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange && !isEnabled())
        endTracking();
    Control::changeEvent(e);
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
    if (!tracking_) {
        releasedInPress_ = releasedInPress_ || pressing_;
        return;
    }
    const QPoint pos = e->position().toPoint();
    endTracking();
    dispatch([&] { Event_MouseUp(pos.x(), pos.y()); });
}

void Canvas::wheelEvent(QWheelEvent* e) {
    const QPoint pos = e->position().toPoint();
    // One notch (120 eighths of a degree) is one step, as the system counts.
    const QPoint steps = e->angleDelta() / 120;
    bool handled = false;
    dispatch([&] { handled = Event_MouseWheel(pos.x(), pos.y(), -steps.x(), -steps.y()); });
    if (!handled)
        e->ignore();
}

void Canvas::enterEvent(QEnterEvent*) {
    dispatch([this] { Event_MouseEnter(); });
}

void Canvas::leaveEvent(QEvent*) {
    dispatch([this] { Event_MouseExit(); });
}

void Canvas::keyPressEvent(QKeyEvent* e) {
    const QString key = keyText(e);
    bool handled = false;
    if (!key.isEmpty())
        dispatch([&] { handled = Event_KeyDown(key); });
    if (!handled)
        e->ignore();
}

void Canvas::keyReleaseEvent(QKeyEvent* e) {
    const QString key = keyText(e);
    if (!key.isEmpty() && !e->isAutoRepeat())
        dispatch([&] { Event_KeyUp(key); });
    e->ignore();
}

void Canvas::contextMenuEvent(QContextMenuEvent* e) {
    // A press the canvas took as its own gesture opens no menu.
    if (contextTaken_) {
        contextTaken_ = false;
        return;
    }
    dispatch([&] { showContextualMenu(e->pos().x(), e->pos().y()); });
}

void Canvas::showContextualMenu(int x, int y) {
    MenuItem base(QStringLiteral("ContextualMenu"));
    if (!Event_ConstructContextualMenu(base, x, y) || base.count() == 0)
        return;
    MenuItem* chosen = MenuBar::popUp(base, mapToGlobal(QPoint(x, y)));
    if (!chosen)
        return;
    if (!Event_ContextualMenuAction(*chosen))
        MenuBar::dispatch(*chosen, trueWindow());
}

bool Canvas::showContextualMenuOnControlClick(int x, int y) {
    if (!Keyboard::commandKey())
        return false;
    showContextualMenu(x, y);
    return true;
}

void Canvas::scroll(int dx, int dy) {
    QWidget::scroll(dx, dy);
    for (QObject* o : children())
        if (auto* c = dynamic_cast<Control*>(o))
            c->rememberDistances();
}

} // namespace fw
