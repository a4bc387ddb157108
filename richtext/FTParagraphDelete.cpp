// Deleting and splitting content: one character, a range, cutting a run,
// the left-overs of a split paragraph, the copy of a range.
#include "richtext/FTParagraph.h"

#include <algorithm>

#include "richtext/FTUtilities.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

void FTParagraph::deleteCharacter(std::int64_t position) {
    position = std::min(position, getLength());
    invalidateLength();
    auto index = findItem(position, false);
    if (index >= getItemCount())
        index = getItemCount() - 1;
    if (index < 0)
        return;
    const auto item = items_[size_t(index)];
    if (item.as<FTStyleRun>())
        item->deleteText(position);
    else
        items_.erase(items_.begin() + index);
    keepOneItem();
    makeDirty();
    makeSpellingDirty();
}

void FTParagraph::deleteSegment(std::int64_t first, std::int64_t last) {
    updatePositions(false);
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, getLength());
    if (last < first || last < 1)
        return;
    std::int64_t i1 = 0, p1 = 0, i2 = 0, p2 = 0;
    findRunItem(first, i1, p1);
    findRunItem(last, i2, p2);
    if (i1 < 0 || i2 < 0)
        return;
    const auto isRun = [this](std::int64_t i) { return bool(items_[size_t(i)].as<FTStyleRun>()); };
    if (i1 == i2) {
        if (isRun(i1))
            items_[size_t(i1)]->deleteMid(std::max<std::int64_t>(p1, 1), p2);
        else
            items_.erase(items_.begin() + i1);
    } else {
        if (isRun(i2))
            items_[size_t(i2)]->deleteLeft(p2 + 1);
        else
            items_.erase(items_.begin() + i2);
        items_.erase(items_.begin() + i1 + 1, items_.begin() + i2);
        // From position 0 the first run goes whole: it kept all of its text
        // (a count of -1 deletes nothing), and a copy of a range cut from a
        // later run began with the paragraph's first run.
        if (isRun(i1))
            items_[size_t(i1)]->deleteRight(std::max<std::int64_t>(p1, 1) - 1);
        else
            items_.erase(items_.begin() + i1);
    }
    // A paragraph deleted down to no item keeps an empty run to type into.
    if (keepOneItem())
        positionsChanged = true;
    reset();
    if (getLength() == 0)
        spellingDirty_ = false;
    else
        makeSpellingDirty();
}

bool FTParagraph::keepOneItem() {
    if (!items_.empty())
        return false;
    items_.push_back(freshRun());
    invalidateLength();
    return true;
}

std::int64_t FTParagraph::findAndSplitSegment(std::int64_t position) {
    std::int64_t i = 0, p = 0;
    findRunItem(position, i, p);
    if (i < 0)
        return getItemCount();
    splitItem(i, p);
    return i + 1;
}

namespace {

// An empty copy of a run in its style, with an id of its own.
fw::Ref<FTObject> emptyCopy(const FTStyleRun& run) {
    auto copy = run.clone().as<FTStyleRun>();
    copy->setText(QString(), 0);
    copy->setid(FTUtilities::getNewID());
    return copy;
}

} // namespace

std::vector<fw::Ref<FTObject>> FTParagraph::getLeftOvers(std::int64_t position) {
    std::vector<fw::Ref<FTObject>> result;
    std::int64_t i = 0, p = 0;
    findRunItem(position, i, p);
    if (i < 0) {
        const auto lastRun = items_.empty() ? fw::Ref<FTStyleRun>() : items_.back().as<FTStyleRun>();
        result.push_back(lastRun ? emptyCopy(*lastRun) : fw::Ref<FTObject>(fw::Ref<FTStyleRun>::make(parentControl(), QString(), true)));
        return result;
    }
    // The items from i on, and an empty run before them.
    result.reserve(items_.size() - std::size_t(i) + 1);
    if (const auto run = items_[size_t(i)].as<FTStyleRun>()) {
        if (i > 0 && p == 1)
            if (const auto before = items_[size_t(i - 1)].as<FTStyleRun>())
                result.push_back(emptyCopy(*before));
        auto rest = run->clone().as<FTObject>();
        run->deleteRight(p - 1);
        rest->deleteLeft(p);
        // The part that moves is a run of its own: two runs of one id would
        // be taken for one by every lookup by id.
        rest->setid(FTUtilities::getNewID());
        result.push_back(rest);
        result.insert(result.end(), items_.begin() + i + 1, items_.end());
        clearItems(i);
    } else {
        result.insert(result.end(), items_.begin() + i, items_.end());
        items_.resize(size_t(i));
        // Cut at a leading object, the paragraph keeps an empty run.
        keepOneItem();
    }
    makeDirty();
    return result;
}

fw::Ref<FTParagraph> FTParagraph::cloneRange(std::int64_t start, std::int64_t end) const {
    auto copy = cloneParagraph(false);
    const auto length = getLength();
    if (end < length)
        copy->deleteSegment(end + 1, length);
    if (start >= 2)
        copy->deleteSegment(0, start - 1);
    return copy;
}

} // namespace tv
