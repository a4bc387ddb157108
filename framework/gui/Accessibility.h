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
#include <QString>

class QAccessibleEvent;
class QRect;
class QWidget;

namespace fw {

// Whether the two rectangles stand on one row: their middles within a
// quarter of the lower one's height of each other (a label of a row below
// or above, half a row away, is not the field's, nor its group's).
bool standOnOneRow(const QRect& a, const QRect& b);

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

// The event to the platform's bridge to a reader, as though no update
// handler were installed: what a handler that passes events on calls. The
// handler installed is put back after. A table's change is not passed: Qt
// has brought its tables up to date before any handler, and passed through
// once more their rows would move twice (the bridge passes no such change
// on).
void passToPlatform(QAccessibleEvent* event);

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
// Tells a screen reader what just happened, in words, wherever its focus
// is ("Link made from Town to Hills, Arrow"): a notice of the widget's
// shows, as a desktop notification does, which the reader speaks and keeps
// among its notices. It shows once the event being handled is done (the
// event loop's next turn), after the focus and selections that event
// moved. Nothing is made when no client listens.
void announce(QWidget* w, const QString& words);

// An alert's words as one utterance: a reader stops at the first line
// break of what it is given, so each break becomes the pause of a sentence
// (a space after a closing mark, else a full stop and a space).
QString spokenWhole(const QString& words);

// The words a screen reader says for a caption: its mnemonic marks taken
// out ("&&" stays one "&"), the blanks at its ends and a closing colon
// dropped.
QString spokenCaption(const QString& caption);

// A pop-up menu is named by its spoken name and by the label tied to it
// (Qt's buddy, which must stand beside it), its value the row it shows
// (PopupMenuAccessible.h): the menu's own label, never shown, carries its
// accessible name, for a reader that names a menu by its label. (Qt makes
// a pop-up menu's interface as the menu is filled, screen reader or not,
// so the label cannot wait to be asked for.)
void tieSpokenLabel(QWidget* menu);

// Whether a screen reader needs the control named by a label of its own:
// it holds a field (text, a pop-up menu, a list, a number box, a text
// area), whose own words are what the user typed or chose, not its name.
class Control;
bool isNamedByLabel(Control* c);

// Gives every field made inside root that has no name for a screen reader
// yet (isNamedByLabel) the name of the label that stands at its left on its
// row or, for a list or a text area, failing one, just above it, as a
// sighted user reads the two together. Only a label shown with the field
// counts (one of another page of a page panel does not), none with another
// field between the two, and none of one or two letters (a mark such as
// "O" or "%", a "to" between two fields). A field no label names is named
// by its help tag when that is short enough to be a name. A window does it
// as it opens, for the controls it made; a field named otherwise keeps its
// name.
void nameFieldsByLabels(QWidget* root);

// One who hears every notice sent, whether or not an assistive client
// listens: a test's ear, since Qt tells nobody while no client is active
// and the offscreen platform never has one. Null removes it.
void setAccessibleListener(std::function<void(QAccessibleEvent&)> listener);

} // namespace fw
