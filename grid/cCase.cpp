/*
 * Keeps one range reference per slot and narrows, copies or compares cases slot by slot. Access by
 * index goes through one bounds check, while whole-case operations walk the slots directly.
 * Merging puts a new reference into a slot instead of changing a range that other cases may share.
 */
#include "grid/cCase.h"

#include "framework/core/Array.h"
#include "framework/core/Text.h"
#include "grid/cRange.h"

namespace tv {

namespace {

void checkSlot(std::int64_t i, std::int64_t count) {
    // An empty case reports -1 as its highest index.
    if (i < 0 || i >= count)
        fw::detail::throwOutOfBounds(qsizetype(i), qsizetype(count - 1));
}

} // namespace

fw::Ref<cRange> cCase::Get(std::int64_t i) const {
    checkSlot(i, Count());
    return mRanges[std::size_t(i)];
}

void cCase::Set(std::int64_t i, const fw::Ref<cRange>& r) {
    checkSlot(i, Count());
    mRanges[std::size_t(i)] = r;
}

cCase cCase::Copy() const {
    cCase copy;
    copy.mRanges = mRanges;
    return copy;
}

void cCase::Merge(std::int64_t i, const fw::Ref<cRange>& r) {
    checkSlot(i, Count());
    if (!r)
        return;
    auto& slot = mRanges[std::size_t(i)];
    slot = slot ? cRange::GetMerged(slot, r) : r;
}

void cCase::Merge(const cCase& other) {
    // Slots beyond the shorter case stay as they are.
    const std::int64_t n = std::min(Count(), other.Count());
    for (std::int64_t i = 0; i < n; ++i)
        Merge(i, other.mRanges[std::size_t(i)]);
}

bool cCase::Same(const cCase& other, bool withNote) const {
    if (withNote && !fw::sameText(mNote, other.mNote))
        return false;
    if (Count() != other.Count())
        return false;
    for (std::size_t i = 0; i < mRanges.size(); ++i) {
        const auto& mine = mRanges[i];
        const auto& theirs = other.mRanges[i];
        // Both slots must be filled before SameRange can be called on them.
        if (!mine || !theirs) {
            if (mine || theirs)
                return false;
            continue;
        }
        if (!theirs->SameRange(*mine))
            return false;
    }
    return true;
}

} // namespace tv
