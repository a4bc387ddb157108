/*
 * Reports a stretch of a document to an observer through one shared loop, which both public walks
 * feed with a way to fetch paragraph i. The cut walk builds a segment between the two ends and
 * counts its paragraphs from 0, while the full walk fetches the document's own paragraphs by their
 * index there. The loop keeps using the observer's pointer, so the observer must outlive the walk.
 */
#include "richtext/FTIterator.h"

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTSegment.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"

namespace tv {

std::pair<FTInsertionOffset, FTInsertionOffset> FTIterator::ends(const fw::Ref<FTDocument>& d,
                                                                 const FTInsertionOffset* start,
                                                                 const FTInsertionOffset* end) {
    FTInsertionOffset first(d, 0, 0, false);
    FTInsertionOffset last(d, 0, 0, false);
    last.moveToEnd();
    return {start ? *start : first, end ? *end : last};
}

void FTIterator::walk(const fw::Ref<FTDocument>& d, std::int64_t first, std::int64_t last,
                      const std::function<fw::Ref<FTParagraph>(std::int64_t)>& paragraph) {
    iterator_->ftc = ftc_;
    iterator_->doc = d;
    iterator_->callPreParse();
    // A last below first skips the loop, yet PreParse and PostParse are still reported; a segment
    // without paragraphs arrives here as 0 to -1.
    for (auto i = first; i <= last; ++i) {
        iterator_->callYield();
        const auto p = paragraph(i);
        iterator_->callParagraphStart(p, i);
        const auto items = p->getItemCount();
        for (std::int64_t j = 0; j < items; ++j)
            iterator_->callStyleRun(p->getItem(j));
        iterator_->callParagraphEnd(p);
    }
    iterator_->callPostParse();
}

void FTIterator::run(const FTInsertionOffset* start, const FTInsertionOffset* end) {
    if (!ftc_ || !iterator_)
        return;
    const auto d = ftc_->getDoc();
    const auto [from, to] = ends(d, start, end);
    const auto segment = d->getSegment(&from, &to);
    walk(d, 0, segment->getNumberOfParagraphs() - 1, [&](std::int64_t i) { return segment->getParagraph(i); });
}

void FTIterator::runfull(const FTInsertionOffset* start, const FTInsertionOffset* end) {
    if (!ftc_ || !iterator_)
        return;
    const auto d = ftc_->getDoc();
    const auto [first, last] = ends(d, start, end);
    const auto from = first.paragraph;
    const auto to = last.paragraph;
    const auto count = d->getParagraphCount();
    // A reversed range walks nothing, so its indexes are not checked. In a document of 3
    // paragraphs, 1 to 3 throws, while 5 to 2 reports no paragraph.
    if ((from < 0 || from >= count || to < 0 || to >= count) && from <= to)
        throw fw::OutOfBoundsException(QStringLiteral("Paragraphs %1 to %2 of a document of %3").arg(from).arg(to).arg(count));
    walk(d, from, to, [&](std::int64_t i) { return d->getParagraph(i); });
}

} // namespace tv
