#pragma once
// A checked two-dimensional array indexed from 0, as the system's code uses
// them: ubound(1) is the last row index and ubound(2) the last column index
// (−1 when there are none), and an index outside them raises
// OutOfBoundsException. A value: copying copies the elements.
//
//   fw::Array2D<double> m(1, 2);    // 2 rows, 3 columns of 0
//   m(1, 2) = 5;
//   m.redim(-1, -1);                // empty
#include <QList>

#include "framework/core/Array.h"
#include "framework/core/Exceptions.h"
#include "framework/core/MemoryBudget.h"

namespace fw {

template <class T>
class Array2D {
public:
    Array2D() = default;
    // Rows 0..lastRow and columns 0..lastColumn, each a default value.
    Array2D(qsizetype lastRow, qsizetype lastColumn) { redim(lastRow, lastColumn); }
    Array2D(std::initializer_list<std::initializer_list<T>> rows) {
        qsizetype cols = 0;
        for (const auto& r : rows)
            cols = std::max<qsizetype>(cols, qsizetype(r.size()));
        redim(qsizetype(rows.size()) - 1, cols - 1);
        qsizetype i = 0;
        for (const auto& r : rows) {
            qsizetype j = 0;
            for (const T& v : r)
                (*this)(i, j++) = v;
            ++i;
        }
    }

    qsizetype rows() const { return rows_; }
    qsizetype columns() const { return cols_; }
    // The last index of dimension 1 (rows) or 2 (columns).
    qsizetype ubound(int dimension) const {
        if (dimension == 1)
            return rows_ - 1;
        if (dimension == 2)
            return cols_ - 1;
        throw OutOfBoundsException(QStringLiteral("An array of two dimensions has no dimension %1").arg(dimension));
    }
    // New bounds; the old contents are dropped. −1 empties a dimension; an
    // index below −1 raises OutOfBoundsException, a count of elements no index
    // can reach OutOfMemoryException (the array unchanged).
    void redim(qsizetype lastRow, qsizetype lastColumn) {
        const auto n = qsizetype(checkedCount({lastRow, lastColumn}, maxElements<T>()));
        d_ = QList<T>(n, T());
        rows_ = lastRow + 1;
        cols_ = lastColumn + 1;
    }
    T& operator()(qsizetype i, qsizetype j) {
        check(i, j);
        return d_[i * cols_ + j];
    }
    const T& operator()(qsizetype i, qsizetype j) const {
        check(i, j);
        return d_[i * cols_ + j];
    }
    bool operator==(const Array2D& o) const { return rows_ == o.rows_ && cols_ == o.cols_ && d_ == o.d_; }

private:
    void check(qsizetype i, qsizetype j) const {
        if (i < 0 || i >= rows_)
            detail::throwOutOfBounds(i, rows_ - 1);
        if (j < 0 || j >= cols_)
            detail::throwOutOfBounds(j, cols_ - 1);
    }
    qsizetype rows_ = 0;
    qsizetype cols_ = 0;
    QList<T> d_;
};

} // namespace fw
