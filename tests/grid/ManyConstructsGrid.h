#pragma once
// A grid of many rating constructs, each named by its stored number ("left7"
// – "right7"), on three elements, with a fixed identity so that its text is
// the same on every run; sorted and partly reversed as the grid window's
// Sort and Reverse leave it:
//
//   auto g = gridformat::manyConstructsGrid(20000);
//   gridformat::sortAndReverse(g);   // stored k is old (k * 7919) mod n
#include "GridFormatFixtures.h"

namespace gridformat {

inline fw::Ref<tv::Grid> manyConstructsGrid(std::int64_t n) {
    initTexts();
    auto g = tv::Grid::New();
    g->setData(QStringLiteral("Name"), QStringLiteral("Many constructs"));
    g->setData(QStringLiteral("UID"), QStringLiteral("many-constructs-0001"));
    g->setData(QStringLiteral("Date"), QStringLiteral("2026-12-31"));
    g->setData(QStringLiteral("Time"), QStringLiteral("23:59:58"));
    g->setData(QStringLiteral("Place"), QStringLiteral("here"));
    for (int e = 0; e < 3; ++e)
        addElement(g, QStringLiteral("E%1").arg(e));
    for (std::int64_t k = 0; k < n; ++k) {
        QStringList values;
        for (std::int64_t e = 0; e < 3; ++e)
            values << ((k + e) % 11 == 0 ? QStringLiteral("?") : QString::number(1 + (k * 7 + e) % 5));
        addRatings(g, QStringLiteral("left%1").arg(k), QStringLiteral("right%1").arg(k), values);
    }
    g->ResetSorts(true, true);
    return g;
}

// Whether sortAndReverse left the construct at `stored` with its poles swapped.
inline bool flippedBySort(std::int64_t stored) { return stored % 3 == 0; }

// The left pole shown for the construct at `stored` after sortAndReverse,
// shown reversed or not.
inline QString shownLeftPole(std::int64_t stored, std::int64_t n, bool reversed) {
    const std::int64_t made = (stored * 7919) % n;
    const bool swapped = flippedBySort(stored) != reversed;
    return (swapped ? QStringLiteral("right%1") : QStringLiteral("left%1")).arg(made);
}

// 7919 is prime and divides neither 16,383 nor 20,000, so the new order
// takes every construct once.
inline void sortAndReverse(const fw::Ref<tv::Grid>& g) {
    const std::int64_t n = g->Constructs->Count();
    fw::Array<std::int64_t> order;
    for (std::int64_t k = 0; k < n; ++k)
        order.append((k * 7919) % n);
    g->Constructs->Sort(order);
    for (std::int64_t k = 0; k < n; ++k)
        if (flippedBySort(k))
            g->Constructs->ConstructAt(k)->Flip();
    g->ResetSorts(true, true);
}

} // namespace gridformat
