// Shift+Option on the arrows grows or shrinks the selection by words and
// paragraphs; the mouse snaps a dragged word or paragraph selection to the
// edges of its unit.
#include "richtext/ui/FormattedText.h"

#include <algorithm>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {

bool samePosition(const FTInsertionOffset& a, const FTInsertionOffset& b) { return a.operator_compare(&b) == 0; }

// The word edge the moving end goes to. A caret at the selection's far side
// (its end going left, its start going right) shrinks the selection and takes
// the dividers with the word; an edge past the selection's other end is
// replaced by the edge of the word at the caret, flipping the selection.
fw::Ref<FTInsertionOffset> wordMovingEnd(const FTDocument& d, const FTInsertionOffset& caret, bool right) {
    if (!d.isSelected())
        return d.findWordBoundaryAtInsertion(right, false);
    fw::Ref<FTInsertionOffset> start, end;
    d.getSelectionRange(start, end);
    auto w = d.findWordBoundaryAtInsertion(right, samePosition(caret, right ? *start : *end));
    if (right ? w->operator_compare(end.get()) == 1 : w->operator_compare(start.get()) == -1)
        w = d.findWordBoundaryAtInsertion(right, false);
    return w;
}

} // namespace

// The caret is the selection's moving end: it goes first, then the selection
// is rebuilt from the end that stays. Which end stays is told only by whether
// the caret stood at the selection's start.
void FormattedText::extendSelectionTo(const FTInsertionOffset& caret, const fw::Ref<FTInsertionOffset>& movingEnd) {
    const auto d = getDoc();
    const bool selected = d->isSelected();
    fw::Ref<FTInsertionOffset> start, end;
    if (selected)
        d->getSelectionRange(start, end);
    d->setInsertionPoint(movingEnd.get(), false);
    // selectSegment sets the biases of what it is given: hand it copies.
    const auto moving = movingEnd->clone();
    if (!selected)
        d->selectSegment(caret.clone().get(), moving.get());
    else if (samePosition(caret, *start))
        d->selectSegment(moving.get(), end.get());
    else
        d->selectSegment(start.get(), moving.get());
    d->setAnchor();
}

void FormattedText::handleShiftOptionLeftArrowKey() {
    const auto caret = getDoc()->getInsertionOffset();
    extendSelectionTo(*caret, wordMovingEnd(*getDoc(), *caret, false));
}

void FormattedText::handleShiftOptionRightArrowKey() {
    const auto caret = getDoc()->getInsertionOffset();
    extendSelectionTo(*caret, wordMovingEnd(*getDoc(), *caret, true));
}

void FormattedText::handleShiftOptionUpArrowKey() {
    const auto d = getDoc();
    const auto caret = d->getInsertionOffset();
    auto w = caret->clone();
    if (w->offset == 0)
        w->paragraph = std::max<std::int64_t>(w->paragraph - 1, 0);
    w->offset = 0;
    w->bias = caret->bias;
    extendSelectionTo(*caret, w);
}

void FormattedText::handleShiftOptionDownArrowKey() {
    const auto d = getDoc();
    const auto caret = d->getInsertionOffset();
    auto w = caret->clone();
    if (w->offset == d->getParagraph(w->paragraph)->getLength())
        w->paragraph = std::min<std::int64_t>(w->paragraph + 1, d->getParagraphCount() - 1);
    w->offset = d->getParagraph(w->paragraph)->getLength();
    w->bias = caret->bias;
    extendSelectionTo(*caret, w);
}

fw::Ref<FTInsertionOffset> FormattedText::findAnchorPosition(std::int64_t unit, const FTInsertionOffset& position,
                                                             bool toRight) {
    const auto d = getDoc();
    if (!d || position.paragraph < 0 || position.paragraph >= d->getParagraphCount())
        return {};
    const auto paragraph = d->getParagraph(position.paragraph);
    if (!paragraph)
        return {};
    switch (unit) {
    case 2: {
        // The scan starts at the character just before the position (1-based
        // positions); to the left the word starts one before what it gives.
        auto k = FTUtilities::findEndOfWord(paragraph->getText(false), position.offset, toRight);
        if (!toRight)
            k = std::max<std::int64_t>(k - 1, 0);
        return d->newInsertionOffset(position.paragraph, k);
    }
    case 3:
        return d->newInsertionOffset(position.paragraph, toRight ? paragraph->getLength() : 0);
    default:
        return d->newInsertionOffset(position);
    }
}

} // namespace tv
