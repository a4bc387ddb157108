// Backspace, forward Delete and word deletion, with their undo steps.
#include "richtext/ui/FormattedText.h"

#include <algorithm>
#include <vector>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

// --- deletion ----------------------------------------------------------------------------

bool FormattedText::handleDeleteKeys(const QString& key) {
    if (key.size() != 1)
        return false;
    if (key.at(0).unicode() == 8) {
        handleBackwardDelete();
        return true;
    }
    if (key.at(0).unicode() == 127) {
        handleForwardDelete();
        return true;
    }
    return false;
}

void FormattedText::saveUndoDelete(const QString& name) {
    const auto d = getDoc();
    auto* undoManager = getUndoManager();
    if (!d->isSelected() || !undoManager)
        return;
    fw::Ref<FTInsertionOffset> start, end;
    d->getSelectionRange(start, end);
    if (const auto paragraph = start->getParagraph(); paragraph && start->offset > paragraph->getLength())
        start->offset = std::max<std::int64_t>(start->offset - 1, 0);
    undoManager->saveDelete(name, d->getXML(*start, *end), *start, *end);
}

void FormattedText::deleteOneCharacter(bool forward) {
    const auto d = getDoc();
    const auto caret = d->getInsertionOffset();
    // Delete at the document's end and Backspace at its start delete
    // nothing, so they record nothing: a step would put back a character
    // that was never taken (the one before the end).
    if (forward ? caret->isEnd() && !d->isInResizeMode() : caret->isBeginning())
        return;
    // What the key takes: the picture in resize mode, else the character
    // after the caret whole or the code point before it, as copies of the
    // items they stand in (a character may span two runs).
    std::vector<fw::Ref<FTObject>> taken;
    if (d->isInResizeMode()) {
        taken.push_back(d->getObjectAtOffset(*caret));
    } else if (const auto units = d->deleteUnitsAtCaret(forward); units > 0) {
        // Back from a caret past its paragraph's end (a click below the
        // text) as from the end itself, as the deletion counts.
        const auto paragraph = d->getParagraph(caret->paragraph);
        const auto at = paragraph ? std::min(caret->offset, paragraph->getLength()) : caret->offset;
        taken = d->getObjectsAfter(*d->newInsertionOffset(caret->paragraph, forward ? at : at - units), units);
    }
    // Text typed next looks like the character deleted.
    if (!taken.empty())
        if (const auto& next = forward ? taken.front() : taken.back(); next.as<FTStyleRun>())
            setStyleBinding(next);
    fw::Ref<FTParagraph> merged;
    updateFlag = d->deleteCharacter(forward, merged);
    if (updateFlag)
        requestUpdateTick();
    d->clearResizePicture();
    std::vector<fw::Ref<FTBase>> deleted;
    if (merged)
        deleted.push_back(merged);
    else
        // Backspace keeps its entries right to left, the order its presses take them.
        for (std::size_t k = 0; k < taken.size(); ++k)
            if (const auto& item = taken[forward ? k : taken.size() - 1 - k])
                deleted.push_back(item);
    if (auto* undoManager = getUndoManager(); !deleted.empty() && undoManager) {
        if (forward)
            undoManager->saveForwardDelete(deleted, *d->getInsertionPoint());
        else
            undoManager->saveBackspace(deleted, *d->getInsertionPoint());
    }
}

void FormattedText::deleteSelectionForKey() {
    const auto d = getDoc();
    saveUndoDelete(QStringLiteral("Delete"));
    setSelectStyleBinding();
    d->deleteSelected();
    if (d->getLength() == 0)
        styleBinding = {};
}

void FormattedText::handleBackwardDelete() { deleteForKey(false); }

void FormattedText::handleForwardDelete() { deleteForKey(true); }

void FormattedText::deleteForKey(bool forward) {
    if (ReadOnly)
        return;
    // Deleting only shortens the text: whether it changed shows in its
    // length with the paragraph ends. A key that deleted nothing (Backspace
    // at the start) tells the host nothing, so the document is not marked changed.
    const auto d = getDoc();
    const auto size = [&d] { return d->getLength() + d->getParagraphCount(); };
    const auto before = size();
    if (d->isSelected())
        deleteSelectionForKey();
    else if (isOptionKeyPressed())
        handleOptionDeleteWord(forward);
    else
        deleteOneCharacter(forward);
    if (size() != before)
        callTextChanged();
}

// Positions here count the characters of a paragraph's text with its
// objects (a tab, line break or picture is one character, and a divider),
// from 1. The word ends at the paragraph's ends: a word deletion never eats
// into the neighbouring paragraph. At the paragraph's start (backward) or
// end (forward) the key joins the paragraphs as without Option.
void FormattedText::handleOptionDeleteWord(bool forward) {
    const auto d = getDoc();
    if (d->isSelected())
        return;
    const auto caret = d->getInsertionOffset();
    const std::int64_t p = caret->paragraph;
    const QString text = d->getParagraph(p)->getText(true);
    if (forward ? caret->offset >= d->getParagraph(p)->getLength() : caret->offset <= 0) {
        deleteOneCharacter(forward);
        return;
    }
    const std::int64_t step = forward ? 1 : -1;
    std::int64_t o = forward ? caret->offset : caret->offset - 1;
    const auto isDivider = [&](std::int64_t at) {
        return at >= 1 && at <= text.size() && FTUtilities::isWordDivider(QStringView(text).mid(at - 1, 1));
    };
    if (isDivider(o))
        o += step;
    while (o >= 0 && o <= text.size() && !isDivider(o))
        o += step;
    o = std::clamp<std::int64_t>(o, 0, d->getParagraph(p)->getLength());
    auto a = d->newInsertionOffset(caret->paragraph, caret->offset);
    auto b = d->newInsertionOffset(p, o);
    a->bias = b->bias = false;
    if (a->operator_compare(b.get()) == 1)
        std::swap(a, b);
    if (a->paragraph == b->paragraph && a->offset == b->offset)
        return;
    d->selectSegment(a.get(), b.get());
    saveUndoDelete(forward ? QStringLiteral("Forward Delete") : QStringLiteral("Delete"));
    // As with one character: the style next to the caret that was deleted,
    // the word's first character forward, its last backward.
    if (forward)
        bindSelectionStyle(true);
    else
        setSelectStyleBinding();
    d->deleteSelected();
}

} // namespace tv
