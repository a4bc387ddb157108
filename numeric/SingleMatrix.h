#pragma once
// A rectangular matrix of single-precision cells, the base of the square and
// eigen kinds and of the match matrices. Data is public; rows and columns
// count from 0 and RowBound/ColBound are last indices (-1 when empty). Every
// operation computes in single precision where its comment says nothing else,
// summing in ascending index order, so results are fixed to the last bit.
// Operations whose operands do not fit raise MatrixException before this
// matrix changes; a result that is also an operand is computed aside first.
//
//   tv::SingleMatrix a(2, 3), p;
//   p.Multiply(a, b, true);          // a times b, each sum averaged over its 3 terms
//   p.MultiplySelfTranspose(true, false);   // p times its transpose, in place
#include <cstdint>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Variant.h"

namespace tv {

class IntegerMatrix;
class OStream;

class SingleMatrix : public fw::Object {
public:
    SingleMatrix() = default;
    // `rows` by `columns`, every cell 0.
    SingleMatrix(std::int64_t rows, std::int64_t columns) { SingleMatrix::Constructor(rows, columns); }
    SingleMatrix(const SingleMatrix& source) = default;
    SingleMatrix& operator=(const SingleMatrix& source) = default;
    // Each integer cell rounded to the nearest single.
    explicit SingleMatrix(const IntegerMatrix& source);

    QString className() const override { return QStringLiteral("SingleMatrix"); }

    // --- shape and cells --------------------------------------------------------------
    virtual std::int64_t ColBound() const { return Data.ubound(2); }
    virtual std::int64_t RowBound() const { return Data.ubound(1); }
    // Resizes to `rows` by `columns`, every cell 0; a negative count raises
    // OutOfBoundsException.
    virtual void Constructor(std::int64_t rows, std::int64_t columns);
    // Resize to `count` columns (rows), keeping the other bound; cells read 0.
    virtual void SetColBound(std::int64_t count);
    virtual void SetRowBound(std::int64_t count);
    // This matrix becomes the transpose of the source.
    virtual void Transpose(const SingleMatrix& source);
    // 1 where row equals column, 0 elsewhere, over the current bounds.
    virtual void SetIdentity();
    // Every cell the value rounded to the nearest single.
    virtual void SetAll(double value);
    virtual bool Square() const { return RowBound() == ColBound(); }
    virtual fw::Array2D<float> GetMatrixCopy() const { return Data; }

    // --- sums and products (this matrix receives the result) --------------------------
    virtual void Add(const SingleMatrix& a, const SingleMatrix& b);
    virtual void Subtract(const SingleMatrix& a, const SingleMatrix& b);
    virtual void Multiply(float x);
    // a times b; with `average` each sum is multiplied by the single nearest
    // 1 / (a's column count).
    virtual void Multiply(const SingleMatrix& a, const SingleMatrix& b, bool average);
    // a times b over the first `terms` columns of a and rows of b only; never
    // averaged. Accepts any count up to both of those.
    virtual void MultiplyTruncated(const SingleMatrix& a, const SingleMatrix& b, std::int64_t terms);
    // a-transposed times b; `average` over the shared row count.
    virtual void MultiplyTranspose(const SingleMatrix& a, const SingleMatrix& b, bool average);
    // This matrix replaced by itself times its transpose (`rows`) or its
    // transpose times itself; `average` over the summed dimension.
    virtual void MultiplySelfTranspose(bool rows, bool average);

    // --- marking for chain building (cells must be 0 or more before marking) --------------
    // A cell v >= 0 becomes -v - 1; a negative cell stays.
    virtual void MarkPosItem(std::int64_t row, std::int64_t column);
    // Marks every cell of the row, then every cell of the column.
    virtual void MarkRowCol(std::int64_t row, std::int64_t column);
    // The largest unmarked cell off the diagonal, the first in row order among
    // equals; row and column are written only when a cell is taken. -1 when
    // none is (0 when the row passed in was negative).
    virtual float FindMax(std::int64_t& row, std::int64_t& column);
    // The same strictly above the diagonal; -1 when none, with no test on row.
    virtual float FindMaxUpper(std::int64_t& row, std::int64_t& column);
    // Every marked cell m back to -1 - m.
    virtual void UnmarkAll();

    // --- centring and scaling ------------------------------------------------------
    virtual void CenterColumns();
    virtual void CenterRows();
    // Subtracts row and column means and adds the grand mean, all of them
    // single-precision means of the unchanged matrix.
    virtual void DoubleCenter();
    // The Cols members scale row i by a factor from entry i (one entry per
    // row); the Rows members scale column j by one from entry j (one per
    // column). A list of another length, or an entry whose factor is not a
    // finite number (0 for a division, a negative for a square root),
    // raises MatrixException and nothing changes.
    virtual void MultiplyCols(const fw::Array<float>& v);
    virtual void MultiplyRows(const fw::Array<float>& v);
    virtual void DivideCols(const fw::Array<float>& v);
    virtual void DivideRows(const fw::Array<float>& v);
    virtual void DivideColsSqRt(const fw::Array<float>& v);
    virtual void DivideRowsSqRt(const fw::Array<float>& v);
    virtual void MultiplyColsSqRt(const fw::Array<float>& v);
    virtual void MultiplyRowsSqRt(const fw::Array<float>& v);

    // --- text tables (the stream's number format sets the column width) ---------------
    // Column numbers and a rule on top, one line per row behind a bar, labels
    // right, left and on top when a list has one entry per row or column, and
    // the bottom labels as a staircase under their columns.
    virtual void WriteMatrix(OStream& stream, const fw::Array<QString>& rightLabels,
                             const fw::Array<QString>& bottomLabels, const fw::Array<QString>& leftLabels,
                             const fw::Array<QString>& topLabels);
    virtual void WriteMatrix(OStream& stream);
    virtual void WriteMatrix(OStream& stream, const fw::Array<QString>& rowLabels);
    virtual void WriteMatrix(OStream& stream, const fw::Array<QString>& rowLabels,
                             const fw::Array<QString>& columnLabels);

    fw::Array2D<float> Data;
};

} // namespace tv
