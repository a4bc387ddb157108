#pragma once
// The indexes of the paragraphs registered to be composed again, as an
// ordered set without duplicates. Every new paragraph of a read registers
// itself, nearly always in rising order (a read or a marking of all
// appends): those go into runs of indexes in equal steps, a few words for
// a whole read. One that comes out of order waits in a list, and the list
// is put in order and taken into the runs only when the set is looked at.
#include "util/AscendingIdSet.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace tv {

class FTDirtyIndexes {
public:
    using const_iterator = AscendingIdSet::const_iterator;

    void insert(std::int64_t index) {
        if (ordered_.empty() || index > ordered_.back()) {
            ordered_.insert(index);
            return;
        }
        // Marked again while it waits (a paragraph made, then filled: a
        // long read marks each twice) it is held already.
        if ((!pending_.empty() && index == pending_.back()) || ordered_.contains(index))
            return;
        pending_.push_back(index);
        // Out of order, one index may come again and again: the waiting
        // list is taken in before it holds more than twice what the runs do.
        if (pending_.size() > 2 * ordered_.size() + 16)
            order();
    }
    void erase(std::int64_t index) {
        order();
        ordered_.erase(index);
    }
    void clear() {
        ordered_.clear();
        pending_.clear();
    }
    bool empty() const { return ordered_.empty() && pending_.empty(); }
    std::size_t size() const {
        order();
        return ordered_.size();
    }
    // The least index held at or above index; none past the last.
    std::optional<std::int64_t> firstFrom(std::int64_t index) const {
        order();
        return ordered_.firstFrom(index);
    }
    const_iterator begin() const {
        order();
        return ordered_.begin();
    }
    const_iterator end() const {
        order();
        return ordered_.end();
    }
    std::set<std::int64_t> toSet() const { return {begin(), end()}; }
    // The indexes as runs, in order: what a copy of them all takes.
    const AscendingIdSet& runs() const {
        order();
        return ordered_;
    }

private:
    // The waiting indexes merged with the runs' into runs made afresh, each
    // index added past the last: one pass over both.
    void order() const {
        if (pending_.empty())
            return;
        std::sort(pending_.begin(), pending_.end());
        AscendingIdSet merged;
        auto held = ordered_.begin();
        const auto heldEnd = ordered_.end();
        auto add = [&](std::int64_t v) {
            if (merged.empty() || v > merged.back())
                merged.insert(v);
        };
        for (const auto v : pending_) {
            for (; held != heldEnd && *held < v; ++held)
                add(*held);
            add(v);
        }
        for (; held != heldEnd; ++held)
            add(*held);
        ordered_ = std::move(merged);
        pending_.clear();
    }

    mutable AscendingIdSet ordered_;
    // Out of order, in the order they came; may repeat.
    mutable std::vector<std::int64_t> pending_;
};

} // namespace tv
