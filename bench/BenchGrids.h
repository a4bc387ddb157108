#pragma once
// Grids of random ratings for the benchmarks: `elements` elements "E0"..,
// `constructs` rating constructs 1..5 "left"/"right" (with `numberedPoles`
// "left k"/"right k", so that each construct is an item of its own; with
// `longer`, each pole that many letters longer), order lists rebuilt.
#include <random>

#include "grid/Grid.h"
#include "grid/Ratings.h"
#include "util/GeneralU.h"

namespace tvbench {

inline fw::Ref<tv::Grid> randomGrid(int elements, int constructs, std::uint64_t seed = 25,
                                    bool numberedPoles = false, qsizetype longer = 0) {
    static const bool init = (tv::GeneralU::Init(), true);
    (void)init;
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> rating(0, 4);
    auto g = tv::Grid::New();
    for (int e = 0; e < elements; ++e)
        g->AddElement1(QStringLiteral("E%1").arg(e), QString(), 1);
    for (int k = 0; k < constructs; ++k) {
        auto c = fw::Ref<tv::Ratings>::make();
        const QString k_ = (numberedPoles ? QStringLiteral(" %1").arg(k) : QString()) +
                           (longer > 0 ? QLatin1Char(' ') + QString(longer - 1, QLatin1Char('x')) : QString());
        c->Constructor(g, elements, 1, 5, QStringLiteral("left") + k_, QStringLiteral("right") + k_, QString(),
                       QString());
        for (int e = 0; e < elements; ++e)
            c->SetValue(e, fw::Variant::fromInt64(rating(rng)));
        g->Constructs->Push(c);
    }
    g->ResetSorts(true, true);
    return g;
}

} // namespace tvbench
