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

// Whether an assistive client listens: Qt's own flag, or a test's stand-in
// (setTestClient), which gets the events below in place of Qt's bus: on a
// platform without one Qt's flag stays off. An empty function ends it.
bool assistiveClientListens();
void setTestClient(std::function<void(QAccessibleEvent&)> client);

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

} // namespace fw
