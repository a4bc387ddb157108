#pragma once
// A square double-precision matrix; nothing keeps it square, the inherited
// operations may reshape it. Bound is the row bound.
//
//   tv::DoubleMatrixSquare m(fw::Array2D<double>{{4, 7}, {2, 6}});
//   double det = m.Inverse();   // 10; m holds the inverse
#include "numeric/DoubleMatrix.h"

namespace tv {

class DoubleMatrixSquare : public DoubleMatrix {
public:
    using DoubleMatrix::DoubleMatrix;
    DoubleMatrixSquare() = default;
    // n by n, every cell 0.
    explicit DoubleMatrixSquare(std::int64_t n) : DoubleMatrix(n, n) {}
    DoubleMatrixSquare(const DoubleMatrixSquare& source) = default;
    DoubleMatrixSquare& operator=(const DoubleMatrixSquare& source) = default;

    QString className() const override { return QStringLiteral("DoubleMatrixSquare"); }

    virtual std::int64_t Bound() const { return Data.ubound(1); }
    // The identity over rows and columns 0 to Bound.
    virtual void Ident();
    // Cell (i, j) with j <= i becomes the number of ways to choose j + 1 of
    // i + 1 items; the cells above the diagonal stay.
    virtual void Combinations();
    // Gauss-Jordan inversion with complete pivoting; returns the determinant.
    // A singular matrix (a pivot of exactly 0) returns 0 and is left as it
    // was; a matrix that is not square raises MatrixException.
    virtual double Inverse();
    // Double centring that takes the row means for the columns too (true
    // double centring for a symmetric matrix); every row then sums to 0.
    virtual void CenterMatrix();
    // Every cell a becomes -a * a * 0.5.
    virtual void Gower();
};

} // namespace tv
