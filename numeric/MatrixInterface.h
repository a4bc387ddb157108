#pragma once
// What a cell sort or a matrix writer needs of any matrix of reals: its last
// row and column indices (-1 when empty) and one stored cell.
#include <cstdint>

namespace tv {

class MatrixInterface {
public:
    virtual ~MatrixInterface() = default;
    virtual std::int64_t ColBound() const = 0;
    // The stored cell; an index outside the bounds raises OutOfBoundsException.
    virtual double GetData(std::int64_t row, std::int64_t column) const = 0;
    virtual std::int64_t RowBound() const = 0;
};

} // namespace tv
