// The document's positions as character counts: the document-wide character
// index counts no paragraph ends (the end of one paragraph and the start of
// the next share an index), unlike a caret step, which takes one for each.
// The paragraphs' starts are kept (starts_), built on the first question
// after a change from the first paragraph it moved; the line count walks.
#include <algorithm>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTPicture.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/VersionU.h"

namespace tv {

fw::Ref<FTInsertionOffset> FTDocument::newInsertionOffset(std::int64_t paragraph, std::int64_t offset) {
    return FTInsertionOffset::make(doc(), paragraph, offset, false);
}

void FTDocument::paragraphsChangedFrom(std::int64_t index) const {
    // Every change of a paragraph's text and of the list passes here.
    ++contentStamp_;
    startsValid_ = std::min(startsValid_, std::size_t(std::max<std::int64_t>(index, 0)));
}

void FTDocument::paragraphLengthChanged(std::int64_t index) const {
    // The paragraph's own start stays; a paragraph that does not know its
    // place (-1) moves them all.
    paragraphsChangedFrom(index < 0 ? 0 : index + 1);
    auto& r = readerChanges_;
    if (index < 0) {
        r.from = 0;
        r.keptAtEnd = 0;
        return;
    }
    r.from = std::min(r.from, index);
    r.keptAtEnd = std::min(r.keptAtEnd, std::max<std::int64_t>(getParagraphCount() - 1 - index, 0));
}

std::int64_t FTDocument::cachedStart(std::int64_t index) const {
    const std::size_t n = paragraphs_.size();
    if (starts_.size() != n + 1) {
        // Every change of the list says where; a count that moved all the
        // same is taken as a change of everything.
        starts_.resize(n + 1);
        startsValid_ = std::min(startsValid_, std::size_t(1));
    }
    starts_[0] = 0;
    const std::size_t wanted = std::size_t(std::clamp<std::int64_t>(index, 0, std::int64_t(n)));
    for (std::size_t i = std::max<std::size_t>(startsValid_, 1); i <= wanted; ++i)
        starts_[i] = starts_[i - 1] + paragraphs_[i - 1]->getLength();
    startsValid_ = std::max(startsValid_, wanted + 1);
    return starts_[wanted];
}

std::int64_t FTDocument::insertionPointToOffset(std::int64_t paragraph, std::int64_t offset) const {
    if (paragraph < 0)
        return 0;
    offset = std::max<std::int64_t>(offset, 0);
    const auto count = getParagraphCount();
    if (paragraph > count)
        paragraph = count - 1;
    const std::int64_t total = cachedStart(paragraph);
    if (paragraph == count)
        return total;
    return total + std::min(offset, paragraphs_[size_t(paragraph)]->getLength());
}

std::int64_t FTDocument::getParagraphStart(const FTParagraph& paragraph) const {
    // The paragraph's own index names it unless it stands elsewhere.
    const auto index = paragraph.getAbsoluteIndex();
    if (index >= 0 && index < getParagraphCount() && paragraphs_[size_t(index)]->getId() == paragraph.getId())
        return cachedStart(index);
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
    return cachedStart(index);
}

std::int64_t FTDocument::getLength() const {
    return cachedStart(getParagraphCount());
}

std::int64_t FTDocument::getTextIndexOfParagraph(std::int64_t paragraph) const {
    paragraph = std::clamp<std::int64_t>(paragraph, 0, getParagraphCount());
    return cachedStart(paragraph) + paragraph;
}

std::int64_t FTDocument::findParagraphAtTextIndex(std::int64_t index) const {
    const auto n = getParagraphCount();
    if (n == 0)
        return 0;
    // The paragraph's end index (its start, one per paragraph before it,
    // its length) grows strictly from each paragraph to the next: the
    // first paragraph that ends at or after the index holds it.
    cachedStart(n);
    std::int64_t low = 0, high = n - 1;
    while (low < high) {
        const auto mid = low + (high - low) / 2;
        if (starts_[size_t(mid + 1)] + mid < index)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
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
        passed += p->getLineSummary(i).length;
    }
    return false;
}

// --- hit tests --------------------------------------------------------------------------------
//
// The three point searches share one walk: the page under the point, the
// slice under it on that page, the slice's own answer. A slice answers an
// offset counted from its paragraph's start, whichever line the slice opens
// with; the caret's search and the character's search therefore agree on
// every slice, a continued one included (the test HitTests.
// ContinuedSliceAnswersTheSameOffsetToBothSearches). They differ only in
// what a point beside the text gives: the caret's search falls back to the
// page's begin or end, the character's search answers nil.

namespace {
struct PointSearch {
    bool fallbacks = true;   // the page's begin or end for a point beside the text
    bool log = false;        // one line of the three offsets to the application's log
};

fw::Ref<FTInsertionOffset> sliceAnswer(const fw::Ref<FTDocument>& d, const FTParagraphProxy& slice, std::int64_t x,
                                       std::int64_t y, bool log) {
    const auto p = slice.getParent();
    if (!p)
        return {};
    std::int64_t first = 0, last = 0;
    slice.getStartAndEndLines(first, last);
    bool bias = false;
    const auto found = slice.findOffset(x, y, first, last, bias);
    if (log) {
        // What the slice answers, the same counted from the slice's first
        // line, and that again from the paragraph's start.
        const auto line = first > 0 ? p->getLine(first) : fw::Ref<FTLine>();
        const auto inSlice = line ? found - line->getParagraphOffset() + 1 : found;
        const auto inParagraph = inSlice + (first > 0 ? p->getLineLength(0, first - 1) : 0);
        auto& out = GeneralU::Log();
        out.Write(QStringLiteral("Doc ") + QString::number(found));
        out.Write(QStringLiteral(" ") + QString::number(inSlice));
        out.Write(QStringLiteral(" ") + QString::number(inParagraph));
        out.Flushln(true);
    }
    // The slice's search measures every unit; a point on a character made
    // of several (an emoji, a letter with its marks) answers its nearer end.
    return FTInsertionOffset::make(d, p->getAbsoluteIndex(), d ? d->nearestCharacterOffset(*p, found) : found, bias);
}

fw::Ref<FTInsertionOffset> searchPoint(const FTDocument& doc, std::int64_t x, std::int64_t y, PointSearch how) {
    const auto c = doc.parentControl();
    if (!c)
        return {};
    const double scale = c->getDisplayScale();
    std::int64_t index = 0, px = 0, py = 0;
    c->convertDisplayToPageCoordinates(x, y, index, px, py);
    const auto self = doc.doc();
    const auto count = doc.getNumberOfPages();
    if (index > count - 1) {
        if (!how.fallbacks || count == 0)
            return {};
        const auto last = doc.getPage(count - 1);
        return last && last->getParagraphCount() > 0 ? last->getEndOffset() : fw::Ref<FTInsertionOffset>();
    }
    // A point above the first page (a drag far up in the page view) names no page.
    const auto page = doc.getPage(index);
    if (!page || page->getParagraphCount() == 0)
        return {};
    if (const auto slice = page->findParagraph(px, py, scale, true))
        return sliceAnswer(self, *slice, px, py, how.log);
    if (!how.fallbacks)
        return {};
    if (page->isPointBeforeParagraphs(py))
        return page->getBeginOffset();
    if (page->isPointAfterParagraphs(py))
        return page->getEndOffset();
    return {};
}
} // namespace

fw::Ref<FTInsertionOffset> FTDocument::findInsertionOffset(std::int64_t x, std::int64_t y) const {
    return searchPoint(*this, x, y, {});
}

fw::Ref<FTInsertionOffset> FTDocument::findInsertionOffsetLog(std::int64_t x, std::int64_t y) const {
    // The log line is a developer's trace: written only with the trace switched on.
    return searchPoint(*this, x, y, {.fallbacks = true, .log = VersionU::Trace(kTraceHitTests)});
}

fw::Ref<FTInsertionOffset> FTDocument::findCharacterOffset(std::int64_t x, std::int64_t y) const {
    return searchPoint(*this, x, y, {.fallbacks = false, .log = false});
}

bool FTDocument::findInsertionPoint(std::int64_t x, std::int64_t y, bool& bias) {
    const auto found = findInsertionOffset(x, y);
    if (!found)
        return false;
    bias = found->bias;
    caret_->setInsertionPoint(found.get(), true);
    adjustSoftReturnInsertion();
    return true;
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
    const auto slice = page ? page->findParagraph(px, py, scale, false) : fw::Ref<FTParagraphProxy>();
    return slice ? sliceAnswer(doc(), *slice, px, py, false) : fw::Ref<FTInsertionOffset>();
}

std::int64_t FTDocument::findParagraphOffset(std::int64_t id) const {
    std::int64_t before = 0;
    for (const auto& p : paragraphs_) {
        if (p->getId() == id)
            return before;
        before += p->getLength();
    }
    return -1;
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
