#pragma once
// A square double-precision matrix that decomposes itself: fill Data with a
// symmetric matrix, call CalcEigen, then read EigenValues (largest first,
// negatives stored as 0), EigenVec (column k belongs to eigenvalue k; all n
// columns, whatever the cut), TotEV and EVPerCent. Data is never changed.
//
//   tv::DoubleMatrixSquareEigen m(fw::Array2D<double>{{2, 1}, {1, 2}});
//   m.CalcEigen(0.0001);      // EigenValues 3, 1; EVPerCent 75, 25
//   auto loadings = m.GetEigen();
#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "numeric/DoubleMatrixSquare.h"

namespace fw {
class PopupMenu;
}

namespace tv {

class OStream;

class DoubleMatrixSquareEigen : public DoubleMatrixSquare {
public:
    using DoubleMatrixSquare::DoubleMatrixSquare;
    DoubleMatrixSquareEigen() = default;

    QString className() const override { return QStringLiteral("DoubleMatrixSquareEigen"); }

    // Threshold Jacobi rotations. Trailing eigenvalues whose share of TotEV
    // is below `minShare` (a fraction) are dropped from EigenValues and
    // EVPerCent. A cell that is not a finite number, or a matrix that is not
    // square, raises MatrixException and leaves the results as they were.
    virtual void CalcEigen(double minShare);
    // The number of leading per cents not below `percent`.
    virtual std::int64_t NEV(double percent) const;

    // The loadings: n rows, a column per kept eigenvalue, each eigenvector
    // times the root of its eigenvalue.
    virtual fw::Ref<DoubleMatrix> GetEigen() const;
    // Component numbers, per cents, broken-stick per cents and cumulative
    // per cents, each row of numbers ending with its label.
    virtual void WriteEVPerCent(OStream& stream) const;
    virtual void WriteFrontier(OStream& stream) const;
    // The leading per cents not below `percent`: "45.3:30.5".
    virtual QString GetEVStr(double percent) const;
    // The same as "1: 45.3%  2: 30.5%".
    virtual QString GetEVStrFormatted(double percent) const;
    // "2: 30.5%" for index 1; an index past the per cents raises OutOfBoundsException.
    virtual QString GetAnEVStr(std::int64_t index) const;
    virtual fw::Array<QString> GetEVA(double percent) const;
    // Each kept eigenvalue's per cent, worked out again from TotEV.
    virtual fw::Array<double> GetEVADx() const;
    // A line per kept component: its number and eigenvalue.
    virtual void WriteEigenVector(OStream& stream) const;
    // Component menus (with the windows, numeric/ui/EigenMenus.cpp). A row
    // "None", then "1: 45.26%" for each leading per cent not below `percent`;
    // row a + 1 selected (a = -1: "None"), the last row when that is beyond.
    void SetupEVMenu(fw::PopupMenu& menu, std::int64_t a, double percent) const;
    // A row for every kept component, its per cent worked out again from
    // TotEV; row a selected, the last row when a is beyond.
    void SetupEVMenu1(fw::PopupMenu& menu, std::int64_t a) const;

    fw::Array<double> EigenValues;
    fw::Ref<DoubleMatrixSquare> EigenVec;
    double TotEV = 0;
    fw::Array<double> EVPerCent;
};

} // namespace tv
