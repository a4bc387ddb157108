// The drawn push button.
#include "text/ui/KClick.h"

#include <QAccessibleActionInterface>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QThread>

#include "framework/core/Clock.h"
#include "framework/core/ListOf.h"
#include "framework/gui/Window.h"
#include "util/GeneralU.h"
#include "util/ui/GeneralUCursors.h"

namespace tv {

namespace {

// The mark zone: the wider mark (9) and a margin of 3.
constexpr int kZone = 12;

} // namespace

// Returns only once the wait is over, on the calling thread, so the caller and keyboard presses
// stay blocked for that long.
void KClick::DoClick() {
    // Pressed look on screen before the wait, released look before Clicked.
    SetValue(true);
    if (fw::Window* w = trueWindow())
        w->updateNow();
    const std::int64_t start = fw::Clock::ticks();
    // Ends at the first reading more than 10 past the start: from 100 it holds through 110 and
    // leaves at 111. No events run meanwhile, hence the updateNow before it.
    while (fw::Clock::ticks() - start <= 10)
        QThread::yieldCurrentThread();
    SetValue(false);
    if (fw::Window* w = trueWindow())
        w->updateNow();
    SendClicked();
}

void KClick::DoMouseDown(int x, int y) {
    (void)y;
    const int w = width();
    // With a width of 80 the end zones take x up to 12 and x from 68 on.
    const bool nearLeft = x <= kZone;
    const bool nearRight = x >= w - kZone;
    const bool swapped = dec & 16;
    // Tested before the marks, so a contextual press on the dialog mark opens the menu too.
    if (isContextualClick()) {
        DoClickCM();
        return;
    }
    // dec 4 puts the menu zone at the right, 20 (4 + 16) at the left. On a button under 24 wide
    // the zones overlap, and the menu mark wins.
    if ((dec & 4) && (swapped ? nearLeft : nearRight)) {
        DoClickCM();
        return;
    }
    if ((dec & 8) && (swapped ? nearRight : nearLeft)) {
        DoDialog();
        return;
    }
    DoClick();
}

void KClick::keyPressEvent(QKeyEvent* e) {
    // Enter on the keypad carries KeypadModifier; left in, it would fail the exact comparisons
    // below.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    const bool menu = (key == Qt::Key_Menu && mods == Qt::NoModifier) || (key == Qt::Key_F10 && mods == Qt::ShiftModifier)
                      || (key == Qt::Key_Down && mods == Qt::AltModifier);
    const bool dialog = (key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::AltModifier;
    if (menu) {
        // Without a menu the key still ends here and does not reach KBase.
        if (hasMenu())
            fw::dispatch([this] { DoClickCM(); });
        return;
    }
    if (dialog && (dec & 8)) {
        fw::dispatch([this] { DoDialog(); });
        return;
    }
    KBase::keyPressEvent(e);
}

fw::DrawnFace KClick::accessibleFace() const {
    fw::DrawnFace face;
    face.role = QAccessible::PushButton;
    face.name = label;
    face.pressed = value;
    face.actions = fw::listOf({QAccessibleActionInterface::pressAction()});
    // A letter chosen for an earlier label is not announced, since lettered() compares it with the
    // current one.
    if (lettered())
        face.shortcut = QKeySequence::mnemonic(markedLabel()).toString(QKeySequence::PortableText);
    if (hasMenu())
        face.addMenu();
    if (dec & 8)
        face.actions.append(kOptionsAction);
    return face;
}

void KClick::doAccessibleAction(const QString& action, int item) {
    if (action == kOptionsAction)
        DoDialog();
    else
        KBase::doAccessibleAction(action, item);
}

void KClick::DoMouseMove(int x, int y) {
    (void)y;
    const int w = width();
    const bool nearLeft = x < kZone;
    const bool nearRight = x > w - kZone;
    const bool swapped = dec & 16;
    const bool contextual = QGuiApplication::mouseButtons() & Qt::RightButton;
    int code = 0;
    // Same order as in DoMouseDown: the menu goes before the dialog, and a held right button
    // counts anywhere on the button.
    if (((dec & 4) && (swapped ? nearLeft : nearRight)) || contextual)
        code = 1;
    else if ((dec & 8) && (swapped ? nearRight : nearLeft))
        code = 42;
    GeneralU::CursorSet(this, code);
}

} // namespace tv
