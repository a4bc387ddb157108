// The arrows, Home, End and the page keys: caret moves, selection by Shift.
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

// --- the arrows ----------------------------------------------------------------------------

void FormattedText::closePlainMove() {
    const auto d = getDoc();
    d->setAnchor();
    if (auto* undoManager = getUndoManager())
        undoManager->startNewInsertion(*d->getInsertionPoint()->getOffset());
}

void FormattedText::endArrow() {
    scrollToCaret();
    styleBinding = {};
}

// Left and Right mirror each other: toward the start or toward the end.
void FormattedText::horizontalArrow(bool right) {
    const auto d = getDoc();
    const bool shift = isShiftKeyPressed(), command = isCommandKeyPressed();
    const auto toLineEnd = [&](bool recompute) {
        if (right)
            d->moveInsertionPointToLineEnd(recompute);
        else
            d->moveInsertionPointToLineStart(recompute);
    };
    if (!shift && command) {
        // Moves to a line's or the document's end leave no selection behind:
        // the next key typed would replace text away from the caret.
        d->deselectAll();
        toLineEnd(false);
    } else if (!shift) {
        if (d->isSelected()) {
            // The selection collapses to its end; only Right recomputes the column.
            fw::Ref<FTInsertionOffset> start, end;
            d->getSelectionRange(start, end);
            d->deselectAll();
            d->setInsertionPoint(right ? end.get() : start.get(), right);
        } else if (isOptionKeyPressed()) {
            const auto word = d->findWordBoundaryAtInsertion(right, false);
            d->setInsertionPoint(word.get(), false);
        } else {
            d->moveInsertionPoint(right ? 1 : -1, true);
        }
        closePlainMove();
    } else if (isOptionKeyPressed()) {
        if (right)
            handleShiftOptionRightArrowKey();
        else
            handleShiftOptionLeftArrowKey();
    } else if (command) {
        const auto from = d->getInsertionOffset();
        toLineEnd(true);
        const auto to = d->getInsertionOffset();
        d->selectSegment(from.get(), to.get());
    } else {
        d->addToSelection(right ? 1 : -1);
    }
    endArrow();
}

void FormattedText::handleLeftArrowKey() { horizontalArrow(false); }

void FormattedText::handleRightArrowKey() { horizontalArrow(true); }

void FormattedText::composeTypedAhead() {
    const auto d = getDoc();
    if (!d || !d->hasDirtyParagraphs())
        return;
    d->compose();
    adjustScrollbarParameters();
}

void FormattedText::moveByLine(std::int64_t count) {
    const auto d = getDoc();
    const auto x = static_cast<std::int64_t>(d->getInsertionPoint()->getCaretOffset(false));
    d->moveInsertionPointByLine(count, x, getDisplayScale());
}

void FormattedText::handleUpArrowKey() {
    const auto d = getDoc();
    const bool shift = isShiftKeyPressed();
    if (!shift && isCommandKeyPressed()) {
        d->deselectAll();
        d->moveInsertionPointToBeginning(false);
    } else if (!shift) {
        if (d->isSelected()) {
            fw::Ref<FTInsertionOffset> start, end;
            d->getSelectionRange(start, end);
            d->deselectAll();
            const auto before = d->movedByCharacters(*start, -1);
            d->setInsertionPoint(before.get(), true);
        }
        if (isOptionKeyPressed()) {
            // To the paragraph's start, or from there the previous one's: a
            // start that belongs to the paragraph, never to the end before it.
            auto p = d->getInsertionOffset();
            if (p->offset == 0)
                p->paragraph = std::max<std::int64_t>(p->paragraph - 1, 0);
            p->moveToBeginningOfParagraph();
            d->setInsertionPoint(p.get(), false);
        } else {
            moveByLine(-1);
        }
        closePlainMove();
    } else if (isOptionKeyPressed()) {
        handleShiftOptionUpArrowKey();
    } else {
        d->addToSelectionByLine(-1);
    }
    endArrow();
}

void FormattedText::handleDownArrowKey() {
    const auto d = getDoc();
    if (!isShiftKeyPressed()) {
        if (d->isSelected()) {
            fw::Ref<FTInsertionOffset> start, end;
            d->getSelectionRange(start, end);
            d->deselectAll();
            d->setInsertionPoint(end.get(), true);
        }
        if (isOptionKeyPressed()) {
            // To the next paragraph's start, as word processors go, where a
            // screen reader reads the paragraph come to; in the last one to
            // its end.
            auto p = d->getInsertionOffset();
            if (p->paragraph + 1 < d->getParagraphCount())
                p->moveToNextParagraph();
            else
                p->moveToEndOfParagraph();
            d->setInsertionPoint(p.get(), true);
        } else {
            moveByLine(1);
        }
        closePlainMove();
    } else if (isOptionKeyPressed()) {
        handleShiftOptionDownArrowKey();
    } else {
        d->addToSelectionByLine(1);
    }
    endArrow();
}

// --- Home, End and the page keys -------------------------------------------------------------
// They scroll by whole display heights and leave the caret and selection;
// Home and End move or select to the document's ends.

void FormattedText::handleHomeKey() {
    const auto d = getDoc();
    if (isOptionKeyPressed())
        return;
    if (isShiftKeyPressed()) {
        const auto start = d->newInsertionOffset(0, 0);
        start->bias = false;
        const auto caret = d->getInsertionOffset();
        d->selectSegment(start.get(), caret.get());
        updateDisplay(true, true);
        return;
    }
    d->deselectAll();
    d->moveInsertionPointToBeginning(true);
    if (getVScrollbar())
        d->moveToPage(0);
}

void FormattedText::handleEndKey() {
    const auto d = getDoc();
    if (isOptionKeyPressed())
        return;
    if (isShiftKeyPressed()) {
        const auto last = d->getParagraphCount() - 1;
        const auto end = d->newInsertionOffset(last, d->getParagraph(last)->getLength());
        end->bias = false;
        const auto caret = d->getInsertionOffset();
        d->selectSegment(caret.get(), end.get());
        updateDisplay(true, true);
        return;
    }
    if (isCommandKeyPressed()) {
        d->deselectAll();
        d->moveInsertionPointToEnd(true);
    } else if (getVScrollbar()) {
        d->moveToPage(d->getNumberOfPages());
    }
}

void FormattedText::HandlePageUp(bool restore) {
    setInhibitUpdates(restore);
    std::int64_t v = 0;
    if (const auto* bar = getVScrollbar())
        v = std::max<std::int64_t>(bar->value() - getDisplayHeight(), 0);
    scrollToCaretFlag = false;
    vScrollTo(v);
}

void FormattedText::HandlePageDown(bool restore) {
    setInhibitUpdates(restore);
    scrollToCaretFlag = false;
    // Without a bar there is no view to move.
    if (const auto* bar = getVScrollbar())
        vScrollTo(std::min<std::int64_t>(bar->value() + getDisplayHeight(), bar->maximum()));
}

bool FormattedText::handlePageKeys(bool restore) {
    constexpr int kHome = 0x73, kEnd = 0x77, kPageUp = 0x74, kPageDown = 0x79;
    if (fw::Keyboard::asyncKeyDown(kHome)) {
        setInhibitUpdates(restore);
        handleHomeKey();
    } else if (fw::Keyboard::asyncKeyDown(kEnd)) {
        setInhibitUpdates(restore);
        handleEndKey();
    } else if (fw::Keyboard::asyncKeyDown(kPageUp)) {
        HandlePageUp(restore);
    } else if (fw::Keyboard::asyncKeyDown(kPageDown)) {
        HandlePageDown(restore);
    } else {
        return false;
    }
    return true;
}

} // namespace tv
