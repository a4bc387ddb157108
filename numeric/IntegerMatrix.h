#pragma once
// A rectangular table of 64-bit integers. Data is public: readers fill and
// read its cells directly. Rows and columns count from 0, and RowBound and
// ColBound are the last indices (-1 when empty).
//
//   tv::IntegerMatrix m(2, 2);    // two rows, two columns, every cell 0
//   m.Data(0, 1) = 12;
//   m.WriteMatrix(stream, {}, {}, {});   // a table framed by stars
#include <cstdint>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/core/Variant.h"

namespace tv {

class OStream;

class IntegerMatrix : public fw::Object {
public:
    IntegerMatrix() = default;
    IntegerMatrix(std::int64_t rows, std::int64_t columns) { IntegerMatrix::Constructor(rows, columns); }

    QString className() const override { return QStringLiteral("IntegerMatrix"); }

    virtual std::int64_t RowBound() const { return Data.ubound(1); }
    virtual std::int64_t ColBound() const { return Data.ubound(2); }
    // Every cell as a number in the stream's format, a line per row, then an
    // empty line.
    virtual void Dump(OStream& stream);
    // Sizes the table to `rows` by `columns`, every cell 0; a negative count
    // raises OutOfBoundsException.
    virtual void Constructor(std::int64_t rows, std::int64_t columns);
    // A table framed by stars with a digit mask wide enough for the largest
    // magnitude. A label list is used only when it has one label per row
    // (left, right) or per column (top); otherwise numbers, or nothing on the
    // right, stand in its place.
    virtual void WriteMatrix(OStream& stream, const fw::Array<QString>& leftLabels,
                             const fw::Array<QString>& topLabels, const fw::Array<QString>& rightLabels);

    fw::Array2D<std::int64_t> Data;
};

} // namespace tv
