#pragma once
// Keys as the system sees them: one character of text per key. Backspace is
// 8, forward delete 127, Return 13, keypad Enter 3, Tab 9, Escape 27, the
// arrows 28 to 31 (left, right, up, down); Shift+Return is 11 where a line
// break inside a paragraph is meant (the text-input canvas maps that itself).
//
// Keyboard answers the modifiers of the event being handled and the
// asynchronous state of physical keys, by the virtual key codes the system
// tests (0x7B left … 0x7E up, 0x4C keypad Enter, F-keys, Home 0x73, End 0x77,
// Page Up 0x74, Page Down 0x79). Qt has no physical-key query, so an
// application event filter keeps the set of keys held, emptied when the
// focus leaves a widget or a window or the application is deactivated;
// tests inject keys.
#include <QKeyEvent>
#include <QString>

namespace fw {

// The arrows' characters, as keyText gives them.
namespace arrows {
constexpr QChar kLeft(28), kRight(29), kUp(30), kDown(31);
inline bool isArrow(const QString& key) { return key.size() == 1 && key.at(0) >= kLeft && key.at(0) <= kDown; }
} // namespace arrows

// The one-character text of a key press ("" for keys without one: modifiers,
// the page keys).
QString keyText(int qtKey, Qt::KeyboardModifiers modifiers, const QString& eventText);
QString keyText(const QKeyEvent* e);

class Keyboard {
public:
    // The virtual key code the system uses for a Qt key, or -1 when it has none.
    static int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Whether the key with that virtual code is held now.
    static bool asyncKeyDown(int code);
    // Modifiers at the moment of the query. Command is Ctrl, Option is Alt,
    // Control is Meta.
    static bool asyncShiftKey();
    static bool asyncOptionKey();
    static bool asyncCommandKey();
    static bool asyncControlKey();
    // Modifiers of the event being handled (Qt's keyboardModifiers()).
    static bool shiftKey();
    static bool optionKey();
    static bool commandKey();
    static bool controlKey();

    // Installs the application event filter that tracks held keys (idempotent).
    static void install();

    // Test injection: a fake key state overrides the real one until reset.
    static void setFakeKeyDown(int code, bool down);
    static void setFakeModifiers(Qt::KeyboardModifiers modifiers);
    static void resetFake();
};

} // namespace fw
