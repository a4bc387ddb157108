#pragma once
// The indexes of the paragraphs registered to be composed again, as an
// ordered set without duplicates. Every new paragraph of a read registers
// itself, so a tree node for each cost an allocation per paragraph; the
// indexes go into one list instead, nearly always in rising order (a read
// or a marking of all appends), and are sorted and made unique only when
// they are looked at out of order. The list keeps its room when emptied.
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace tv {

class FTDirtyIndexes {
public:
    using const_iterator = std::vector<std::int64_t>::const_iterator;

    void insert(std::int64_t index) {
        if (!keys_.empty() && index <= keys_.back()) {
            if (index == keys_.back())
                return;
            ordered_ = false;
        }
        keys_.push_back(index);
        // Out of order, one index may come again and again: the list is
        // put in order before it holds more than twice what it did then.
        if (!ordered_ && keys_.size() > 2 * orderedSize_ + 16)
            order();
    }
    void erase(std::int64_t index) {
        order();
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), index);
        if (at != keys_.end() && *at == index)
            keys_.erase(at);
        orderedSize_ = keys_.size();
    }
    void clear() {
        keys_.clear();
        ordered_ = true;
        orderedSize_ = 0;
    }
    bool empty() const { return keys_.empty(); }
    const_iterator begin() const {
        order();
        return keys_.cbegin();
    }
    const_iterator end() const {
        order();
        return keys_.cend();
    }
    std::set<std::int64_t> toSet() const { return {begin(), end()}; }

private:
    void order() const {
        if (ordered_)
            return;
        std::sort(keys_.begin(), keys_.end());
        keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
        ordered_ = true;
        orderedSize_ = keys_.size();
    }

    mutable std::vector<std::int64_t> keys_;
    mutable bool ordered_ = true;
    mutable std::size_t orderedSize_ = 0;
};

} // namespace tv
