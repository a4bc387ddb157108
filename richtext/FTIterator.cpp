#include "richtext/FTIterator.h"

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"

namespace tv {

void FTIterator::runfull(const FTInsertionOffset* start, const FTInsertionOffset* end) {
    if (!ftc_ || !iterator_)
        return;
    const auto d = ftc_->getDoc();
    FTInsertionOffset first(d, 0, 0, false);
    FTInsertionOffset last(d, 0, 0, false);
    last.moveToEnd();
    const auto from = start ? start->paragraph : first.paragraph;
    const auto to = end ? end->paragraph : last.paragraph;
    const auto count = d->getParagraphCount();
    if ((from < 0 || from >= count || to < 0 || to >= count) && from <= to)
        throw fw::OutOfBoundsException(QStringLiteral("Paragraphs %1 to %2 of a document of %3").arg(from).arg(to).arg(count));
    iterator_->ftc = ftc_;
    iterator_->doc = d;
    iterator_->callPreParse();
    for (auto i = from; i <= to; ++i) {
        iterator_->callYield();
        const auto p = d->getParagraph(i);
        iterator_->callParagraphStart(p, i);
        const auto items = p->getItemCount();
        for (std::int64_t j = 0; j < items; ++j)
            iterator_->callStyleRun(p->getItem(j));
        iterator_->callParagraphEnd(p);
    }
    iterator_->callPostParse();
}

} // namespace tv
