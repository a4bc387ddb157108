// The control's click.
//
// Least form: a click places the caret where the document's hit test puts
// it and ends any selection; Shift-clicks, double and triple clicks, drag
// selections, pictures and links under the click, the contextual menu and
// the mouse pointer's shapes are not handled yet.
#include "richtext/ui/FormattedText.h"

#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTControlTimers.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

bool FormattedText::Event_MouseDown(int x, int y) {
    return callMouseDown(x, y);
}

bool FormattedText::callMouseDown(int x, int y) {
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (isContextualClick() || !getDoc())
        return false;
    // The host's handler may take the click: the caret and selection stay.
    if (MouseDown(x, y))
        return true;
    inMouseDownEvent = true;
    const auto d = getDoc();
    if (const auto at = d->findInsertionOffset(x, y)) {
        if (d->isSelected())
            d->deselectAll();
        d->setInsertionPoint(at.get(), true);
        d->setAnchor();
        if (auto* undoManager = getUndoManager())
            undoManager->startNewInsertion(*d->getInsertionPoint()->getOffset());
        styleBinding = {};
        callSelectionChangedEvent();
    }
    inMouseDownEvent = false;
    blinkCaret(true);
    updateDisplay(true, true);
    return true;
}

void FormattedText::Event_MouseUp(int x, int y) { callMouseUp(x, y); }
void FormattedText::Event_DoubleClick(int x, int y) { fw::TextInputCanvas::Event_DoubleClick(x, y); }
void FormattedText::callMouseUp(int x, int y) { MouseUp(x, y); }
void FormattedText::handleMouseDown(int, int) {}
void FormattedText::handleClickCount(int, int) {}
void FormattedText::handleDoubleClick(int, int) {}
void FormattedText::handleTripleClick(int, int) {}
void FormattedText::handleClicks(int, int) {}
bool FormattedText::handleSingleClick(int, int) { return false; }
std::int64_t FormattedText::getTripleClickTime() const { return tripleClickTime; }
void FormattedText::selectWordFromInsertionPoint() {}
bool FormattedText::wordAroundCaret(std::int64_t&, std::int64_t&, std::int64_t&) const { return false; }
void FormattedText::selectWordAroundCaret() {}
bool FormattedText::pictureUnderPoint(int, int, fw::Ref<FTParagraph>&, fw::Ref<FTPicture>&) const { return false; }

} // namespace tv
