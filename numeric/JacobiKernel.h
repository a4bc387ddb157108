#pragma once
// The threshold Jacobi decomposition that the double and single eigen kinds
// share. Every quantity is computed in double and stored in Cell, so the
// single kind narrows each stored value as its results require while the
// double kind computes plainly.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/Array2D.h"

namespace tv::JacobiKernel {

// A decomposition: `values` largest first (negatives stored as 0), `vectors`
// row r = the eigenvector of values[r] (rows, so they read in order), and
// their total.
template <class Cell>
struct Result {
    std::vector<Cell> values;
    std::vector<Cell> vectors;   // n x n, row major
    Cell total = 0;
};

// An eigenvalue's per cent of the total; 0 when the total is not above 0
// (a matrix without variation), never 0 / 0.
inline double Percent(double value, double total) { return total > 0 ? 100 * value / total : 0; }

// Sweeps at one threshold stop after this many; rounding then keeps some
// cell above the threshold (large values in single precision) and further
// sweeps cannot lower it.
constexpr int kMaxSweepsPerLevel = 50;

// The builds of the rotation loops: the plain one runs everywhere, the
// others where the processor has their vector instructions. All give the same
// bits; Decompose without a build uses the widest the processor runs, chosen
// once.
enum class Build { Plain, Avx2, Avx512 };
// The builds this processor runs, Plain first.
std::vector<Build> AvailableBuilds();
Build ChosenBuild();

// Rotates the working matrix `a` (n x n, both triangles, as Decompose keeps
// it) and the accumulated rotations `rt` until the threshold falls below
// `bound` or rounding stops a level.
void Sweep(double* a, double* rt, qsizetype n, double norm, double bound, Build build);
void Sweep(float* a, float* rt, qsizetype n, float norm, float bound, Build build);

// Working cells starting on a 64-byte boundary, so that when a row's size is
// a multiple of 64 bytes the vector loads and stores of the rotations never
// straddle two memory lines. All 0 at first.
template <class Cell>
class AlignedCells {
public:
    explicit AlignedCells(size_t count) : storage_(count + kPad, Cell(0)) {
        const auto address = reinterpret_cast<std::uintptr_t>(storage_.data());
        cells_ = storage_.data() + (64 - address % 64) % 64 / sizeof(Cell);
    }
    Cell* data() { return cells_; }
    Cell& operator[](size_t i) { return cells_[i]; }

private:
    static constexpr size_t kPad = 64 / sizeof(Cell);
    std::vector<Cell> storage_;
    Cell* cells_;
};

// The decomposition from a rotated matrix: its diagonal (`diagonal(k)` for k
// < n) gives the eigenvalues, largest first and equal values in column order,
// and the accumulated rotations' rows `rt` (n x n, row major) their vectors.
template <class Cell, class Diagonal>
Result<Cell> Ordered(qsizetype n, Diagonal diagonal, const Cell* rt) {
    Result<Cell> r;
    r.values.reserve(size_t(n));
    r.vectors.resize(size_t(n * n));
    std::vector<bool> picked(size_t(n), false);
    for (qsizetype j = 0; j < n; ++j) {
        qsizetype best = -1;
        for (qsizetype k = 0; k < n; ++k)
            if (!picked[size_t(k)] && (best < 0 || diagonal(k) > diagonal(best)))
                best = k;
        picked[size_t(best)] = true;
        const Cell v = diagonal(best) < 0 ? Cell(0) : diagonal(best);
        r.values.push_back(v);
        r.total = Cell(double(r.total) + double(v));
        for (qsizetype i = 0; i < n; ++i)
            r.vectors[size_t(j * n + i)] = rt[size_t(best * n + i)];
    }
    return r;
}

// The first threshold and the one the sweeps stop below, from the matrix's
// upper triangle (`cell(i, j)` for i <= j): the norm is the root of twice
// the roots of the magnitudes over rows 1.. (diagonal included).
template <class Cell, class Cells>
std::pair<Cell, Cell> Limits(qsizetype n, Cells cell) {
    Cell s = 0;
    for (qsizetype i = 1; i < n; ++i)
        for (qsizetype j = i; j < n; ++j)
            s = Cell(double(s) + std::sqrt(std::fabs(double(cell(i, j)))));
    Cell norm = Cell(std::sqrt(2.0 * double(s)));
    if (double(norm) < 0.000001)
        norm = Cell(0.000001);
    return {norm, Cell(double(norm) * 0.000001 / double(n))};
}

template <class Cell>
Result<Cell> Decompose(const fw::Array2D<Cell>& data, Build build = ChosenBuild()) {
    const qsizetype n = data.rows();
    // Only the upper triangle (i <= j) of the data is read. It is kept in
    // both triangles, so that every rotation reads its two rows in order.
    // While a sweep works on row l, cell {i, j} (i < j) is current in both
    // of its places when l <= i, except that column l below the diagonal
    // waits until row l is done, and the column stores of row l's rotations
    // wait until the pass leaves each block of columns (no rotation reads
    // them before); when i < l only its lower place (row j) is, as no
    // rotation of the sweep reads the upper one again. Each sweep starts by
    // copying the lower triangle onto the upper.
    AlignedCells<Cell> a(size_t(n * n));
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = i; j < n; ++j)
            a[size_t(i * n + j)] = a[size_t(j * n + i)] = data(i, j);
    // The rotations accumulate in rt's rows (the transpose of the rotation
    // matrix), so that each update reads memory in order.
    AlignedCells<Cell> rt(size_t(n * n));
    for (qsizetype i = 0; i < n; ++i)
        rt[size_t(i * n + i)] = Cell(1);
    auto at = [&](qsizetype i, qsizetype j) -> Cell& { return a[size_t(i * n + j)]; };

    const auto [norm, bound] = Limits<Cell>(n, at);
    Sweep(a.data(), rt.data(), n, norm, bound, build);

    return Ordered<Cell>(n, [&](qsizetype k) { return at(k, k); }, rt.data());
}

} // namespace tv::JacobiKernel
