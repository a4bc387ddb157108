// What the user points at without a selection: the whole hyperlink around a
// position, and the paragraph that holds a picture (the resize target's
// record itself is kept with the selection, FTDocumentSelection.cpp).
//
// A hyperlink is the longest stretch of non-empty text runs, in document
// order and across paragraph ends, whose link targets are the same text,
// letter case included: "http://a/X" and "http://a/x" are two links. Items
// that are no text runs, and empty runs, neither end a link nor become its
// ends, so a tab or a picture inside a link leaves it one link.
//
// The run that starts the search is the one at the position asked about
// (the caret's place when the control asks), else a linked run at the
// character after it or two characters before it; those probes stay in the
// position's paragraph, so a link in the next or the previous paragraph is
// never taken for one at the position.
#include <functional>

#include "framework/core/Text.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

namespace {

// The run whose style a caret at the offset shows: the item holding the
// character before it, else the run after a soft return or before another
// item (the rule of the caret's own run).
fw::Ref<FTStyleRun> runShownAt(const FTParagraph& p, std::int64_t offset) {
    if (p.getItemCount() == 0)
        return {};
    const auto last = p.getItemCount() - 1;
    const auto i = std::min(p.findItem(offset, false), last);
    const auto item = p.getItem(i);
    if (const auto run = item.as<FTStyleRun>())
        return run;
    if (item.as<FTSoftReturn>())
        return i < last ? p.getItem(i + 1).as<FTStyleRun>() : fw::Ref<FTStyleRun>();
    return i >= 1 ? p.getItem(i - 1).as<FTStyleRun>() : fw::Ref<FTStyleRun>();
}

// The linked run holding character k (counted from 1) of the paragraph;
// nil when the paragraph has no such character or it lies in no linked run.
fw::Ref<FTStyleRun> linkedRunHolding(const FTParagraph& p, std::int64_t k) {
    if (k < 1 || k > p.getLength())
        return {};
    const auto run = p.getItem(p.findItem(k, false)).as<FTStyleRun>();
    return run && run->isHyperlink() ? run : fw::Ref<FTStyleRun>();
}

std::int64_t indexOf(const FTParagraph& p, const FTObject* item) {
    for (std::int64_t i = 0; i < p.getItemCount(); ++i)
        if (p.getItem(i).get() == item)
            return i;
    return -1;
}

// Walks the items from item `from` of paragraph k one way (dir 1 forward,
// -1 back) across paragraph ends: each non-empty run with the target is
// handed to `same`, the first non-empty run with another target ends the
// walk, other items and empty runs are passed over.
void walkLink(const FTDocument& doc, std::int64_t k, std::int64_t from, int dir, const QString& link,
              const std::function<void(std::int64_t, const FTObject&)>& same) {
    for (auto j = k; j >= 0 && j < doc.getParagraphCount(); j += dir) {
        const auto q = doc.getParagraph(j);
        q->updatePositions(false);
        for (auto i = j == k ? from : dir > 0 ? 0 : q->getItemCount() - 1; i >= 0 && i < q->getItemCount();
             i += dir) {
            const auto item = q->getItem(i);
            const auto run = item.as<FTStyleRun>();
            if (!run || run->getLength() == 0)
                continue;
            if (!fw::sameExact(run->hyperLink(), link))
                return;
            same(j, *item);
        }
    }
}

} // namespace

bool FTDocument::findHyperLinkBoundaryAtOffset(const FTInsertionOffset& position, fw::Ref<FTInsertionOffset>& start,
                                               fw::Ref<FTInsertionOffset>& end) const {
    const auto p = getParagraph(position.paragraph);
    if (!p)
        return false;
    p->updatePositions(false);
    auto taken = runShownAt(*p, position.offset);
    if (!taken || !taken->isHyperlink())
        taken = linkedRunHolding(*p, position.offset + 1);
    if (!taken)
        taken = linkedRunHolding(*p, position.offset - 2);
    if (!taken)
        return false;

    const QString link = taken->hyperLink();
    const auto k = position.paragraph;
    const auto from = indexOf(*p, taken.get());
    auto first = position.clone();
    auto last = position.clone();
    first->offset = taken->getStartPosition() - 1;
    last->offset = taken->getEndPosition();

    walkLink(*this, k, from, 1, link, [&](std::int64_t j, const FTObject& run) {
        last->paragraph = j;
        last->offset = run.getEndPosition();
    });
    walkLink(*this, k, from, -1, link, [&](std::int64_t j, const FTObject& run) {
        first->paragraph = j;
        first->offset = run.getStartPosition() - 1;
    });
    start = first;
    end = last;
    return true;
}

fw::Ref<FTParagraph> FTDocument::findParagraphContainingPicture(const FTPicture* picture) const {
    if (!picture)
        return {};
    for (const auto& p : paragraphs_)
        if (p->containsPicture(*picture))
            return p;
    return {};
}

} // namespace tv
