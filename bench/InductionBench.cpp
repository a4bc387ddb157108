// Reading an induction case file and listing its rules must cost no more
// than reading the same file as a grid. The file, made here, has 20,000
// cases and 12 attributes of 3 to 5 values (a few missing). Each iteration
// times the grid reader of kind 8 on the file (Grid::Decode), then
// cInduct::Decode of it followed by the induction listing of the last
// attribute into a string stream, and reports both with their ratio
// (x_grid). Cold is the first of each in a fresh process (tavro_bench_once,
// started once per sample, the grid read and the induction each in its own
// process; the medians of seven), what a developer waits for the first time;
// Warm repeats both in this process. Cold also gives its ratio to warm
// (x_warm, x_warm_grid), which shows what a first run costs beyond a repeat.
// Target: x_grid at most 2, cold and warm.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "bench/BenchChild.h"
#include "bench/BenchRatio.h"
#include "grid/Grid.h"
#include "util/OStream.h"
#include "util/cText.h"
#include "tools/induction/cInduct.h"
#include "util/GeneralU.h"

namespace {

using Clock = std::chrono::steady_clock;

const QString& caseFile() {
    static const QString text = [] {
        tv::GeneralU::Init();
        const int na = 12, ne = 20000;
        QString t = QStringLiteral("\tD\t1\t%1\t%2\n").arg(na).arg(ne);
        for (int a = 0; a < na; ++a) {
            t += QStringLiteral("a%1").arg(a);
            for (int v = 0; v < 3 + a % 3; ++v)
                t += QStringLiteral("\tv%1").arg(v);
            t += QLatin1Char('\n');
        }
        std::uint32_t seed = 2024;
        for (int j = 0; j < ne; ++j) {
            for (int a = 0; a < na; ++a) {
                seed = seed * 1664525u + 1013904223u;
                const std::uint32_t r = seed >> 8;
                if (a > 0)
                    t += QLatin1Char('\t');
                t += r % 50 == 0 ? QStringLiteral("?") : QString::number(1 + r % std::uint32_t(3 + a % 3));
            }
            t += QLatin1Char('\n');
        }
        return t;
    }();
    return text;
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double readAsGrid() {
    auto source = fw::Ref<tv::cText>::make(caseFile());
    const auto start = Clock::now();
    auto grid = tv::Grid::New();
    benchmark::DoNotOptimize(grid->Decode(source));
    return seconds(start);
}

double readAndInduct() {
    auto source = fw::Ref<tv::cText>::make(caseFile());
    const auto start = Clock::now();
    tv::cInduct data;
    if (!data.Decode(source))
        return 0;
    tv::OStream out(QStringLiteral("-0"), 1000);
    data.Induct(data.Getna() - 1, out);
    benchmark::DoNotOptimize(out.GetString(false));
    return seconds(start);
}

// The warm figures, for the cold run's ratios: the medians of a few repeats
// in this process.
struct Warm {
    double grid = 0, induct = 0;
};

Warm warmTimes() {
    std::vector<double> grids, inducts;
    for (int i = 0; i < 5; ++i) {
        grids.push_back(readAsGrid());
        inducts.push_back(readAndInduct());
    }
    return {tavrobench::median(grids), tavrobench::median(inducts)};
}

void BM_InductionWarm(benchmark::State& state) {
    tavrobench::againstReference(state, "grid", readAsGrid, "induct", readAndInduct);
}

void BM_InductionCold(benchmark::State& state) {
    const QString path =
        QDir::tempPath() + QStringLiteral("/tavro-induction-bench-%1.txt").arg(QCoreApplication::applicationPid());
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(caseFile().toUtf8()) < 0) {
            state.SkipWithError("the case file could not be written");
            return;
        }
    }
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    std::vector<double> grids, inducts, cpuGrids, cpuInducts;
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) {
            const auto grid = tavrobench::runChild({once, "induction", path.toStdString(), "grid"});
            const auto induct = tavrobench::runChild({once, "induction", path.toStdString(), "induct"});
            if (!grid.ok || !induct.ok || grid.numbers.size() < 2 || induct.numbers.size() < 2) {
                state.SkipWithError("tavro_bench_once failed");
                break;
            }
            grids.push_back(grid.numbers[0]);
            inducts.push_back(induct.numbers[0]);
            cpuGrids.push_back(grid.numbers[1]);
            cpuInducts.push_back(induct.numbers[1]);
        }
    }
    QFile::remove(path);
    if (grids.empty())
        return;
    const Warm warm = warmTimes();
    const double grid = tavrobench::median(grids), induct = tavrobench::median(inducts);
    state.counters["grid_ms"] = grid * 1e3;
    state.counters["induct_ms"] = induct * 1e3;
    state.counters["x_grid"] = induct / grid;
    state.counters["x_grid_cpu"] = tavrobench::median(cpuInducts) / tavrobench::median(cpuGrids);
    state.counters["warm_grid_ms"] = warm.grid * 1e3;
    state.counters["warm_induct_ms"] = warm.induct * 1e3;
    state.counters["x_warm"] = induct / warm.induct;
    state.counters["x_warm_grid"] = grid / warm.grid;
}

} // namespace

BENCHMARK(BM_InductionCold)->Name("Induction/Cold")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InductionWarm)->Name("Induction/Warm")->Unit(benchmark::kMillisecond);
