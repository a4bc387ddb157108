// Column assembly and distance matrices of the double matrix. The new cells
// are built aside and replace this matrix's only at the end, so either source
// may be this matrix and a refused call changes nothing.
#include <cmath>

#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquare.h"
#include "numeric/MatrixKernels.h"

namespace tv {

void DoubleMatrix::AppendColumns(const DoubleMatrix& a, const DoubleMatrix& b) {
    const qsizetype rows = a.Data.rows(), ca = a.Data.columns(), cb = b.Data.columns();
    if (b.Data.rows() != rows)
        MatrixKernels::Fail(QStringLiteral("Cannot append the columns of a %1 matrix to a %2 matrix: the row counts differ")
                 .arg(MatrixKernels::Shape(b.Data), MatrixKernels::Shape(a.Data)));
    fw::Array2D<double> out(rows - 1, ca + cb - 1);
    for (qsizetype i = 0; i < rows; ++i) {
        for (qsizetype j = 0; j < ca; ++j)
            out(i, j) = a.Data(i, j);
        for (qsizetype k = 0; k < cb; ++k)
            out(i, ca + k) = b.Data(i, k);
    }
    Data = std::move(out);
}

void DoubleMatrix::SelectColumns(const DoubleMatrix& a, const fw::Array<std::int64_t>& columns) {
    const qsizetype rows = a.Data.rows(), count = columns.count();
    for (qsizetype i = 0; i < count; ++i)
        if (columns[i] < 0 || columns[i] >= a.Data.columns())
            throw fw::OutOfBoundsException(QStringLiteral("Column %1 is not a column of the %2 matrix (0 to %3)")
                                               .arg(columns[i])
                                               .arg(MatrixKernels::Shape(a.Data))
                                               .arg(a.Data.columns() - 1));
    fw::Array2D<double> out(rows - 1, count - 1);
    for (qsizetype i = 0; i < count; ++i)
        for (qsizetype j = 0; j < rows; ++j)
            out(j, i) = a.Data(j, qsizetype(columns[i]));
    Data = std::move(out);
}

fw::Ref<DoubleMatrixSquare> DoubleMatrix::MakeDistanceMatrix(bool rows) const {
    const qsizetype n = rows ? Data.rows() : Data.columns();
    const qsizetype length = rows ? Data.columns() : Data.rows();
    // Cell t of line l: a row's columns, or a column's rows.
    const auto cell = [this, rows](qsizetype l, qsizetype t) { return rows ? Data(l, t) : Data(t, l); };
    auto out = fw::Ref<DoubleMatrixSquare>::make(n);
    for (qsizetype j = 0; j < n; ++j)
        for (qsizetype k = 0; k < n; ++k) {
            double sum = 0;
            for (qsizetype t = 0; t < length; ++t) {
                const double d = std::fabs(cell(j, t) - cell(k, t));
                sum += d * d;
            }
            out->Data(j, k) = std::sqrt(sum);
        }
    return out;
}

} // namespace tv
