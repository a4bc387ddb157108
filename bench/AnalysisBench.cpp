// Analysis speed: CalcEigen on random symmetric matrices of 50, 100 and 200
// rows (bench/eigen-numpy.py times numpy's eigh on the same sizes in the same
// run and prints the ratios), and the principal components plus both FOCUS
// chains of a 200-element x 100-construct grid (target: under 200 ms), and
// the FOCUS chains of grids of 500 and 1,000 elements against a plain sort
// of their pairs.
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
// A second look, timing a replay of one decomposition's recorded rotations
// (the same rows, stores and cosines, without the search or the sine chain)
// and dropping one piece of the replay at a time, all in one run: the full
// decomposition 21.7 ms, the replay 19.1 ms, so the search and the chain
// cost only about 2.6 ms and are otherwise hidden under the row work. Of the
// replay, the working matrix's rows take 4.7 ms, the accumulated rows 5.2 ms
// (both about the 100 cycles that their products need at two vector
// products a cycle), the delayed column stores 7.7 ms and the rest 1.6 ms;
// the parts add up. A decomposition flushes about 21,000 blocks, 2.5 tiles
// (20 rows of a block) a rotation, plus about 14 single-cell column stores
// a rotation: some 150 cycles a rotation for that little work, so the
// column stores wait on memory (cachegrind with this processor's caches: 24
// first-level write misses and 59 read misses a rotation, 8 second-level
// misses). Partners are dense (on average the next pair lies 1.9 columns
// on, and a flushed block has 5.8 of its 8 columns rotated). Tried without
// gain, bits unchanged, each against the unchanged build in the same run:
// software prefetch of the next partner's two rows (22.7 against 21.1 ms;
// of its accumulated row alone 22.4 against 21.2), of a block's destination
// lines on entering the block (24.9 against 21.8) or a few tiles ahead
// within the flush (21.7 and 22.0 against 21.3); tiles that skip the half of
// a block without a rotated column (21.9 against 21.2); single-cell column
// stores instead of tiles (24.4 against 21.2; with a vector for the next
// partner's row only, 23.2 against 21.4); the 4 x 4 transposes built from
// half-row loads (21.1 against 21.2); the next pair guessed from row l's old
// cells (right 98.3% of the time), checked without a branch and searched for
// only when wrong (21.5 against 21.4); a flush's tiles written from its last
// row up, so that the rows the next rotations read are written last (21.0
// against 21.1 over eight turns each, within the noise). In every try an
// extra memory request slowed the sweeps. Deferring part of a flush into
// the next rotations' row loops (not tried) is unlikely to hide it: those
// loops already store a 256-bit vector every cycle, which is this
// processor's store rate. A gain needs column stores that touch fewer lines
// of memory a pass.
#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchClock.h"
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

// The FOCUS chains (the interior variant) of a grid of n elements and n / 4
// constructs, both matrices, against std::stable_sort of the same matrices'
// pairs as plain (value, i, j) values, best first, timed in the same
// iteration: x_sort, at most 3 for 1,000 x 250. The chains once sorted every
// pair as an object in a Variant, compared through two casts and reference
// counts: 3.8 s for 1,000 x 250, 32 to 66 times the plain sort and growing
// with the grid. matrices_ms: making the two matrices, apart.
struct FocusPair {
    float value;
    std::int32_t i, j;
};
std::vector<FocusPair> focusPairs(const tv::MatchMatrix& m) {
    std::vector<FocusPair> pairs;
    const std::int64_t n = m.RowBound() + 1;
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = 0; j < n; ++j)
            if (i != j && (!m.Upper || i < j))
                pairs.push_back({m.Data(i, j), std::int32_t(i), std::int32_t(j)});
    return pairs;
}
void BM_FocusChains(benchmark::State& state) {
    const int ne = int(state.range(0));
    auto g = tvbench::randomGrid(ne, ne / 4);
    double chains = 0, sorts = 0, matrices = 0;
    for (auto _ : state) {
        double t = tavrobench::threadCpuSeconds();
        auto e = g->MakeEMatchMatrix(1.0, false);
        auto c = g->MakeCMatchMatrix(1.0, false);
        matrices += tavrobench::threadCpuSeconds() - t;
        auto pe = focusPairs(*e), pc = focusPairs(*c);
        t = tavrobench::threadCpuSeconds();
        c->CalcFOCUSInterior();
        e->CalcFOCUSInterior();
        chains += tavrobench::threadCpuSeconds() - t;
        benchmark::DoNotOptimize(e->Links->Bound() + c->Links->Bound());
        t = tavrobench::threadCpuSeconds();
        for (auto* pairs : {&pc, &pe})
            std::stable_sort(pairs->begin(), pairs->end(),
                             [](const FocusPair& a, const FocusPair& b) { return a.value > b.value; });
        sorts += tavrobench::threadCpuSeconds() - t;
        benchmark::DoNotOptimize(pe.data());
        g->ResetSorts(true, true);
    }
    const double k = 1e3 / double(state.iterations());
    state.counters["chains_ms"] = chains * k;
    state.counters["sort_ms"] = sorts * k;
    state.counters["matrices_ms"] = matrices * k;
    if (sorts > 0)
        state.counters["x_sort"] = chains / sorts;
}
BENCHMARK(BM_FocusChains)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
