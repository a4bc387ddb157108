// The pane's own handling of the control's events: the document it makes,
// text changes, scrolling, presses and drags, and the pointer it shows.
#include "document/ui/FPane.h"

#include "document/ui/FWindow.h"
#include "util/ui/GeneralUCursors.h"

namespace tv {

fw::Ref<FTDocument> FPane::Event_NewDocument() {
    auto d = fw::Ref<FDocument>::make();
    d->setHost(this);
    // Bound to the control, whose background colour shades the page border.
    d->Constructor(link());
    return d;
}

// Marks the document changed before the host hears of it, so a host that
// binds TextChanged for its own use (the class dialog's button state) does
// not take the unsaved mark away.
void FPane::callTextChanged() {
    Event_TextChanged();
    FormattedText::callTextChanged();
}

void FPane::Event_TextChanged() {
    XChanged = true;
    setFocus(Qt::OtherFocusReason);
}

void FPane::Event_ScrollChanged(std::int64_t vertical, std::int64_t horizontal) {
    (void)vertical;
    (void)horizontal;
}

// A press is where a drag starts, so a point where the host forbids drags
// (a console's prompt) takes no caret either.
bool FPane::Event_ControlMouseDown(int x, int y) {
    if (!focusState()) {
        setFocus(Qt::MouseFocusReason);
        return true;
    }
    return MouseDown(x, y) || locForbidden(x, y);
}

void FPane::callMouseDrag(std::int64_t x, std::int64_t y) {
    if (locForbidden(int(x), int(y)))
        return;
    FormattedText::callMouseDrag(x, y);
}

void FPane::setMouseCursor(const std::optional<QCursor>& cursor) {
    if (cursor && cursor->shape() == Qt::IBeamCursor) {
        FormattedText::setMouseCursor(itsMouseCursor ? std::optional<QCursor>(*itsMouseCursor) : std::nullopt);
        return;
    }
    FormattedText::setMouseCursor(cursor);
}

void FPane::SetCursor(int code) { GeneralU::CursorSet(this, code); }

fw::Color FPane::BackColor() const { return getDoc() ? FDocumentReport::BackColor() : fw::rgb(0, 0, 0); }

void FPane::setBackColor(fw::Color c) {
    if (getDoc())
        FDocumentReport::setBackColor(c);
}

QString FPane::itsText() const { return getDoc() ? FDocumentReport::itsText() : QString(); }

} // namespace tv
