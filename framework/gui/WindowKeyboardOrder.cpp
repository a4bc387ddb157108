// The keyboard order of a window's controls: the Tab chain in reading
// order, and the field a window opens with.
#include <QAbstractButton>
#include <QButtonGroup>

#include "framework/core/ListOf.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/ReadingOrder.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {

// A checkable button of a group takes Tab only while it is the group's
// stop (the selected segment of a single choice): the others keep their
// places in the chain for when they are.
bool turnInGroup(const QWidget* w) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && b->isCheckable() && b->group();
}

// The widgets of a control that take the focus each by itself (the
// segments of a segmented control), where the control's own takes none.
QList<QWidget*> focusPartsOf(Control* c) {
    QList<QWidget*> parts;
    if (QWidget* target = c->focusTarget(); !target || target->focusPolicy() != Qt::NoFocus)
        return parts;
    for (QWidget* w : c->findChildren<QWidget*>())
        if ((w->focusPolicy() != Qt::NoFocus || turnInGroup(w)) && Control::fromWidget(w) == c)
            parts.append(w);
    return parts;
}

} // namespace

QList<Control*> Window::keyboardOrder() const {
    QList<Control*> stops;
    for (Control* c : controls())
        if (QWidget* target = c->focusTarget();
            (target && target->focusPolicy() != Qt::NoFocus) || !focusPartsOf(c).isEmpty())
            stops.append(c);
    return inReadingOrder(stops, content_);
}

void Window::applyTabOrder() {
    const QList<Control*> list = keyboardOrder();
    // A control is a frame round its Qt widget, and both stand in the focus
    // chain: the frame hands the focus on to the widget. The chain is
    // ordered frame by frame, so that each widget moves with its frame; Qt
    // orders only widgets that take the focus, so each frame takes its
    // widget's policy while the chain is made (setting a frame's policy sets
    // its widget's too, which is put back after).
    struct Lent {
        Control* frame;
        QWidget* inner;
        Qt::FocusPolicy framePolicy, innerPolicy;
    };
    QList<Lent> lent;
    QWidget* previous = nullptr;
    for (Control* c : list) {
        QWidget* target = c->focusTarget();
        if (!target || target->focusPolicy() == Qt::NoFocus) {
            // Its parts in the order they were made, at the control's place.
            for (QWidget* part : focusPartsOf(c)) {
                if (previous)
                    QWidget::setTabOrder(previous, part);
                previous = part;
            }
            continue;
        }
        if (target != c) {
            lent.append({c, target, c->focusPolicy(), target->focusPolicy()});
            c->setFocusPolicy(target->focusPolicy());
        }
        if (previous)
            QWidget::setTabOrder(previous, c);
        previous = c;
    }
    for (const Lent& l : lent) {
        l.frame->setFocusPolicy(l.framePolicy);
        l.inner->setFocusPolicy(l.innerPolicy);
    }
}

void Window::focusFirstField() {
    // The style draws a focus frame only in a window whose focus moved by the
    // keyboard; the field a window opens with is shown as if Tab had led to
    // it, so that Space or a typed key has a place the user can see.
    setAttribute(Qt::WA_KeyboardFocusChange);
    Control* fallback = nullptr;
    for (Control* c : keyboardOrder()) {
        QWidget* target = c->focusTarget();
        if (!target || !(target->focusPolicy() & Qt::TabFocus) || !target->isVisibleTo(this) || !target->isEnabled())
            continue;
        auto* button = dynamic_cast<PushButton*>(c);
        if (!button) {
            target->setFocus(Qt::TabFocusReason);
            return;
        }
        if (button->isDefault() && !fallback)
            fallback = c;
    }
    if (fallback)
        fallback->focusTarget()->setFocus(Qt::TabFocusReason);
}

namespace {

// Whether Tab may stop at the widget of the window: it shows, is enabled,
// takes Tab and hands its focus to no other widget.
bool tabStopsAt(const QWidget* w, const QWidget* window) {
    return w != window && w->window() == window && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
           w->isVisibleTo(window) && w->isEnabled();
}

} // namespace

namespace {

// The widgets Tab stops at for the control, in their order.
QList<QWidget*> stopsOf(Control* c) {
    QWidget* target = c->focusTarget();
    return target && target->focusPolicy() != Qt::NoFocus ? listOf<QWidget*>({target}) : focusPartsOf(c);
}

} // namespace

QWidget* Window::firstStop() {
    for (Control* c : keyboardOrder())
        for (QWidget* w : stopsOf(c))
            if (tabStopsAt(w, this))
                return w;
    return nullptr;
}

QWidget* Window::lastStop() {
    const QList<Control*> order = keyboardOrder();
    for (auto c = order.crbegin(); c != order.crend(); ++c) {
        const QList<QWidget*> parts = stopsOf(*c);
        for (auto w = parts.crbegin(); w != parts.crend(); ++w)
            if (tabStopsAt(*w, this))
                return *w;
    }
    return nullptr;
}

bool Window::focusNextPrevChild(bool next) {
    QWidget* from = focusWidget();
    // With the focus nowhere (a page that took it from everything), Tab
    // begins the window's ring at its first stop in reading order and
    // Shift+Tab at its last, as from either side of it: Qt's own step would
    // take the widget made first.
    if (!from || from == this || from->window() != this) {
        if (QWidget* to = next ? firstStop() : lastStop()) {
            to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return QWidget::focusNextPrevChild(next);
    }
    if (next)
        return QWidget::focusNextPrevChild(next);
    for (QWidget* w = from->previousInFocusChain(); w && w != from; w = w->previousInFocusChain())
        if (tabStopsAt(w, this)) {
            w->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    return QWidget::focusNextPrevChild(next);
}

} // namespace fw
