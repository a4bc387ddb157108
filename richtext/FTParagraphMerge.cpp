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

bool isEmptyUnsaved(const fw::Ref<FTObject>& item) {
    const auto run = item.as<FTStyleRun>();
    return run && run->getLength() == 0 && !run->isSaved();
}

bool sameStyle(const fw::Ref<FTStyleRun>& a, const fw::Ref<FTObject>& b) {
    const auto other = b.as<FTStyleRun>();
    return other && a->isSameStyle(*other);
}

} // namespace

fw::Ref<FTStyleRun> FTParagraph::freshRun() {
    auto run = fw::Ref<FTStyleRun>::make(parentControl(), QString(), true);
    const auto d = doc();
    if (const auto style = d ? d->getParagraphStyle(pa.paragraphStyle) : fw::Ref<FTParagraphStyle>())
        run->updateWithStyle(style.get());
    run->setParagraph(sharedAs<FTParagraph>());
    return run;
}

// Whether the steps below would change nothing: no empty unsaved run, no
// two neighbouring runs of one style, no picture at either end. Composing
// asks this of every paragraph, nearly all of them already normalised, so
// each item's kind is looked up once here instead of again in every step.
bool FTParagraph::isOptimized() const {
    if (items_.empty())
        return false;
    const FTStyleRun* left = nullptr;
    for (const auto& item : items_) {
        const auto* run = dynamic_cast<const FTStyleRun*>(item.get());
        if (run && run->getLength() == 0 && !run->isSaved())
            return false;
        if (run && left && left->isSameStyle(*run))
            return false;
        left = run;
    }
    return !items_.front().is<FTPicture>() && !items_.back().is<FTPicture>();
}

void FTParagraph::optimizeParagraph() {
    if (isOptimized()) {
        updatePositions(true);
        getLength();
        return;
    }
    fw::Ref<FTStyleRun> fallback;
    for (const auto& item : items_)
        if ((fallback = item.as<FTStyleRun>()))
            break;
    if (!fallback)
        fallback = freshRun();

    // Empty runs, right to left.
    const auto upper = getItemCount() - 1;
    for (auto i = upper; i >= 0; --i) {
        if (!isEmptyUnsaved(items_[size_t(i)]))
            continue;
        const auto run = items_[size_t(i)].as<FTStyleRun>();
        const auto prev = i > 0 ? items_[size_t(i - 1)] : fw::Ref<FTObject>();
        const auto next = i + 1 < getItemCount() ? items_[size_t(i + 1)] : fw::Ref<FTObject>();
        const bool prevRun = bool(prev.as<FTStyleRun>());
        const bool nextRun = bool(next.as<FTStyleRun>());
        const bool remove = (prevRun && nextRun) || sameStyle(run, prev) || sameStyle(run, next) ||
                            (prev.as<FTPicture>() && nextRun) || (prevRun && next.as<FTPicture>()) ||
                            (i == 0 && nextRun) || (i == upper && prevRun);
        if (remove)
            items_.erase(items_.begin() + i);
    }

    // Runs of one style join their left neighbour.
    for (auto n = getItemCount() - 1; n >= 1; --n) {
        const auto left = items_[size_t(n - 1)].as<FTStyleRun>();
        const auto right = items_[size_t(n)].as<FTStyleRun>();
        if (left && right && left->isSameStyle(*right)) {
            left->appendText(right->getText());
            items_.erase(items_.begin() + n);
        }
    }

    // The ends.
    if (items_.empty()) {
        fallback->setText(QString(), 0);
        fallback->setParagraph(sharedAs<FTParagraph>());
        items_.push_back(fallback);
    } else {
        if (items_.front().as<FTPicture>())
            items_.insert(items_.begin(), freshRun());
        if (items_.back().as<FTPicture>())
            items_.push_back(freshRun());
    }

    if (getItemCount() > 1 && isEmptyUnsaved(items_.back()) && items_[items_.size() - 2].as<FTStyleRun>())
        items_.pop_back();
    if (getItemCount() > 1 && isEmptyUnsaved(items_.front()) && items_[1].as<FTStyleRun>())
        items_.erase(items_.begin());

    updatePositions(true);
    getLength();
}

void FTParagraph::removeEmptyStyleRuns() {
    std::erase_if(items_, [](const fw::Ref<FTObject>& item) { return isEmptyUnsaved(item); });
    length_ = -1;
    optimizeParagraph();
}

} // namespace tv
