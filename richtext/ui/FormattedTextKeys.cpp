// The single-key entry: a key filtered, then routed to the deletion,
// arrow and page handlers or typed.
#include "richtext/ui/FormattedText.h"

#include <algorithm>

#include "framework/gui/Keys.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

namespace {

const QChar kTab(9);

} // namespace

bool FormattedText::callKeyDown(const QString& key) {
    if (inMouseDownEvent)
        return true;
    if (AutoComplete && key == QString(kTab)) {
        handleAutoCompleteKey();
        return true;
    }
    bool previous = false;
    if (!beginInput(previous))
        return false;
    if (key.isEmpty()) {
        setInhibitUpdates(previous);
        return false;
    }
    const ushort code = key.at(0).unicode();
    if (fw::Keyboard::commandKey() && code != 8 && code != 127) {
        setInhibitUpdates(previous);
        return false;
    }
    const auto d = getDoc();
    const bool arrowKey = key.size() == 1 && code >= 28 && code <= 31;
    if (arrowKey) {
        static constexpr void (FormattedText::*kArrows[])() = {
            &FormattedText::handleLeftArrowKey, &FormattedText::handleRightArrowKey,
            &FormattedText::handleUpArrowKey, &FormattedText::handleDownArrowKey};
        (this->*kArrows[code - 28])();
        callSelectionChangedEvent();
    } else if (!handleDeleteKeys(key) && !filterKey(key) && !ReadOnly) {
        fw::Ref<FTInsertionOffset> position;
        if (d->isSelected()) {
            saveUndoDelete(QStringLiteral("Delete"));
            fw::Ref<FTInsertionOffset> end;
            d->getSelectionRange(position, end);
        } else {
            position = d->getInsertionPoint()->getOffset();
        }
        if (auto* undoManager = getUndoManager())
            undoManager->saveTyping(key, *position);
        QString typed = key;
        KeyPress(typed);
        d->isTyping = true;
        d->insertString(typed, styleBinding);
        d->isTyping = false;
        styleBinding = {};
        callTextChanged();
    }
    endInput(previous, true);
    return true;
}

bool FormattedText::filterKey(const QString& key) const {
    const ushort c = key.at(0).unicode();
    if (c >= 32 && c <= 127)
        return false;
    if (c == 13 || c == 9 || c == 11)
        return false;
    // Least form: a character above 127 is always taken (function keys give none here).
    return c < 32;
}

} // namespace tv
