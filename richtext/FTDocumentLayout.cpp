// The composition of a document: the dirty paragraphs composed into lines,
// then as much of the layout as their change can move. In the page view the
// paragraphs from the first changed one are cut into slices again (to the
// end only when a line count or height changed) and the pages from two
// before to two after the change are rebuilt; in the other views each
// changed paragraph gets one slice of all its lines on the one long page.
// Composition measures at zoom 1, whatever zoom the user sees.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include <QScopeGuard>

#include "framework/core/Graphics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "util/AscendingIdSet.h"
#include "util/WorkProgress.h"
#include "richtext/FTZoomOne.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

void FTDocument::compose() {
    // A paragraph that places the caret while it composes asks for the
    // caret's slice, which may compose again: the inner call does nothing.
    if (composing_)
        return;
    composing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{composing_};
    // A disposed document has nothing to lay out (an open one keeps a paragraph).
    if (paragraphs_.empty())
        return;
    const auto lastPage = getNumberOfPages() - 1;
    const auto c = parentControl();
    // Printing lays out in pages whatever the view, and counts as page view.
    const bool pageView = pagedLayout_ || !c || c->isPageViewMode();
    const auto view = pagedLayout_ ? std::int64_t(FormattedTextInterface::ViewMode::Page)
                                   : c ? std::int64_t(c->viewMode()) : 0;
    if (viewLaidOut_ >= 0 && view != viewLaidOut_)
        markAllParagraphsDirty();
    // The page view cuts the paragraphs into slices of its own: the long
    // page's are taken away with the lines they were made of.
    if (pageView && holdsLongPage()) {
        pages_.front()->clear();
        if (view == viewLaidOut_)
            markAllParagraphsDirty();
    }
    viewLaidOut_ = view;
    const bool countChanged = getParagraphCount() != paragraphsLaidOut_;
    if (countChanged && pageView)
        allPagesDirty_ = true;
    {
        const FTZoomOne zoom(c);
        if (pageView)
            composePageViewPages();
        else if (countChanged || hasDirtyParagraphs())
            composeNormalViewPages(true);
    }
    paragraphsLaidOut_ = getParagraphCount();
    if (!pageView)
        if (const auto strip = getPage(0))
            setNormalViewLength(strip->computePositions() / double(MonitorPixelsPerInch));
    if (getNumberOfPages() - 1 != lastPage && c)
        c->invalidateBackground();
    if (caret_) {
        if (!caret_->getCurrentParagraph() && !paragraphs_.empty())
            caret_->setInsertionPoint(paragraphs_.front().get(), 0, true, false);
        caret_->findProxy();
    }
}

void FTDocument::composeParagraphs(std::int64_t& first, std::int64_t& last, bool& heightsChanged) {
    heightsChanged = false;
    checkFirstParagraph();
    // The keys are indexes, which paragraphs inserted or removed since they
    // were registered have shifted: the paragraphs' own flags are taken too,
    // from where the list last changed (below it every dirty paragraph has
    // its key), so that a key typed into a long document looks at no other
    // paragraph. Gathered as runs of indexes (a report makes every
    // paragraph dirty, and a long text's open has a key a paragraph: the
    // runs take a few words where a list took one a paragraph); the flags
    // come in rising order, so each lengthens the last run or is held.
    AscendingIdSet keys = dirtyIndexes_.runs();
    for (auto i = std::min(unkeyedFrom_, getParagraphCount()); i < getParagraphCount(); ++i)
        if (paragraphs_[size_t(i)]->isDirty())
            keys.insert(i);
    // What the composition below changes in the list, or leaves dirty
    // without a key, lowers the mark again; one that throws leaves it where
    // it was, as it leaves the set.
    const auto scannedFrom = std::exchange(unkeyedFrom_, std::numeric_limits<std::int64_t>::max());
    const int unwinding = std::uncaught_exceptions();
    const auto keepMark = qScopeGuard([&] {
        if (std::uncaught_exceptions() > unwinding)
            flagsUnkeyedFrom(scannedFrom);
    });
    const auto lastIndex = getParagraphCount() - 1;
    first = std::numeric_limits<std::int32_t>::max();
    last = -1;
    const auto keyCount = std::int64_t(keys.size());
    std::int64_t step = 0;
    for (const std::int64_t key : keys) {
        WorkProgress::report(WorkProgress::Stage::Composing, step++, keyCount);
        if (key < 0 || key > lastIndex)
            continue;
        auto& p = *paragraphs_[size_t(key)];
        const auto lines = p.getLineCount();
        const double height = p.getHeight(true);
        if (p.isDirty())
            ++composedParagraphs_;
        p.composeLines();
        if (p.getLineCount() != lines || p.getHeight(true) != height)
            heightsChanged = true;
        first = std::min(first, p.getAbsoluteIndex());
        last = std::max(last, p.getAbsoluteIndex());
    }
    // A paragraph made dirty again while others composed loses its key with
    // the set; its flag has it composed next time.
    for (const auto key : dirtyIndexes_)
        if (const auto p = getParagraph(key); p && p->isDirty())
            flagsUnkeyedFrom(key);
    dirtyIndexes_.clear();
    if (first == std::numeric_limits<std::int32_t>::max())
        first = 0;
    if (last == -1)
        last = first;
}

void FTDocument::composePageViewPages() {
    if (paragraphs_.empty())
        return;
    std::int64_t first = 0, last = 0, settled = -1;
    bool heightsChanged = false;
    // Pages hold the ranges of their paragraphs: a paragraph inserted or
    // removed (which makes every page dirty) moves the ranges of the pages
    // before it too.
    const bool allPages = allPagesDirty_;
    if (allPagesDirty_) {
        allPagesDirty_ = false;
        if (hasDirtyParagraphs())
            composeParagraphs(first, last, heightsChanged);
        else
            first = 0;
        last = getParagraphCount() - 1;
        heightsChanged = true;
        composePageProxies(first, last, true);
    } else if (!hasDirtyParagraphs()) {
        return;
    } else {
        composeParagraphs(first, last, heightsChanged);
        settled = composePageProxies(first, last, heightsChanged, heightsChanged);
    }
    lastCompositionMoved_ = heightsChanged;
    const auto firstPage =
        allPages ? 0 : std::max<std::int64_t>(paragraphs_[size_t(first)]->getFirstProxyPage() - 2, 0);
    auto lastPage = paragraphs_[size_t(last)]->getLastProxyPage() + 2;
    // From the page where the cutting settled on, every page holds what it held.
    if (settled >= 0)
        lastPage = std::max(lastPage, paragraphs_[size_t(settled)]->getFirstProxyPage());
    composePagePages(firstPage, lastPage, heightsChanged && settled < 0);
}

void FTDocument::composeNormalViewPages(bool evenIfClean) {
    if (!evenIfClean && !hasDirtyParagraphs())
        return;
    std::int64_t first = 0, last = 0;
    bool heightsChanged = false;
    composeParagraphs(first, last, heightsChanged);
    lastCompositionMoved_ = true;
    composeNormalProxies(first, last);
    composeNormalPages();
}

void FTDocument::composeNormalProxies(std::int64_t first, std::int64_t last) {
    // A slice of all the lines, made when first asked for.
    for (auto i = std::max<std::int64_t>(first, 0); i <= last && i < getParagraphCount(); ++i)
        paragraphs_[size_t(i)]->addFullProxy(0, -1.0);
}

void FTDocument::composeNormalPages() {
    pages_.clear();
    auto page = addPage();
    page->setAbsolutePage(0);
    page->holdDocumentSlices();
}

void FTDocument::composePartial() {
    if (paragraphs_.empty())
        return;
    std::int64_t first = 0, last = 0;
    bool heightsChanged = false;
    composeParagraphs(first, last, heightsChanged);
    lastCompositionMoved_ = true;
    composePageProxies(0, getParagraphCount() - 1, heightsChanged);
    composePagePages(0, paragraphs_.back()->getLastProxyPage(), heightsChanged);
}

void FTDocument::clearParagraphProxies() {
    for (const auto& p : paragraphs_)
        p->clearProxies(-1);
}

std::int64_t FTDocument::drawPage(fw::Graphics& g, std::int64_t index, bool printing, double scale) {
    const auto page = getPage(index);
    if (!page)
        return 0;
    const auto c = parentControl();
    const double s = printing || !c ? scale : c->getDisplayScale();
    double y = margins.top * 72 * s;
    std::int64_t sum = 0;
    for (std::int64_t i = 0; i < page->getParagraphCount(); ++i) {
        const auto slice = page->getParagraph(i);
        if (!slice)
            continue;
        const auto h = slice->drawPageView(g, i > 0, y, printing ? nullptr : caret_.get(), printing, scale);
        y += double(h);
        sum += h;
    }
    return sum;
}

} // namespace tv
