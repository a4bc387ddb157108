// Messages and factors shared by the matrix kinds.
#include "numeric/MatrixKernels.h"

#include <cmath>
#include <cstring>

#include "util/DataException.h"

namespace tv::MatrixKernels {

QString Shape(qsizetype rows, qsizetype columns) { return QStringLiteral("%1 by %2").arg(rows).arg(columns); }

void Fail(const QString& message) { throw MatrixException(message); }

void RequireColumns(qsizetype rows, qsizetype columns, const char* operation) {
    if (columns < rows)
        throw fw::OutOfBoundsException(QStringLiteral("%1 needs a square matrix, not a %2 matrix")
                                           .arg(QLatin1String(operation), Shape(rows, columns)));
}

float MeanFactor(qsizetype count) { return count > 0 ? float(1.0 / double(count)) : 1.0f; }

namespace {

// The cells of one tile as in ProductAB: each lane of a vector is one cell,
// which adds its terms in ascending k and rounds every step in the cell type.
template <class Cell>
inline __attribute__((always_inline)) void productTile(const Cell* a, qsizetype stepI, qsizetype stepK,
                                                       const Cell* panel, qsizetype terms, Cell* out,
                                                       qsizetype outStride) {
    typedef Cell Lanes __attribute__((vector_size(32)));
    constexpr qsizetype W = qsizetype(sizeof(Lanes) / sizeof(Cell));
    constexpr qsizetype V = kTileColumns / W;
    static_assert(V * W == kTileColumns);
    // The loops over the tile are unrolled so that the sums stay in registers.
    Lanes acc[kTileRows][V];
#pragma GCC unroll 8
    for (qsizetype r = 0; r < kTileRows; ++r)
#pragma GCC unroll 8
        for (qsizetype v = 0; v < V; ++v)
            acc[r][v] = Lanes{};
    const Cell* a0 = a;
    const Cell* a1 = a + stepI;
    const Cell* a2 = a + 2 * stepI;
    const Cell* a3 = a + 3 * stepI;
    static_assert(kTileRows == 4);
    for (qsizetype k = 0; k < terms; ++k) {
        Lanes y[V];
#pragma GCC unroll 8
        for (qsizetype v = 0; v < V; ++v)
            std::memcpy(&y[v], panel + k * kTileColumns + v * W, sizeof(Lanes));
        const qsizetype at = k * stepK;
        const Cell x[kTileRows] = {a0[at], a1[at], a2[at], a3[at]};
#pragma GCC unroll 8
        for (qsizetype r = 0; r < kTileRows; ++r)
#pragma GCC unroll 8
            for (qsizetype v = 0; v < V; ++v)
                acc[r][v] = acc[r][v] + x[r] * y[v];
    }
#pragma GCC unroll 8
    for (qsizetype r = 0; r < kTileRows; ++r)
#pragma GCC unroll 8
        for (qsizetype v = 0; v < V; ++v)
            std::memcpy(out + r * outStride + v * W, &acc[r][v], sizeof(Lanes));
}

} // namespace

// Built twice, for processors with 256-bit vectors and for all others; the
// loader picks one. Neither fuses a multiply into an add, so both give the
// same bits.
__attribute__((target_clones("avx2", "default"))) void ProductTile(const double* a, qsizetype stepI, qsizetype stepK,
                                                                   const double* panel, qsizetype terms,
                                                                   double* out, qsizetype outStride) {
    productTile(a, stepI, stepK, panel, terms, out, outStride);
}

__attribute__((target_clones("avx2", "default"))) void ProductTile(const float* a, qsizetype stepI, qsizetype stepK,
                                                                   const float* panel, qsizetype terms, float* out,
                                                                   qsizetype outStride) {
    productTile(a, stepI, stepK, panel, terms, out, outStride);
}

namespace {

typedef double Quad __attribute__((vector_size(32)));
typedef long long QuadBits __attribute__((vector_size(32)));

// row[m] = pivot[m] * f + row[m] for from <= m < to, four cells at a time;
// answers the largest magnitude of the new cells, 0 for none above 0, when
// `largest` (a value that is not a number is never larger, as in a plain
// comparison), else 0.
template <bool largest>
inline __attribute__((always_inline)) double addMultiple(double* __restrict row, const double* __restrict pivot,
                                                         double f, qsizetype from, qsizetype to) {
    const QuadBits noSign = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL, 0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
    Quad most = {0, 0, 0, 0};
    qsizetype m = from;
    for (; m + 4 <= to; m += 4) {
        Quad p, r;
        std::memcpy(&p, pivot + m, sizeof p);
        std::memcpy(&r, row + m, sizeof r);
        r = p * f + r;
        std::memcpy(row + m, &r, sizeof r);
        if constexpr (largest) {
            const Quad a = Quad(QuadBits(r) & noSign);
            most = a > most ? a : most;
        }
    }
    double best = 0;
    if constexpr (largest)
        for (int lane = 0; lane < 4; ++lane)
            if (most[lane] > best)
                best = most[lane];
    for (; m < to; ++m) {
        row[m] = pivot[m] * f + row[m];
        if (largest && std::fabs(row[m]) > best)
            best = std::fabs(row[m]);
    }
    return best;
}

// The largest magnitude of cells[0..count); 0 for none above 0. A value
// that is not a number is never larger, as in a plain comparison.
inline __attribute__((always_inline)) double largestOf(const double* cells, qsizetype count) {
    const QuadBits noSign = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL, 0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
    Quad largest = {0, 0, 0, 0};
    qsizetype k = 0;
    for (; k + 4 <= count; k += 4) {
        Quad v;
        std::memcpy(&v, cells + k, sizeof v);
        const Quad a = Quad(QuadBits(v) & noSign);
        largest = a > largest ? a : largest;
    }
    double best = 0;
    for (int lane = 0; lane < 4; ++lane)
        if (largest[lane] > best)
            best = largest[lane];
    for (; k < count; ++k)
        if (std::fabs(cells[k]) > best)
            best = std::fabs(cells[k]);
    return best;
}

// Row j's part in the search of LargestMagnitude, `largest` the largest
// magnitude of its cells past `from`: when that beats `best`, the row's first
// cell of that magnitude becomes the one answered.
inline __attribute__((always_inline)) void keepLargest(const double* cells, qsizetype j, qsizetype from,
                                                       double largest, double& best, double& value, qsizetype& row,
                                                       qsizetype& column) {
    if (!(largest > best))
        return;
    qsizetype k = from;
    while (std::fabs(cells[k]) != largest)
        ++k;
    best = largest;
    value = cells[k];
    row = j;
    column = k;
}

} // namespace

// Built for processors with 256-bit vectors and for all others, as the
// product's tiles; neither fuses a multiply into an add.
__attribute__((target_clones("avx2", "default"))) double LargestMagnitude(const double* w, qsizetype n,
                                                                        qsizetype from, qsizetype& row,
                                                                        qsizetype& column) {
    // The first cell of a row's largest magnitude is what the cell-by-cell
    // search in row order keeps, when that magnitude beats the rows before.
    double best = 0, value = 0;
    for (qsizetype j = from; j < n; ++j) {
        const double* cells = w + j * n;
        keepLargest(cells, j, from, largestOf(cells + from, n - from), best, value, row, column);
    }
    return value;
}

__attribute__((target_clones("avx2", "default"))) double EliminateWithRow(double* w, qsizetype n, qsizetype i,
                                                                        double p, qsizetype& row,
                                                                        qsizetype& column) {
    // Each row's cell of column i, and then nothing else of the row, is what
    // its elimination reads; so each row is scaled, eliminated and searched
    // in one visit, and the matrix passes through the cache once a step.
    const double* pivot = w + i * n;
    double best = 0, value = 0;
    for (qsizetype l = 0; l < n; ++l) {
        if (l == i)
            continue;
        double* cells = w + l * n;
        const double f = -cells[i] / p;
        cells[i] = f;
        addMultiple<false>(cells, pivot, f, 0, i);
        if (l < i) {
            addMultiple<false>(cells, pivot, f, i + 1, n);
        } else {
            const double largest = addMultiple<true>(cells, pivot, f, i + 1, n);
            keepLargest(cells, l, i + 1, largest, best, value, row, column);
        }
    }
    return value;
}

} // namespace tv::MatrixKernels
