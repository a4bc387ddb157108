// Classes of elements: the covers and dependency order of 500 classes over a
// 300-element grid (chains 20 deep; target: under 50 ms), and the class net
// of 100 classes over 30 constructs, and the comparison of two groups of
// 100 grids × 30 constructs × 20 elements (compare with its report: target
// under 200 ms; the map: under 1 s). Each reports x_plain, its time over a
// plain loop reading the same ratings once, timed in the same iteration.
// Beside them, the dependency sort and the class net at two sizes.
#include <chrono>

#include <benchmark/benchmark.h>

#include "BenchGrids.h"
#include "bench/BenchApplication.h"
#include "analysis/GridClassCompare.h"
#include "grid/ConstructVector.h"
#include "grid/cClasses.h"
#include "grid/cDepSort.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "util/OStream.h"
#include "util/OStyle.h"
#include "util/cText.h"

namespace {

using Clock = std::chrono::steady_clock;

// Classes in chains of 20: class i names class i - 1 unless it starts a
// chain; each has a term on a construct's pole.
fw::Ref<tv::Grid> classGrid(int elements, int constructs, int classes) {
    auto g = tvbench::randomGrid(elements, constructs);
    for (int i = 0; i < classes; ++i) {
        const int k = i % constructs;
        QString line = QStringLiteral("%1\t0\t%2\t").arg(i).arg(i % 20 == 0 ? 1 : 2);
        if (i % 20 != 0)
            line += QStringLiteral("%1\t").arg(i - 1);
        line += QStringLiteral("%1 %2\tC%3\t").arg(k).arg(i % 2).arg(i);
        g->mClassRecords.append(line);
    }
    auto read = tv::Grid::New();
    read->Decode(fw::Ref<tv::cText>::make(g->Encode(QStringLiteral("TavroGrid"))));
    return read;
}

double plainLoop(tv::Grid& g) {
    const auto start = Clock::now();
    double sum = 0;
    for (const auto& c : g.Constructs->GetConstructs())
        for (std::int64_t e = 0; e < c->Count(); ++e)
            sum += c->Value(e).toDouble();
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ClassCovers500x300(benchmark::State& state) {
    auto g = classGrid(300, 30, 500);
    double work = 0, plain = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        g->InvalidateCovers();
        g->SetupClassCover(QStringLiteral("*"));
        benchmark::DoNotOptimize(g->Classes->GetDependencySort().GetSort().size());
        work += std::chrono::duration<double>(Clock::now() - start).count();
        plain += plainLoop(*g);
    }
    state.counters["x_plain"] = work / plain;
}
BENCHMARK(BM_ClassCovers500x300)->Unit(benchmark::kMillisecond);

void BM_ClassNet100x30(benchmark::State& state) {
    tavrobench::ensureApplication();   // nodes measure their labels
    auto g = classGrid(20, 30, 100);
    double work = 0, plain = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto net = tv::MapU::MakeLogicMap();
        g->Classes->ExportNet(*net, false, true, true, true);
        benchmark::DoNotOptimize(net->Nodes.count());
        work += std::chrono::duration<double>(Clock::now() - start).count();
        plain += plainLoop(*g);
    }
    state.counters["x_plain"] = work / plain;
}
BENCHMARK(BM_ClassNet100x30)->Unit(benchmark::kMillisecond);

// Growth with the classes: the dependency sort of 4,000 and of 16,000
// classes in chains of 20, and the class net of a grid of 1,600 and of
// 6,400 classes, each pair in one iteration: x_growth, the larger's time
// over the smaller's, 4 when the work grows as the classes do (target at
// most 5). Every placed class once scanned every waiting record (1.6 s for
// 16,000, 30 times 4,000), and every node the net's layout moved scanned
// every link (2.9 s for 6,400, 31 times 1,600).
tv::cDepSort chainRecords(int classes) {
    tv::cDepSort s;
    for (int i = 0; i < classes; ++i) {
        tv::cDep d(i);
        if (i % 20 != 0)
            d.AddDep(i - 1);
        s.Add(d);
    }
    return s;
}

void BM_ClassDependencyGrowth(benchmark::State& state) {
    const tv::cDepSort small = chainRecords(4000), large = chainRecords(16000);
    double a = 0, b = 0;
    for (auto _ : state) {
        tv::cDepSort s = small, l = large;
        auto start = Clock::now();
        s.Sort();
        a += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        l.Sort();
        b += std::chrono::duration<double>(Clock::now() - start).count();
        if (s.err || l.err || s.GetSort().size() != 4000 || l.GetSort().size() != 16000)
            state.SkipWithError("the classes were not all placed");
    }
    state.counters["small_ms"] = a * 1e3 / double(state.iterations());
    state.counters["large_ms"] = b * 1e3 / double(state.iterations());
    if (a > 0)
        state.counters["x_growth"] = b / a;
}
BENCHMARK(BM_ClassDependencyGrowth)->Unit(benchmark::kMillisecond);

void BM_ClassNetGrowth(benchmark::State& state) {
    tavrobench::ensureApplication();   // nodes measure their labels
    auto small = classGrid(20, 30, 1600), large = classGrid(20, 30, 6400);
    double a = 0, b = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto net = tv::MapU::MakeLogicMap();
        small->Classes->ExportNet(*net, false, true, true, true);
        a += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        auto bigNet = tv::MapU::MakeLogicMap();
        large->Classes->ExportNet(*bigNet, false, true, true, true);
        b += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(net->Nodes.count() + bigNet->Nodes.count());
    }
    state.counters["small_ms"] = a * 1e3 / double(state.iterations());
    state.counters["large_ms"] = b * 1e3 / double(state.iterations());
    if (a > 0)
        state.counters["x_growth"] = b / a;
}
BENCHMARK(BM_ClassNetGrowth)->Unit(benchmark::kMillisecond)->Iterations(3);

// 200 grids × 30 constructs × 20 elements; the groups are the two halves.
fw::Ref<tv::GridVector> compareSet() {
    auto set = fw::Ref<tv::GridVector>::make();
    for (int k = 0; k < 200; ++k) {
        auto g = tvbench::randomGrid(20, 30, 100 + std::uint64_t(k));
        g->setData(QStringLiteral("Name"), QStringLiteral("G%1").arg(k));
        set->Push(g);
    }
    return set;
}

fw::Array<std::int64_t> half(int first) {
    fw::Array<std::int64_t> a;
    for (int k = first; k < first + 100; ++k)
        a.append(k);
    return a;
}

// The same ratings read once, as the comparison reads them.
double plainSetLoop(tv::GridVector& set) {
    const auto start = Clock::now();
    double sum = 0;
    for (std::int64_t g = 0; g < set.Count(); ++g)
        for (const auto& c : set.GetGrid(g)->Constructs->GetConstructs())
            for (std::int64_t e = 0; e < c->Count(); ++e)
                sum += c->Value(e).toDouble();
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_GroupCompareAndReport100x30x20(benchmark::State& state) {
    auto set = compareSet();
    const fw::Array<fw::Ref<tv::OStyle>> styles{fw::Ref<tv::OStyle>::make(), fw::Ref<tv::OStyle>::make()};
    double work = 0, plain = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto cmp = fw::Ref<tv::GridClassCompare>::make(set);
        cmp->Compare(half(0), half(100), false);
        tv::OStream out(QStringLiteral("-##0.00"), 1000);
        cmp->WriteReport(out, 1 | 2 | 4 | 16 | 32 | 64, 5, QStringLiteral("A"), QStringLiteral("B"), styles);
        benchmark::DoNotOptimize(out.Length());
        work += std::chrono::duration<double>(Clock::now() - start).count();
        plain += plainSetLoop(*set);
    }
    state.counters["x_plain"] = work / plain;
}
BENCHMARK(BM_GroupCompareAndReport100x30x20)->Unit(benchmark::kMillisecond);

void BM_GroupCompareMap100x30x20(benchmark::State& state) {
    tavrobench::ensureApplication();   // nodes measure their labels
    auto set = compareSet();
    auto cmp = fw::Ref<tv::GridClassCompare>::make(set);
    cmp->Compare(half(0), half(100), false);
    auto templ = tv::Map::New();
    templ->AddDefaults();
    double work = 0, plain = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Every cell of one construct, and the cells at p ≤ 50%.
        auto byConstruct = cmp->OutputMap(*templ, QStringLiteral("C0"), 2, 0, 0, 2, QStringLiteral("3"),
                                          QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Bench"));
        auto byThreshold = cmp->OutputMap(*templ, QStringLiteral("P50\t600"), 2, 0, 0, 2, QStringLiteral("3"),
                                          QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Bench"));
        benchmark::DoNotOptimize(byConstruct->Nodes.count() + byThreshold->Nodes.count());
        work += std::chrono::duration<double>(Clock::now() - start).count();
        plain += plainSetLoop(*set);
    }
    state.counters["x_plain"] = work / plain;
}
BENCHMARK(BM_GroupCompareMap100x30x20)->Unit(benchmark::kMillisecond);

} // namespace
