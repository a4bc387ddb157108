// The modifier and arrow-key tests every input handler reads, and the
// pointer that hides over the control while keys are typed.
#include "richtext/ui/FormattedText.h"

#include <QCursor>

#include "framework/gui/Keys.h"

namespace tv {

bool FormattedText::isShiftKeyPressed() const {
    if (const auto& keys = commandKeys())
        return keys->shift;
    return fw::Keyboard::shiftKey();
}

bool FormattedText::isOptionKeyPressed() const {
    if (const auto& keys = commandKeys())
        return keys->option;
    return fw::Keyboard::optionKey();
}

bool FormattedText::isCommandKeyPressed() const {
    if (const auto& keys = commandKeys())
        return keys->command;
    return fw::Keyboard::commandKey();
}

bool FormattedText::isArrowKeyPressed() const {
    for (const int code : {0x7B, 0x7C, 0x7D, 0x7E})
        if (fw::Keyboard::asyncKeyDown(code))
            return true;
    return false;
}

void FormattedText::setVisibleCursorState(bool visible) {
    const QPoint at = mapFromGlobal(QCursor::pos());
    if (at.x() < 0 || at.x() > width() || at.y() < 0 || at.y() > height())
        visible = true;
    if (visible) {
        if (chosenCursor_)
            setCursor(*chosenCursor_);
        else
            unsetCursor();
        cursorVisible = true;
        return;
    }
    if (cursorVisible && !ReadOnly)
        setCursor(Qt::BlankCursor);
    cursorVisible = false;
}

void FormattedText::setMouseCursor(const std::optional<QCursor>& cursor) {
    chosenCursor_ = cursor;
    // A hidden pointer takes its new shape when it shows again.
    if (!cursorVisible)
        return;
    if (cursor)
        setCursor(*cursor);
    else
        unsetCursor();
}

} // namespace tv
