#pragma once
// A rectangular table of signed 16-bit integers with one scale that turns a
// stored value into a real one (0.01 for tables in hundredths of a per cent).
// Data is public, row first, both from 0; RowBound and ColBound are the last
// indices (-1 when empty). Through MatrixInterface a reader sees real values.
//
//   tv::Int16Matrix m(3, 3, 0.01);
//   m.set(0, 1, 4321);
//   m.GetData(0, 1);     // 43.21
#include <cstdint>

#include "framework/core/Array2D.h"
#include "framework/core/Variant.h"
#include "numeric/MatrixInterface.h"

namespace tv {

class Int16Matrix : public fw::Object, public MatrixInterface {
public:
    Int16Matrix() = default;
    Int16Matrix(std::int64_t rows, std::int64_t columns, double scale) { Int16Matrix::Constructor(rows, columns, scale); }
    Int16Matrix(const Int16Matrix& source) = default;
    Int16Matrix& operator=(const Int16Matrix& source) = default;
    // Each value's 16 bits kept as a signed value (40000 is stored as -25536).
    Int16Matrix(const fw::Array2D<std::uint16_t>& source, double scale);

    QString className() const override { return QStringLiteral("Int16Matrix"); }

    // `rows` by `columns`, every cell 0; a negative count raises OutOfBoundsException.
    virtual void Constructor(std::int64_t rows, std::int64_t columns, double scale);
    std::int64_t RowBound() const override { return Data.ubound(1); }
    std::int64_t ColBound() const override { return Data.ubound(2); }
    // Counts, not last indices; the cells are 0 afterwards.
    virtual void SetRowBound(std::int64_t count);
    virtual void SetColBound(std::int64_t count);
    // This matrix becomes the source's transpose; its own scale stays.
    virtual void Transpose(const Int16Matrix& source);
    virtual bool IsSquare() const { return RowBound() == ColBound(); }
    virtual fw::Array2D<std::int16_t> GetMatrixCopy() const { return Data; }
    // Every cell as its real value.
    virtual fw::Array2D<double> GetMatrixCopyD() const;
    // The real value of a cell.
    double GetData(std::int64_t row, std::int64_t column) const override { return Data(row, column) * mScale; }
    std::int16_t at(std::int64_t row, std::int64_t column) const { return Data(row, column); }
    void set(std::int64_t row, std::int64_t column, std::int16_t value) { Data(row, column) = value; }
    // The smallest real value (starting from cell (0, 0) even when the
    // diagonal is skipped); the largest, never below 0, goes to `maximum`.
    // An empty matrix answers 0 and leaves `maximum` alone.
    virtual double GetMinMax(double& maximum, bool skipDiagonal) const;

    fw::Array2D<std::int16_t> Data;
    double mScale = 0;
};

} // namespace tv
