// The page view's pagination: composed paragraphs cut into slices that fit
// the text height of a page, the slices collected into the pages, and one
// page provided on request.
//
// Slicing continues from where the paragraph before the range ended (its
// last slice's page and place), so a change re-cuts only from the changed
// paragraph on; collecting rebuilds pages from the first page asked for and,
// when no height changed, stops after the last one, leaving the later pages
// as they are. A line taller than a whole page gets a page of its own,
// wherever it stands in its paragraph, and the lines after it go on; one
// that already stands at the top of a page stays there (moving it on would
// leave that page empty).
#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {

using FTUtilities::Int;

// The lines after the paragraph's last slice, a page at a time from the
// page after the current one: those that fit, or a line taller than a page
// alone. The page of the last slice comes back.
std::int64_t sliceRest(FTParagraph& p, std::int64_t page, double H) {
    const auto lastLine = p.getLineCount() - 1;
    while (true) {
        std::int64_t start = 0, end = 0;
        if (p.getProxyLines(Int(H), start, end, false, false)) {
            p.addPartialProxy(++page, start, end, 0);
            continue;
        }
        if (start > lastLine)
            return page;
        p.addPartialProxy(++page, start, start, 0);
    }
}

} // namespace

double FTDocument::pageTextHeight() const {
    return FTUtilities::getScaledLength(getMarginHeight(), 1, 72);
}

std::int64_t FTDocument::composePageProxies(std::int64_t first, std::int64_t last, bool toEnd, bool untilSettled) {
    const double H = pageTextHeight();
    // Past the paragraphs just composed, one that would start where its
    // first slice already stands, part way down a page, is cut as before,
    // and so is every one after it: the cutting goes by nothing else.
    const std::int64_t changed = untilSettled ? last : getParagraphCount();
    if (toEnd)
        last = getParagraphCount() - 1;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, getParagraphCount() - 1);
    std::int64_t page = 0;
    double position = 0;
    bool beforeSpace = false;
    if (first > 0) {
        const auto& before = *paragraphs_[size_t(first - 1)];
        // Read as it stands: a whole slice not made yet is not made for this.
        const auto slice = before.getProxySpan(before.getProxyItemCount() - 1);
        if (slice.page < 0)
            throw fw::OutOfBoundsException(
                QStringLiteral("Paragraph %1 has no page slice to continue after").arg(first - 1));
        page = slice.page;
        position = slice.composePosition
                   + FTParagraphProxy::linesHeight(before, slice.composePosition > 0, slice.first, slice.last, 1.0);
    }
    for (auto i = first; i <= last; ++i) {
        auto& p = *paragraphs_[size_t(i)];
        // Looked at in place: most paragraphs past the change only move.
        const auto slices = p.getProxyItemCount();
        const auto standing = p.getProxySpan(0);
        if (i > changed && position > 0 && !p.getPageBreak() && slices > 0 && standing.page == page
            && standing.composePosition == position)
            return i;
        // Its lines did not change: a slice of them all moves, keeping its
        // heights. Composing a paragraph takes its slices away, so one
        // that still holds a slice was not composed again, wherever it
        // stands in the range.
        const bool wholeStanding = slices == 1 && standing.first == 0 && standing.last == p.getLineCount() - 1;
        // Such a slice still wholly on the page it stands on only shifts
        // down or up that page: it stays with its paragraph, and the page
        // keeps it where it was among its own.
        if (wholeStanding && !p.getPageBreak() && standing.page == page) {
            const double h = p.getHeight(true);
            if (h + position <= H) {
                p.moveWholeProxy(page, position);
                position += h;
                beforeSpace = true;
                continue;
            }
        }
        // A made one keeps its identity; one not made is noted anew.
        const fw::Ref<FTParagraphProxy> whole =
            wholeStanding && standing.held ? p.getProxyItem(0) : fw::Ref<FTParagraphProxy>();
        // A paragraph moved to the next page is laid out there once more.
        for (int attempt = 0; attempt < 3; ++attempt) {
            p.clearProxies(-1);
            if (p.getPageBreak()) {
                ++page, position = 0, beforeSpace = false;
            } else {
                beforeSpace = true;
            }
            const double h = p.getHeight(beforeSpace);
            if (h + position <= H) {
                p.addFullProxy(page, position, whole);
                position += h;
                beforeSpace = true;
                break;
            }
            std::int64_t start = 0, end = 0;
            if (p.getProxyLines(Int(H - position), start, end, true, false)) {
                p.addPartialProxy(page, start, end, position);
                page = sliceRest(p, page, H);
                position = p.getProxyItem(p.getProxyItemCount() - 1)->getHeight(false, 1.0);
                beforeSpace = true;
                break;
            }
            // At the top of a page already, a new page would only leave this one empty.
            if (position > 0)
                ++page;
            position = 0, beforeSpace = false;
            if (attempt < 2 && p.getProxyLines(Int(H), start, end, true, false))
                continue;   // from the top of the new page (its page-break test made again)
            // Not even the first line fits a whole page: it goes alone, the
            // rest follows on the pages after it.
            p.clearProxies(-1);
            p.addPartialProxy(page, 0, 0, 0);
            page = sliceRest(p, page, H);
            const auto lastSlice = p.getProxyItem(p.getProxyItemCount() - 1);
            position = lastSlice->getLineStart() == 0 ? 0 : lastSlice->getHeight(false, 1.0);
            if (lastSlice->getLineStart() == 0)
                ++page;
            beforeSpace = true;
            break;
        }
    }
    return -1;
}

void FTDocument::composePagePages(std::int64_t a, std::int64_t b, bool heightsChanged) {
    const auto s = findStartParagraph(a);
    std::vector<fw::Ref<FTPage>> rebuilt;
    fw::Ref<FTPage> current = getPage(a);
    if (!current) {
        current = addPage();
        a = current->getAbsolutePage();
    }
    rebuilt.push_back(current);
    // A page holds the range of the paragraphs with a slice on it: each
    // paragraph has one slice on every page it spans, so the range is all
    // the page needs, and no slice is made or listed to fill it.
    std::int64_t from = -1, filled = 0;
    const auto settle = [&] { current->holdParagraphs(std::max<std::int64_t>(from, 0), filled); };
    bool done = false;
    for (auto i = s; i < getParagraphCount() && !done; ++i) {
        const auto& p = *paragraphs_[size_t(i)];
        for (std::int64_t j = 0; j < p.getProxyItemCount(); ++j) {
            const auto K = p.getProxySpan(j).page;
            if (K < a)
                continue;
            if (K > a) {
                if (const auto existing = getPage(K)) {
                    // Page numbers never fall from slice to slice: past the
                    // range with nothing moved, every later page stays.
                    if (K > b && !heightsChanged) {
                        done = true;
                        break;
                    }
                    settle();
                    current = existing;
                    a = K;
                } else {
                    settle();
                    current = addPage();
                    a = current->getAbsolutePage();
                }
                from = -1;
                filled = 0;
                rebuilt.push_back(current);
            }
            if (filled++ == 0)
                from = i;
        }
    }
    settle();
    if (!paragraphs_.empty() && paragraphs_.back()->getProxyItemCount() > 0) {
        const auto L = paragraphs_.back()->getLastProxyPage();
        while (getNumberOfPages() - 1 > L) {
            pages_.back()->clear();
            pages_.pop_back();
        }
    }
    // The slices' places for hit tests before the pages are first drawn.
    for (const auto& page : rebuilt)
        if (page->getAbsolutePage() < getNumberOfPages() && getPage(page->getAbsolutePage()) == page)
            page->computePositions();
}

fw::Ref<FTPage> FTDocument::addNewPage(std::int64_t index, bool force) {
    const auto lastPage = getNumberOfPages() - 1;
    if (!force && index >= 1 && index <= lastPage) {
        const auto& page = *pages_[size_t(index)];
        // Read as it stands: asking for the slice would make it.
        if (const auto slice = page.sliceAt(page.getParagraphCount() - 1); slice.paragraph) {
            const auto& p = slice.paragraph;
            // The line that follows the page's last one, by its paragraph
            // and index: asking for the lines themselves would make the
            // folded ones of every page.
            fw::Ref<FTParagraph> next;
            std::int64_t nextLine = 0;
            if (slice.last < p->getLineCount() - 1) {
                next = p;
                nextLine = slice.last + 1;
            } else if (const auto following = getParagraph(p->getAbsoluteIndex() + 1);
                       following && following->getLineCount() > 0) {
                next = following;
            }
            const auto after = getPage(index + 1);
            if (next && after && after->startsWithLine(*next, nextLine))
                return {};
        }
        pages_[size_t(index)]->clear();
        return pages_[size_t(index)];
    }
    if (index < 0)
        throw fw::OutOfBoundsException(QStringLiteral("No page %1").arg(index));
    if (index <= lastPage) {
        pages_[size_t(index)]->clear();
        return pages_[size_t(index)];
    }
    const auto c = parentControl();
    fw::Ref<FTPage> page = c ? c->callNewPage() : fw::Ref<FTPage>();
    if (!page)
        page = FTPage::make(c);
    page->setDoc(sharedAs<FTDocument>());
    pages_.push_back(page);
    page->setAbsolutePage(getNumberOfPages() - 1);
    return page;
}

} // namespace tv
