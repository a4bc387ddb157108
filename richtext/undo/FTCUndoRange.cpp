/*
 * Replays range edits in both directions from XML, positions and paragraph attributes saved when
 * the edit was recorded. Where one text replaces another, insertXml gets the incoming XML and a
 * callback that deletes the outgoing range; a deletion and a drop mirror each other. No position
 * is adjusted for later edits, so items must be replayed in stack order.
 */
#include "richtext/undo/FTCUndoRange.h"

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"

namespace tv {

FTCUndoContent::FTCUndoContent(FTCUndoManager& manager, const QString& name, const FTInsertionOffset& start,
                               const FTInsertionOffset& end, const QString& original, const QString& changed)
    : FTCUndoBase(manager, name), newContent(changed), originalContent(original) {
    startPosition = start.clone();
    endPosition = end.clone();
}

// One start and end serve both directions, which works only while both XML texts cover the same
// length: formatting 3 to 8 swaps five characters for five, and 3 to 8 is selected again.
void FTCUndoContent::changeContent(const QString& xml) {
    const auto d = doc();
    if (!d)
        return;
    // Read before the range goes: XML that cannot be read deletes nothing.
    d->insertXml(xml, false, false, [&] { deleteStoredRange(*d); });
    d->selectSegment(startPosition.get(), endPosition.get());
}

FTCUndoDelete::FTCUndoDelete(FTCUndoManager& manager, const QString& name, const FTInsertionOffset& start,
                             const FTInsertionOffset& end, const QString& xml)
    : FTCUndoBase(manager, name) {
    startPosition = start.clone();
    endPosition = end.clone();
    content = xml;
    // Must run before the range is deleted, while start and end still lie in their own paragraphs.
    if (const auto d = doc()) {
        firstPa = paragraphAt(*d, start)->getParagraphAttributes();
        lastPa = paragraphAt(*d, end)->getParagraphAttributes();
    }
}

void FTCUndoDelete::undo() {
    const auto d = doc();
    if (!d)
        return;
    reinsertContent(*d);
    d->selectSegment(startPosition.get(), endPosition.get());
    // Set after the content is back, because only then does the end position have its paragraph
    // again. Setting attributes does not refresh the layout, hence the marking below.
    paragraphAt(*d, *startPosition)->setParagraphAttributes(firstPa);
    paragraphAt(*d, *endPosition)->setParagraphAttributes(lastPa);
    d->markAllParagraphsDirty();
}

void FTCUndoDelete::redo() {
    const auto d = doc();
    if (!d)
        return;
    deleteStoredRange(*d);
}

FTCUndoDrop::FTCUndoDrop(FTCUndoManager& manager, const FTInsertionOffset& start, const FTInsertionOffset& end,
                         const QString& xml, const FTInsertionOffset& selStart, const FTInsertionOffset& selEnd)
    : FTCUndoBase(manager, QStringLiteral("Drop")), selectEnd(selEnd.clone()), selectStart(selStart.clone()) {
    startPosition = start.clone();
    endPosition = end.clone();
    content = xml;
}

void FTCUndoDrop::undo() {
    const auto d = doc();
    if (!d)
        return;
    deleteStoredRange(*d);
}

void FTCUndoDrop::redo() {
    const auto d = doc();
    if (!d)
        return;
    reinsertContent(*d);
}

FTCUndoParagraph::FTCUndoParagraph(FTCUndoManager& manager, const QString& name, const FTInsertionOffset& start,
                                   const FTInsertionOffset& end)
    : FTCUndoBase(manager, name) {
    startPosition = start.clone();
    endPosition = end.clone();
    // Reads through the two positions, so they are set first; the item must be built before the
    // paragraphs change.
    originalContent = paragraphsXml();
}

// Widens the range to whole paragraphs: paragraph 2, offset 5 to paragraph 4, offset 1 becomes 2:0
// to 4:12 if paragraph 4 has length 12.
QString FTCUndoParagraph::paragraphsXml() const {
    const auto d = doc();
    if (!d)
        return {};
    FTInsertionOffset from(d, startPosition->paragraph, 0, true);
    FTInsertionOffset to(d, endPosition->paragraph, paragraphAt(*d, *endPosition)->getLength(), false);
    return d->getXML(from, to);
}

void FTCUndoParagraph::setNewContent() {
    newContent = paragraphsXml();
}

void FTCUndoParagraph::changeContent(const QString& xml) {
    const auto d = doc();
    if (!d)
        return;
    // Measured anew, since the change may have altered the last paragraph's length.
    FTInsertionOffset from(d, startPosition->paragraph, 0, true);
    FTInsertionOffset to(d, endPosition->paragraph, paragraphAt(*d, *endPosition)->getLength(), false);
    d->insertXml(xml, true, false, [&] { deleteRange(*d, from, to); });
    d->selectSegment(startPosition.get(), endPosition.get());
}

FTCUndoPaste::FTCUndoPaste(const QString& name, FTCUndoManager& manager, const FTInsertionOffset* start,
                           const FTInsertionOffset* end, const FTInsertionOffset& inserted, const QString& selected,
                           const QString& added, const FTUtilities::ParagraphAttributes& pa)
    : FTCUndoBase(manager, name), firstPa(pa), newContent(added), newOffset(inserted.clone()),
      selectedContent(selected) {
    if (start)
        startPosition = start->clone();
    if (end)
        endPosition = end->clone();
}

void FTCUndoPaste::undo() {
    const auto d = doc();
    if (!d)
        return;
    // What was replaced is read before the paste goes.
    d->insertXml(selectedContent, true, true, [&] {
        if (startPosition && endPosition) {
            // The paste ends at newOffset, the text it replaced at endPosition. With 3 to 8
            // replaced by two characters, newOffset is 5: undo deletes 3 to 5 and selects 3 to 8,
            // redo deletes 3 to 8 and selects 3 to 5.
            deleteRange(*d, *startPosition, *newOffset);
            if (const auto p = d->getInsertionPoint()->getCurrentParagraph()) {
                p->setParagraphAttributes(firstPa);
                p->removeEmptyStyleRuns();
            }
        }
        d->deselectAll();
        d->setResizePicture();
    });
    if (selectedContent.isEmpty())
        return;
    d->selectSegment(startPosition.get(), endPosition.get());
}

void FTCUndoPaste::redo() {
    const auto d = doc();
    if (!d)
        return;
    d->insertXml(newContent, true, false, [&] {
        if (!selectedContent.isEmpty())
            deleteStoredRange(*d);
        placeCaret(*d, *startPosition);
    });
    d->selectSegment(startPosition.get(), newOffset.get());
}

} // namespace tv
