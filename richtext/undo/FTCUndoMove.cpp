/*
 * Takes back and repeats two edits: a move of text within the document, and a page break put in at
 * the caret or over a selection. Each direction hands stored XML to the document's insertXml, with
 * a callback that removes what the edit or its undo had put in place and sets the caret where the
 * XML goes. A move's redo needs the end position that its undo finds, so it does nothing before
 * the first undo.
 */
#include "richtext/undo/FTCUndoMove.h"

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"

namespace tv {

FTCUndoMove::FTCUndoMove(FTCUndoManager& manager, const FTInsertionOffset& sourceStart,
                         const FTInsertionOffset& destinationStart, const FTInsertionOffset& destinationEnd,
                         const QString& xml, const FTUtilities::ParagraphAttributes& first,
                         const FTUtilities::ParagraphAttributes& last)
    : FTCUndoBase(manager, QStringLiteral("Move")), firstPa(first), lastPa(last),
      selectEnd(destinationEnd.clone()), selectStart(destinationStart.clone()) {
    startPosition = sourceStart.clone();
    content = xml;
    // These attributes come from the destination paragraphs as they are now, so the item must be
    // built after the text has landed there.
    if (const auto d = doc()) {
        selectStartPa = paragraphAt(*d, destinationStart)->getParagraphAttributes();
        selectEndPa = paragraphAt(*d, destinationEnd)->getParagraphAttributes();
    }
}

// Uses doc() unchecked; undo and redo test it first.
void FTCUndoMove::restore(const FTInsertionOffset& at, const FTUtilities::ParagraphAttributes& pa) {
    const auto p = paragraphAt(*doc(), at);
    p->setParagraphAttributes(pa);
    p->makeDirty();
}

void FTCUndoMove::removeAndCompose(const FTInsertionOffset& from, const FTInsertionOffset& to) {
    const auto d = doc();
    deleteRange(*d, from, to);
    d->markDirtyParagraphsForSpellCheck();
    d->compose();
}

// Moving "ab" in "abcdef" behind "d" gives "cdabef": source start 0, destination 2 to 4. Undo
// deletes 2 to 4, inserts at 0 and finds the end at 2; redo deletes 0 to 2 and inserts at 2.
void FTCUndoMove::undo() {
    const auto d = doc();
    if (!d)
        return;
    // The moved text is read before it leaves where it went.
    d->insertXml(content, true, false, [&] {
        d->deselectAll();
        // Done before the deletion, while selectEnd still lies in the paragraph it was recorded
        // for.
        restore(*selectStart, selectStartPa);
        restore(*selectEnd, selectEndPa);
        removeAndCompose(*selectStart, *selectEnd);
        placeCaret(*d, *startPosition);
    });
    endPosition = d->getInsertionOffset();
    d->selectSegment(startPosition.get(), endPosition.get());
    restore(*startPosition, firstPa);
    restore(*endPosition, lastPa);
}

void FTCUndoMove::redo() {
    const auto d = doc();
    if (!d || !endPosition)
        return;
    d->insertXml(content, false, false, [&] {
        d->deselectAll();
        removeAndCompose(*startPosition, *endPosition);
        placeCaret(*d, *selectStart);
    });
    const auto end = d->getInsertionOffset();
    d->selectSegment(selectStart.get(), end.get());
    restore(*selectStart, selectStartPa);
    restore(*selectEnd, selectEndPa);
}

FTCUndoPageBreak::FTCUndoPageBreak(FTCUndoManager& manager, const FTInsertionOffset& start,
                                   const FTInsertionOffset* end, const QString& xml)
    : FTCUndoBase(manager, QStringLiteral("Page Break")) {
    startPosition = start.clone();
    if (end)
        endPosition = end->clone();
    content = xml;
}

void FTCUndoPageBreak::undo() {
    const auto d = doc();
    if (!d || !startPosition->isSet())
        return;
    d->insertXml(content, true, false, [&] {
        d->deselectAll();
        d->combineParagraphs(startPosition->paragraph);
        placeCaret(*d, *startPosition);
    });
    // The end is null when no selection was replaced, so it is used only with non-empty content.
    if (!content.isEmpty())
        d->selectSegment(startPosition.get(), endPosition.get());
    d->markAllPagesDirty();
}

void FTCUndoPageBreak::redo() {
    const auto d = doc();
    if (!d || !startPosition->isSet())
        return;
    if (!content.isEmpty())
        deleteStoredRange(*d);
    placeCaret(*d, *startPosition);
    d->insertPageBreak(*startPosition);
    d->markAllPagesDirty();
}

} // namespace tv
