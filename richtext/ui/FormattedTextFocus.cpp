// The keyboard focus: the caret blinks and the Edit items follow the
// control while it has it.
#include "richtext/ui/FormattedText.h"

#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTControlTimers.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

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

} // namespace tv
