// SOCIO runs over sets of random rating grids that share their element
// names and construct poles:
//   A: 100 grids of 20 elements x 15 constructs, elements in common (1,500
//      items, 1,124,250 pairs over 20 positions), constructs in common (2,000
//      items over 15) and the exchange analysis (4,950 grid pairs x 300
//      cells); target under 0.5 s each;
//   B: 250, 500 and 1,000 grids of 8 x 6, elements in common; target under
//      3 s at 1,000 grids, and t(1,000) / t(500) at most 4.6 (the pairs grow
//      about fourfold).
// Beside them a reference loop in the same program sums the same distances
// over plain arrays of doubles for A's element pairs; each run reports its
// ratio to it (target: within 2x), the tables' bytes (the run's own
// estimate) and the growth of the peak resident size over the run.
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchGrids.h"
#include "BenchMemory.h"
#include "analysis/GridSOCIO.h"

namespace {

using Clock = std::chrono::steady_clock;

double referenceSeconds = 0;
double bSeconds[3] = {0, 0, 0};

using tavrobench::statusBytes;

fw::Ref<tv::GridVector> gridSet(int grids, int elements, int constructs) {
    auto set = fw::Ref<tv::GridVector>::make();
    for (int g = 0; g < grids; ++g)
        set->Push(tvbench::randomGrid(elements, constructs, 100 + std::uint64_t(g), true));
    return set;
}

const fw::Ref<tv::GridVector>& setA() {
    static const auto set = gridSet(100, 20, 15);
    return set;
}

// The same distances as A's elements-in-common matching, over plain arrays.
void BM_SocioReferenceLoopA(benchmark::State& state) {
    const int items = 1500, n = 20;
    std::vector<double> values(std::size_t(items * n));
    for (int i = 0; i < items * n; ++i)
        values[std::size_t(i)] = double((i * 7919) % 5) * 0.25;
    const auto start = Clock::now();
    for (auto _ : state) {
        double total = 0;
        for (int i = 0; i < items; ++i)
            for (int j = i + 1; j < items; ++j) {
                const double* a = &values[std::size_t(i * n)];
                const double* b = &values[std::size_t(j * n)];
                double s = 0, r = 0;
                for (int k = 0; k < n; ++k) {
                    s += std::fabs(a[k] - b[k]);
                    r += std::fabs(a[k] + b[k] - 1);
                }
                total += s < r ? s : r;
            }
        benchmark::DoNotOptimize(total);
    }
    referenceSeconds =
        std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
}
BENCHMARK(BM_SocioReferenceLoopA)->Unit(benchmark::kMillisecond);

double runOnce(benchmark::State& state, const fw::Ref<tv::GridVector>& set, bool exchange, bool esame) {
    double seconds = 0;
    std::int64_t growth = 0, bytes = 0;
    for (auto _ : state) {
        // The peak is the process's: reset to the present size first, so
        // that what ran before (other benchmarks, the sets' making) does not
        // hide this run's growth. Still best run in a process of its own
        // (--benchmark_filter=Socio), where freed memory of others is not
        // reused.
        tavrobench::resetPeak();
        const std::int64_t before = statusBytes("VmRSS:");
        const auto start = Clock::now();
        auto socio = fw::Ref<tv::GridSOCIO>::make(set, 1.0, exchange, esame, QStringLiteral("Socio"));
        socio->SetCallbacks([](const QString&, const QVariant&) {}, [] { return false; });
        socio->CalcSocioMatches();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        growth = std::max(growth, statusBytes("VmHWM:") - before);
        std::int64_t items = 0;
        for (std::int64_t g = 0; g <= socio->bndG; ++g)
            items += socio->bndI.isEmpty() ? 0 : socio->bndI[g] + 1;
        bytes = tv::GridSOCIO::EstimateBytes(items, socio->bndG + 1, socio->nc, exchange);
        benchmark::DoNotOptimize(socio->MatchG->at(0, 1));
    }
    seconds /= double(state.iterations());
    state.counters["s"] = seconds;
    state.counters["table_MB"] = double(bytes) / 1e6;
    state.counters["peak_growth_MB"] = double(growth) / 1e6;
    if (bytes > 0)
        state.counters["growth_per_table_byte"] = double(growth) / double(bytes);
    return seconds;
}

void BM_SocioElementsA(benchmark::State& state) {
    const double s = runOnce(state, setA(), false, true);
    state.counters["under_0.5s"] = s < 0.5 ? 1 : 0;
    if (referenceSeconds > 0)
        state.counters["x_reference"] = s / referenceSeconds;
}
BENCHMARK(BM_SocioElementsA)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SocioConstructsA(benchmark::State& state) {
    const double s = runOnce(state, setA(), false, false);
    state.counters["under_0.5s"] = s < 0.5 ? 1 : 0;
}
BENCHMARK(BM_SocioConstructsA)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SocioExchangeA(benchmark::State& state) {
    const double s = runOnce(state, setA(), true, false);
    state.counters["under_0.5s"] = s < 0.5 ? 1 : 0;
}
BENCHMARK(BM_SocioExchangeA)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SocioElementsB(benchmark::State& state) {
    const int grids = int(state.range(0));
    static fw::Ref<tv::GridVector> sets[3];
    const int slot = grids == 250 ? 0 : (grids == 500 ? 1 : 2);
    if (!sets[slot])
        sets[slot] = gridSet(grids, 8, 6);
    const double s = runOnce(state, sets[slot], false, true);
    bSeconds[slot] = s;
    if (slot == 2) {
        state.counters["under_3s"] = s < 3 ? 1 : 0;
        if (bSeconds[1] > 0) {
            state.counters["t1000_over_t500"] = s / bSeconds[1];
            state.counters["growth_ok"] = s / bSeconds[1] <= 4.6 ? 1 : 0;
        }
    }
}
BENCHMARK(BM_SocioElementsB)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
