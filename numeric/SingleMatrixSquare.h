#pragma once
// A square single-precision matrix; nothing keeps it square, the inherited
// operations may reshape it. Bound is the row bound.
#include "numeric/SingleMatrix.h"

namespace tv {

class SingleMatrixSquare : public SingleMatrix {
public:
    using SingleMatrix::SingleMatrix;
    SingleMatrixSquare() = default;
    // n by n, every cell 0.
    explicit SingleMatrixSquare(std::int64_t n) : SingleMatrix(n, n) {}
    SingleMatrixSquare(const SingleMatrixSquare& source) = default;
    SingleMatrixSquare& operator=(const SingleMatrixSquare& source) = default;

    QString className() const override { return QStringLiteral("SingleMatrixSquare"); }

    virtual std::int64_t Bound() const { return Data.ubound(1); }
    // The identity over rows and columns 0 to Bound.
    virtual void Ident();
    // This matrix A becomes A-transposed times A (TransposeProduct) or A times
    // A-transposed (ProductTranspose), summed in single precision. A matrix
    // with fewer columns than rows raises OutOfBoundsException, unchanged.
    virtual void TransposeProduct();
    virtual void ProductTranspose();
};

} // namespace tv
