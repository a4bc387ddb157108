#pragma once
// Gower (principal-coordinates) analysis of a grid's elements. Grid::MakeGower
// fills Data with minus half the squared value differences between every
// two elements; then CalcMeans, DoubleCenter, CalcEigen, and ElementMeans
// with ElementCorrelation or DumpEMeans.
#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "numeric/SingleMatrixSquareEigen.h"

namespace tv {

class Grid;
class OStream;

class Gower : public SingleMatrixSquareEigen {
public:
    explicit Gower(const fw::Ref<Grid>& grid) { Gower::Constructor(grid); }

    QString className() const override { return QStringLiteral("Gower"); }

    // n x n zeros, n the grid's element count (its order list).
    virtual void Constructor(const fw::Ref<Grid>& grid);
    // Row means and their mean, in single precision.
    virtual void CalcMeans();
    // Centres Data with Means (rows and columns alike) and Mean.
    void DoubleCenter() override;
    // Each element's mean scaled value over the constructs, in stored
    // orientation; both lists walked through the grid's order lists.
    virtual void ElementMeans();
    // The correlation of EMeans with the elements' coordinates on the first axis.
    virtual float ElementCorrelation();
    virtual void DumpEMeans(OStream& stream);

    fw::Ref<Grid> itsGrid;
    fw::Array<float> Means;
    float Mean = 0;
    fw::Array<float> EMeans;
};

} // namespace tv
