// Least form of the document's layout: every dirty paragraph composed, then
// all paragraphs cut into the pages from the first, each page taking the
// lines that fit the text area's height (a page break starts a new page; a
// line taller than a whole page goes alone onto an empty page, cut off at
// its foot, so that pagination always moves on). The incremental layout
// that re-cuts only from the first changed page comes with the layout.
#include <cmath>

#include "framework/core/Graphics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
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
    for (const auto& p : paragraphs_)
        p->composeLines();
    dirtyIndexes_.clear();
    allPagesDirty_ = false;
    for (const auto& page : pages_)
        page->clearProxies();
    pages_.clear();
    const auto c = parentControl();
    // Printing lays out in pages whatever the view.
    const bool pageView = pagedLayout_ || !c || c->isPageViewMode();
    // Heights at scale 1 in whole points, as the slices measure them.
    const double available = pageView ? std::floor(getMarginHeight() * 72) : 1e12;
    auto page = addPage();
    double used = 0;
    for (const auto& p : paragraphs_) {
        p->clearProxies(-1);
        if (p->getLineCount() == 0)
            continue;
        if (pageView && p->getPageBreak() && page->getParagraphCount() > 0)
            page = addPage(), used = 0;
        bool first = true;
        while (true) {
            std::int64_t start = 0, end = 0;
            const auto left = std::int64_t(available - used);
            const bool empty = page->getParagraphCount() == 0;
            if (!p->getProxyLines(left, start, end, first, empty)) {
                if (start > p->getLineCount() - 1)
                    break;
                page = addPage(), used = 0;
                first = false;
                continue;
            }
            first = false;
            p->addPartialProxy(page->getAbsolutePage(), start, end, used);
            const auto slice = p->getProxyItem(p->getProxyItemCount() - 1);
            page->addProxy(slice);
            used += slice->getHeight(page->getParagraphCount() > 1, 1.0);
            if (end >= p->getLineCount() - 1)
                break;
            page = addPage(), used = 0;
        }
    }
    for (const auto& pg : pages_)
        pg->computePositions();
    if (caret_)
        caret_->findProxy();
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
        const auto h = slice->drawPageView(g, i > 0, y, printing ? nullptr : caret_.get(), printing, scale);
        y += double(h);
        sum += h;
    }
    return sum;
}

} // namespace tv
