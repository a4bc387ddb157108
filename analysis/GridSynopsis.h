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

class DoubleMatrixSquareEigen;
class Grid;
class Map;

class GridSynopsis {
public:
    GridSynopsis(const fw::Ref<Grid>& grid, bool weightElements, bool weightConstructs);
    virtual ~GridSynopsis();
    GridSynopsis(const GridSynopsis&) = delete;
    GridSynopsis& operator=(const GridSynopsis&) = delete;

    // The principal components of the scree plot, when "Scree" asks for the
    // plot: the longest part of the synopsis, which a caller may compute
    // first (on a thread of its own, over a grid nothing else touches);
    // the drawing then takes them instead of computing them itself.
    void CalcScree();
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

private:
    // The scree's components, computed by CalcScree or by the drawing.
    fw::Ref<DoubleMatrixSquareEigen> scree_;
    bool screeComputed_ = false;
};

} // namespace tv
