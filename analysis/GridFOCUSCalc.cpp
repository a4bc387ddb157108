// FOCUS: the parameters, the two match matrices with their chains, and the
// grid's orders replaced by the chain orders.
#include "analysis/GridFOCUS.h"
#include "analysis/MatchMatrix.h"
#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "util/StringU.h"

namespace tv {

GridFOCUS::GridFOCUS(const fw::Ref<Grid>& grid, bool weightElements, bool weightConstructs)
    : GridDisplay(grid, weightElements, weightConstructs) {}

GridFOCUS::~GridFOCUS() = default;

void GridFOCUS::SetParam(const QString& text) { itsGrid->setData(QStringLiteral("Focus"), text); }

void GridFOCUS::CalcFOCUS() {
    Grid& grid = *itsGrid;
    SetupData(grid);
    const QString s = grid.Data(QStringLiteral("Focus")).toString();
    interior = (fw::toInt64(StringU::va(s, QStringLiteral(","), 1)) & 512) != 0;
    power = fw::val(GridU::FixPower(StringU::sGet(s, {QStringLiteral(","), 6})));
    EMatch = grid.MakeEMatchMatrix(power, wtC);
    CMatch = grid.MakeCMatchMatrix(power, wtE);
    if (interior) {
        CMatch->CalcFOCUSInterior();
        EMatch->CalcFOCUSInterior();
    } else {
        CMatch->CalcFOCUSOriginal();
        EMatch->CalcFOCUSOriginal();
    }
}

void GridFOCUS::ReplaceSorts() {
    EMatch->Links->MakeNewSort();
    CMatch->Links->MakeNewSort();
    itsGrid->MinimizeReversals();
    itsGrid->HighestQuadrantBotRight();
}

} // namespace tv
