/*
 * Puts margins, page or default tab stop to a stored value and marks the paragraphs dirty so they
 * are composed again. Undoing margins or page sets the old value first and then gives the recorded
 * attributes back. They are matched by paragraph index, so the paragraphs must stand as they did
 * when recorded.
 */
#include "richtext/undo/FTCUndoAttributes.h"

#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

void HeldParagraphs::record(const FTDocument& doc) {
    before_.clear();
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        const auto p = doc.getParagraph(i);
        // Of three paragraphs where only the second would be held, before_ gets the single entry
        // (1, its attributes).
        if (const auto attributes = p->getParagraphAttributes(); p->heldAttributes() != attributes)
            before_.emplace_back(i, attributes);
    }
}

void HeldParagraphs::restore(FTDocument& doc) const {
    for (const auto& [index, attributes] : before_)
        if (const auto p = doc.getParagraph(index)) {
            p->setParagraphAttributes(attributes);
            p->makeDirty();
        }
}

void FTCUndoMargins::undo() {
    // Redo records nothing anew: before_ stays filled, so undo can be repeated.
    apply(oldMargins);
    if (const auto d = doc())
        held.restore(*d);
}

void FTCUndoPage::undo() {
    apply(oldDocMargins);
    if (const auto d = doc())
        held.restore(*d);
}

void FTCUndoMargins::apply(const FTUtilities::DisplayMargins& margins) {
    if (const auto d = doc()) {
        d->setDisplayMargins(margins);
        d->markAllParagraphsDirty();
    }
}

void FTCUndoPage::apply(const FTUtilities::DocumentMargins& page) {
    if (const auto d = doc()) {
        d->setDocumentMargins(page);
        d->markAllParagraphsDirty();
    }
    if (const auto control = parentControl())
        control->invalidateBackground();
}

void FTCUndoTabStop::apply(double interval) {
    if (const auto control = parentControl())
        control->setDefaultTabStop(interval);
    if (const auto d = doc())
        d->markAllParagraphsDirty();
}

} // namespace tv
