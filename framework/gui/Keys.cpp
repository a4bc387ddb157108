/*
 * Turns Qt key events into one-character texts and keeps a picture of which physical keys are
 * down. The text side depends only on its arguments. The held side is one shared state: an
 * application-wide event filter fills it as events pass, and the Keyboard queries read it by
 * virtual key code. Held keys are therefore known only after install() has run with an application
 * object in place. Injected keys and injected modifiers are two separate overrides, each consulted
 * before the real source it replaces.
 */
#include "framework/gui/Keys.h"

#include <optional>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QSet>

namespace fw {

// The named keys are settled first, by key alone, whatever eventText holds. After them come the
// function keys, then the event's own text, and last a character worked out from the key number.
// An empty result means the key has no text.
QString keyText(int qtKey, Qt::KeyboardModifiers modifiers, const QString& eventText) {
    auto ch = [](int c) { return QString(QChar(c)); };
    switch (qtKey) {
    case Qt::Key_Backspace: return ch(8);
    case Qt::Key_Delete: return ch(127);
    case Qt::Key_Return: return ch(13);
    case Qt::Key_Enter: return ch(3);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return ch(9);
    case Qt::Key_Escape: return ch(27);
    case Qt::Key_Left: return ch(28);
    case Qt::Key_Right: return ch(29);
    case Qt::Key_Up: return ch(30);
    case Qt::Key_Down: return ch(31);
    case Qt::Key_Home: return ch(1);
    case Qt::Key_End: return ch(4);
    // The page keys have no text: Page Up's old character, 11, is the line
    // break typed with Shift+Return, and a page key that reached typing
    // would break the line. Who takes them asks the held keys.
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return {};
    case Qt::Key_Help: return ch(5);
    default: break;
    }
    // Every function key gives the same character, so F5 and F9 can be told apart only by their
    // virtual codes.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return ch(16);
    // With Ctrl (Command) held Qt reports control characters; the system
    // expects the key's own character, as typed without Command.
    if (!eventText.isEmpty() && eventText.at(0).unicode() >= 32 && eventText.at(0).unicode() != 127)
        return eventText.left(1);
    // Qt numbers these keys by their ASCII characters, letters as capitals. Ctrl+C arrives with
    // text 3, which would read as keypad Enter; it fails the test above, and key 67 becomes "c"
    // here, or "C" with Shift.
    if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) {
        QChar c(qtKey);
        return (modifiers & Qt::ShiftModifier) ? QString(c) : QString(c.toLower());
    }
    return {};
}

QString keyText(const QKeyEvent* e) { return keyText(e->key(), e->modifiers(), e->text()); }

namespace {

const QHash<int, int>& codeTable() {
    static const QHash<int, int> table = [] {
        QHash<int, int> t{
            {Qt::Key_Left, 0x7B}, {Qt::Key_Right, 0x7C}, {Qt::Key_Down, 0x7D}, {Qt::Key_Up, 0x7E},
            {Qt::Key_Enter, 0x4C}, {Qt::Key_Return, 0x24}, {Qt::Key_Tab, 0x30}, {Qt::Key_Backtab, 0x30},
            {Qt::Key_Space, 0x31}, {Qt::Key_Backspace, 0x33}, {Qt::Key_Escape, 0x35}, {Qt::Key_Delete, 0x75},
            {Qt::Key_Home, 0x73}, {Qt::Key_End, 0x77}, {Qt::Key_PageUp, 0x74}, {Qt::Key_PageDown, 0x79},
            {Qt::Key_Help, 0x72}, {Qt::Key_Clear, 0x47},
            {Qt::Key_Shift, 0x38}, {Qt::Key_Control, 0x37}, {Qt::Key_Alt, 0x3A}, {Qt::Key_Meta, 0x3B},
            {Qt::Key_F1, 0x7A}, {Qt::Key_F2, 0x78}, {Qt::Key_F3, 0x63}, {Qt::Key_F4, 0x76},
            {Qt::Key_F5, 0x60}, {Qt::Key_F6, 0x61}, {Qt::Key_F7, 0x62}, {Qt::Key_F8, 0x64},
            {Qt::Key_F9, 0x65}, {Qt::Key_F10, 0x6D}, {Qt::Key_F11, 0x67}, {Qt::Key_F12, 0x6F},
            {Qt::Key_F13, 0x69}, {Qt::Key_F14, 0x6B}, {Qt::Key_F15, 0x71}, {Qt::Key_F16, 0x6A},
        };
        // The letter and digit keys of the US layout.
        const char* letters = "ASDFHGZXCV";
        // The position in the string is the code: A is 0, S is 1, up to V at 9. Reordering the
        // letters would change their codes.
        for (int i = 0; letters[i]; ++i)
            t.insert(letters[i], i);
        const QList<QPair<int, int>> more{
            {'B', 0x0B}, {'Q', 0x0C}, {'W', 0x0D}, {'E', 0x0E}, {'R', 0x0F}, {'Y', 0x10}, {'T', 0x11},
            {'1', 0x12}, {'2', 0x13}, {'3', 0x14}, {'4', 0x15}, {'6', 0x16}, {'5', 0x17}, {'9', 0x19},
            {'7', 0x1A}, {'8', 0x1C}, {'0', 0x1D}, {'O', 0x1F}, {'U', 0x20}, {'I', 0x22}, {'P', 0x23},
            {'L', 0x25}, {'J', 0x26}, {'K', 0x28}, {'N', 0x2D}, {'M', 0x2E},
        };
        for (const auto& [k, c] : more)
            t.insert(k, c);
        return t;
    }();
    return table;
}

// An unset optional means the real state is used. An engaged but empty fakeHeld is different: it
// says that no key is down.
struct KeyState {
    QSet<int> held;
    std::optional<QSet<int>> fakeHeld;
    std::optional<Qt::KeyboardModifiers> fakeModifiers;
    bool installed = false;
};

KeyState& state() {
    static KeyState s;
    return s;
}

class KeyTracker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        // A shortcut override comes ahead of the press, and a key then taken as a shortcut may
        // bring no press at all, so both count. Seeing the same key twice does no harm in a set.
        case QEvent::ShortcutOverride: {
            auto* k = static_cast<QKeyEvent*>(e);
            const int code = Keyboard::virtualKeyCode(k->key(), k->modifiers());
            // Zero is a valid code, that of A; only -1 means the key has none.
            if (code >= 0)
                state().held.insert(code);
            break;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            const int code = Keyboard::virtualKeyCode(k->key(), k->modifiers());
            // Auto-repeat can send releases while the key is still down; obeying them would make a
            // held key flicker.
            if (code >= 0 && !k->isAutoRepeat())
                state().held.remove(code);
            break;
        }
        case QEvent::FocusOut:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationDeactivate:
            // Releases while another widget, window or application has the
            // keyboard are never seen: a key left held would stay held.
            state().held.clear();
            break;
        default:
            break;
        }
        // The base filter answers false, so watching the keys never withholds an event from its
        // receiver.
        return QObject::eventFilter(watched, e);
    }
};

// Asks the platform for the modifiers now, where eventModifiers() gives those Qt noted from the
// events it has delivered.
Qt::KeyboardModifiers asyncModifiers() {
    if (state().fakeModifiers)
        return *state().fakeModifiers;
    return QGuiApplication::queryKeyboardModifiers();
}

Qt::KeyboardModifiers eventModifiers() {
    if (state().fakeModifiers)
        return *state().fakeModifiers;
    return QGuiApplication::keyboardModifiers();
}

} // namespace

// The modifiers play no part in the lookup, so a press and its release find the same code even if
// Shift changed between them.
int Keyboard::virtualKeyCode(int qtKey, Qt::KeyboardModifiers) {
    return codeTable().value(qtKey, -1);
}

bool Keyboard::asyncKeyDown(int code) {
    if (state().fakeHeld)
        return state().fakeHeld->contains(code);
    return state().held.contains(code);
}

bool Keyboard::asyncShiftKey() { return asyncModifiers() & Qt::ShiftModifier; }
bool Keyboard::asyncOptionKey() { return asyncModifiers() & Qt::AltModifier; }
bool Keyboard::asyncCommandKey() { return asyncModifiers() & Qt::ControlModifier; }
bool Keyboard::asyncControlKey() { return asyncModifiers() & Qt::MetaModifier; }
bool Keyboard::shiftKey() { return eventModifiers() & Qt::ShiftModifier; }
bool Keyboard::optionKey() { return eventModifiers() & Qt::AltModifier; }
bool Keyboard::commandKey() { return eventModifiers() & Qt::ControlModifier; }
bool Keyboard::controlKey() { return eventModifiers() & Qt::MetaModifier; }

// A call before the application exists leaves the flag unset, so a later one can still install the
// filter. The application owns the tracker as its child.
void Keyboard::install() {
    if (state().installed || !QCoreApplication::instance())
        return;
    state().installed = true;
    QCoreApplication::instance()->installEventFilter(new KeyTracker(QCoreApplication::instance()));
}

// The first call, even one with down false, hides all really held keys until resetFake().
// Modifiers are not derived from it: injecting Shift's code 0x38 leaves asyncShiftKey() unchanged.
void Keyboard::setFakeKeyDown(int code, bool down) {
    if (!state().fakeHeld)
        state().fakeHeld = QSet<int>{};
    if (down)
        state().fakeHeld->insert(code);
    else
        state().fakeHeld->remove(code);
}

void Keyboard::setFakeModifiers(Qt::KeyboardModifiers modifiers) { state().fakeModifiers = modifiers; }

void Keyboard::resetFake() {
    state().fakeHeld.reset();
    state().fakeModifiers.reset();
}

} // namespace fw
