// The questions scrolling, drawing, hit tests and composition ask of the
// composed pages: which page lies where, which one shows a picture or the
// line of an offset, where composing a page starts, how far down a
// paragraph starts; and the marking of the paragraphs on screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {

using FTUtilities::Int;

// The paragraph at an index the caller knows to exist; OutOfBoundsException otherwise.
const FTParagraph& paragraphAt(const FTDocument& d, std::int64_t index) {
    const auto p = d.getParagraph(index);
    if (!p)
        throw fw::OutOfBoundsException(QStringLiteral("No paragraph %1").arg(index));
    // The local reference ends here and the document's own list keeps the paragraph alive, so the
    // result is good only while that list is unchanged.
    return *p;
}

std::int64_t firstProxyPage(const FTParagraph& p) {
    // A paragraph without slices has no first page to compare, so the search in findStartParagraph
    // stops with an exception instead of turning the wrong way.
    if (p.getProxyItemCount() == 0)
        throw fw::OutOfBoundsException(QStringLiteral("Paragraph %1 has no page slice").arg(p.getAbsoluteIndex()));
    return p.getFirstProxyPage();
}

} // namespace

// An index outside the list gives nil instead of throwing; composePagePages relies on this to
// learn that a page must be added.
fw::Ref<FTPage> FTDocument::getPage(std::int64_t index) const {
    if (index < 0 || index >= getNumberOfPages())
        return {};
    return pages_[size_t(index)];
}

fw::Ref<FTPage> FTDocument::addPage() {
    auto page = FTPage::make(parentControl());
    page->setDoc(sharedAs<FTDocument>());
    // Taken before the page joins the list, so the count equals the index it is about to get.
    page->setAbsolutePage(getNumberOfPages());
    pages_.push_back(page);
    return page;
}

void FTDocument::clearPages() {
    for (const auto& page : pages_)
        page->clear();
    pages_.clear();
}

// A short document in page view also has a single page, so the count alone doesn't tell the two
// layouts apart.
bool FTDocument::holdsLongPage() const {
    return pages_.size() == 1 && pages_.front()->holdsDocumentSlices();
}

std::int64_t FTDocument::findVisiblePage(std::int64_t y) const {
    const auto control = requireControl();
    const auto& c = *control;
    if (!c.isPageViewMode())
        return 0;
    // One page with the gap below it: at scale 1.5, a page length of 1000 and a gap of 10 make
    // 1510, so y 3100 is on page 2 and y 1505, in the first gap, still counts as page 0. The
    // result is not limited to the pages that exist; callers clamp it.
    const auto unit = Int(c.getScale() * double(getPageHeightLength()) + double(pageSpace));
    return unit != 0 ? y / unit : y;
}

bool FTDocument::isPageVisible(std::int64_t page, std::int64_t scrollY, std::int64_t height) const {
    // The sign of the scroll position is ignored. Outside the page view both ends come out as 0,
    // so only page 0 counts as visible.
    const auto top = std::abs(scrollY);
    if (page < findVisiblePage(top))
        return false;
    return page <= findVisiblePage(top + height);
}

void FTDocument::moveToPage(std::int64_t page) {
    const auto c = parentControl();
    if (!c || !c->hasVScrollbar())
        throw fw::NilObjectException(QStringLiteral("The control has no vertical scroll bar"));
    c->setVScrollValue(std::min(c->vScrollMaximum(), getStartOfPageDistance(page)));
}

fw::Ref<FTPage> FTDocument::findPageContainingPicture(const FTPicture* picture) const {
    if (!picture)
        return {};
    for (const auto& page : pages_)
        if (page->containsPicture(*picture))
            return page;
    return {};
}

std::int64_t FTDocument::findParagraphPage(const FTParagraph* paragraph, std::int64_t offset, bool bias,
                                           std::int64_t startPage) const {
    if (!paragraph)
        throw fw::NilObjectException(QStringLiteral("No paragraph to find on the pages"));
    std::int64_t line = 0, inLine = 0;
    paragraph->findLine(0, offset, bias, line, inLine);
    // -1 means no hint and starts at page 0; a hint of 5 makes the first pass look at pages 4 to
    // 6.
    const auto low = startPage == -1 ? 0 : std::max<std::int64_t>(startPage - 1, 0);
    const auto scan = [&](std::int64_t to) -> std::int64_t {
        for (auto k = low; k <= to && k < getNumberOfPages(); ++k) {
            if (pages_[size_t(k)]->holdsLine(*paragraph, line))
                return k;
        }
        return -1;
    };
    // Near the start page first: a caret moves by little.
    if (startPage != -1)
        if (const auto near = scan(startPage + 1); near >= 0)
            return near;
    // Nothing found is -1, never a page: 0 would name the first page.
    return scan(getNumberOfPages() - 1);
}

// Binary search, which works because page numbers never fall from one paragraph to the next. With
// paragraphs on pages 0, 0, 1, 1, 2 and page 1 wanted, it hits paragraph 2 at once.
std::int64_t FTDocument::findStartParagraph(std::int64_t page) const {
    std::int64_t low = 0, high = getParagraphCount() - 1;
    if (high < 0)
        throw fw::OutOfBoundsException(QStringLiteral("The document has no paragraph"));
    auto mid = Int(double(high - low) / 2);
    while (low <= high) {
        const auto& p = paragraphAt(*this, mid);
        if (p.hasPageProxy(page))
            break;
        if (page < firstProxyPage(p))
            high = mid - 1;
        else
            low = mid + 1;
        mid = Int(double(high - low) / 2 + double(low));
    }
    // Steps back past every paragraph on the page and ends on the one before them, 1 in that
    // example. composePagePages skips slices on earlier pages, so starting one too early does no
    // harm.
    while (mid >= 0 && mid < getParagraphCount() && paragraphAt(*this, mid).hasPageProxy(page))
        --mid;
    return std::max<std::int64_t>(mid, 0);
}

// Takes a paragraph's id, not its index, and gives -1 when none has it. The first paragraph counts
// without its space before, the later ones with it.
std::int64_t FTDocument::findParagraphHeightOffset(std::int64_t id) const {
    const auto& first = paragraphAt(*this, 0);
    if (first.getId() == id)
        return 0;
    auto total = Int(first.getHeight(false));
    for (std::int64_t i = 1; i < getParagraphCount(); ++i) {
        const auto& p = *paragraphs_[size_t(i)];
        if (p.getId() == id)
            return total;
        total = Int(double(total) + p.getHeight(true));
    }
    return -1;
}

void FTDocument::markAllVisibleParagraphsDirty(std::int64_t pagesBefore, std::int64_t pagesAfter) {
    const auto control = requireControl();
    const auto& c = *control;
    const auto y = std::abs(c.getYDisplayPosition());
    if (c.isPageViewMode()) {
        const auto first = std::max<std::int64_t>(findVisiblePage(y) - pagesBefore, 0);
        // findVisiblePage can name a page past the end, hence the limit; with no pages it becomes
        // -1 and the loop doesn't run.
        const auto last = std::min(findVisiblePage(y + c.getDisplayHeight()) + pagesAfter, getNumberOfPages() - 1);
        for (auto k = first; k <= last; ++k)
            pages_[size_t(k)]->markAllParagraphsDirty();
        return;
    }
    if (pages_.empty())
        throw fw::OutOfBoundsException(QStringLiteral("The document has no page"));
    pages_.front()->markVisibleNormalModeParagraphsDirty();
}

} // namespace tv
