#pragma once
// Packed index pairs of matrix cells: the row (first index) in the high 32
// bits and the column (second index) in the low 32 bits of one unsigned
// 64-bit number, and the cells of a matrix as such pairs sorted by value.
//
//   const auto cells = tv::UMatrix::Sort(m, "all");   // every cell, smallest value first
//   tv::UMatrix::a(cells[0]);                          // its row
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Array2D.h"

namespace tv::UMatrix {

constexpr std::uint64_t Pack(std::int64_t a, std::int64_t b) {
    return (std::uint64_t(a) << 32) | (std::uint64_t(b) & 0xFFFFFFFFu);
}
constexpr std::int64_t a(std::uint64_t pair) { return std::int64_t(pair >> 32); }
constexpr std::int64_t b(std::uint64_t pair) { return std::int64_t(pair & 0xFFFFFFFFu); }

// One row per pair: column 0 the first index, column 1 the second.
fw::Array2D<std::int64_t> A2I(const fw::Array<std::uint64_t>& pairs);

// Every cell (i, j) of the matrix, row by row — all of them for "all", only
// j > i for "upper", only i ≠ j for "nodiag" (any other text: "all") — as
// packed pairs in ascending order of the cells' values; equal values keep
// the row-by-row order.
fw::Array<std::uint64_t> Sort(const fw::Array2D<double>& matrix, const QString& selection);

} // namespace tv::UMatrix
