#pragma once
// One combination of values that satisfies a class: a value range per
// construct, by the construct's number; an empty slot allows any value.
// Slots share range objects and never change them in place.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <QString>

#include "framework/core/Ref.h"

namespace tv {

class cRange;

class cCase {
public:
    explicit cCase(std::int64_t n = 0) : mRanges(std::size_t(std::max<std::int64_t>(n, 0))) {}

    std::int64_t Bound() const { return Count() - 1; }
    std::int64_t Count() const { return std::int64_t(mRanges.size()); }
    // The range in slot i (nil when empty); a slot outside the case raises
    // OutOfBoundsException.
    fw::Ref<cRange> Get(std::int64_t i) const;
    void Set(std::int64_t i, const fw::Ref<cRange>& r);
    // As many slots holding the same ranges; the note is not copied.
    cCase Copy() const;
    // Slot i narrowed to r: r itself into an empty slot, else a new range
    // spanning what both share (named after r). A nil r changes nothing.
    void Merge(std::int64_t i, const fw::Ref<cRange>& r);
    // Every slot of the other case merged into this one.
    void Merge(const cCase& other);
    // Equal bounds slot by slot (and equal notes, ignoring case, when asked);
    // a slot empty in one case and filled in the other differs, two empty
    // slots are the same.
    bool Same(const cCase& other, bool withNote) const;

    std::vector<fw::Ref<cRange>> mRanges;
    QString mNote;
};

} // namespace tv
