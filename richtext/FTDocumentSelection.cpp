// The document's caret placement (the selection and navigation area). Least
// form: the caret and its placement; the selection itself comes with that
// area.
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"

namespace tv {

FTInsertionPoint* FTDocument::getInsertionPoint() const {
    return caret_.get();
}

fw::Ref<FTInsertionOffset> FTDocument::getInsertionOffset() const {
    return caret_->getOffset();
}

void FTDocument::setInsertionPoint(const FTInsertionOffset* position, bool flag) {
    if (position)
        caret_->setInsertionPoint(position, flag);
}

void FTDocument::setInsertionPoint(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset, bool flag) {
    caret_->setInsertionPoint(paragraph.get(), offset, flag, offset == 0);
}

} // namespace tv

namespace tv {

// Least form: no selection is kept yet, so there is nothing to clear and
// the range is the caret.
void FTDocument::deselectAll() {}

void FTDocument::deselectResizePictures() {}

void FTDocument::setResizePicture() {}

void FTDocument::selectSegment(const FTInsertionOffset*, const FTInsertionOffset*) {}

bool FTDocument::isSelected() const {
    return false;
}

void FTDocument::getSelectionRange(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const {
    start = caret_->getOffset();
    end = caret_->getOffset();
}

} // namespace tv
