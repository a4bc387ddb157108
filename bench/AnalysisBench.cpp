// Analysis speed: CalcEigen on random symmetric matrices of 50, 100 and 200
// rows (bench/eigen-numpy.py times numpy's eigh on the same sizes in the same
// run and prints the ratios), and the principal components plus both FOCUS
// chains of a 200-element x 100-construct grid (target: under 200 ms).
#include <random>

#include <benchmark/benchmark.h>

#include "BenchGrids.h"
#include "analysis/MatchMatrix.h"
#include "grid/Grid.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquareEigen.h"

namespace {

tv::DoubleMatrixSquareEigen randomSymmetric(qsizetype n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> cell(-1, 1);
    tv::DoubleMatrixSquareEigen m(n);
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = i; j < n; ++j) {
            const double v = cell(rng);
            m.Data(i, j) = v;
            m.Data(j, i) = v;
        }
    return m;
}

void BM_CalcEigen(benchmark::State& state) {
    auto m = randomSymmetric(state.range(0), 24);
    for (auto _ : state) {
        m.CalcEigen(0.0001);
        benchmark::DoNotOptimize(m.TotEV);
    }
}
BENCHMARK(BM_CalcEigen)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_GridPCAAndFocus200x100(benchmark::State& state) {
    auto g = tvbench::randomGrid(200, 100);
    for (auto _ : state) {
        fw::Array<double> means;
        fw::Array2D<double> elements, constructs;
        benchmark::DoNotOptimize(g->GetEigen(false, false, 0, means, elements, constructs));
        auto e = g->MakeEMatchMatrix(1.0, false);
        auto c = g->MakeCMatchMatrix(1.0, false);
        e->CalcFOCUSInterior();
        c->CalcFOCUSInterior();
        benchmark::DoNotOptimize(e->Links->Bound() + c->Links->Bound());
        g->ResetSorts(true, true);
    }
}
BENCHMARK(BM_GridPCAAndFocus200x100)->Unit(benchmark::kMillisecond);

} // namespace
