// Moving the caret's paragraph one place up or down. The range deletion
// that joins the paragraphs at its ends is with the other deletions
// (FTDocumentEditing.cpp). No undo is recorded here.
#include <algorithm>
#include <utility>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"

namespace tv {

std::int64_t FTDocument::findParagraphIndex(std::int64_t id) const {
    for (std::int64_t i = 0; i < getParagraphCount(); ++i)
        if (paragraphs_[size_t(i)]->getId() == id)
            return i;
    return -1;
}

void FTDocument::moveParagraphBackward() {
    moveParagraphBy(-1);
}

void FTDocument::moveParagraphForward() {
    moveParagraphBy(1);
}

void FTDocument::moveParagraphBy(std::int64_t step) {
    const auto q = caret_->getCurrentParagraph();
    if (!q)
        return;
    const auto i = findParagraphIndex(q->getId());
    const auto j = i + step;
    if (i < 0 || j < 0 || j >= getParagraphCount())
        return;
    const auto p = paragraphs_[size_t(j)];
    std::swap(paragraphs_[size_t(i)], paragraphs_[size_t(j)]);
    listChangedFrom(std::min(i, j));
    p->setAbsoluteIndex(i);
    q->setAbsoluteIndex(j);
    // Both paragraphs stand somewhere else now: a layout that recomposes
    // only dirty paragraphs must lay out both again, not only the pages.
    markParagraphDirty(i);
    markParagraphDirty(j);
    markAllPagesDirty();
    compose();
    caret_->setInsertionPoint(q.get(), 0, true, false);
    setSelectionRange(j, 0, j, q->getLength());
}

} // namespace tv
