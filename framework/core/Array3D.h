#pragma once
// A checked three-dimensional array indexed from 0, the form the analyses
// over sets of grids hand out (grid, construct, element): ubound(1..3) is the
// last index of a dimension (−1 when it has none), an index outside raises
// OutOfBoundsException. A value: copying copies the elements.
//
//   fw::Array3D<double> a(1, 2, 3);    // 2 × 3 × 4 cells of 0
//   a(1, 2, 3) = 5;
//   a.redim(-1, -1, -1);               // empty
#include <QList>

#include "framework/core/Array.h"
#include "framework/core/Exceptions.h"
#include "framework/core/MemoryBudget.h"

namespace fw {

template <class T>
class Array3D {
public:
    Array3D() = default;
    Array3D(qsizetype last1, qsizetype last2, qsizetype last3) { redim(last1, last2, last3); }

    qsizetype count(int dimension) const { return ubound(dimension) + 1; }
    qsizetype ubound(int dimension) const {
        if (dimension >= 1 && dimension <= 3)
            return n_[dimension - 1] - 1;
        throw OutOfBoundsException(QStringLiteral("An array of three dimensions has no dimension %1").arg(dimension));
    }
    // New bounds; the old contents are dropped. −1 empties a dimension; an
    // index below −1 raises OutOfBoundsException, a count no index can reach
    // OutOfMemoryException (the array unchanged).
    void redim(qsizetype last1, qsizetype last2, qsizetype last3) {
        const auto n = qsizetype(checkedCount({last1, last2, last3}, maxElements<T>()));
        d_ = QList<T>(n, T());
        n_[0] = last1 + 1;
        n_[1] = last2 + 1;
        n_[2] = last3 + 1;
    }
    T& operator()(qsizetype i, qsizetype j, qsizetype k) { return d_[index(i, j, k)]; }
    const T& operator()(qsizetype i, qsizetype j, qsizetype k) const { return d_[index(i, j, k)]; }
    // The n cells (i, j, 0) .. (i, j, ubound(3)) side by side, the indexes
    // checked once: for loops over the last dimension.
    T* row(qsizetype i, qsizetype j) { return n_[2] > 0 ? &d_[index(i, j, 0)] : d_.data(); }
    const T* row(qsizetype i, qsizetype j) const { return n_[2] > 0 ? &d_[index(i, j, 0)] : d_.constData(); }
    bool operator==(const Array3D& o) const {
        return n_[0] == o.n_[0] && n_[1] == o.n_[1] && n_[2] == o.n_[2] && d_ == o.d_;
    }

private:
    qsizetype index(qsizetype i, qsizetype j, qsizetype k) const {
        const qsizetype at[3] = {i, j, k};
        for (int d = 0; d < 3; ++d)
            if (at[d] < 0 || at[d] >= n_[d])
                detail::throwOutOfBounds(at[d], n_[d] - 1);
        return (i * n_[1] + j) * n_[2] + k;
    }
    qsizetype n_[3] = {0, 0, 0};
    QList<T> d_;
};

} // namespace fw
