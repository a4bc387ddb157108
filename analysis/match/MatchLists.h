#pragma once
// The lists every match-table writer walks: one row item's matches with the
// column items, or every pair of the table once; each sorted ascending with
// its items carried along; and the tie groups of such a list, best first.
//
//   auto list = tv::matchlists::pairMatches(*table, rows, cols);
//   tv::matchlists::forEachGroup(list.values, 8000, [&](const tv::matchlists::TieGroup& g) { ... });
#include <cstdint>

#include "framework/core/Array.h"

namespace tv {

class Int16MatrixT;

namespace matchlists {

struct MatchList {
    // The row item of each entry (pair lists only).
    fw::Array<std::int64_t> firsts;
    // The column item, with kReversedFlag when the match is the reversed one.
    fw::Array<std::int64_t> seconds;
    // The match in hundredths of a per cent, its magnitude.
    fw::Array<std::int64_t> values;

    qsizetype count() const { return values.count(); }
    void add(const Int16MatrixT& table, std::int64_t first, std::int64_t second);
    void sort() { fw::sortWith(values, firsts, seconds); }
};

// The matches of `row` with every column item but itself, sorted.
MatchList rowMatches(const Int16MatrixT& table, std::int64_t row, const fw::Array<std::int64_t>& cols);
// Every pair of a row item and a different column item once, the row item
// of its first meeting first, sorted. The lists hold each item once.
MatchList pairMatches(const Int16MatrixT& table, const fw::Array<std::int64_t>& rows,
                      const fw::Array<std::int64_t>& cols);

// Positions first..last of an ascending list, all of one value; the rank is
// the mean of the 1-based places, counted from the best, that they cover.
struct TieGroup {
    qsizetype first = 0;
    qsizetype last = 0;
    std::int64_t value = 0;
    double rank = 0;
    // Another group at or above the threshold follows.
    bool more = false;
    qsizetype size() const { return last - first + 1; }
};

// The groups from the best down while their value is at least `threshold`.
template <class F>
void forEachGroup(const fw::Array<std::int64_t>& values, double threshold, F&& f) {
    qsizetype k = values.count() - 1;
    std::int64_t place = 1;
    while (k >= 0 && double(values[k]) >= threshold) {
        const std::int64_t v = values[k];
        qsizetype e = k - 1;
        while (e >= 0 && values[e] == v)
            --e;
        TieGroup g;
        g.first = e + 1;
        g.last = k;
        g.value = v;
        g.rank = double(place) + double(k - e - 1) * 0.5;
        g.more = e >= 0 && double(values[e]) >= threshold;
        f(g);
        place += k - e;
        k = e;
    }
}

} // namespace matchlists
} // namespace tv
