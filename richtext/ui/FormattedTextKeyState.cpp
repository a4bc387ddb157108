// The pointer hides over the control while keys are typed.
#include "richtext/ui/FormattedText.h"

#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTControlTimers.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

void FormattedText::setVisibleCursorState(bool visible) {
    cursorVisible = visible || ReadOnly;
    // The pointer is hidden over the control while keys are typed.
    if (cursorVisible)
        unsetCursor();
    else if (underMouse())
        setCursor(Qt::BlankCursor);
}

} // namespace tv
