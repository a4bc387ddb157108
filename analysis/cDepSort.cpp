/*
 * Puts items in an order where each follows the ones it depends on: Sort keeps taking entries with
 * no dependencies left and strikes each from the other lists.
 */
#include "analysis/cDepSort.h"

#include <algorithm>

namespace tv {

void cDep::AddDep(std::int64_t i) {
    // Duplicates are refused, so the single erase in RemoveDep is enough.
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

void cDepSort::Sort() {
    while (!mDep.empty()) {
        const std::size_t before = mDep.size();
        // Backward, so that an erase shifts only entries already visited.
        for (std::size_t n = mDep.size(); n-- > 0;) {
            if (!mDep[n].IsEmpty())
                continue;
            const std::int64_t idx = mDep[n].mIdx;
            mSort.push_back(idx);
            mDep.erase(mDep.begin() + std::ptrdiff_t(n));
            RemoveDep(idx);
            mLevels.push_back(level);
        }
        // A pass that takes nothing means a cycle or an absent dependency; what remains stays for
        // Unsorted.
        if (mDep.size() == before) {
            err = true;
            return;
        }
        if (!mDep.empty())
            ++level;
    }
}

std::vector<std::int64_t> cDepSort::Unsorted() const {
    std::vector<std::int64_t> left;
    left.reserve(mDep.size());
    for (const cDep& d : mDep)
        left.push_back(d.mIdx);
    return left;
}

} // namespace tv
