#pragma once
// A square symmetric table of signed 16-bit integers packed as its upper
// triangle: cell (i, j) and (j, i) share one slot, the whole diagonal is one
// stored value, and one scale turns a stored value into a real one. Match
// tables keep hundredths of a per cent here (scale 0.01, diagonal 10000); a
// negative value is a match found with one of the two items reversed.
//
//   tv::Int16MatrixT t(3, 10000, 0.01);   // 4 x 4, six slots
//   t.set(2, 3, 1234);
//   t.GetData(3, 2);                      // 12.34
#include <cstdint>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Variant.h"

namespace tv {

class OStream;

class Int16MatrixT : public fw::Object {
public:
    Int16MatrixT() = default;
    Int16MatrixT(std::int64_t bound, std::int16_t diagonal, double scale) {
        Int16MatrixT::Constructor(bound, diagonal, scale);
    }

    QString className() const override { return QStringLiteral("Int16MatrixT"); }

    // Rows and columns 0 to `bound`, every cell off the diagonal 0. A
    // negative bound keeps the shape; the diagonal and scale are set anyway.
    virtual void Constructor(std::int64_t bound, std::int16_t diagonal, double scale);
    // A bound of 0 or more reshapes (cells 0); a negative one changes nothing.
    virtual void Redim(std::int64_t bound);
    // The last row index, not the row count.
    virtual std::int64_t Bound() const { return mBound; }
    // The stored value; the diagonal's on the diagonal. An index outside
    // 0..Bound raises OutOfBoundsException.
    virtual std::int16_t at(std::int64_t row, std::int64_t column) const;
    // Stores off the diagonal (both (i, j) and (j, i)); the diagonal stays.
    virtual void set(std::int64_t row, std::int64_t column, std::int16_t value);
    virtual double GetData(std::int64_t row, std::int64_t column) const { return at(row, column) * mScale; }
    // The real value's magnitude; adds kReversedFlag to `column` when the real
    // value is not positive (so a stored 0 counts as reversed).
    virtual double GetDataRev(std::int64_t row, std::int64_t& column) const;
    // The stored value's magnitude; adds kReversedFlag to `column` when the
    // stored value is negative (a stored 0 is not marked).
    virtual double GetRawDataRev(std::int64_t row, std::int64_t& column) const;
    // The full square of real values (A2S, A2D) or stored values (A2I, A2I16).
    virtual fw::Array2D<float> A2S() const;
    virtual fw::Array2D<double> A2D() const;
    virtual fw::Array2D<std::int64_t> A2I() const;
    virtual fw::Array2D<std::int16_t> A2I16() const;
    // The real values as a text table in the stream's number format: column
    // heads (given or numbered), a rule, a row per item with its label (given
    // unchanged, or numbered "##0") and note, and, when footer labels are
    // given, a staircase of bars leading to each column's label. Labels,
    // notes or heads shorter than the matrix raise InvalidArgumentException
    // before anything is written.
    virtual void WriteMatrix(OStream& stream, const fw::Array<QString>& rowNotes,
                             const fw::Array<QString>& footerLabels, const fw::Array<QString>& rowLabels,
                             const fw::Array<QString>& columnHeads) const;

    fw::Array<std::int16_t> Data;
    std::int16_t mDiag = 0;
    std::int64_t mBound = 0;
    double mScale = 0;

private:
    qsizetype slot_(std::int64_t row, std::int64_t column) const;
    template <class Cell, class Read>
    fw::Array2D<Cell> expanded_(Read read, Cell diagonal) const;
};

} // namespace tv
