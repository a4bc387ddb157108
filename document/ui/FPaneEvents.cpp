// The pane's own handling of the control's events: the document it makes,
// text changes, scrolling, presses and drags, the pointer it shows, and
// the document window's style panel placed over it.
#include "document/ui/FPane.h"

#include <algorithm>

#include <QAccessible>
#include <QFocusEvent>

#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/Window.h"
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
    auto* w = ItsWindow();
    if (w)
        w->SetStyles();
    // A stop placed from the ruler's keys leaves the keyboard on the ruler.
    if (!(w && w->TabRule() && w->TabRule()->hasFocus()))
        setFocus(Qt::OtherFocusReason);
}

void FPane::handleUpArrowKey() {
    FormattedText::handleUpArrowKey();
    tellParagraphMove();
}

void FPane::handleDownArrowKey() {
    FormattedText::handleDownArrowKey();
    tellParagraphMove();
}

void FPane::tellParagraphMove() {
    if (isShiftKeyPressed() || !isOptionKeyPressed() || !fw::accessibleClientListens())
        return;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(this);
    QAccessibleTextInterface* text = face ? face->textInterface() : nullptr;
    if (!text)
        return;
    int start = 0, end = 0;
    const QString paragraph =
        text->textAtOffset(text->cursorPosition(), QAccessible::ParagraphBoundary, &start, &end).trimmed();
    fw::announce(this, paragraph.isEmpty() ? QStringLiteral("blank") : paragraph);
}

void FPane::Event_ScrollChanged(std::int64_t vertical, std::int64_t horizontal) {
    if (auto* w = ItsWindow())
        w->Scroll(int(horizontal), int(vertical));
}

// A press is where a drag starts, so a point where the host forbids drags
// (a console's prompt) takes no caret either.
bool FPane::Event_ControlMouseDown(int x, int y) {
    const bool justFocused = focusedByPress_;
    focusedByPress_ = false;
    if (!focusState() || justFocused) {
        setFocus(Qt::MouseFocusReason);
        return true;
    }
    return MouseDown(x, y) || locForbidden(x, y);
}

void FPane::focusInEvent(QFocusEvent* e) {
    focusedByPress_ = e->reason() == Qt::MouseFocusReason;
    FormattedText::focusInEvent(e);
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

void FPane::CentreStylesDialog(QWidget* panel) {
    if (!panel)
        return;
    const fw::Window* holder = trueWindow();
    const int room = holder ? holder->contentWidth() : width();
    const int left = CentredPanelLeft(int(Mode), width(), panel->width(), room);
    if (auto* control = dynamic_cast<fw::Control*>(panel))
        control->setLeft(left);
    else
        panel->move(left, panel->y());
}

void FPane::showInvisibleMarks(bool on) {
    ShowInvisibles = on;
    ShowPilcrows = on;
    changeMarginGuides(on);
    updateFull();
}

int FPane::CentredPanelLeft(int mode, double paneWidth, double panelWidth, double windowWidth) {
    double x = 0;
    switch (mode) {
    case 0:
    case 1:
        x = std::min(std::max((paneWidth - panelWidth) / 2, 0.0), windowWidth - 768);
        break;
    case 2:
    case 3:
        x = (paneWidth - panelWidth) / 2;
        break;
    default:
        break;
    }
    return int(std::max(-138.0, x));
}

} // namespace tv
