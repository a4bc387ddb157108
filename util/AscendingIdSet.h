#pragma once
// A set of ids added mostly in ascending order, as the objects they name
// were made: eight bytes and a bit an id, where a hash set takes some forty.
// An id added in order goes on the end; one added out of order goes in its
// place (moving those after it). Taking an id out only clears its bit, and
// the whole goes once it holds none.
//
//   tv::AscendingIdSet ids;
//   ids.insert(3); ids.insert(8);
//   ids.erase(3);                  // ids.contains(3) == false
#include <algorithm>
#include <cstdint>
#include <vector>

namespace tv {

class AscendingIdSet {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    bool contains(std::int64_t id) const {
        const auto at = find(id);
        return at != ids_.end() && *at == id && in_[std::size_t(at - ids_.begin())];
    }
    void insert(std::int64_t id) {
        if (ids_.empty() || id > ids_.back()) {
            ids_.push_back(id);
            in_.push_back(true);
            ++count_;
            return;
        }
        const auto at = find(id);
        const auto i = std::size_t(at - ids_.begin());
        if (at != ids_.end() && *at == id) {
            if (!in_[i]) {
                in_[i] = true;
                ++count_;
            }
            return;
        }
        ids_.insert(at, id);
        in_.insert(in_.begin() + std::ptrdiff_t(i), true);
        ++count_;
    }
    void erase(std::int64_t id) {
        const auto at = find(id);
        if (at == ids_.end() || *at != id || !in_[std::size_t(at - ids_.begin())])
            return;
        in_[std::size_t(at - ids_.begin())] = false;
        if (--count_ == 0)
            clear();
    }
    void clear() {
        ids_ = {};
        in_ = {};
        count_ = 0;
    }

private:
    std::vector<std::int64_t>::const_iterator find(std::int64_t id) const {
        return std::lower_bound(ids_.begin(), ids_.end(), id);
    }
    // Ascending, each id once; in_ says which are in the set.
    std::vector<std::int64_t> ids_;
    std::vector<bool> in_;
    std::size_t count_ = 0;
};

} // namespace tv
