#pragma once
// The window the platform gives the focus is the program's active window,
// for its keys and on the accessibility bus, also where Qt let the focus
// pass while a pop-up was open: a chooser's completion list, still up as
// the chooser closed on Return, had Qt ignore the focus coming back to the
// window under it, which then took no key and was active nowhere but on
// the display (a screen reader found no active window and said nothing).
// Each time a top-level widget hides (a pop-up, a chooser, a dialog), once
// no pop-up is left, the window that holds the platform's focus is made
// the active one if it is not.
namespace fw {

// Installs the watch once (the first window made does).
void followFocusWindow();
// The look the watch makes, at once: true when it made a window active.
bool activateFocusWindow();

} // namespace fw
