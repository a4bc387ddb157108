#pragma once
// The system's own quicksort, the one VariantVector::Sort runs, over any
// sequence: the exchanges it makes, and so the order it leaves values that
// compare equal in, are those of the vector's sort. It is not stable, and
// callers whose results depend on where ties end up (the FOCUS chains) rely
// on exactly these exchanges, so it must not become std::sort.
//
// Compare follows the system's sign convention: +1 when its first value
// orders before the second, -1 after, 0 equal; direction +1 sorts that way,
// -1 the other. The pivot is a copy of the middle value of each part; two
// values are exchanged only when they compare unequal.
//
//   tv::signedQuickSort<Cell>(0, n - 1, -1,
//       [&](std::int64_t i) -> const Cell& { return cells[i]; },
//       [](const Cell& a, const Cell& b) { return a.m > b.m ? -1 : b.m > a.m ? 1 : 0; },
//       [&](std::int64_t i, std::int64_t j) { std::swap(cells[i], cells[j]); });
#include <cstdint>
#include <utility>
#include <vector>

namespace tv {

template <class Value, class At, class Compare, class Swap>
void signedQuickSort(std::int64_t first, std::int64_t last, std::int64_t direction, At at, Compare compare,
                     Swap swap) {
    // Depth first, the left part before the right, as the recursive form runs,
    // so that companions see the same exchanges in the same order.
    std::vector<std::pair<std::int64_t, std::int64_t>> pending{{first, last}};
    while (!pending.empty()) {
        const auto [f, l] = pending.back();
        pending.pop_back();
        std::int64_t lo = f, hi = l;
        const Value pivot = at((f + l) / 2);
        while (lo <= hi) {
            while (compare(pivot, at(lo)) == -direction)
                ++lo;
            while (compare(pivot, at(hi)) == direction)
                --hi;
            if (lo == hi) {
                ++lo;
                --hi;
            } else if (lo < hi) {
                if (compare(at(hi), at(lo)) != 0)
                    swap(hi, lo);
                ++lo;
                --hi;
            }
        }
        if (lo < l)
            pending.emplace_back(lo, l);
        if (f < hi)
            pending.emplace_back(f, hi);
    }
}

} // namespace tv
