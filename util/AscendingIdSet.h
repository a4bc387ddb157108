#pragma once
// A set of ids added mostly in ascending order, as the objects they name
// were made, kept as runs of ids in equal steps: the lines of an opened
// script take ids three apart, the paragraphs of a long text indexes one
// apart, and a run of any length costs sixteen bytes, where a list took
// eight a value and a hash set some forty. An id added past the last goes
// on the end (most often only lengthening the last run); one added out of
// order, or taken out from inside a run, splits or joins the runs around it
// (moving the runs after it, never the ids). Iteration gives the ids in
// ascending order.
//
//   tv::AscendingIdSet ids;
//   ids.insert(3); ids.insert(6); ids.insert(9);   // one run: 3, step 3, 3 ids
//   ids.erase(6);                                  // ids.contains(6) == false
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace tv {

class AscendingIdSet {
    // first, first + step, ... : count ids. A run of one has step 0.
    struct Run {
        std::int64_t first;
        std::uint32_t step;
        std::uint32_t count;
        std::int64_t last() const { return first + std::int64_t(step) * std::int64_t(count - 1); }
        std::int64_t at(std::uint32_t k) const { return first + std::int64_t(step) * std::int64_t(k); }
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::int64_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::int64_t*;
        using reference = std::int64_t;
        const_iterator() = default;
        std::int64_t operator*() const { return run_->at(k_); }
        const_iterator& operator++() {
            if (++k_ == run_->count) {
                ++run_;
                k_ = 0;
            }
            return *this;
        }
        const_iterator operator++(int) {
            auto was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        friend class AscendingIdSet;
        const_iterator(const Run* run, std::uint32_t k) : run_(run), k_(k) {}
        const Run* run_ = nullptr;
        std::uint32_t k_ = 0;
    };

    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const_iterator begin() const { return {runs_.data(), 0}; }
    const_iterator end() const { return {runs_.data() + runs_.size(), 0}; }
    // The largest id held; the set must not be empty.
    std::int64_t back() const { return runs_.back().last(); }

    // The least id held at or above id; none when every id is below it.
    std::optional<std::int64_t> firstFrom(std::int64_t id) const {
        if (runs_.empty())
            return std::nullopt;
        auto i = runOf(id);
        if (i == runs_.size())
            return runs_.front().first;
        const Run& r = runs_[i];
        if (id <= r.last()) {
            if (r.step == 0)
                return r.first;
            const std::uint64_t k = (std::uint64_t(id) - std::uint64_t(r.first) + r.step - 1) / r.step;
            return r.at(std::uint32_t(k));
        }
        if (++i < runs_.size())
            return runs_[i].first;
        return std::nullopt;
    }
    bool contains(std::int64_t id) const {
        const auto i = runOf(id);
        return i < runs_.size() && onRun(runs_[i], id);
    }
    void insert(std::int64_t id) {
        if (runs_.empty() || id > runs_.back().last()) {
            if (!runs_.empty() && extends(runs_.back(), id))
                lengthen(runs_.back(), id);
            else
                runs_.push_back({id, 0, 1});
            ++count_;
            return;
        }
        auto i = runOf(id);
        if (i < runs_.size() && id <= runs_[i].last()) {
            if (onRun(runs_[i], id))
                return;
            // Between two ids of a run: the run parts around the new one.
            const Run r = runs_[i];
            const auto before = std::uint32_t((std::uint64_t(id) - std::uint64_t(r.first)) / r.step) + 1;
            runs_[i] = part(r, 0, before);
            runs_.insert(runs_.begin() + std::ptrdiff_t(i) + 1, {Run{id, 0, 1}, part(r, before, r.count)});
            ++i;
        } else {
            // Past run i (or before every run): a run of its own at first.
            i = i < runs_.size() ? i + 1 : 0;
            runs_.insert(runs_.begin() + std::ptrdiff_t(i), Run{id, 0, 1});
        }
        ++count_;
        if (i + 1 < runs_.size())
            join(i);
        if (i > 0)
            join(i - 1);
    }
    void erase(std::int64_t id) {
        const auto i = runOf(id);
        if (i >= runs_.size() || !onRun(runs_[i], id))
            return;
        Run& r = runs_[i];
        if (--count_ == 0) {
            clear();
            return;
        }
        if (r.count == 1)
            runs_.erase(runs_.begin() + std::ptrdiff_t(i));
        else if (id == r.first)
            r = part(r, 1, r.count);
        else if (id == r.last())
            r = part(r, 0, r.count - 1);
        else {
            const Run whole = r;
            const auto k = std::uint32_t((std::uint64_t(id) - std::uint64_t(whole.first)) / whole.step);
            r = part(whole, 0, k);
            runs_.insert(runs_.begin() + std::ptrdiff_t(i) + 1, part(whole, k + 1, whole.count));
        }
    }
    void clear() {
        runs_ = {};
        count_ = 0;
    }

private:
    // The run whose first id is the last at or below id; size() when none.
    std::size_t runOf(std::int64_t id) const {
        const auto at = std::upper_bound(runs_.begin(), runs_.end(), id,
                                         [](std::int64_t v, const Run& r) { return v < r.first; });
        return at == runs_.begin() ? runs_.size() : std::size_t(at - runs_.begin()) - 1;
    }
    static bool onRun(const Run& r, std::int64_t id) {
        if (id < r.first || id > r.last())
            return false;
        return r.count == 1 ? id == r.first : (std::uint64_t(id) - std::uint64_t(r.first)) % r.step == 0;
    }
    // Whether id, past the run's last, is its next: one step on, or any
    // step that fits after a run of one.
    static bool extends(const Run& r, std::int64_t id) {
        const auto gap = std::uint64_t(id) - std::uint64_t(r.last());
        if (r.count == std::numeric_limits<std::uint32_t>::max())
            return false;
        return r.count == 1 ? gap <= std::numeric_limits<std::uint32_t>::max() : gap == r.step;
    }
    static void lengthen(Run& r, std::int64_t id) {
        if (r.count == 1)
            r.step = std::uint32_t(std::uint64_t(id) - std::uint64_t(r.first));
        ++r.count;
    }
    // Ids from..to-1 of a run, as a run.
    static Run part(const Run& r, std::uint32_t from, std::uint32_t to) {
        const auto n = to - from;
        return {r.at(from), n == 1 ? 0 : r.step, n};
    }
    // Runs i and i + 1 made one when the second goes on in the first's steps.
    void join(std::size_t i) {
        Run& a = runs_[i];
        const Run& b = runs_[i + 1];
        if (!extends(a, b.first) || std::uint64_t(a.count) + b.count > std::numeric_limits<std::uint32_t>::max())
            return;
        const auto gap = std::uint64_t(b.first) - std::uint64_t(a.last());
        if (b.count > 1 && b.step != gap)
            return;
        lengthen(a, b.first);
        a.count += b.count - 1;
        runs_.erase(runs_.begin() + std::ptrdiff_t(i) + 1);
    }

    // Ascending, their spans apart: each run's last id lies below the next's first.
    std::vector<Run> runs_;
    std::size_t count_ = 0;
};

} // namespace tv
