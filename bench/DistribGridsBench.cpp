// Rating distributions over 100 generated grids of 40 constructs and 30
// elements (all in common): building the object (data cube, means,
// deviations, sorted cells) beside a plain loop computing the same means and
// deviations over the same cube (x_plain, target at most 3); the five text
// reports into a string stream (target under 100 ms); the mean grid; and the
// distribution net of the 200 most spread cells into a net without a window
// (target under 500 ms). The reference runs first, in the same process.
#include <chrono>
#include <cmath>

#include <benchmark/benchmark.h>

#include "BenchApplication.h"
#include "BenchGrids.h"
#include "analysis/cDistribGrids.h"
#include "net/Map.h"
#include "util/OStream.h"
#include "util/OStyle.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds per iteration of the plain loop, set by BM_DistribPlainLoop and read by BM_DistribInit.
// It stays 0 when a benchmark filter leaves the plain loop out.
double plainSeconds = 0;

// Call it after the state loop has ended: the time since `start` is shared out over all
// iterations, so anything between `start` and the call counts.
double perRun(benchmark::State& state, Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
}

// Made on the first call and kept for the whole process. The seeds run from 100 to 199, one per
// grid, so the set does not depend on which benchmark asks first.
const fw::Ref<tv::GridVector>& gridSet() {
    static const fw::Ref<tv::GridVector> set = [] {
        auto s = fw::Ref<tv::GridVector>::make();
        for (int g = 0; g < 100; ++g)
            s->Push(tvbench::randomGrid(30, 40, 100 + std::uint64_t(g), true));
        return s;
    }();
    return set;
}

// One object shared by the benchmarks that don't time its making. They call it before their timed
// loop, so the first caller doesn't count the building.
const fw::Ref<tv::cDistribGrids>& built() {
    static const fw::Ref<tv::cDistribGrids> d = fw::Ref<tv::cDistribGrids>::make(gridSet(), QStringLiteral("Bench"));
    return d;
}

void BM_DistribPlainLoop(benchmark::State& state) {
    const fw::Array3D<double>& cube = built()->Data;
    const qsizetype ng = cube.count(1), nc = cube.count(2), ne = cube.count(3);
    const auto start = Clock::now();
    for (auto _ : state) {
        // The arguments are the last indices, not the sizes: with 40 constructs and 30 elements
        // they are 39 and 29, and the loops below write up to exactly those.
        fw::Array2D<double> means(nc - 1, ne - 1), sds(nc - 1, ne - 1);
        for (qsizetype c = 0; c < nc; ++c)
            for (qsizetype e = 0; e < ne; ++e) {
                double sum = 0;
                for (qsizetype g = 0; g < ng; ++g)
                    sum += cube(g, c, e);
                const double mean = sum / double(ng);
                double squares = 0;
                for (qsizetype g = 0; g < ng; ++g)
                    squares += (cube(g, c, e) - mean) * (cube(g, c, e) - mean);
                means(c, e) = mean;
                // Divides by the number of grids, not by one less: ratings 1 and 3 have mean 2,
                // squares 2 and deviation 1.
                sds(c, e) = std::sqrt(squares / double(ng));
            }
        benchmark::DoNotOptimize(sds);
    }
    plainSeconds = perRun(state, start);
}
// Benchmarks run in the order they are registered, so this one has to stay ahead of
// BM_DistribInit, which divides by its result.
BENCHMARK(BM_DistribPlainLoop)->Unit(benchmark::kMillisecond);

void BM_DistribInit(benchmark::State& state) {
    const auto& set = gridSet();
    const auto start = Clock::now();
    double statistics = 0;
    for (auto _ : state) {
        auto d = fw::Ref<tv::cDistribGrids>::make(set, QStringLiteral("Bench"));
        // The statistics alone, as the plain loop computes them.
        const auto t = Clock::now();
        d->CalcMeanSD();
        // Summed apart from the whole iteration, yet still inside it: this time also counts in
        // `ms` and `x_plain`.
        statistics += std::chrono::duration<double>(Clock::now() - t).count();
        benchmark::DoNotOptimize(d->mSDSort.count());
    }
    const double seconds = perRun(state, start);
    state.counters["ms"] = seconds * 1000;
    // Without a reference there is nothing to divide by, so both ratios are left out.
    if (plainSeconds > 0) {
        state.counters["x_plain"] = seconds / plainSeconds;
        state.counters["x_plain_statistics"] = statistics / double(state.iterations()) / plainSeconds;
    }
}
BENCHMARK(BM_DistribInit)->Unit(benchmark::kMillisecond);

void BM_DistribReports(benchmark::State& state) {
    const auto& d = built();
    const fw::Array<fw::Ref<tv::OStyle>> styles{fw::Ref<tv::OStyle>::make(), fw::Ref<tv::OStyle>::make()};
    const auto start = Clock::now();
    for (auto _ : state) {
        // A new stream for each iteration, so that no run carries the text of the one before.
        tv::OStream s(QStringLiteral("-##0.00"), 1 << 20);
        d->OutputMeans(s, styles);
        d->OutputSD(s, styles);
        d->OutputMeansSDSorted(0, s, styles);
        d->OutputSDE(s, true, styles);
        d->OutputSDC(s, true, styles);
        // Taking the finished string is part of the timed work.
        benchmark::DoNotOptimize(s.GetString(true).size());
    }
    const double seconds = perRun(state, start);
    state.counters["ms"] = seconds * 1000;
    state.counters["under_100ms"] = seconds < 0.1 ? 1 : 0;
}
BENCHMARK(BM_DistribReports)->Unit(benchmark::kMillisecond);

void BM_DistribMeanGrid(benchmark::State& state) {
    const auto& d = built();
    for (auto _ : state)
        benchmark::DoNotOptimize(d->MakeMeanGrid(1));
}
BENCHMARK(BM_DistribMeanGrid)->Unit(benchmark::kMillisecond);

void BM_DistribMap200(benchmark::State& state) {
    tavrobench::ensureApplication();   // the charts measure their fonts
    const auto& d = built();
    const std::int64_t last = d->mSDSort.count() - 1;
    // The sorted cells are read from the end, where the largest deviations stand. Both ends belong
    // to the range: with 1,200 cells it goes from index 1000 to 1199, which is 200 cells.
    // Seventeen significant digits let a double survive the trip through text unchanged.
    const QString range = QString::number(d->GetSDfromSort(last - 199), 'g', 17) + QLatin1Char('\t') +
                          QString::number(d->GetSDfromSort(last), 'g', 17);
    const auto templateNet = tv::Map::New();
    templateNet->AddDefaults();
    const auto start = Clock::now();
    std::int64_t charts = 0;
    for (auto _ : state) {
        auto net = d->OutputMap(templateNet, range, true, 0, 2, QString(), QString());
        // Read before the net is cleared; the counter reports the last iteration's figure.
        charts = net->Groups.count();
        net->Clear();
    }
    const double seconds = perRun(state, start);
    state.counters["charts"] = double(charts);
    state.counters["ms"] = seconds * 1000;
    state.counters["under_500ms"] = seconds < 0.5 ? 1 : 0;
}
BENCHMARK(BM_DistribMap200)->Unit(benchmark::kMillisecond);

} // namespace
