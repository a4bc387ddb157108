// Analysis speed: CalcEigen on random symmetric matrices of 50, 100 and 200
// rows (bench/eigen-numpy.py times numpy's eigh on the same sizes in the same
// run and prints the ratios), and the principal components plus both FOCUS
// chains of a 200-element x 100-construct grid (target: under 200 ms).
//
// Where CalcEigen/200 spends its time (perf record, AVX2 build, AMD EPYC):
// one decomposition makes about 118,000 rotations in 23 sweeps, about 180 ns
// a rotation. Each rotation's rows of the working matrix and of the
// accumulated rotations take four products per pair of cells, kept apart
// from their sums; at two vector products a cycle those alone are about 200
// cycles of the rotation, 40% of the profile, and leaving the accumulated
// rows out altogether saves only 4 of the 21 ms. The chain of roots and
// quotients behind each sine and cosine takes about 20% of the samples, and
// the delayed column stores with their transposed tiles about 20%. numpy's
// eigh reduces the matrix to tridiagonal form instead, with far fewer
// operations; at this order of rotations 5x numpy (16.5 ms) would need every
// rotation's work outside its row products to shrink by about a third.
// Tried without gain, bits unchanged: the accumulated rows of a row's whole
// pass applied together at its end in column groups kept in registers
// (slower, 23.3 ms, as the sine chain lost the work that hid it), two
// rotations' accumulated rows in one pass (no change), the sine chain split
// finer between halves of the row loops (no change), and the search for the
// next pair four cells at a time (slower).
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
