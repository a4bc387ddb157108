#pragma once
// The comparison of two grids, a kind of grid display: the first grid is the
// display grid (the one analysed), the second one the user or a script chose.
// The pair sits in a grid set in the order compared (position 0 the grid
// whose items are matched); the drawing computes the pair's difference grid
// and draws, with the display's own drawers, the grid picture (the
// difference grid, or both grids one above the other in every row), a graph
// of each row and column item's match, the match values and a title with
// the overall match, into a new net.
//
//   auto compare = fw::Ref<tv::GridCompare>::make(grid);
//   compare->SetSecondGrid(other);
//   if (compare->SetupGridVector(false) && compare->SetupCompareData() > 0)
//       compare->OutputCompareMap(QString(), QString(), {});   // a net without a window, in itsMap
//
// The parameter string is the first grid's "Compare" value: option bits,
// the choice of comparison for each case (and split), cut-off, threshold,
// scale and power. Drawing rearranges both grids' order lists and turns
// their constructs; they get their own back when the drawing ends (a window
// may show them), so the click map of the picture is taken while the
// drawing's order holds (itsLocStr).
#include <cstdint>

#include <QString>

#include "analysis/GridDisplay.h"
#include "analysis/GridVector.h"
#include "framework/core/Ref.h"
#include "grid/Grid.h"

namespace tv {

class GraphItems;
class MapWindowInterface;
class VariantVector;

class GridCompare : public fw::Object, public GridDisplay {
public:
    explicit GridCompare(const fw::Ref<Grid>& first = {});
    ~GridCompare() override;
    QString className() const override { return QStringLiteral("GridCompare"); }

    // The first grid (the display grid) and the second.
    void SetFirstGrid(const fw::Ref<Grid>& grid) { itsGrid = grid; }
    void SetSecondGrid(const fw::Ref<Grid>& grid) { itsGrid2 = grid; }
    bool HasGrid2() const { return !itsGrid2.isNil(); }
    fw::Ref<Grid> FirstGrid() const { return itsGrid; }
    fw::Ref<Grid> SecondGrid() const { return itsGrid2; }

    // Empties the pair; with a second grid, resets that grid's order lists
    // to all its items and makes the pair (the second grid first when
    // `reverse`). False without a second grid.
    bool SetupGridVector(bool reverse);
    // Counts for the pair: tne, tnc (order lists of grid 0), cne, cnc (of
    // those, the items found in grid 1, no order list changed), XPoss (−1
    // when fewer than 3 of either are common, else 0). Answers the case, kept
    // in `opt`: 0 not comparable (a grid with no element or no construct
    // listed, or nothing in common; the counts then keep their old values),
    // 1 more than 60 per cent of both in common, 2 fewer constructs than
    // elements in common, 3 else.
    int SetupCompareData();
    // Writes the identifier flags into both grids' "Style".
    void SetIDs(std::int64_t flags);
    // The identifier of grid `index` of the pair by the display grid's
    // identifier flags; "" without a pair.
    QString GetID(std::int64_t index);
    // The parameter string of the choices: the choice (0 … 3) goes into the
    // group of field 2 of the current case, none when XPoss is −1.
    QString MakeParam(std::int64_t choice, bool split, bool numbers, bool elementNotes, bool constructNotes,
                      bool shading, bool graph, bool matches, bool percent, bool title, bool reverse,
                      const QString& cutoff, const QString& threshold, const QString& scale,
                      const QString& power);

    // The comparison of the display grid with the second grid in a new net
    // window titled "Compare: <grid 0> with <grid 1>", the pair made as the
    // "Compare" value's reverse bit asks. A pair with nothing to compare is
    // said in an alert and drawn not at all.
    void OutputCompareWindow();
    // Draws as the parameter string (the display grid's "Compare" value when
    // empty) asks, for the case and pair SetupGridVector and SetupCompareData
    // left; with a title in a new net window (answered), without one into a
    // net alone (itsMap). Nothing when the set does not hold two grids or the
    // pair has no cell to compare (said in an alert).
    fw::Ref<MapWindowInterface> OutputCompareMap(const QString& parameter, const QString& title,
                                                 const fw::Ref<Grid>& styleGrid);
    fw::Ref<MapWindowInterface> OutputCompareMap(const QString& parameter, bool consensus, bool split,
                                                 bool constructRows, bool numbers, bool elementNotes,
                                                 bool constructNotes, bool shading, bool graph, bool matches,
                                                 bool percent, bool titleFlag, bool reverse, std::int64_t cutoff,
                                                 std::int64_t threshold, std::int64_t scale, double power,
                                                 const QString& title, const fw::Ref<Grid>& styleGrid);
    // One match graph: a frame with the percentage scale at its top from x,
    // the matches (best first) joined from `cutoff` up, and thick marks at the
    // threshold. `positions` are the items' y, `offset` moves the frame's top.
    void DrawGraph(GraphItems& graph, GraphItems& marks, const fw::Array<std::int64_t>& positions,
                   std::int64_t offset, const VariantVector& matches, std::int64_t x, std::int64_t scale,
                   std::int64_t cutoff, std::int64_t threshold);
    // The match values right of cr (x is not used), with the share of items
    // matched at that level or better after each run of equal values when
    // `percent`.
    void DrawMatch(GraphItems& texts, const fw::Array<std::int64_t>& positions, const VariantVector& matches,
                   std::int64_t x, bool percent);
    // A line between every two of the doubled rows.
    void DrawGridLines(GraphItems& lines);

    fw::Ref<GridVector> itsGrids;
    fw::Ref<Grid> itsGrid2;
    std::int64_t XPoss = -1;
    std::int64_t cne = 0;
    std::int64_t cnc = 0;
    std::int64_t opt = 0;
    std::int64_t tnc = 0;
    std::int64_t tne = 0;
    // The overall match of the last drawing, in per cent.
    double itsMatch = 0;
    // The click map of the last picture (GetLocStr of its first grid).
    QString itsLocStr;
};

} // namespace tv
