/*
 * Supplies the edits that concrete undo items are built from: looking up a paragraph, placing the
 * caret, deleting a range and inserting stored XML. An item that swaps content deletes its stored
 * range first and then reinserts, both working from startPosition. The positions are read and
 * never changed, so the same item can go through undo and redo repeatedly.
 */
#include "richtext/undo/FTCUndoBase.h"

#include <algorithm>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

FTCUndoBase::FTCUndoBase(FTCUndoManager& manager, const QString& name)
    : FTBase(manager.getControl()), parent(&manager), undoName(name) {}

FTCUndoBase::~FTCUndoBase() = default;

fw::Ref<FTParagraph> FTCUndoBase::paragraphAt(FTDocument& d, const FTInsertionOffset& p) {
    auto paragraph = d.getParagraph(p.paragraph);
    if (!paragraph)
        throw fw::NilObjectException(
            QStringLiteral("The undo step names paragraph %1, which is gone").arg(p.paragraph));
    return paragraph;
}

void FTCUndoBase::placeCaret(FTDocument& d, const FTInsertionOffset& at) {
    d.deselectAll();
    d.setResizePicture();
    d.setInsertionPoint(&at, false);
}

void FTCUndoBase::deleteRange(FTDocument& d, const FTInsertionOffset& from, const FTInsertionOffset& to) {
    // The caret takes the bias a selection of the range would give its start,
    // and a start past its paragraph's end (a click below the text) comes
    // back to that end.
    auto start = from.clone();
    // Clones, because the swap, the bias and the offset correction below must not reach the item's
    // stored positions.
    auto end = to.clone();
    if (start->operator_compare(end.get()) == 1)
        std::swap(start, end);
    FTInsertionOffset::setRelativeEndBias(*start, *end);
    // In a paragraph of length 4, a start offset of 5 becomes 4. This is read before the delete,
    // while the paragraph still has its old length.
    if (const auto p = d.getParagraph(start->paragraph); p && start->offset > p->getLength())
        start->offset = std::max<std::int64_t>(start->offset - 1, 0);
    d.deselectAll();
    d.setResizePicture();
    d.deleteSegment(from, to);
    d.setInsertionPoint(start.get(), false);
    d.compose();
}

void FTCUndoBase::deleteStoredRange(FTDocument& d) const {
    deleteRange(d, *startPosition, *endPosition);
}

void FTCUndoBase::reinsertContent(FTDocument& d) const {
    placeCaret(d, *startPosition);
    d.insertXml(content, false, false);
}

} // namespace tv
