// What every key, typed text and command of the control shares: they are
// refused while a press is in progress or before the control opens, hide
// the pointer, and hold redraws until the update timer's next tick.
#include "richtext/ui/FormattedText.h"

#include <algorithm>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

// Before the control opens it has no document, and keys change nothing.
bool FormattedText::beginInput(bool& previous) {
    if (inMouseDownEvent || !getDoc())
        return false;
    setVisibleCursorState(false);
    previous = setInhibitUpdates(true);
    // A caret left past its paragraph's end goes back to that end.
    const auto d = getDoc();
    if (const auto paragraph = d->getInsertionPoint()->getCurrentParagraph()) {
        const auto length = paragraph->getLength();
        if (length < d->getInsertionOffset()->offset)
            d->setInsertionPoint(paragraph, length, false);
    }
    return true;
}

void FormattedText::endInput(bool previous, bool scroll) {
    getDoc()->blinkCaret(true);
    setInhibitUpdates(previous);
    updateFlag = true;
    scrollToCaretFlag = scroll;
    requestUpdateTick();
}

} // namespace tv
