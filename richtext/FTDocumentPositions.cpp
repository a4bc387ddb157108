// The document's positions as character counts: the document-wide character
// index counts no paragraph ends (the end of one paragraph and the start of
// the next share an index), unlike a caret step, which takes one for each.
// Nothing is cached here: every total walks the paragraphs, each of which
// caches its own length.
#include <algorithm>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTPicture.h"

namespace tv {

fw::Ref<FTInsertionOffset> FTDocument::newInsertionOffset(std::int64_t paragraph, std::int64_t offset) {
    return FTInsertionOffset::make(doc(), paragraph, offset, false);
}

std::int64_t FTDocument::insertionPointToOffset(std::int64_t paragraph, std::int64_t offset) const {
    if (paragraph < 0)
        return 0;
    offset = std::max<std::int64_t>(offset, 0);
    const auto count = getParagraphCount();
    if (paragraph > count)
        paragraph = count - 1;
    std::int64_t total = 0;
    for (std::int64_t i = 0; i < paragraph; ++i)
        total += paragraphs_[size_t(i)]->getLength();
    if (paragraph == count)
        return total;
    return total + std::min(offset, paragraphs_[size_t(paragraph)]->getLength());
}

std::int64_t FTDocument::getParagraphStart(const FTParagraph& paragraph) const {
    std::int64_t total = 0;
    for (const auto& p : paragraphs_) {
        if (p->getId() == paragraph.getId())
            return total;
        total += p->getLength();
    }
    return total;
}

std::int64_t FTDocument::getParagraphStart(std::int64_t index) const {
    if (index > getParagraphCount())
        throw fw::OutOfBoundsException(
            QStringLiteral("Index %1 is out of bounds (0 to %2)").arg(index).arg(getParagraphCount()));
    std::int64_t total = 0;
    for (std::int64_t i = 0; i < index; ++i)
        total += paragraphs_[size_t(i)]->getLength();
    return total;
}

std::int64_t FTDocument::getLength() const {
    std::int64_t total = 0;
    for (const auto& p : paragraphs_)
        total += p->getLength();
    return total;
}

std::int64_t FTDocument::getLineCount() const {
    std::int64_t total = 0;
    for (const auto& p : paragraphs_)
        total += p->getLineCount();
    return total;
}

bool FTDocument::isOffsetBetweenLines(const FTInsertionOffset& position) const {
    if (position.offset == 0)
        return true;
    const auto p = getParagraph(position.paragraph);
    if (!p)
        throw fw::NilObjectException(QStringLiteral("No paragraph %1").arg(position.paragraph));
    std::int64_t passed = 0;
    for (std::int64_t i = 0; i < p->getLineCount(); ++i) {
        if (passed >= position.offset)
            return passed == position.offset;
        passed += p->getLine(i)->getLength();
    }
    return false;
}

// --- hit tests --------------------------------------------------------------------------------
//
// Least form of the page's side of the hit tests: the slice under a point is
// the first of the page's slices that takes it (each but the first with its
// space before); a page's begin and end positions are those of its first and
// last slice. The page's own lookups, with the normal view's range of
// paragraphs, come with the layout.

namespace {
fw::Ref<FTParagraphProxy> sliceAt(const FTPage& page, std::int64_t x, std::int64_t y, double scale) {
    for (std::int64_t i = 0; i < page.getParagraphCount(); ++i)
        if (const auto slice = page.getParagraph(i); slice && slice->isPointInParagraph(i > 0, x, y, false, scale))
            return slice;
    return {};
}

fw::Ref<FTInsertionOffset> pageBegin(const fw::Ref<FTDocument>& d, const FTPage& page) {
    const auto slice = page.getParagraph(0);
    const auto p = slice ? slice->getParent() : fw::Ref<FTParagraph>();
    if (!p)
        return {};
    std::int64_t first = 0, last = 0;
    slice->getStartAndEndLines(first, last);
    return FTInsertionOffset::make(d, p->getAbsoluteIndex(), first > 0 ? p->getLineLength(0, first - 1) : 0, false);
}

fw::Ref<FTInsertionOffset> pageEnd(const fw::Ref<FTDocument>& d, const FTPage& page) {
    const auto slice = page.getParagraph(page.getParagraphCount() - 1);
    const auto p = slice ? slice->getParent() : fw::Ref<FTParagraph>();
    if (!p)
        return {};
    std::int64_t first = 0, last = 0;
    slice->getStartAndEndLines(first, last);
    if (last < 0)
        last = p->getLineCount() - 1;
    auto offset = p->getLineLength(0, last);
    if (last < p->getLineCount() - 1)
        --offset;
    return FTInsertionOffset::make(d, p->getAbsoluteIndex(), offset, false);
}

fw::Ref<FTInsertionOffset> sliceAnswer(const fw::Ref<FTDocument>& d, const FTParagraphProxy& slice, std::int64_t x,
                                       std::int64_t y) {
    const auto p = slice.getParent();
    if (!p)
        return {};
    std::int64_t first = 0, last = 0;
    slice.getStartAndEndLines(first, last);
    bool bias = false;
    // The lines cover the paragraph without gaps, so the slice's answer,
    // counted from the paragraph's start, needs no rebasing.
    const auto offset = slice.findOffset(x, y, first, last, bias);
    return FTInsertionOffset::make(d, p->getAbsoluteIndex(), offset, bias);
}
} // namespace

fw::Ref<FTInsertionOffset> FTDocument::findInsertionOffset(std::int64_t x, std::int64_t y) const {
    const auto c = parentControl();
    if (!c)
        return {};
    const double scale = c->getDisplayScale();
    std::int64_t index = 0, px = 0, py = 0;
    c->convertDisplayToPageCoordinates(x, y, index, px, py);
    const auto self = doc();
    if (index > getNumberOfPages() - 1)
        return pages_.empty() ? fw::Ref<FTInsertionOffset>() : pageEnd(self, *pages_.back());
    const auto page = getPage(index);
    if (!page)
        return {};
    if (const auto slice = sliceAt(*page, px, py, scale))
        return sliceAnswer(self, *slice, px, py);
    if (page->getParagraphCount() == 0)
        return {};
    if (page->getParagraph(0)->isPointBeforeParagraph(py))
        return pageBegin(self, *page);
    if (page->getParagraph(page->getParagraphCount() - 1)->isPointAfterParagraph(page->getParagraphCount() > 1, py))
        return pageEnd(self, *page);
    return {};
}

fw::Ref<FTInsertionOffset> FTDocument::findXYOffset(std::int64_t x, std::int64_t y) const {
    const auto c = parentControl();
    if (!c)
        return {};
    const double scale = c->getDisplayScale();
    std::int64_t index = 0, px = 0, py = 0;
    c->convertDisplayToPageCoordinates(x, y, index, px, py);
    if (double(px) > getPageWidthLength() * scale || index > getNumberOfPages() - 1)
        return {};
    const auto page = getPage(index);
    const auto slice = page ? sliceAt(*page, px, py, scale) : fw::Ref<FTParagraphProxy>();
    return slice ? sliceAnswer(doc(), *slice, px, py) : fw::Ref<FTInsertionOffset>();
}

// The point's page and the last visible page are the pages at those
// heights below the scroll position; the slice under the point is the
// page's own lookup, vertical only.
bool FTDocument::isPointInPicture(std::int64_t x, std::int64_t y, std::int64_t scrollPosition,
                                  std::int64_t visibleHeight, fw::Ref<FTParagraph>& paragraph,
                                  fw::Ref<FTPicture>& picture) const {
    const auto c = parentControl();
    if (!c)
        return false;
    const double ds = c->getDisplayScale();
    const std::int64_t top = std::abs(scrollPosition);
    const auto lastVisible = std::min(findVisiblePage(top + visibleHeight), getNumberOfPages() - 1);
    const auto index = findVisiblePage(top + y);
    if (index > lastVisible)
        return false;
    std::int64_t converted = 0, px = 0, py = 0;
    c->convertDisplayToPageCoordinates(x, y, converted, px, py);
    if (ds < 1) {
        px = std::int64_t(double(px) / ds);
        py = std::int64_t(double(py) / ds);
    }
    paragraph = {};
    picture = {};
    const auto page = getPage(index);
    const auto slice = page ? page->findParagraph(px, py, ds, true) : fw::Ref<FTParagraphProxy>();
    if (!slice)
        return false;
    if (!c->isPageViewMode())
        py -= top;
    picture = slice->isPointInPicture(px, py, ds);
    if (!picture)
        return false;
    paragraph = slice->getParent();
    return true;
}

} // namespace tv
