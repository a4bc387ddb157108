#pragma once
// Packed index pairs of matrix cells: the row (first index) in the high 32
// bits and the column (second index) in the low 32 bits of one unsigned
// 64-bit number; the cells of a matrix as such pairs sorted by value; 16-bit
// stored values as reals; and a matrix as a text table.
//
//   const auto cells = tv::UMatrix::Sort(m, "all");   // every cell, smallest value first
//   tv::UMatrix::a(cells[0]);                          // its row
//   tv::UMatrix::D(1500, 0.01);                        // 15
#include <cstdint>
#include <functional>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"

namespace tv {
class MatrixInterface;
class OStream;
} // namespace tv

namespace tv::UMatrix {

constexpr std::uint64_t Pack(std::int64_t a, std::int64_t b) {
    return (std::uint64_t(a) << 32) | (std::uint64_t(b) & 0xFFFFFFFFu);
}
constexpr std::int64_t a(std::uint64_t pair) { return std::int64_t(pair >> 32); }
constexpr std::int64_t b(std::uint64_t pair) { return std::int64_t(pair & 0xFFFFFFFFu); }

// One row per pair: column 0 the first index, column 1 the second.
fw::Array2D<std::int64_t> A2I(const fw::Array<std::uint64_t>& pairs);

// Every cell (i, j) of the matrix, row by row — all of them for "all", only
// j > i for "upper", only i ≠ j for "nodiag" (any other text: "all"; the
// option ignores case) — as packed pairs in ascending order of the cells'
// values; equal values keep the row-by-row order and cells that are not a
// number come after every number.
fw::Array<std::uint64_t> Sort(const fw::Array2D<double>& matrix, const QString& selection);
fw::Array<std::uint64_t> Sort(const MatrixInterface& matrix, const QString& selection);

// A stored value read as unsigned (0 to 65535) times the scale: D(65535, 0.01) is 655.35.
double D(std::uint16_t value, double scale);
fw::Array<double> DA(const fw::Array<std::uint16_t>& values, double scale);

// The matrix as a text table: a head line (the heads right-aligned in the
// stream's integer width, or the columns numbered), a rule, one line per row
// (its label as given, or its number in "##0", " |", each cell formatted
// with `format` — the stream's number format when empty — and its note) and,
// when footer labels are given, a staircase of bars down to each column's
// label. Transposed, row k shows the cells (l, k). A label, note or head
// array that is given (not empty) but shorter than its rows or columns, and
// a transposed matrix that is not square, raise InvalidArgumentException
// before anything is written.
void Write(const MatrixInterface& matrix, OStream& stream, const fw::Array<QString>& rowNotes,
           const fw::Array<QString>& footerLabels, const QString& format, bool transposed,
           const fw::Array<QString>& rowLabels, const fw::Array<QString>& columnHeads);

// The table writer behind Write and the packed 16-bit matrix's table: the
// last row and column index and a reader of cell (row, column).
void WriteTable(OStream& stream, std::int64_t rowBound, std::int64_t columnBound,
                const std::function<double(std::int64_t, std::int64_t)>& cell, const QString& format,
                const fw::Array<QString>& rowNotes, const fw::Array<QString>& footerLabels,
                const fw::Array<QString>& rowLabels, const fw::Array<QString>& columnHeads);

} // namespace tv::UMatrix
