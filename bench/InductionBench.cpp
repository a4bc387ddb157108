// Reading an induction case file and listing its rules must cost no more
// than reading the same file as a grid. The file, made here, has 20,000
// cases and 12 attributes of 3 to 5 values (a few missing). Each iteration
// times the grid reader of kind 8 on the file (Grid::Decode), then
// cInduct::Decode of it followed by the induction listing of the last
// attribute into a string stream, and reports both with their ratio
// (x_grid). Cold is one iteration on text sources made for it; Warm repeats.
// Target: x_grid at most 2.
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/BenchRatio.h"
#include "grid/Grid.h"
#include "text/OStream.h"
#include "text/cText.h"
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

void BM_InductionAgainstGrid(benchmark::State& state) {
    tavrobench::againstReference(state, "grid", readAsGrid, "induct", readAndInduct);
}

} // namespace

BENCHMARK(BM_InductionAgainstGrid)->Name("Induction/Cold")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InductionAgainstGrid)->Name("Induction/Warm")->Unit(benchmark::kMillisecond);
