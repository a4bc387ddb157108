// The document's caret placement (the selection and navigation area). Least
// form: the caret and its placement; the selection itself comes with that
// area.
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"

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

// Least form: the selection is a stored pair of positions (the caret until
// one is set) and the picture in resize mode; selecting by the mouse and the
// keys comes with the selection area.
void FTDocument::deselectAll() {
    selectionSet_ = false;
}

void FTDocument::deselectResizePictures() {
    if (resizePicture_)
        resizePicture_->setResizeMode(false);
}

void FTDocument::setResizePicture() {
    if (resizePicture_)
        resizePicture_->setResizeMode(false);
    resizePicture_ = {};
    resizeParagraph_ = {};
    resizeHandle_ = 0;
}

void FTDocument::setResizePicture(const fw::Ref<FTPicture>& picture, const fw::Ref<FTParagraph>& paragraph) {
    if (const auto c = parentControl(); c && c->ReadOnly())
        return;
    resizePicture_ = picture;
    resizeParagraph_ = paragraph;
    resizeHandle_ = 0;
    if (picture)
        picture->setResizeMode(true);
}

void FTDocument::setResizePicture(const fw::Ref<FTPicture>& picture, const fw::Ref<FTParagraph>& paragraph,
                                  std::int64_t x, std::int64_t y) {
    if (const auto c = parentControl(); c && c->ReadOnly())
        return;
    resizePicture_ = picture;
    resizeParagraph_ = paragraph;
    resizeHandle_ = picture ? std::int64_t(picture->isPointInHandle(x, y)) : 0;
    if (picture)
        picture->setResizeMode(true);
}

fw::Ref<FTPicture> FTDocument::getPictureAtOffset(const FTInsertionOffset& position) {
    const auto p = getParagraph(position.paragraph);
    if (!p)
        return {};
    p->updatePositions(false);
    for (std::int64_t i = 0; i < p->getItemCount(); ++i)
        if (const auto picture = p->getItem(i).as<FTPicture>(); picture && picture->startPosition() == position.offset + 1)
            return picture;
    return {};
}

void FTDocument::findResizeModePicture(std::int64_t x, std::int64_t y) {
    for (const auto& p : paragraphs_)
        if (const auto picture = p->hasResizeModePicture()) {
            setResizePicture(picture, p, x, y);
            return;
        }
    resizePicture_ = {};
    resizeParagraph_ = {};
    resizeHandle_ = 0;
}

bool FTDocument::isInResizeMode() const {
    return bool(resizePicture_);
}

void FTDocument::selectSegment(const FTInsertionOffset* a, const FTInsertionOffset* b) {
    setSelectionRange(a, b);
}

void FTDocument::setSelectionRange(const FTInsertionOffset* start, const FTInsertionOffset* end) {
    selectionSet_ = true;
    if (!start || !end || start->operator_compare(end) == 1) {
        selectionStart_ = FTInsertionOffset::make(doc());
        selectionEnd_ = FTInsertionOffset::make(doc());
        selectionStart_->clear();
        selectionEnd_->clear();
        return;
    }
    selectionStart_ = start->clone();
    selectionEnd_ = end->clone();
}

bool FTDocument::isSelected() const {
    fw::Ref<FTInsertionOffset> start, end;
    getSelectionRange(start, end);
    return start->operator_compare(end.get()) != 0;
}

void FTDocument::getSelectionRange(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const {
    if (resizePicture_ && resizeParagraph_) {
        start = FTInsertionOffset::make(doc(), resizeParagraph_->getAbsoluteIndex(),
                                        resizePicture_->startPosition() - 1, false);
        end = start->operator_add(1);
        return;
    }
    if (selectionSet_) {
        start = fw::Ref<FTInsertionOffset>::make(*selectionStart_);
        end = fw::Ref<FTInsertionOffset>::make(*selectionEnd_);
        return;
    }
    start = caret_->getOffset();
    end = caret_->getOffset();
}

} // namespace tv
