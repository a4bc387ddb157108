// The comparison of two 200-element x 100-construct grids (every element and
// construct in common, random ratings): the difference grid alone, and the
// difference grid with the whole comparison map drawn into a net without a
// window (target: under 100 ms), beside the grid display of one of the
// grids drawn alone (x_display), the drawing the map is built from. The
// reference runs first, in the same process, and the ratio is a counter.
#include <chrono>

#include <benchmark/benchmark.h>

#include "BenchApplication.h"
#include "BenchGrids.h"
#include "analysis/GridCompare.h"
#include "analysis/GridDisplay.h"
#include "analysis/GridVector.h"
#include "net/Map.h"
#include "util/VariantVector.h"

namespace {

using Clock = std::chrono::steady_clock;

double displaySeconds = 0;

double perIteration(benchmark::State& state, Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
}

struct ComparedPair {
    fw::Ref<tv::Grid> a, b;
    ComparedPair() {
        tavrobench::ensureApplication();   // the map measures its fonts
        a = tvbench::randomGrid(200, 100, 25, true);
        b = tvbench::randomGrid(200, 100, 26, true);
        a->setData(QStringLiteral("Compare"), QStringLiteral("123,3,50,75,100,1.0"));   // consensus, construct rows
    }
};

const ComparedPair& pair() {
    static const ComparedPair p;
    return p;
}

void BM_CompareReferenceDisplay200x100(benchmark::State& state) {
    const auto& p = pair();
    const auto start = Clock::now();
    for (auto _ : state) {
        tv::GridDisplay display(p.a, false, false);
        display.OutputMap(QString());
        benchmark::DoNotOptimize(display.itsMap->Nodes.count());
        display.itsMap->Clear();
    }
    displaySeconds = perIteration(state, start);
}
BENCHMARK(BM_CompareReferenceDisplay200x100)->Unit(benchmark::kMillisecond);

void BM_MakeDiffGrid200x100(benchmark::State& state) {
    const auto& p = pair();
    tv::GridVector set;
    set.Push(p.a);
    set.Push(p.b);
    const auto start = Clock::now();
    for (auto _ : state) {
        fw::Ref<tv::VariantVector> em, cm;
        double overall = 0;
        benchmark::DoNotOptimize(set.MakeDiffGrid(0, 1, true, true, true, 1.0, em, cm, overall));
        set.ResetSorts(true, true);
    }
    const double seconds = perIteration(state, start);
    state.counters["ms"] = seconds * 1000;
    if (displaySeconds > 0)
        state.counters["x_display"] = seconds / displaySeconds;
}
BENCHMARK(BM_MakeDiffGrid200x100)->Unit(benchmark::kMillisecond);

void BM_CompareMap200x100(benchmark::State& state) {
    const auto& p = pair();
    const auto start = Clock::now();
    for (auto _ : state) {
        auto compare = fw::Ref<tv::GridCompare>::make(p.a);
        compare->SetSecondGrid(p.b);
        compare->SetupGridVector(false);
        compare->SetupCompareData();
        compare->OutputCompareMap(QString(), QString(), {});
        benchmark::DoNotOptimize(compare->itsMap->Nodes.count());
        compare->itsMap->Clear();
    }
    const double seconds = perIteration(state, start);
    state.counters["ms"] = seconds * 1000;
    state.counters["under_100ms"] = seconds < 0.1 ? 1 : 0;
    if (displaySeconds > 0)
        state.counters["x_display"] = seconds / displaySeconds;
}
BENCHMARK(BM_CompareMap200x100)->Unit(benchmark::kMillisecond);

} // namespace
