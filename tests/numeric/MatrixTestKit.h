/*
 * Builds small matrices and plain arrays from nested literals, and prints arrays readably when a
 * comparison fails. Both single and dbl go through cells, while widened turns stored cells back
 * into doubles so that one form of literal serves either cell type.
 */
#pragma once
// Small matrices from literals for the matrix tests.
#include <initializer_list>
#include <ostream>

#include "support/TestSupport.h"
#include "numeric/DoubleMatrixSquare.h"
#include "numeric/SingleMatrixSquare.h"

namespace fw {
// Lives in namespace fw so that googletest finds it by argument-dependent lookup.
template <class T>
void PrintTo(const Array2D<T>& m, std::ostream* os) {
    *os << "{";
    for (qsizetype i = 0; i < m.rows(); ++i) {
        *os << (i ? ", {" : "{");
        for (qsizetype j = 0; j < m.columns(); ++j)
            *os << (j ? ", " : "") << m(i, j);
        *os << "}";
    }
    *os << "}";
}
} // namespace fw

namespace mtk {

using Rows = std::initializer_list<std::initializer_list<double>>;

inline fw::Array2D<double> cells(Rows rows) { return fw::Array2D<double>(rows); }

template <class M = tv::SingleMatrix>
M single(Rows rows) {
    M m;
    const auto d = cells(rows);
    // redim takes highest indexes, so the counts go in less one; no rows become -1.
    m.Data.redim(d.rows() - 1, d.columns() - 1);
    for (qsizetype i = 0; i < d.rows(); ++i)
        for (qsizetype j = 0; j < d.columns(); ++j)
            m.Data(i, j) = float(d(i, j));
    return m;
}

template <class M = tv::DoubleMatrix>
M dbl(Rows rows) {
    return M(cells(rows));
}

// The cells widened to doubles, for comparing either kind with a literal.
template <class Cell>
fw::Array2D<double> widened(const fw::Array2D<Cell>& m) {
    // Like redim, this constructor takes highest indexes, not counts.
    fw::Array2D<double> out(m.rows() - 1, m.columns() - 1);
    for (qsizetype i = 0; i < m.rows(); ++i)
        for (qsizetype j = 0; j < m.columns(); ++j)
            out(i, j) = double(m(i, j));
    return out;
}

} // namespace mtk
