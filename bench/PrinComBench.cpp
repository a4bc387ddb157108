// The whole principal-components output of a 200-element × 100-construct
// grid: the computation and the biplot drawn into a free-standing analysis
// net (elements, poles, axes, separated labels, title, footer, scree plot),
// with the settings' defaults, and the crossplot of the same grid. Each run
// reports x_compute, its time over that of the computation alone measured in
// the same run, so the drawing's share is seen apart from the machine.
#include <chrono>
#include <random>

#include <benchmark/benchmark.h>

#include "analysis/princom/GridCrossplot.h"
#include "analysis/princom/GridPrinCom.h"
#include "bench/BenchApplication.h"
#include "grid/Grid.h"
#include "grid/Ratings.h"
#include "net/Map.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "util/GeneralU.h"

namespace {

using Clock = std::chrono::steady_clock;

fw::Ref<tv::Grid> randomGrid(int elements, int constructs) {
    tavrobench::ensureApplication();
    static const bool init = (tv::GeneralU::Init(), true);
    (void)init;
    std::mt19937_64 rng(28);
    std::uniform_int_distribution<int> rating(0, 4);
    auto g = tv::Grid::New();
    for (int e = 0; e < elements; ++e)
        g->AddElement1(QStringLiteral("Element %1").arg(e), QString(), 1);
    for (int k = 0; k < constructs; ++k) {
        auto c = fw::Ref<tv::Ratings>::make();
        c->Constructor(g, elements, 1, 5, QStringLiteral("left %1").arg(k), QStringLiteral("right %1").arg(k),
                       QString(), QString());
        for (int e = 0; e < elements; ++e)
            c->SetValue(e, fw::Variant::fromInt64(rating(rng)));
        g->Constructs->Push(c);
    }
    g->ResetSorts(true, true);
    return g;
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The computation alone: the reference of every run.
double computation(const fw::Ref<tv::Grid>& g) {
    const auto start = Clock::now();
    tv::GridPrinCom reference(g);
    reference.CalcPrinCom(false, false);
    benchmark::DoNotOptimize(reference.EIGMAT->TotEV);
    return secondsSince(start);
}

// Times `draw` on the grid against the computation alone, in turns.
template <class Draw>
void againstComputation(benchmark::State& state, Draw draw) {
    auto g = randomGrid(200, 100);
    double full = 0, reference = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(draw(g));
        const double drawn = secondsSince(start);
        full += drawn;
        state.SetIterationTime(drawn);
        reference += computation(g);
    }
    state.counters["x_compute"] = full / reference;
}

void BM_PrinComMap200x100(benchmark::State& state) {
    againstComputation(state, [](const fw::Ref<tv::Grid>& g) {
        tv::GridPrinCom analysis(g);
        analysis.CalcPrinCom(false, false);
        analysis.OutputMap(false, false, QString());
        return analysis.itsMap->Nodes.count();
    });
}
BENCHMARK(BM_PrinComMap200x100)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Crossplot200x100(benchmark::State& state) {
    againstComputation(state, [](const fw::Ref<tv::Grid>& g) {
        tv::GridCrossplot plot(g);
        plot.OutputMap(QString());
        return plot.itsMap->Nodes.count();
    });
}
BENCHMARK(BM_Crossplot200x100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
