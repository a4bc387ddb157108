#pragma once
// The single-precision twin of DoubleMatrixSquareEigen: values and sums are
// kept in single precision (roots and quotients taken in double, then
// narrowed). The cut takes a per cent and trims EigenVec's columns too, and
// there is no EVPerCent. The base of correspondence and Gower analysis.
//
//   tv::SingleMatrixSquareEigen m(2);
//   m.Data(0, 0) = 2; m.Data(0, 1) = 1; m.Data(1, 0) = 1; m.Data(1, 1) = 2;
//   m.CalcEigen(1);           // EigenValues 3, 1
#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "numeric/SingleMatrixSquare.h"

namespace fw {
class PopupMenu;
}

namespace tv {

class OStream;

class SingleMatrixSquareEigen : public SingleMatrixSquare {
public:
    using SingleMatrixSquare::SingleMatrixSquare;
    SingleMatrixSquareEigen() = default;

    QString className() const override { return QStringLiteral("SingleMatrixSquareEigen"); }

    // Keeps the eigenvalues above `percent` per cent of TotEV, with their
    // columns of EigenVec. Raises as DoubleMatrixSquareEigen::CalcEigen.
    virtual void CalcEigen(float percent);

    // The correlation form of Data: v / sqrt(d(i) d(j)) where the product
    // of the two diagonal cells is positive, v itself elsewhere.
    virtual void DumpCorr(OStream& stream) const;
    virtual fw::Ref<SingleMatrixSquare> GetCorrelations() const;
    // The kept eigenvalues in the stream's number format, no line end.
    virtual void DumpEV(OStream& stream) const;
    // Each eigenvalue's per cent of TotEV as a row ("  75.000  25.000   %")
    // under a row of component numbers, then the cumulative row.
    virtual void DumpEVPerCent(OStream& stream) const;
    // The kept eigenvectors (or loadings: each times the root of its
    // eigenvalue), a line per row.
    virtual void DumpEigenVec(OStream& stream) const;
    virtual void DumpEigenVecNorm(OStream& stream) const;
    virtual fw::Ref<SingleMatrix> GetEigen() const;
    // "2: 25.0%" for index 1; an index past the eigenvalues raises OutOfBoundsException.
    virtual QString GetEVStr(std::int64_t index) const;
    // Every kept per cent: "75.0:25.0".
    virtual QString GetEVStr() const;
    // "1: 75.0%  2: 25.0%".
    virtual QString GetEVStrFormatted() const;
    // A row "1: 75.00%" for every kept component (numeric/ui/EigenMenus.cpp);
    // row a selected, the last row when a is beyond, none for a = -1.
    void SetupEVMenu(fw::PopupMenu& menu, std::int64_t a) const;

    fw::Ref<SingleMatrixSquare> EigenVec;
    float TotEV = 0;
    fw::Array<float> EigenValues;
};

} // namespace tv
