#pragma once
// Where a pop-up menu opens. Opened by the mouse, at the pointer; opened
// from the keyboard (the menu key, Shift+F10, a button's menu keys, or a
// screen reader's action), at the control the user is at, wherever the
// pointer was left: below the caret of a field or a text, below the current
// item of a list, below a button or any other control. What opened the
// menu is the last input the program had, a key or a press of the mouse.
#include <QPoint>

class QWidget;

namespace fw {

// The place, on the screen, for a menu opened now; `opener` is the control
// the menu belongs to, the control with the focus when null.
QPoint menuPlace(const QWidget* opener = nullptr);
// Whether a menu opened now is opened from the keyboard.
bool menuByKeyboard();
// Starts telling the keyboard's input from the mouse's (a window does, as
// it is made).
void watchInputForMenus();

// While one lives, what opens a menu is the keyboard (a screen reader's
// action, which comes as no key of the program's), and the menu opens at
// `at` (a control the action was done on) when one is given.
class KeyboardOpening {
public:
    explicit KeyboardOpening(const QWidget* at = nullptr);
    ~KeyboardOpening();
    KeyboardOpening(const KeyboardOpening&) = delete;
    KeyboardOpening& operator=(const KeyboardOpening&) = delete;

private:
    const QWidget* before_;
};

} // namespace fw
