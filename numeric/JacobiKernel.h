#pragma once
// The threshold Jacobi decomposition that the double and single eigen kinds
// share. Every quantity is computed in double and stored in Cell, so the
// single kind narrows each stored value as its results require while the
// double kind computes plainly.
#include <cmath>
#include <cstdint>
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

// x(i), y(i) <- x(i) c - y(i) s, x(i) s + y(i) c for i < count: each computed
// in double from the old pair and stored in Cell.
void RotatePair(double* x, double* y, qsizetype count, double c, double s);
void RotatePair(float* x, float* y, qsizetype count, double c, double s);

template <class Cell>
Result<Cell> Decompose(const fw::Array2D<Cell>& data) {
    const qsizetype n = data.rows();
    // Only the upper triangle (i <= j) of the data is read. It is kept in
    // both triangles, so that every rotation reads its two rows in order.
    // While a sweep works on row l, cell {i, j} (i < j) is current in both
    // of its places when l <= i, except that column l below the diagonal
    // waits until row l is done; when i < l only its lower place (row j) is,
    // as no rotation of the sweep reads the upper one again. Each sweep
    // starts by copying the lower triangle onto the upper.
    std::vector<Cell> a(size_t(n * n));
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = i; j < n; ++j)
            a[size_t(i * n + j)] = a[size_t(j * n + i)] = data(i, j);
    // The rotations accumulate in rt's rows (the transpose of the rotation
    // matrix), so that each update reads memory in order.
    std::vector<Cell> rt(size_t(n * n), Cell(0));
    for (qsizetype i = 0; i < n; ++i)
        rt[size_t(i * n + i)] = Cell(1);
    auto at = [&](qsizetype i, qsizetype j) -> Cell& { return a[size_t(i * n + j)]; };

    // The norm: roots of the magnitudes over rows 1.. of the upper triangle,
    // diagonal included.
    Cell s = 0;
    for (qsizetype i = 1; i < n; ++i)
        for (qsizetype j = i; j < n; ++j)
            s = Cell(double(s) + std::sqrt(std::fabs(double(at(i, j)))));
    Cell norm = Cell(std::sqrt(2.0 * double(s)));
    if (double(norm) < 0.000001)
        norm = Cell(0.000001);
    const Cell bound = Cell(double(norm) * 0.000001 / double(n));
    Cell threshold = norm;

    auto rotate = [&](qsizetype l, qsizetype m) {
        const double all = at(l, l), amm = at(m, m), alm = at(l, m);
        const Cell x0 = Cell(0.5 * (all - amm));
        Cell y = Cell(-alm / std::sqrt(alm * alm + double(x0) * double(x0)));
        if (x0 < 0)
            y = -y;
        const Cell sn = Cell(double(y) / std::sqrt(2.0 * (1.0 + std::sqrt(std::fabs(1.0 - double(y) * double(y))))));
        const Cell s2 = Cell(double(sn) * double(sn));
        const Cell c = Cell(std::sqrt(1.0 - double(s2)));
        const Cell c2 = Cell(double(c) * double(c));
        const Cell sc = Cell(double(sn) * double(c));
        // Every cell of rows l and m outside columns l and m pairs with its
        // partner in the other row; the three cells of the pair itself are
        // set below from their old values (read above). Column m below row
        // l takes its new values at once; column l waits for mirrorRow.
        Cell* const cells = a.data();
        Cell* const rowL = cells + l * n;
        Cell* const rowM = cells + m * n;
        RotatePair(rowL, rowM, n, double(c), double(sn));
        for (qsizetype i = l + 1; i < n; ++i)
            cells[i * n + m] = rowM[i];
        RotatePair(&rt[size_t(l * n)], &rt[size_t(m * n)], n, double(c), double(sn));
        at(l, l) = Cell(all * double(c2) + amm * double(s2) - 2.0 * alm * double(sc));
        at(m, m) = Cell(all * double(s2) + amm * double(c2) + 2.0 * alm * double(sc));
        at(l, m) = at(m, l) = Cell((all - amm) * double(sc) + alm * (double(c2) - double(s2)));
    };

    // Column l below the diagonal from row l, once row l is done.
    auto mirrorRow = [&](qsizetype l) {
        for (qsizetype i = l + 1; i < n; ++i)
            at(i, l) = at(l, i);
    };
    // The upper triangle from the lower, when a sweep starts.
    auto mirrorLower = [&] {
        for (qsizetype i = 0; i < n; ++i)
            for (qsizetype j = i + 1; j < n; ++j)
                at(i, j) = at(j, i);
    };

    if (n - 1 > 0) {
        for (;;) {
            threshold = Cell(double(threshold) / double(n));
            bool rotated = true;
            int sweeps = 0;
            while (rotated && sweeps < kMaxSweepsPerLevel) {
                rotated = false;
                ++sweeps;
                mirrorLower();
                for (qsizetype l = 0; l < n; ++l) {
                    bool rowRotated = false;
                    for (qsizetype m = l + 1; m < n; ++m)
                        if (std::fabs(double(at(l, m))) > double(threshold)) {
                            rotate(l, m);
                            rowRotated = true;
                        }
                    if (rowRotated) {
                        mirrorRow(l);
                        rotated = true;
                    }
                }
            }
            if (rotated || bound > threshold)
                break;
        }
    }

    // Largest diagonal first; equal values keep their column order.
    Result<Cell> r;
    r.values.reserve(size_t(n));
    r.vectors.resize(size_t(n * n));
    std::vector<bool> picked(size_t(n), false);
    for (qsizetype j = 0; j < n; ++j) {
        qsizetype best = -1;
        for (qsizetype k = 0; k < n; ++k)
            if (!picked[size_t(k)] && (best < 0 || at(k, k) > at(best, best)))
                best = k;
        picked[size_t(best)] = true;
        const Cell v = at(best, best) < 0 ? Cell(0) : at(best, best);
        r.values.push_back(v);
        r.total = Cell(double(r.total) + double(v));
        for (qsizetype i = 0; i < n; ++i)
            r.vectors[size_t(j * n + i)] = rt[size_t(best * n + i)];
    }
    return r;
}

} // namespace tv::JacobiKernel
