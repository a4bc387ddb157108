#pragma once
// The loops that the single and double matrices share, written once over the
// cell type. Products sum each cell's terms in ascending index order (the
// loops are arranged to read memory in order and to compute independent
// cells side by side, which leaves every cell's order of additions as it
// is), and each step is
// rounded in the cell type. Callers check shapes first; these loops index
// the cells unchecked.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "util/WorkStop.h"

namespace tv::MatrixKernels {

// The first of the cells, which an Array2D keeps in one block row after row
// (cell (i, j) at i * columns + j); null when there are none.
template <class Cell>
Cell* Cells(fw::Array2D<Cell>& m) {
    return m.rows() > 0 && m.columns() > 0 ? &m(0, 0) : nullptr;
}
template <class Cell>
const Cell* Cells(const fw::Array2D<Cell>& m) {
    return m.rows() > 0 && m.columns() > 0 ? &m(0, 0) : nullptr;
}

// "2 by 3", for messages.
QString Shape(qsizetype rows, qsizetype columns);
template <class Cell>
QString Shape(const fw::Array2D<Cell>& m) {
    return Shape(m.rows(), m.columns());
}
// Raises MatrixException with the message.
[[noreturn]] void Fail(const QString& message);
// The square operations take their size n from the row count and read n
// columns: fewer raise OutOfBoundsException before anything changes.
void RequireColumns(qsizetype rows, qsizetype columns, const char* operation);

// Source cells converted one by one (integers to the nearest real, singles
// widened exactly).
template <class To, class From>
fw::Array2D<To> Converted(const fw::Array2D<From>& source) {
    fw::Array2D<To> out(source.rows() - 1, source.columns() - 1);
    const From* s = Cells(source);
    To* o = Cells(out);
    const qsizetype n = source.rows() * source.columns();
    for (qsizetype e = 0; e < n; ++e)
        o[e] = static_cast<To>(s[e]);
    return out;
}

template <class Cell>
fw::Array2D<Cell> Transposed(const fw::Array2D<Cell>& source) {
    const qsizetype rows = source.rows(), cols = source.columns();
    fw::Array2D<Cell> out(cols - 1, rows - 1);
    const Cell* s = Cells(source);
    Cell* o = Cells(out);
    for (qsizetype i = 0; i < rows; ++i)
        for (qsizetype j = 0; j < cols; ++j)
            o[j * rows + i] = s[i * cols + j];
    return out;
}

// a + b or a - b, cell by cell; shapes must agree.
template <class Cell>
fw::Array2D<Cell> Sum(const fw::Array2D<Cell>& a, const fw::Array2D<Cell>& b, bool subtract) {
    if (a.rows() != b.rows() || a.columns() != b.columns())
        Fail(QStringLiteral("Cannot %1 a %2 matrix and a %3 matrix: their shapes differ")
                 .arg(subtract ? QStringLiteral("subtract") : QStringLiteral("add"), Shape(a), Shape(b)));
    fw::Array2D<Cell> out(a.rows() - 1, a.columns() - 1);
    const Cell* x = Cells(a);
    const Cell* y = Cells(b);
    Cell* o = Cells(out);
    const qsizetype n = a.rows() * a.columns();
    for (qsizetype e = 0; e < n; ++e)
        o[e] = subtract ? Cell(x[e] - y[e]) : Cell(x[e] + y[e]);
    return out;
}

// The tiles ProductAB computes side by side: kTileRows rows of a against a
// panel of kTileColumns columns of b copied into one block (row k of the
// panel at panel + k * kTileColumns). out(r, c) = the sum over k < terms, in
// ascending order, of a[r * stepI + k * stepK] * panel[k * kTileColumns + c].
constexpr qsizetype kTileRows = 4, kTileColumns = 8;
void ProductTile(const double* a, qsizetype stepI, qsizetype stepK, const double* panel, qsizetype terms, double* out,
                 qsizetype outStride);
void ProductTile(const float* a, qsizetype stepI, qsizetype stepK, const float* panel, qsizetype terms, float* out,
                 qsizetype outStride);

// Steps of Gauss-Jordan elimination on the n x n cells w (row major), the
// same operations as the one-cell loops, several cells at a time:
// LargestMagnitude answers the cell of the largest magnitude among rows and
// columns from..n-1, the first such in row order (its row and column set;
// both left alone and 0 answered when none is above 0). EliminateWithRow, for
// pivot p = w(i, i), sets every cell (l, i) with l != i to -w(l, i) / p and
// then every cell (l, m) with l != i and m != i to w(i, m) * w(l, i) + w(l, m);
// it answers what LargestMagnitude(w, n, i + 1, row, column) would answer
// after it, as those cells are final for the step.
double LargestMagnitude(const double* w, qsizetype n, qsizetype from, qsizetype& row, qsizetype& column);
double EliminateWithRow(double* w, qsizetype n, qsizetype i, double p, qsizetype& row, qsizetype& column);

// rows x columns cells, cell (i, j) the sum over k < terms of a(i, k) b(k, j),
// or of a(k, i) b(k, j) when `transposeA` (a-transposed times b). Each cell
// still adds its terms one by one in ascending k, rounded in the cell type
// after every step; for speed the cells are computed in tiles of kTileRows x
// kTileColumns side by side (the lanes of a vector are independent cells),
// over blocks of rows whose terms stay in the cache, against columns of b
// copied once into contiguous panels.
template <class Cell>
fw::Array2D<Cell> ProductAB(const fw::Array2D<Cell>& a, const fw::Array2D<Cell>& b, qsizetype rows,
                            qsizetype columns, qsizetype terms, bool transposeA = false) {
    fw::Array2D<Cell> out(rows - 1, columns - 1);
    if (rows <= 0 || columns <= 0 || terms <= 0)
        return out;
    // Where a(i, k) lies: i steps over a's rows and k along them, or the reverse.
    const qsizetype stepI = transposeA ? 1 : a.columns(), stepK = transposeA ? a.columns() : 1;
    const qsizetype sb = b.columns();
    const Cell* pa = Cells(a);
    const Cell* pb = Cells(b);
    Cell* po = Cells(out);
    constexpr qsizetype R = kTileRows, C = kTileColumns;
    const qsizetype panels = columns / C, tiled = panels * C, tiledRows = rows / R * R;
    // Panel p holds b(k, p*C + c) at [(p * terms + k) * C + c].
    std::vector<Cell> packed(std::size_t(panels * terms * C));
    for (qsizetype p = 0; p < panels; ++p)
        for (qsizetype k = 0; k < terms; ++k)
            for (qsizetype c = 0; c < C; ++c)
                packed[std::size_t((p * terms + k) * C + c)] = pb[k * sb + p * C + c];
    // Rows in blocks whose terms fit in the second-level cache beside a panel.
    const qsizetype blockRows = std::max<qsizetype>(R, (qsizetype(128 * 1024) / qsizetype(sizeof(Cell)) / terms) / R * R);
    for (qsizetype i0 = 0; i0 < tiledRows; i0 += blockRows) {
        const qsizetype i1 = std::min(tiledRows, i0 + blockRows);
        for (qsizetype p = 0; p < panels; ++p) {
            WorkStop::Poll();
            for (qsizetype i = i0; i < i1; i += R)
                ProductTile(pa + i * stepI, stepI, stepK, packed.data() + p * terms * C, terms, po + i * columns + p * C,
                            columns);
        }
    }
    // The cells outside the tiles, one at a time.
    auto cell = [&](qsizetype i, qsizetype j) {
        Cell sum = 0;
        for (qsizetype k = 0; k < terms; ++k)
            sum = Cell(sum + Cell(pa[i * stepI + k * stepK] * pb[k * sb + j]));
        po[i * columns + j] = sum;
    };
    for (qsizetype i = 0; i < tiledRows; ++i)
        for (qsizetype j = tiled; j < columns; ++j)
            cell(i, j);
    for (qsizetype i = tiledRows; i < rows; ++i)
        for (qsizetype j = 0; j < columns; ++j)
            cell(i, j);
    return out;
}

// Cell (i, j) the sum over k < terms of a(i, k) b(j, k): a times b-transposed.
template <class Cell>
fw::Array2D<Cell> ProductABt(const fw::Array2D<Cell>& a, const fw::Array2D<Cell>& b, qsizetype rows,
                             qsizetype columns, qsizetype terms) {
    fw::Array2D<Cell> out(rows - 1, columns - 1);
    const qsizetype sa = a.columns(), sb = b.columns();
    Cell* po = Cells(out);
    for (qsizetype i = 0; i < rows; ++i) {
        WorkStop::Poll();
        const Cell* x = Cells(a) + i * sa;
        for (qsizetype j = 0; j < columns; ++j) {
            const Cell* y = Cells(b) + j * sb;
            Cell sum = 0;
            for (qsizetype k = 0; k < terms; ++k)
                sum = Cell(sum + Cell(x[k] * y[k]));
            po[i * columns + j] = sum;
        }
    }
    return out;
}

// The single nearest 1 / count, the factor that turns a sum of `count` terms
// into their mean; 1 for no terms.
float MeanFactor(qsizetype count);

template <class Cell>
void MultiplyAll(fw::Array2D<Cell>& m, Cell x) {
    Cell* p = Cells(m);
    const qsizetype n = m.rows() * m.columns();
    for (qsizetype e = 0; e < n; ++e)
        p[e] = Cell(p[e] * x);
}

// How a scaling operation turns a list entry into its factor.
enum class Factor { Entry, Reciprocal, ReciprocalSqRt, SqRt };

// Multiplies row i by the factor of v(i) (perRow) or column j by that of
// v(j). The factors are reals computed once per row or column; the list must
// have one entry per row (column), every factor must be finite and no finite
// cell may become infinite, else MatrixException names the operation and
// nothing changes.
template <class Cell>
void Scale(fw::Array2D<Cell>& m, const fw::Array<Cell>& v, bool perRow, Factor kind, const char* operation) {
    const qsizetype n = perRow ? m.rows() : m.columns();
    if (v.count() != n)
        Fail(QStringLiteral("%1 needs one entry per %2 of the %3 matrix (%4), not %5")
                 .arg(QLatin1String(operation), perRow ? QStringLiteral("row") : QStringLiteral("column"), Shape(m))
                 .arg(n)
                 .arg(v.count()));
    std::vector<double> factors(std::size_t(n), 1.0);
    for (qsizetype e = 0; e < n; ++e) {
        const double x = double(v[e]);
        double f = x;
        switch (kind) {
        case Factor::Entry: f = x; break;
        case Factor::Reciprocal: f = 1 / x; break;
        case Factor::ReciprocalSqRt: f = 1 / std::sqrt(x); break;
        case Factor::SqRt: f = std::sqrt(x); break;
        }
        if (!std::isfinite(f))
            Fail(QStringLiteral("%1 cannot scale by entry %2 of the list (%3): its factor is not a finite number")
                     .arg(QLatin1String(operation))
                     .arg(e)
                     .arg(x));
        factors[std::size_t(e)] = f;
    }
    const qsizetype rows = m.rows(), cols = m.columns();
    Cell* p = Cells(m);
    // A finite cell whose product lies beyond the cell's range would turn
    // infinite: every product is checked before any cell changes.
    for (qsizetype i = 0; i < rows; ++i)
        for (qsizetype j = 0; j < cols; ++j) {
            const double cell = double(p[i * cols + j]);
            const double f = factors[std::size_t(perRow ? i : j)];
            if (std::isfinite(cell) && !std::isfinite(double(Cell(cell * f))))
                Fail(QStringLiteral("%1 cannot scale cell (%2, %3): its product with %4 is beyond the range of a number")
                         .arg(QLatin1String(operation))
                         .arg(i)
                         .arg(j)
                         .arg(f));
        }
    if (perRow) {
        for (qsizetype i = 0; i < rows; ++i)
            for (qsizetype j = 0; j < cols; ++j)
                p[i * cols + j] = Cell(double(p[i * cols + j]) * factors[std::size_t(i)]);
    } else {
        for (qsizetype j = 0; j < cols; ++j)
            for (qsizetype i = 0; i < rows; ++i)
                p[i * cols + j] = Cell(double(p[i * cols + j]) * factors[std::size_t(j)]);
    }
}

// Subtracts from every cell the mean of its column (byColumns) or row. The
// double kind sums in double and multiplies by the reciprocal of the count;
// the single kind sums in single and divides the widened sum by the count.
template <class Cell>
void Center(fw::Array2D<Cell>& m, bool byColumns) {
    const qsizetype rows = m.rows(), cols = m.columns();
    if (rows == 0 || cols == 0)
        return;
    const qsizetype lines = byColumns ? cols : rows;
    const qsizetype length = byColumns ? rows : cols;
    // Cell number t of line l.
    Cell* p = Cells(m);
    const auto at = [=](qsizetype l, qsizetype t) -> Cell& { return p[byColumns ? t * cols + l : l * cols + t]; };
    const double q = 1.0 / double(length);
    for (qsizetype l = 0; l < lines; ++l) {
        Cell mean;
        if constexpr (std::is_same_v<Cell, double>) {
            double sum = 0;
            for (qsizetype t = 0; t < length; ++t)
                sum += at(l, t);
            mean = sum * q;
        } else {
            float sum = 0;
            for (qsizetype t = 0; t < length; ++t)
                sum = float(sum + at(l, t));
            mean = float(double(sum) / double(length));
        }
        for (qsizetype t = 0; t < length; ++t)
            at(l, t) = Cell(at(l, t) - mean);
    }
}

// ((cell - row mean) - column mean) + grand mean, the means single-precision
// means of the unchanged matrix (each running sum rounded to single after
// every addition), the steps in the cell type.
template <class Cell>
void DoubleCenter(fw::Array2D<Cell>& m) {
    const qsizetype rows = m.rows(), cols = m.columns();
    if (rows == 0 || cols == 0)
        return;
    Cell* p = Cells(m);
    std::vector<float> rowMean(static_cast<std::size_t>(rows)), colMean(static_cast<std::size_t>(cols));
    for (qsizetype i = 0; i < rows; ++i) {
        float sum = 0;
        for (qsizetype j = 0; j < cols; ++j)
            sum = float(double(sum) + double(p[i * cols + j]));
        rowMean[std::size_t(i)] = float(double(sum) / double(cols));
    }
    for (qsizetype j = 0; j < cols; ++j) {
        float sum = 0;
        for (qsizetype i = 0; i < rows; ++i)
            sum = float(double(sum) + double(p[i * cols + j]));
        colMean[std::size_t(j)] = float(double(sum) / double(rows));
    }
    float total = 0;
    for (qsizetype i = 0; i < rows; ++i)
        total = float(total + rowMean[std::size_t(i)]);
    const Cell grand = Cell(float(double(total) / double(rows)));
    for (qsizetype i = 0; i < rows; ++i)
        for (qsizetype j = 0; j < cols; ++j) {
            Cell& c = p[i * cols + j];
            c = Cell(Cell(Cell(c - Cell(rowMean[std::size_t(i)])) - Cell(colMean[std::size_t(j)])) + grand);
        }
}

} // namespace tv::MatrixKernels
