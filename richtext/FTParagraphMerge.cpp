// Run merging: the item list normalised in place. Empty runs that carry
// nothing go, neighbouring runs of one style join, pictures at the ends get
// a run beside them, and a paragraph always keeps one item.
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

namespace {

bool isEmptyUnsaved(const FTObject* item) {
    const auto* run = kindCast<const FTStyleRun>(item);
    return run && run->getLength() == 0 && !run->isSaved();
}

bool isEmptyUnsaved(const fw::Ref<FTObject>& item) {
    return isEmptyUnsaved(item.get());
}

bool sameStyle(const FTStyleRun& a, const FTObject* b) {
    const auto* other = kindCast<const FTStyleRun>(b);
    return other && a.isSameStyle(*other);
}

// Whether the empty unsaved run at index i goes, between the neighbours it
// has in the list as it stands (upper: the last index before any went; next
// is nil when nothing after it stays). A run that stays is one the document
// keeps: an empty cell between a run of another style and a tab, say.
bool dropsEmptyRun(const fw::Ref<FTObject>& item, const FTObject* prev, const FTObject* next, std::size_t i,
                   std::size_t upper) {
    const auto& run = static_cast<const FTStyleRun&>(*item);
    const auto is = [](const FTObject* item, FTObject::Kind kind) { return item && item->isKind(kind); };
    const bool prevRun = is(prev, FTObject::StyleRunKind);
    const bool nextRun = is(next, FTObject::StyleRunKind);
    return (prevRun && nextRun) || sameStyle(run, prev) || sameStyle(run, next) ||
           (is(prev, FTObject::PictureKind) && nextRun) || (prevRun && is(next, FTObject::PictureKind)) ||
           (i == 0 && nextRun) || (i == upper && prevRun);
}

} // namespace

fw::Ref<FTStyleRun> FTParagraph::freshRun() {
    auto run = fw::Ref<FTStyleRun>::make(parentControl(), QString(), true);
    const auto d = doc();
    if (const auto style = d ? d->getParagraphStyle(pa->paragraphStyle) : fw::Ref<FTParagraphStyle>())
        run->updateWithStyle(style.get());
    run->setParagraph(sharedAs<FTParagraph>());
    return run;
}

// Whether the steps below would change nothing: no empty unsaved run that
// would go, no two neighbouring runs of one style, no picture at either
// end. Composing asks this of every paragraph, nearly all of them already
// normalised (report lines keep the empty runs of their empty cells), so
// each item's kind is looked up once here instead of again in every step.
// When no empty run goes from the list as it stands, none goes at all: the
// removal pass sees the same neighbours throughout.
bool FTParagraph::isOptimized() const {
    if (items_.empty())
        return false;
    const auto upper = items_.size() - 1;
    const FTStyleRun* left = nullptr;
    for (std::size_t i = 0; i <= upper; ++i) {
        const auto* run = kindCast<const FTStyleRun>(items_[i].get());
        if (run && left && left->isSameStyle(*run))
            return false;
        if (run && run->getLength() == 0 && !run->isSaved() &&
            dropsEmptyRun(items_[i], i > 0 ? items_[i - 1].get() : nullptr, i < upper ? items_[i + 1].get() : nullptr, i,
                          upper))
            return false;
        left = run;
    }
    return !isKindOf<FTPicture>(items_.front()) && !isKindOf<FTPicture>(items_.back());
}

void FTParagraph::optimizeParagraph() {
    if (isOptimized()) {
        updatePositions(true);
        getLength();
        return;
    }
    fw::Ref<FTStyleRun> fallback;
    for (const auto& item : items_)
        if ((fallback = kindRef<FTStyleRun>(item)))
            break;
    if (!fallback)
        fallback = freshRun();

    // Empty runs, right to left, each between the item before it and the
    // nearest one kept after it. The kept items gather in reverse and the
    // list is rebuilt once: erasing in place moved every item after each
    // run that went, which took time in the square of a long paragraph's
    // items.
    {
        const auto upper = items_.size() - 1;
        std::vector<fw::Ref<FTObject>> kept;
        kept.reserve(items_.size());
        for (auto i = items_.size(); i-- > 0;) {
            if (isEmptyUnsaved(items_[i]) && dropsEmptyRun(items_[i], i > 0 ? items_[i - 1].get() : nullptr,
                                                           kept.empty() ? nullptr : kept.back().get(), i, upper))
                continue;
            kept.push_back(std::move(items_[i]));
        }
        items_.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
    }

    // Runs of one style join their left neighbour: each chain of neighbours
    // of one style becomes its first run, given the others' text at once.
    {
        std::vector<fw::Ref<FTObject>> joined;
        joined.reserve(items_.size());
        for (std::size_t i = 0; i < items_.size();) {
            const auto first = kindRef<FTStyleRun>(items_[i]);
            std::size_t end = i + 1;
            if (first) {
                QString rest;
                for (const FTStyleRun* left = first.get(); end < items_.size(); ++end) {
                    const auto* right = kindCast<const FTStyleRun>(items_[end].get());
                    if (!right || !left->isSameStyle(*right))
                        break;
                    rest += right->getText();
                    left = right;
                }
                if (end > i + 1)
                    first->appendText(rest);
            }
            joined.push_back(std::move(items_[i]));
            i = end;
        }
        items_.assign(std::make_move_iterator(joined.begin()), std::make_move_iterator(joined.end()));
    }

    // The ends.
    if (items_.empty()) {
        fallback->setText(QString(), 0);
        fallback->setParagraph(sharedAs<FTParagraph>());
        items_.push_back(fallback);
    } else {
        if (isKindOf<FTPicture>(items_.front()))
            items_.insert(items_.begin(), freshRun());
        if (isKindOf<FTPicture>(items_.back()))
            items_.push_back(freshRun());
    }

    if (getItemCount() > 1 && isEmptyUnsaved(items_.back()) && isKindOf<FTStyleRun>(items_[items_.size() - 2]))
        items_.pop_back();
    if (getItemCount() > 1 && isEmptyUnsaved(items_.front()) && isKindOf<FTStyleRun>(items_[1]))
        items_.erase(items_.begin());

    updatePositions(true);
    getLength();
}

void FTParagraph::removeEmptyStyleRuns() {
    eraseIf(items_, [](const fw::Ref<FTObject>& item) { return isEmptyUnsaved(item); });
    invalidateLength();
    optimizeParagraph();
}

} // namespace tv
