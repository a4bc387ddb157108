// The control's click, focus and caret blinking.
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
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (isContextualClick())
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

// --- focus and the caret --------------------------------------------------------------------

void FormattedText::Event_GotFocus() { callGotFocus(); }

void FormattedText::Event_LostFocus() {
    if (AutoComplete && m_bAutoCompleteVisible)
        return;
    callLostFocus();
}

void FormattedText::setEditMenuAutoEnable(bool enable) {
    struct Entry {
        const char* name;
        bool FTUtilities::AutoEnableData::*saved;
    };
    static constexpr Entry kItems[] = {
        {"EditUndo", &FTUtilities::AutoEnableData::undo},   {"EditRedo", &FTUtilities::AutoEnableData::redo},
        {"EditCut", &FTUtilities::AutoEnableData::cut},     {"EditCopy", &FTUtilities::AutoEnableData::copy},
        {"EditPaste", &FTUtilities::AutoEnableData::paste}, {"EditClear", &FTUtilities::AutoEnableData::clear}};
    for (const Entry& e : kItems) {
        fw::MenuItem* item = fw::MenuBar::model().find(QLatin1String(e.name));
        if (!item)
            continue;
        if (enable) {
            item->setAutoEnabled(editMenuAutoEnableState.*e.saved);
        } else {
            editMenuAutoEnableState.*e.saved = item->autoEnabled();
            item->setAutoEnabled(false);
        }
    }
}

void FormattedText::callGotFocus() {
    setVisibleCursorState(true);
    setEditMenuAutoEnable(false);
    if (insertionPointTimer)
        insertionPointTimer->start();
    if (updateTimer)
        updateTimer->start();
    m_focusState = true;
    blinkCaret(true);
    GotFocus();
    updateDisplay(false, true);
}

void FormattedText::callLostFocus() {
    if (insertionPointTimer)
        insertionPointTimer->stop();
    if (updateTimer)
        updateTimer->stop();
    blinkCaret(false);
    m_focusState = false;
    setEditMenuAutoEnable(true);
    LostFocus();
    updateDisplay(false, true);
    setVisibleCursorState(true);
}

void FormattedText::setVisibleCursorState(bool visible) {
    cursorVisible = visible || ReadOnly;
    // The pointer is hidden over the control while keys are typed.
    if (cursorVisible)
        unsetCursor();
    else if (underMouse())
        setCursor(Qt::BlankCursor);
}

} // namespace tv
