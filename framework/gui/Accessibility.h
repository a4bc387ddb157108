#pragma once
// What a screen reader is told of the program's widgets. Qt asks the
// installed factory for an object's accessible interface only when an
// assistive client (or a test) asks for one, so nothing is made while no
// screen reader runs. A control that Qt's own widgets do not describe (one
// that draws itself) answers its own interface through
// Control::makeAccessible; the program's windows answer as frames, dialogs
// and alerts (Window::setAlert); every other object keeps Qt's.
#include <functional>

#include <QAccessible>

class QAccessibleEvent;
class QWidget;

namespace fw {

// Installs the factory once; the first control made installs it.
void installAccessibleFactory();

// Whether an assistive client listens: Qt's accessibility is active (a
// screen reader started it), or a test's ear listens (the listener below,
// or an update handler installed with Qt: a platform without
// accessibility, the offscreen one, never becomes active, and Qt then
// hands its handler nothing). Work done only for a notice waits for this.
bool accessibleClientListens();
// The event to the listener, and to the active client or else the
// installed update handler; nothing when none listens.
void sendAccessibleEvent(QAccessibleEvent* event);

// Tell an assistive client what changed, when one listens (nothing is
// made otherwise). child: the index of a child interface, -1 the widget.
void notifyAccessibleFocus(QWidget* w, int child = -1);
void notifyAccessibleState(QWidget* w, const QAccessible::State& changed, int child = -1);
void notifyAccessibleNameChanged(QWidget* w, int child = -1);
// What a change of a check, a selection or a press tells: all three
// states, as the control's face says which it has.
void notifyAccessibleChecked(QWidget* w, int child = -1);
void notifyAccessibleValue(QWidget* w, const QString& value);
// An alert has come up (a window's setAlert shows it).
void notifyAccessibleAlert(QWidget* w);

// One who hears every notice sent, whether or not an assistive client
// listens: a test's ear, since Qt tells nobody while no client is active
// and the offscreen platform never has one. Null removes it.
void setAccessibleListener(std::function<void(QAccessibleEvent&)> listener);

} // namespace fw
