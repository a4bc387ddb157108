#include "richtext/undo/FTCUndoBackspace.h"

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTObject.h"

namespace tv {

FTCUndoBackspace::FTCUndoBackspace(FTCUndoManager& manager, const FTInsertionOffset& position, const QString& name)
    : FTCUndoBase(manager, name) {
    paragraphPosition = position.clone();
}

void FTCUndoBackspace::restore(bool lastFirst) {
    const auto d = doc();
    if (!d)
        return;
    placeCaret(*d, *paragraphPosition);
    const auto count = obj.size();
    for (std::size_t k = 0; k < count; ++k) {
        const auto& entry = obj[lastFirst ? count - 1 - k : k];
        if (const auto removed = entry.as<FTParagraph>()) {
            const auto made = d->insertNewParagraph(*d->getInsertionOffset());
            if (made) {
                made->copyParagraphStyle(*removed, false);
                d->getInsertionPoint()->setInsertionPoint(made.get(), 0, false, false);
            }
        } else if (const auto item = entry.as<FTObject>()) {
            // Copies go in, so the item can be undone and redone again. (A
            // picture copy comes back out of resize mode once pictures exist.)
            d->insertObject(item->clone().as<FTObject>());
        }
    }
}

void FTCUndoBackspace::deleteAgain(bool lastFirst) {
    const auto d = doc();
    // Forward from the caret, the leftmost entry first: the last removed by
    // Backspace, the first by Delete. Each entry takes exactly its own
    // units, as the press took them (a mark, a character whole).
    const auto count = obj.size();
    for (std::size_t k = 0; k < count; ++k) {
        const auto& entry = obj[lastFirst ? count - 1 - k : k];
        const auto item = entry.as<FTObject>();
        fw::Ref<FTParagraph> dropped;
        d->deleteCharacter(true, item ? item->getLength() : 0, dropped);
        d->markDirtyParagraphsForSpellCheck();
        d->compose();
    }
}

void FTCUndoBackspace::undo() {
    restore(removedBackward());
}

void FTCUndoBackspace::redo() {
    const auto d = doc();
    if (!d)
        return;
    placeCaret(*d, *paragraphPosition);
    deleteAgain(removedBackward());
}

void FTCUndoForwardDelete::undo() {
    restore(removedBackward());
    if (const auto d = doc())
        d->setInsertionPoint(paragraphPosition.get(), false);
}

} // namespace tv
