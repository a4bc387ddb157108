// The keyboard order of a window's controls: the Tab chain in reading
// order, and the field a window opens with.
#include <QAbstractButton>
#include <QButtonGroup>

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

QWidget* Window::firstStop() {
    for (Control* c : keyboardOrder()) {
        QWidget* target = c->focusTarget();
        const QList<QWidget*> parts = target && target->focusPolicy() != Qt::NoFocus ? QList<QWidget*>{target}
                                                                                     : focusPartsOf(c);
        for (QWidget* w : parts)
            if (tabStopsAt(w, this))
                return w;
    }
    return nullptr;
}

bool Window::focusNextPrevChild(bool next) {
    QWidget* from = focusWidget();
    if (next || !from || from->window() != this)
        return QWidget::focusNextPrevChild(next);
    for (QWidget* w = from->previousInFocusChain(); w && w != from; w = w->previousInFocusChain())
        if (tabStopsAt(w, this)) {
            w->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    return QWidget::focusNextPrevChild(next);
}

} // namespace fw
