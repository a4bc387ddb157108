// Sums, differences and products of the single and double matrices. Every
// result is computed into a new table that replaces this matrix's cells last,
// so a receiver that is also an operand reads its old cells throughout.
#include "numeric/DoubleMatrix.h"
#include "numeric/MatrixKernels.h"
#include "numeric/SingleMatrix.h"
#include "numeric/SingleMatrixSquare.h"
#include "util/StringU.h"

namespace tv {

namespace {

// The kernels index cells unchecked, so this must pass before ProductAB runs. A 2 by 3 times a 3
// by 4 matrix passes; a 2 by 3 times a 2 by 3 raises, and the receiver keeps its cells.
template <class Cell>
void requireProduct(const fw::Array2D<Cell>& a, const fw::Array2D<Cell>& b) {
    if (a.columns() != b.rows())
        MatrixKernels::Fail(QStringLiteral("Cannot multiply a %1 matrix by a %2 matrix: %3 meet %4")
                 .arg(MatrixKernels::Shape(a), MatrixKernels::Shape(b),
                      StringU::CountStr(a.columns(), QStringLiteral("column"), QStringLiteral("columns")),
                      StringU::CountStr(b.rows(), QStringLiteral("row"), QStringLiteral("rows"))));
}

} // namespace

// ----- SingleMatrix -----

void SingleMatrix::Add(const SingleMatrix& a, const SingleMatrix& b) { Data = MatrixKernels::Sum(a.Data, b.Data, false); }

void SingleMatrix::Subtract(const SingleMatrix& a, const SingleMatrix& b) { Data = MatrixKernels::Sum(a.Data, b.Data, true); }

// Works in place, and a product beyond the range of a single becomes infinite instead of raising
// as Scale does.
void SingleMatrix::Multiply(float x) { MatrixKernels::MultiplyAll(Data, x); }

void SingleMatrix::Multiply(const SingleMatrix& a, const SingleMatrix& b, bool average) {
    requireProduct(a.Data, b.Data);
    auto out = MatrixKernels::ProductAB(a.Data, b.Data, a.Data.rows(), b.Data.columns(), a.Data.columns());
    // The mean is over the terms of each cell, a's column count. Sums are already rounded to
    // single and are rounded once more by the factor.
    if (average)
        MatrixKernels::MultiplyAll(out, MatrixKernels::MeanFactor(a.Data.columns()));
    Data = std::move(out);
}

// Only the first `terms` columns of a and rows of b take part, so a's columns and b's rows need
// not agree. A 2 by 5 and a 4 by 3 matrix with 3 terms give a 2 by 3 result; 5 terms raise, as b
// has only 4 rows.
void SingleMatrix::MultiplyTruncated(const SingleMatrix& a, const SingleMatrix& b, std::int64_t terms) {
    if (terms > a.Data.columns() || terms > b.Data.rows())
        MatrixKernels::Fail(QStringLiteral("Cannot sum %1 of a %2 matrix times a %3 matrix")
                 .arg(StringU::CountStr(terms, QStringLiteral("term"), QStringLiteral("terms")),
                      MatrixKernels::Shape(a.Data), MatrixKernels::Shape(b.Data)));
    // A negative count gets past the check above and is treated as no terms.
    Data = MatrixKernels::ProductAB(a.Data, b.Data, a.Data.rows(), b.Data.columns(), std::max<qsizetype>(0, qsizetype(terms)));
}

void SingleMatrix::MultiplyTranspose(const SingleMatrix& a, const SingleMatrix& b, bool average) {
    if (a.Data.rows() != b.Data.rows())
        MatrixKernels::Fail(QStringLiteral("Cannot multiply the transpose of a %1 matrix by a %2 matrix: the row counts differ")
                 .arg(MatrixKernels::Shape(a.Data), MatrixKernels::Shape(b.Data)));
    // Here k runs down the rows of a, so a 5 by 2 and a 5 by 3 matrix give 2 by 3 cells of 5 terms
    // each, and the mean below divides by the row count.
    auto out = MatrixKernels::ProductAB(a.Data, b.Data, a.Data.columns(), b.Data.columns(), a.Data.rows(), true);
    if (average)
        MatrixKernels::MultiplyAll(out, MatrixKernels::MeanFactor(a.Data.rows()));
    Data = std::move(out);
}

void SingleMatrix::MultiplySelfTranspose(bool rows, bool average) {
    const qsizetype r = Data.rows(), c = Data.columns();
    // The receiver usually changes shape: a 2 by 3 matrix becomes 2 by 2 with 3 terms per cell
    // when `rows` is set, else 3 by 3 with 2 terms.
    auto out = rows ? MatrixKernels::ProductABt(Data, Data, r, r, c) : MatrixKernels::ProductAB(Data, Data, c, c, r, true);
    if (average)
        MatrixKernels::MultiplyAll(out, MatrixKernels::MeanFactor(rows ? c : r));
    Data = std::move(out);
}

namespace {

// The square matrix A of the first n rows and columns replaced by A-transposed
// times A or by A times A-transposed; columns beyond the row count n are
// neither read nor written.
void squareProduct(fw::Array2D<float>& m, bool transposeFirst, const char* operation) {
    const qsizetype n = m.rows();
    MatrixKernels::RequireColumns(n, m.columns(), operation);
    // The kernels step by the full column count of m, so with 3 rows and 5 columns they skip
    // columns 3 and 4 correctly.
    const auto out = transposeFirst ? MatrixKernels::ProductAB(m, m, n, n, n, true) : MatrixKernels::ProductABt(m, m, n, n, n);
    // Copied cell by cell, since assigning the n by n result would drop the columns beyond n.
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype j = 0; j < n; ++j)
            m(i, j) = out(i, j);
}

} // namespace

void SingleMatrixSquare::TransposeProduct() { squareProduct(Data, true, "TransposeProduct"); }

void SingleMatrixSquare::ProductTranspose() { squareProduct(Data, false, "ProductTranspose"); }

// ----- DoubleMatrix -----

void DoubleMatrix::Add(const DoubleMatrix& a, const DoubleMatrix& b) { Data = MatrixKernels::Sum(a.Data, b.Data, false); }

void DoubleMatrix::Multiply(double x) { MatrixKernels::MultiplyAll(Data, x); }

void DoubleMatrix::Multiply(const DoubleMatrix& a, const DoubleMatrix& b) {
    // No averaging here, unlike the single kind; sums stay in double.
    requireProduct(a.Data, b.Data);
    Data = MatrixKernels::ProductAB(a.Data, b.Data, a.Data.rows(), b.Data.columns(), a.Data.columns());
}

} // namespace tv
