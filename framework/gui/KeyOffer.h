#pragma once
// Offers a key press of a control's text editor to its KeyDown event, as one
// character of text (Keys.h); true when the handler kept the key, which the
// editor then does not see. A control marked with setTypingKeysOnly offers
// only typed characters, Return, Enter, Backspace and Delete: keys with Ctrl
// or Alt held and the moving keys (Tab, arrows, Home, End) go to the editor
// as they are, so the user can still move, copy and paste there.
#include <QEvent>
#include <QString>

#include "framework/gui/Control.h"
#include "framework/gui/Event.h"

namespace fw {

bool offerKeyDown(const Control& control, const Event<bool(const QString&)>& keyDown, QEvent* e);
void setTypingKeysOnly(Control& control, bool on);

} // namespace fw
