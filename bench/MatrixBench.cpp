// Dense matrix speed: the double product of two 500 x 500 matrices and the
// inversion of a 300 x 300 matrix. bench/table.py times the same two
// operations in numpy on one thread and prints the ratios (make bench).
//
// The inverse is complete-pivoting Gauss-Jordan: every step reads and writes
// the whole 720 KB matrix, more than one core's second-level cache on the
// AMD EPYC test machine (512 KB), so a step costs what moving the matrix
// through the cache costs. A step used to make three such passes: the pivot
// search, the pivot column's scaling (one cell a row, a stride of a row) and
// the elimination. The elimination now scales each row's pivot-column cell
// and searches the row for the next pivot while the row is in registers, one
// pass a step: 7.64 ms -> 6.30 ms against numpy's 2.42 ms, 3.15x -> 2.61x
// (table.py, same machine and processor, best of 5 turns). What is left is
// the elimination's product and sum for each cell, kept apart (no fused
// multiply-add) so that the bits stay those of the cell-by-cell loops, and
// the column exchanges, which walk a column of the matrix.
#include <random>

#include <benchmark/benchmark.h>

#include "numeric/DoubleMatrixSquare.h"

namespace {

tv::DoubleMatrixSquare randomMatrix(qsizetype n, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> cell(-1, 1);
    tv::DoubleMatrixSquare m(n);
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j)
            m.Data(i, j) = cell(rng) + (i == j ? double(n) : 0);   // well away from singular
    return m;
}

void BM_MatrixProduct500(benchmark::State& state) {
    const auto a = randomMatrix(500, 1), b = randomMatrix(500, 2);
    tv::DoubleMatrix p;
    for (auto _ : state) {
        p.Multiply(a, b);
        benchmark::DoNotOptimize(p.Data(0, 0));
    }
}
BENCHMARK(BM_MatrixProduct500)->Unit(benchmark::kMillisecond);

void BM_MatrixInverse300(benchmark::State& state) {
    // Each round inverts the last round's inverse, so the matrix stays as
    // well conditioned as the first.
    auto m = randomMatrix(300, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.Inverse());
}
BENCHMARK(BM_MatrixInverse300)->Unit(benchmark::kMillisecond);

} // namespace
