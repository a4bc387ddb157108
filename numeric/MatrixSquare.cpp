// The operations of the square double matrix: binomial table, inversion,
// centring by row means and Gower's transformation.
#include <cmath>
#include <vector>

#include "numeric/DoubleMatrixSquare.h"
#include "numeric/MatrixKernels.h"

namespace tv {

namespace {

// Line a of the n x n cells takes line b's cells and line b takes line a's
// negated: rows when `rows`, else columns.
void exchange(double* w, qsizetype n, qsizetype a, qsizetype b, bool rows) {
    for (qsizetype k = 0; k < n; ++k) {
        double& x = rows ? w[a * n + k] : w[k * n + a];
        double& y = rows ? w[b * n + k] : w[k * n + b];
        const double t = x;
        x = y;
        y = -t;
    }
}

} // namespace

void DoubleMatrixSquare::Combinations() {
    const qsizetype n = Data.rows();
    MatrixKernels::RequireColumns(n, Data.columns(), "Combinations");
    for (qsizetype i = 0; i < n; ++i) {
        Data(i, 0) = double(i + 1);
        for (qsizetype j = 1; j <= i; ++j)
            Data(i, j) = Data(i, j - 1) * double(i + 1 - j) / double(j + 1);
    }
}

// Gauss-Jordan elimination with complete pivoting, on a copy: each exchange of
// two lines negates one of them, so the product of the pivots is the
// determinant with no sign to follow, and undoing the exchanges in reverse
// (a row exchange as a column exchange and the reverse) cancels the
// negations. The copy replaces the cells only when every pivot was nonzero.
double DoubleMatrixSquare::Inverse() {
    const qsizetype n = Data.rows();
    if (Data.columns() != n)
        MatrixKernels::Fail(QStringLiteral("Only a square matrix has an inverse, not a %1 matrix").arg(MatrixKernels::Shape(Data)));
    fw::Array2D<double> work = Data;
    double* w = MatrixKernels::Cells(work);
    const auto at = [w, n](qsizetype i, qsizetype j) -> double& { return w[i * n + j]; };
    std::vector<qsizetype> pivotRow(std::size_t(n), 0), pivotCol(std::size_t(n), 0);
    double determinant = 1;
    // Each step's elimination finds the next step's pivot on its way.
    double next = n > 0 ? MatrixKernels::LargestMagnitude(w, n, 0, pivotRow[0], pivotCol[0]) : 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double p = next;
        if (std::fabs(p) == 0)
            return 0;
        if (pivotRow[std::size_t(i)] > i)
            exchange(w, n, i, pivotRow[std::size_t(i)], true);
        if (pivotCol[std::size_t(i)] > i)
            exchange(w, n, i, pivotCol[std::size_t(i)], false);
        qsizetype unused = 0;
        qsizetype& nextRow = i + 1 < n ? pivotRow[std::size_t(i + 1)] : unused;
        qsizetype& nextCol = i + 1 < n ? pivotCol[std::size_t(i + 1)] : unused;
        next = MatrixKernels::EliminateWithRow(w, n, i, p, nextRow, nextCol);
        for (qsizetype m = 0; m < n; ++m)
            if (m != i)
                at(i, m) = at(i, m) / p;
        determinant *= p;
        at(i, i) = 1 / p;
    }
    for (qsizetype s = n - 1; s >= 0; --s) {
        // A row exchange is undone as a column exchange and the reverse.
        if (pivotRow[std::size_t(s)] > s)
            exchange(w, n, pivotRow[std::size_t(s)], s, false);
        if (pivotCol[std::size_t(s)] > s)
            exchange(w, n, pivotCol[std::size_t(s)], s, true);
    }
    Data = std::move(work);
    return determinant;
}

void DoubleMatrixSquare::CenterMatrix() {
    const qsizetype n = Data.rows();
    MatrixKernels::RequireColumns(n, Data.columns(), "CenterMatrix");
    if (n == 0)
        return;
    const double q = 1.0 / double(n);
    std::vector<double> mean(static_cast<std::size_t>(n));
    double total = 0;
    for (qsizetype i = 0; i < n; ++i) {
        double rowTotal = 0;
        for (qsizetype j = 0; j < n; ++j)
            rowTotal += Data(i, j);
        mean[std::size_t(i)] = rowTotal * q;
        total += rowTotal;
    }
    const double grand = total * q * q;
    for (qsizetype j = 0; j < n; ++j)
        for (qsizetype k = 0; k < n; ++k)
            Data(j, k) = Data(j, k) - mean[std::size_t(j)] - mean[std::size_t(k)] + grand;
}

void DoubleMatrixSquare::Gower() {
    const qsizetype n = Data.rows();
    MatrixKernels::RequireColumns(n, Data.columns(), "Gower");
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j) {
            const double a = Data(i, j);
            Data(i, j) = -a * a * 0.5;
        }
}

} // namespace tv
