// The match tables of a 200-element x 100-construct grid, both tables with
// thirds and ranks, written as styled text into a stream without a window;
// beside it, in the same run, the reference of computing the two match
// tables alone. "x_tables" is the ratio of the two.
#include <chrono>

#include <benchmark/benchmark.h>

#include "util/GeneralUAlerts.h"
#include "BenchApplication.h"
#include "BenchGrids.h"
#include "analysis/match/GridMatches.h"
#include "grid/Grid.h"
#include "numeric/Int16MatrixT.h"
#include "util/OStream.h"

namespace {

void BM_MatchTables200x100(benchmark::State& state) {
    // Labels are measured in the installed fonts.
    tavrobench::ensureApplication();
    auto g = tvbench::randomGrid(200, 100, 32);
    g->setData(QStringLiteral("Match"), QStringLiteral("11,0,60,1"));
    tv::GeneralU::gReportWindowMaker = [](const QString&, const QString& format, std::int64_t capacity) {
        return fw::Ref<tv::OStream>::make(format, capacity);
    };
    using Clock = std::chrono::steady_clock;
    double runSeconds = 0, tableSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            tv::GridMatches run(g, 0);
            run.OutputMatches();
        }
        const auto t1 = Clock::now();
        {
            benchmark::DoNotOptimize(g->MakeEMatchMatrixT(1, false)->Bound());
            benchmark::DoNotOptimize(g->MakeCMatchMatrixT(1, false)->Bound());
        }
        const auto t2 = Clock::now();
        runSeconds += std::chrono::duration<double>(t1 - t0).count();
        tableSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    tv::GeneralU::gReportWindowMaker = nullptr;
    state.counters["x_tables"] = tableSeconds > 0 ? runSeconds / tableSeconds : 0;
    state.counters["ms"] = 1000 * runSeconds / double(state.iterations());
}

} // namespace

BENCHMARK(BM_MatchTables200x100)->UseManualTime()->Unit(benchmark::kMillisecond);
