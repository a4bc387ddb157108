#pragma once
// The synopsis of one grid in one net: a column of histograms, one per
// construct in the grid's construct order, with the poles written beside
// them and an optional title, and below them the scree plot of the grid's
// principal components with an optional caption. "Histogram" and "Scree"
// switch the parts and set their spacing.
//
//   tv::GridSynopsis s(grid, false, false);
//   s.OutputMap("");            // a net without a window, in s.itsMap
//
// Every node of one construct's histogram (the chart and both labels) is
// noted "C" and the construct's number (index + 1), which the hit test of
// scripts and the web returns; the title is noted "T".
#include <cstdint>

#include <QString>

#include "framework/core/Ref.h"
#include "util/cRect.h"

namespace tv {

class Grid;
class Map;

class GridSynopsis {
public:
    GridSynopsis(const fw::Ref<Grid>& grid, bool weightElements, bool weightConstructs);
    virtual ~GridSynopsis();
    GridSynopsis(const GridSynopsis&) = delete;
    GridSynopsis& operator=(const GridSynopsis&) = delete;

    // The synopsis in a new net window titled "Synopsis " and the identifier.
    virtual void Output();
    // Draws the synopsis into a new net; an empty title makes the net
    // without a window. The net is left in itsMap, marked unchanged.
    virtual void OutputMap(const QString& title);

    fw::Ref<Grid> itsGrid;
    // The title node's rectangle as drawn (before the net's shift to the
    // origin); as it was when no title is drawn.
    cRect RectT;
    std::int64_t CH = 0;
    fw::Ref<Map> itsMap;
    bool wtE = false;
    bool wtC = false;
};

} // namespace tv
