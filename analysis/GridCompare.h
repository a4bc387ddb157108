#pragma once
// The comparison of two grids that a grid window keeps for its Compare
// button: the first grid is the one analysed, the second one the user chose
// (from a file or in the comparison's options). The second grid stays until
// another is chosen, so that later presses compare against the same grid.
//
// This is its least form: it holds the two grids, lines them up as a pair
// (either way round), counts what the pair has in common and decides the
// kind of comparison; drawing the comparison only says in the log that it
// is not available yet.
//
//   auto compare = fw::Ref<tv::GridCompare>::make(grid);
//   compare->SetSecondGrid(other);
//   if (compare->SetupGridVector(false) && compare->SetupCompareData() > 0)
//       compare->OutputCompareWindow();
#include <cstdint>

#include <QList>
#include <QString>

#include "framework/core/Ref.h"
#include "grid/Grid.h"

namespace tv {

class GridCompare : public fw::Object {
public:
    explicit GridCompare(const fw::Ref<Grid>& first) : first_(first) {}
    QString className() const override { return QStringLiteral("GridCompare"); }

    bool HasGrid2() const { return !itsGrid2.isNil(); }
    void SetFirstGrid(const fw::Ref<Grid>& grid) { first_ = grid; }
    void SetSecondGrid(const fw::Ref<Grid>& grid) { itsGrid2 = grid; }
    fw::Ref<Grid> FirstGrid() const { return first_; }
    fw::Ref<Grid> SecondGrid() const { return itsGrid2; }

    // Empties the pair; with a second grid, resets that grid's order lists
    // to all its items and makes the pair (the second grid first when
    // `reverse`). False without a second grid.
    bool SetupGridVector(bool reverse);
    // Counts for the pair: tne, tnc (order lists of its first grid), cne, cnc
    // (of those, the items found in the other grid, no order list changed),
    // XPoss (-1 when fewer than 3 of either are common, else 0). Answers the
    // kind, kept in `opt`: 0 not comparable (a grid with no element or no
    // construct listed, or nothing in common), 1 more than 60 per cent of
    // both in common, 2 fewer constructs than elements in common, 3 else.
    int SetupCompareData();
    // The identifier of grid i (0 or 1) of the pair, by the identifier flags
    // of the comparison's first grid; "" without a pair.
    QString GetID(int i);

    // The comparison of the pair (or of the first grid with the second when
    // no pair is set up), in a new net window titled "Compare: <grid 0>
    // with <grid 1>".
    void OutputCompareWindow();

    fw::Ref<Grid> itsGrid2;
    QList<fw::Ref<Grid>> itsGrids;
    std::int64_t tne = 0, tnc = 0, cne = 0, cnc = 0;
    std::int64_t XPoss = -1;
    int opt = 0;

private:
    fw::Ref<Grid> first_;
};

} // namespace tv
