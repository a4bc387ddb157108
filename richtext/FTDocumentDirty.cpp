// The set of paragraphs to compose again, and the marking operations that
// fill it.
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

std::vector<std::int64_t> FTDocument::getDirtyIndexes() const {
    return {dirtyIndexes_.begin(), dirtyIndexes_.end()};
}

void FTDocument::markAllParagraphsDirty() {
    dirtyIndexes_.clear();
    for (const auto& p : paragraphs_)
        p->makeDirty();
}

void FTDocument::markUncomposedParagraphsDirty() {
    const auto c = parentControl();
    const std::int64_t view = c ? std::int64_t(c->viewMode()) : -1;
    const double width = getMarginWidth();
    // One already marked is composed as it is: marking it again would only
    // drop its measures a second time.
    for (const auto& p : paragraphs_)
        if (!p->isDirty() && !p->isComposedFor(width, docMargins.pageHeight, view))
            p->makeDirty();
    markAllPagesDirty();
}

void FTDocument::markParagraphDirty(std::int64_t index) {
    if (const auto p = getParagraph(index))
        p->makeDirty();
}

void FTDocument::markDirtySelectedParagraphs() {
    std::int64_t first = 0, last = -1;
    getSelectedParagraphIndexes(first, last);
    for (auto i = first; i <= last; ++i)
        markParagraphDirty(i);
}

void FTDocument::setCleanParagraph(std::int64_t index) {
    dirtyIndexes_.erase(index);
    if (const auto p = getParagraph(index); p && p->isDirty())
        flagsUnkeyedFrom(index);
}

void FTDocument::scanForDirtyParagraphs() {
    dirtyIndexes_.clear();
    for (std::int64_t i = 0; i < getParagraphCount(); ++i)
        if (paragraphs_[size_t(i)]->isDirty())
            dirtyIndexes_.insert(i);
    unkeyedFrom_ = std::numeric_limits<std::int64_t>::max();
}

} // namespace tv
