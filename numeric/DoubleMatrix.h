#pragma once
// A rectangular matrix of double-precision cells, the base of the square and
// eigen kinds and the matrix that scripts exchange as tables of reals. Data is
// public; rows and columns count from 0 and RowBound/ColBound are last
// indices (-1 when empty). Sums run in ascending index order in double
// precision, so results are fixed to the last bit. Operations whose operands
// do not fit raise MatrixException before this matrix changes; a result that
// is also an operand is computed aside first.
//
//   tv::DoubleMatrix a(fw::Array2D<double>{{1, 2}, {3, 4}}), p;
//   p.Multiply(a, a);                  // a times a
//   auto d = a.MakeDistanceMatrix(true);   // distances between the rows
#include <cstdint>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "numeric/MatrixInterface.h"

namespace tv {

class DoubleMatrixSquare;
class IntegerMatrix;
class OStream;
class SingleMatrix;

class DoubleMatrix : public fw::Object, public MatrixInterface {
public:
    DoubleMatrix() = default;
    // `rows` by `columns`, every cell 0.
    DoubleMatrix(std::int64_t rows, std::int64_t columns) { DoubleMatrix::Constructor(rows, columns); }
    DoubleMatrix(const DoubleMatrix& source) = default;
    DoubleMatrix& operator=(const DoubleMatrix& source) = default;
    // Single cells widened exactly; integer cells rounded to the nearest double.
    explicit DoubleMatrix(const SingleMatrix& source);
    explicit DoubleMatrix(const IntegerMatrix& source);
    explicit DoubleMatrix(const fw::Array2D<double>& source) : Data(source) {}
    explicit DoubleMatrix(const fw::Array2D<float>& source);
    explicit DoubleMatrix(const fw::Array2D<std::int64_t>& source);

    QString className() const override { return QStringLiteral("DoubleMatrix"); }

    // --- shape and cells --------------------------------------------------------------
    std::int64_t RowBound() const override { return Data.ubound(1); }
    std::int64_t ColBound() const override { return Data.ubound(2); }
    // The stored cell; an index outside the bounds raises OutOfBoundsException.
    double GetData(std::int64_t row, std::int64_t column) const override { return Data(row, column); }
    // Resizes to `rows` by `columns`, every cell 0; a negative count raises
    // OutOfBoundsException.
    virtual void Constructor(std::int64_t rows, std::int64_t columns);
    virtual void SetColBound(std::int64_t count);
    virtual void SetRowBound(std::int64_t count);
    virtual void Transpose(const DoubleMatrix& source);
    virtual bool IsSquare() const { return RowBound() == ColBound(); }
    virtual fw::Array2D<double> GetMatrixCopy() const { return Data; }

    // --- sums and products (this matrix receives the result) --------------------------
    virtual void Add(const DoubleMatrix& a, const DoubleMatrix& b);
    virtual void Multiply(double x);
    // a times b, never averaged.
    virtual void Multiply(const DoubleMatrix& a, const DoubleMatrix& b);

    // --- centring and scaling ------------------------------------------------------
    virtual void CenterColumns();
    virtual void CenterRows();
    // Subtracts row and column means and adds the grand mean; the means are
    // single-precision, as in the single kind, so both kinds agree.
    virtual void DoubleCenter();
    // As SingleMatrix's: the Cols members take one entry per row, the Rows
    // members one per column; a wrong length or an entry whose factor is not
    // finite raises MatrixException and nothing changes.
    virtual void MultiplyCols(const fw::Array<double>& v);
    virtual void MultiplyRows(const fw::Array<double>& v);
    virtual void DivideCols(const fw::Array<double>& v);
    virtual void DivideRows(const fw::Array<double>& v);
    virtual void DivideColsSqRt(const fw::Array<double>& v);
    virtual void DivideRowsSqRt(const fw::Array<double>& v);
    virtual void MultiplyColsSqRt(const fw::Array<double>& v);
    virtual void MultiplyRowsSqRt(const fw::Array<double>& v);

    // --- column assembly and distances ----------------------------------------------
    // This matrix becomes a's columns followed by b's; either may be this
    // matrix. Different row counts raise MatrixException.
    virtual void AppendColumns(const DoubleMatrix& a, const DoubleMatrix& b);
    // This matrix becomes the listed columns of a, in list order (repeats
    // allowed). A number that is no column of a raises OutOfBoundsException
    // and nothing changes.
    virtual void SelectColumns(const DoubleMatrix& a, const fw::Array<std::int64_t>& columns);
    // Euclidean distances between the rows (`rows`) or the columns.
    virtual fw::Ref<DoubleMatrixSquare> MakeDistanceMatrix(bool rows) const;

    // --- text tables (the stream's number format sets the column width) ---------------
    // As SingleMatrix's tables, writing the columns 0 to the smaller of
    // ColBound and `lastColumn`; top labels count all columns, bottom labels
    // the written ones.
    virtual void WriteMatrix(OStream& stream, const fw::Array<QString>& rightLabels,
                             const fw::Array<QString>& bottomLabels, const fw::Array<QString>& leftLabels,
                             const fw::Array<QString>& topLabels, std::int64_t lastColumn);
    virtual void WriteMatrix(OStream& stream, const fw::Array<QString>& rowLabels,
                             const fw::Array<QString>& columnLabels, std::int64_t lastColumn);
    virtual void WriteMatrix(OStream& stream, const fw::Array<QString>& rowLabels, std::int64_t lastColumn);
    virtual void WriteMatrix(OStream& stream, std::int64_t lastColumn);
    // Sets the stream's number format (it stays set), writes every column,
    // then an empty line, flushes and marks the stream unchanged. A null
    // stream means the log.
    virtual void Dump(OStream* stream, const QString& format);

    fw::Array2D<double> Data;
};

} // namespace tv
