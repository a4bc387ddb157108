// Sizing, copying, converting, transposing and filling of the matrix kinds.
#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquare.h"
#include "numeric/IntegerMatrix.h"
#include "numeric/MatrixKernels.h"
#include "numeric/NamedIntegerMatrix.h"
#include "numeric/SingleMatrix.h"
#include "numeric/SingleMatrixSquare.h"

namespace tv {

namespace {

// A count as the array's last index; a negative count is refused by redim.
qsizetype last(std::int64_t count) { return qsizetype(count) - 1; }

// Writes the zeros as well as the ones, so earlier values in the block do not matter: 2 by 3 gives
// 1 0 0 and 0 1 0. Cells outside `rows` by `columns` are left alone, and the block must lie inside
// the matrix.
template <class Cell>
void identity(fw::Array2D<Cell>& m, qsizetype rows, qsizetype columns) {
    for (qsizetype i = 0; i < rows; ++i)
        for (qsizetype j = 0; j < columns; ++j)
            m(i, j) = i == j ? Cell(1) : Cell(0);
}

} // namespace

// ----- IntegerMatrix -----

void IntegerMatrix::Constructor(std::int64_t rows, std::int64_t columns) { Data.redim(last(rows), last(columns)); }

void NamedIntegerMatrix::Constructor(std::int64_t rows, std::int64_t columns) {
    // The qualified call runs the base sizing and not this override again. It comes first because
    // a negative count raises here, while the old labels are still in place.
    IntegerMatrix::Constructor(rows, columns);
    // These arrays are built from a count, while redim takes last indices.
    RowNames = fw::Array<QString>(qsizetype(rows));
    ColNames = fw::Array<QString>(qsizetype(columns));
}

// ----- SingleMatrix -----

SingleMatrix::SingleMatrix(const IntegerMatrix& source)
    : Data(MatrixKernels::Converted<float>(source.Data)) {}

void SingleMatrix::Constructor(std::int64_t rows, std::int64_t columns) { Data.redim(last(rows), last(columns)); }

// RowBound is already a last index, so only `count` is converted: a 2 by 3 matrix given 5 is
// resized with redim(1, 4).
void SingleMatrix::SetColBound(std::int64_t count) { Data.redim(RowBound(), last(count)); }

void SingleMatrix::SetRowBound(std::int64_t count) { Data.redim(last(count), ColBound()); }

// The transposed cells are complete before the assignment, so the source may be this matrix
// itself.
void SingleMatrix::Transpose(const SingleMatrix& source) { Data = MatrixKernels::Transposed(source.Data); }

void SingleMatrix::SetIdentity() { identity(Data, Data.rows(), Data.columns()); }

void SingleMatrix::SetAll(double value) {
    const float v = float(value);
    float* p = MatrixKernels::Cells(Data);
    // One flat run over all cells, which relies on their lying in a single block; an empty matrix
    // gives n = 0 and nothing is written.
    const qsizetype n = Data.rows() * Data.columns();
    for (qsizetype e = 0; e < n; ++e)
        p[e] = v;
}

void SingleMatrixSquare::Ident() {
    // The size comes from the rows alone, so the column check must precede the first write.
    // Columns beyond the n-th keep their values: in a 2 by 3 matrix the third column is untouched.
    const qsizetype n = Bound() + 1;
    MatrixKernels::RequireColumns(n, Data.columns(), "Ident");
    identity(Data, n, n);
}

// ----- DoubleMatrix -----

DoubleMatrix::DoubleMatrix(const SingleMatrix& source) : Data(MatrixKernels::Converted<double>(source.Data)) {}

DoubleMatrix::DoubleMatrix(const IntegerMatrix& source) : Data(MatrixKernels::Converted<double>(source.Data)) {}

DoubleMatrix::DoubleMatrix(const fw::Array2D<float>& source) : Data(MatrixKernels::Converted<double>(source)) {}

DoubleMatrix::DoubleMatrix(const fw::Array2D<std::int64_t>& source)
    : Data(MatrixKernels::Converted<double>(source)) {}

void DoubleMatrix::Constructor(std::int64_t rows, std::int64_t columns) { Data.redim(last(rows), last(columns)); }

void DoubleMatrix::SetColBound(std::int64_t count) { Data.redim(RowBound(), last(count)); }

void DoubleMatrix::SetRowBound(std::int64_t count) { Data.redim(last(count), ColBound()); }

void DoubleMatrix::Transpose(const DoubleMatrix& source) { Data = MatrixKernels::Transposed(source.Data); }

void DoubleMatrixSquare::Ident() {
    const qsizetype n = Bound() + 1;
    MatrixKernels::RequireColumns(n, Data.columns(), "Ident");
    identity(Data, n, n);
}

} // namespace tv
