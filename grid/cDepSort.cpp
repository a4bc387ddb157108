#include "grid/cDepSort.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tv {

void cDep::AddDep(std::int64_t i) {
    if (std::find(mDep.begin(), mDep.end(), i) == mDep.end())
        mDep.push_back(i);
}

void cDep::RemoveDep(std::int64_t i) {
    if (const auto it = std::find(mDep.begin(), mDep.end(), i); it != mDep.end())
        mDep.erase(it);
}

void cDepSort::RemoveDep(std::int64_t i) {
    for (cDep& d : mDep)
        d.RemoveDep(i);
}

// The passes as the plain rule runs them (every placed number scanned out
// of every waiting record) took time in the square of the classes; here
// each record keeps the count of numbers it still waits for, and each number
// the records that wait for it, so a placement touches only those. Within a
// pass the scan runs from the last record to the first: a record emptied by
// a placement below it (at a lower position) is still ahead of the scan and
// is placed in this pass, in descending position, one emptied at or above it
// has been passed and waits for the next pass.
void cDepSort::Sort() {
    const std::size_t count = mDep.size();
    if (count == 0)
        return;
    // Per record: its numbers without repeats, each with how often it stands
    // there; the numbers still waited for; whether it still waits.
    struct Wait {
        std::int64_t number;
        std::int64_t times;
    };
    std::vector<std::vector<Wait>> waits(count);
    std::vector<std::int64_t> left(count);
    std::vector<char> waiting(count, 1);
    // Per number: the records (and the place in their waits) that hold it.
    std::unordered_map<std::int64_t, std::vector<std::pair<std::size_t, std::size_t>>> holders;
    for (std::size_t r = 0; r < count; ++r) {
        std::vector<Wait>& w = waits[r];
        for (const std::int64_t v : mDep[r].mDep) {
            const auto at = std::find_if(w.begin(), w.end(), [v](const Wait& x) { return x.number == v; });
            if (at != w.end()) {
                ++at->times;
            } else {
                holders[v].emplace_back(r, w.size());
                w.push_back({v, 1});
            }
        }
        left[r] = std::int64_t(mDep[r].mDep.size());
    }
    std::vector<std::size_t> ready, next;  // ready: a max-heap of positions
    for (std::size_t r = 0; r < count; ++r)
        if (left[r] == 0)
            next.push_back(r);
    std::size_t remaining = count;
    while (remaining > 0) {
        if (next.empty()) {
            err = true;
            break;
        }
        ready.swap(next);
        next.clear();
        std::make_heap(ready.begin(), ready.end());
        while (!ready.empty()) {
            std::pop_heap(ready.begin(), ready.end());
            const std::size_t n = ready.back();
            ready.pop_back();
            const std::int64_t idx = mDep[n].mIdx;
            mSort.push_back(idx);
            mLevels.push_back(level);
            waiting[n] = 0;
            --remaining;
            const auto h = holders.find(idx);
            if (h == holders.end())
                continue;
            for (const auto& [r, k] : h->second) {
                if (!waiting[r] || waits[r][k].times == 0)
                    continue;
                --waits[r][k].times;
                if (--left[r] != 0)
                    continue;
                if (r < n) {
                    ready.push_back(r);
                    std::push_heap(ready.begin(), ready.end());
                } else {
                    next.push_back(r);
                }
            }
        }
        if (remaining > 0)
            ++level;
    }
    // The records left waiting, in their order, each without the numbers
    // removed from it (a number removed k times: its first k).
    std::vector<cDep> kept;
    kept.reserve(remaining);
    for (std::size_t r = 0; r < count; ++r) {
        if (!waiting[r])
            continue;
        cDep d = std::move(mDep[r]);
        for (const Wait& w : waits[r]) {
            std::int64_t removed = 0;
            for (const std::int64_t v : d.mDep)
                removed += v == w.number;
            removed -= w.times;
            for (auto it = d.mDep.begin(); removed > 0 && it != d.mDep.end();)
                if (*it == w.number) {
                    it = d.mDep.erase(it);
                    --removed;
                } else {
                    ++it;
                }
        }
        kept.push_back(std::move(d));
    }
    mDep = std::move(kept);
}

std::vector<std::int64_t> cDepSort::Unsorted() const {
    std::vector<std::int64_t> left;
    left.reserve(mDep.size());
    for (const cDep& d : mDep)
        left.push_back(d.mIdx);
    return left;
}

} // namespace tv
