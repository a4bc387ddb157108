// The Voronoi diagram of 10,000 random sites in a box (target: under 50 ms),
// and beside it, in the same run, the reference of sorting those sites by
// the sweep's key; "x_sort" is the ratio of the two.
#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "numeric/cVoronoi.h"

namespace {

void BM_Voronoi10000(benchmark::State& state) {
    const tv::cBox box(0, 1000, 0, 1000);
    std::mt19937 random(10000);
    std::uniform_real_distribution<double> coordinate(0, 1000);
    fw::Array<fw::Ref<tv::cLocation>> sites;
    for (int i = 0; i < 10000; ++i) {
        const double x = coordinate(random);
        sites.append(fw::Ref<tv::cLocation>::make(x, coordinate(random)));
    }
    using Clock = std::chrono::steady_clock;
    double voronoiSeconds = 0, sortSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            tv::cVoronoi v;
            v.Compute(sites, box);
            benchmark::DoNotOptimize(v.edges.count());
        }
        const auto t1 = Clock::now();
        {
            std::vector<std::pair<double, const tv::cLocation*>> keyed;
            keyed.reserve(std::size_t(sites.count()));
            for (const auto& s : sites)
                keyed.emplace_back(-s->x - 1e6 * s->y, s.get());
            std::sort(keyed.begin(), keyed.end());
            benchmark::DoNotOptimize(keyed.front());
        }
        const auto t2 = Clock::now();
        voronoiSeconds += std::chrono::duration<double>(t1 - t0).count();
        sortSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["x_sort"] = sortSeconds > 0 ? voronoiSeconds / sortSeconds : 0;
    state.counters["ms"] = 1000 * voronoiSeconds / double(state.iterations());
}

} // namespace

BENCHMARK(BM_Voronoi10000)->UseManualTime()->Unit(benchmark::kMillisecond);
