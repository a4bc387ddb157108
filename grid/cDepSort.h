#pragma once
// Puts the classes of a grid in an order in which every class follows the
// classes it refers to, and gives each placed class the pass that placed it
// (its level). Classes on a circle of references, and those that depend on
// them, cannot be placed: `err` is set and they stay in mDep.
//
//   cDepSort s; s.Add(cDep(0)); ...; s.Sort();
//   s.GetSort(); s.GetLevels(); s.err;
#include <cstdint>
#include <vector>

#include "grid/cDep.h"

namespace tv {

class cDepSort {
public:
    void Add(const cDep& d) { mDep.push_back(d); }
    // The number removed once from every record still waiting.
    void RemoveDep(std::int64_t i);
    const std::vector<std::int64_t>& GetSort() const { return mSort; }
    const std::vector<std::int64_t>& GetLevels() const { return mLevels; }
    // In passes, each from the last waiting record to the first: a record
    // with nothing left to wait for is placed at the pass's level and its
    // number leaves the records still waiting at once. A pass that places
    // nothing ends the sort with `err` set, so every sort ends.
    void Sort();
    // The numbers of the records left waiting after a failed sort, in the
    // order they were added.
    std::vector<std::int64_t> Unsorted() const;

    std::vector<cDep> mDep;
    std::vector<std::int64_t> mSort;
    bool err = false;
    std::vector<std::int64_t> mLevels;
    std::int64_t level = 0;
};

} // namespace tv
