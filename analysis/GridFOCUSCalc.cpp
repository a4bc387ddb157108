// FOCUS: the parameters, the two match matrices with their chains, and the
// grid's orders replaced by the chain orders.
#include "analysis/GridFOCUS.h"
#include "analysis/MatchMatrix.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"

namespace tv {

// Computes the two match matrices and their chains, then lets the chains reorder the grid.
// `CalcFOCUS` must come first, because `ReplaceSorts` works on the links it leaves in `EMatch` and
// `CMatch`.
GridFOCUS::GridFOCUS(const fw::Ref<Grid>& grid, bool weightElements, bool weightConstructs)
    : GridDisplay(grid, weightElements, weightConstructs) {}

GridFOCUS::~GridFOCUS() = default;

void GridFOCUS::SetParam(const QString& text) { itsGrid->setData(FocusParams::key(), text); }

void GridFOCUS::CalcFOCUS() {
    Grid& grid = *itsGrid;
    SetupData(grid);
    const FocusParams p = FocusParams::of(grid);
    // Kept as members because the map's title later names them.
    interior = p.has(FocusParams::Interior);
    power = p.powerValue();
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
    // Reversals and quadrant are settled on the new orders, so both chains must be in place first.
    itsGrid->MinimizeReversals();
    itsGrid->HighestQuadrantBotRight();
}

} // namespace tv
