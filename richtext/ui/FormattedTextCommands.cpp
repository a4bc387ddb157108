// The command table the text-input canvas's named commands reach: the
// host's DoCommand first, then the control's own.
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

const QChar kReturn(13);
const QChar kLineBreak(11);
const QChar kTab(9);

bool isOneOf(const QString& command, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return command == QLatin1String(n); });
}

} // namespace

bool FormattedText::Event_DoCommand(const QString& command) {
    if (DoCommand(command))
        return true;
    return TIC_DoCommand(command);
}

bool FormattedText::callDoCommand(const QString& command) { return TIC_DoCommand(command); }

bool FormattedText::TIC_DoCommand(const QString& command) {
    if (inMouseDownEvent)
        return true;
    bool previous = false;
    if (!beginInput(previous))
        return false;
    const auto arrow = [this](void (FormattedText::*handler)()) {
        (this->*handler)();
        callSelectionChangedEvent();
    };
    if (isOneOf(command, {"moveLeft:", "moveWordLeft:", "moveLeftAndModifySelection:",
                          "moveWordLeftAndModifySelection:", "moveToLeftEndOfLine:",
                          "moveToLeftEndOfLineAndModifySelection:"})) {
        arrow(&FormattedText::handleLeftArrowKey);
    } else if (isOneOf(command, {"moveRight:", "moveWordRight:", "moveRightAndModifySelection:",
                                 "moveToRightEndOfLine:", "moveToRightEndOfLineAndModifySelection:"})) {
        arrow(&FormattedText::handleRightArrowKey);
    } else if (isOneOf(command, {"moveDown:", "moveToEndOfLine:", "moveForward:", "moveDownAndModifySelection:",
                                 "moveToEndOfLineAndModifySelection:"})) {
        arrow(&FormattedText::handleDownArrowKey);
    } else if (isOneOf(command, {"moveUp:", "moveToBeginningOfLine:", "moveToBeginningOfDocument:",
                                 "moveBackward:", "moveUpAndModifySelection:",
                                 "moveToBeginningOfLineAndModifySelection:"})) {
        arrow(&FormattedText::handleUpArrowKey);
    } else if (isOneOf(command, {"moveToBeginningOfParagraph:", "moveToBeginningOfParagraphAndModifySelection:"})) {
        getDoc()->moveInsertionPointToParagraphStart(false);
    } else if (isOneOf(command, {"moveToEndOfParagraph:", "moveToEndOfParagraphAndModifySelection:"})) {
        getDoc()->moveInsertionPointToParagraphEnd(false);
    } else if (isOneOf(command, {"deleteBackward:", "deleteWordBackward:"})) {
        TIC_DeleteBackward();
    } else if (isOneOf(command, {"deleteForward:", "deleteWordForward:"})) {
        handleForwardDelete();
    } else if (isOneOf(command, {"scrollPageDown:", "pageDown:", "pageDownAndModifySelection:"})) {
        HandlePageDown(previous);
    } else if (isOneOf(command, {"scrollPageUp:", "pageUp:", "pageUpAndModifySelection:"})) {
        HandlePageUp(previous);
    } else if (isOneOf(command, {"scrollToBeginningOfDocument:", "moveToBeginningOfDocumentAndModifySelection:"})) {
        setInhibitUpdates(previous);
        handleHomeKey();
    } else if (isOneOf(command,
                       {"scrollToEndOfDocument:", "moveToEndOfDocument:", "moveToEndOfDocumentAndModifySelection:"})) {
        setInhibitUpdates(previous);
        handleEndKey();
    } else if (isOneOf(command, {"insertNewline:", "insertNewlineIgnoringFieldEditor:"})) {
        callKeyDown(QString(fw::Keyboard::shiftKey() ? kLineBreak : kReturn));
    } else if (isOneOf(command, {"insertTab:", "insertTabIgnoringFieldEditor:"})) {
        if (AutoComplete)
            handleAutoCompleteKey();
        else
            TIC_InsertText(QString(kTab), std::nullopt);
    } else if (isOneOf(command, {"deleteToEndOfLine:", "deleteToEndOfParagraph:", "deleteToBeginningOfLine:",
                                 "deleteToBeginningOfParagraph:", "yank:", "toggleOverwrite:",
                                 "cancelOperation:"})) {
        // Accepted, and nothing is done.
    } else {
        setInhibitUpdates(previous);
        return false;
    }
    // The page and document scrolls keep the view where they put it.
    endInput(previous, !isOneOf(command, {"scrollPageDown:", "pageDown:", "pageDownAndModifySelection:",
                                          "scrollPageUp:", "pageUp:", "pageUpAndModifySelection:",
                                          "scrollToEndOfDocument:", "scrollToBeginningOfDocument:",
                                          "moveToEndOfDocumentAndModifySelection:",
                                          "moveToBeginningOfDocumentAndModifySelection:"}));
    return true;
}

} // namespace tv
