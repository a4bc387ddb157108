#include "richtext/undo/FTCUndoAttributes.h"

#include "richtext/FTDocument.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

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
