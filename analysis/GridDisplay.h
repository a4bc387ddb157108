#pragma once
// A grid drawn as one chart inside a net: the table of rating texts (one row
// per construct, "C", or one row per element, "E"), optional shading of low,
// middle and high cells, the names of constructs and elements with their
// connector lines, and (for FOCUS) cluster trees with percentage scales.
// Every drawer adds items to one of ten item groups; Finalize puts the
// groups into the chart and the chart into the net as one node.
//
//   tv::GridDisplay d(grid, false, false);
//   d.OutputMap("");            // a net without a window, in d.itsMap
//   d.GetLocStr();              // "0 0 120 30;10 140 200 60;...": the click map
//
// The order of a drawing: itsMap set, Update (layout), the cell and shading
// drawers, the construct names, the element names, (FOCUS: connectors,
// trees, scales), Finalize, the title and the shift to the zero origin.
// Coordinates are whole net units, x right, y down; a text item stands at
// the left end of its baseline. Positions are by display position (the
// grid's order lists); chpos/ehPos record where each name ends, which the
// connectors and trees start from.
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "util/cRect.h"

namespace tv {

class Grid;
class Graph;
class GraphItems;
class Map;
class MapWindowInterface;

class GridDisplay {
public:
    GridDisplay(const fw::Ref<Grid>& grid, bool weightElements, bool weightConstructs);
    virtual ~GridDisplay();
    GridDisplay(const GridDisplay&) = delete;
    GridDisplay& operator=(const GridDisplay&) = delete;

    // --- layout (GridDisplayLayout.cpp) -------------------------------------------
    // ne and nc from the grid's order lists.
    virtual void SetupData(Grid& grid);
    // Measures the fonts, fixes every column and row position and the table
    // frame, and makes a fresh chart with its ten groups. `constructRows`
    // chooses the construct-major layout; `numbers` makes room for each
    // column item's number; a second grid (the comparison of two grids)
    // doubles every row and widens columns for both grids' values.
    virtual void Update(Grid& grid, bool constructRows, bool numbers, Grid* second);
    // The groups into the chart (shading first, ratings last) and the chart
    // into the net as a chart node.
    virtual void Finalize();
    virtual void OffsetgvPos(std::int64_t dy);

    // --- cells and shading (GridDisplayCells.cpp) --------------------------------
    // Every cell's value text right-aligned on its column's edge, then the
    // frame; without showZeros a text of exactly "0" is left out.
    virtual void DrawGridC(Grid& grid, bool showZeros);
    virtual void DrawGridE(Grid& grid, bool showZeros);
    // One filled rectangle per cell: low, middle or high value.
    virtual void DrawBackgroundC(Grid& grid);
    virtual void DrawBackgroundE(Grid& grid);

    // --- names (GridDisplayLabels.cpp) ------------------------------------------------
    // Row names: the poles left and right of each construct row, the name
    // right of each element row.
    virtual void DrawConstructsC(Grid& grid, bool numbers, bool notes, bool weights);
    virtual void DrawElementsE(Grid& grid, bool numbers, bool notes, bool weights);
    // Column names: a list below the table, joined to the columns by lines,
    // starting under the columns or (aside) right of the table.
    virtual void DrawElementsC(Grid& grid, bool numbers, bool aside, bool notes, bool weights);
    virtual void DrawConstructsE(Grid& grid, bool numbers, bool aside, bool notes, bool weights);
    // Two row-name forms that put note and weight before the left pole;
    // nothing in the program draws them.
    virtual void DrawConstructsC1(Grid& grid, bool numbers, bool notes, bool weights);
    virtual void DrawConstructsC2(Grid& grid, bool numbers, bool notes, bool weights);

    // --- connectors and scales (GridDisplayLines.cpp) ----------------------------------
    // Joins the end of every name of one kind to the common x (the base of
    // a tree to their right), lifting each name's line to its connector.
    virtual void DrawConstructLinesC(std::int64_t x);
    virtual void DrawConstructLinesE(std::int64_t x);
    virtual void DrawElementLinesC(std::int64_t x);
    virtual void DrawElementLinesE(std::int64_t x);
    // A percentage scale from 100 (at x, y) down to the minimum: along x,
    // above a tree growing right (axis: base line drawn, last tick may pass
    // the minimum), or along y upward (numbers left or right of it).
    virtual void DrawScaleH(GraphItems& items, std::int64_t x, std::int64_t y, std::int64_t length,
                            std::int64_t minimum, bool axis);
    virtual void DrawScaleV(GraphItems& items, std::int64_t x, std::int64_t y, std::int64_t length,
                            std::int64_t minimum, bool left);
    // The step (5, 10, 20, 50 or 100 points) that keeps numbers a label
    // extent apart over `length` units per 100 points; count and spacing of
    // the ticks down to the minimum through the references.
    virtual std::int64_t SetupScale(std::int64_t length, std::int64_t minimum, std::int64_t extent,
                                    std::int64_t& count, float& spacing);

    // --- the display analysis and its click map (GridDisplayOutput.cpp) -------------
    // The display in a new net window titled "Display " and the identifier.
    virtual void Output();
    // Draws the display as the grid's "Display" string asks into a new
    // analysis net; an empty title makes the net without a window.
    virtual void OutputMap(const QString& title);
    // Title, element-name and construct-name rectangles in the coordinates
    // of the finished net, then the element and construct orders, each list
    // naming the items of its rectangle from top to bottom.
    virtual QString GetLocStr();
    // "0", "00", "000" or "0000" for below 10, 100, 1000 and beyond.
    virtual QString ZeroStr(std::int64_t n);

    // --- fields (the system's own names) -------------------------------------------
    fw::Array<std::int64_t> gvPos;   // baseline y of each table row
    std::int64_t ne = 0;
    std::int64_t nc = 0;
    fw::Ref<Grid> itsGrid;
    cRect gridRect;                  // the table's frame
    std::int64_t th = 0;             // rating font height + 2
    std::int64_t ta = 0;             // rating font ascent + 1
    fw::Array<std::int64_t> ghPos;   // right edge x of each table column
    std::int64_t w1 = 0;             // width of "0" in the construct font
    std::int64_t cr = 0;             // right-most x of the construct names
    fw::Array<std::int64_t> bvPos;   // baselines of the name list below the table
    std::int64_t er = 0;             // right-most x of the element names
    std::int64_t gt = 0;             // top of the table
    std::int64_t gb = 0;             // bottom of the table
    fw::Array<std::int64_t> ehPos;   // where each element's name ends
    fw::Array<std::int64_t> chpos;   // where each construct's name ends
    fw::Ref<GraphItems> GRatings;
    fw::Ref<Map> itsMap;
    // The window the output opened for its net; nil without one.
    const fw::Ref<MapWindowInterface>& Window() const { return window_; }
    fw::Ref<GraphItems> GElements;
    fw::Ref<GraphItems> GConstructs;
    fw::Ref<GraphItems> GLFill;
    fw::Ref<GraphItems> GMFill;
    std::int64_t blint = 0;          // where the column-list connectors start
    fw::Ref<GraphItems> GELin;
    fw::Ref<GraphItems> GCLin;
    fw::Ref<GraphItems> GETree;
    fw::Ref<GraphItems> GCTree;
    std::int64_t offy = 0;
    fw::Ref<Graph> GR;
    cRect RectT;
    cRect RectE;
    cRect RectC;
    std::int64_t offx = 0;
    bool topC = false;
    std::int64_t rh = 0;             // height of a table row
    fw::Ref<GraphItems> GHFill;
    bool wtC = false;
    bool wtE = false;

protected:
    // The window a titled output opened; nil without one.
    fw::Ref<MapWindowInterface> window_;

    // Sizes the window opened for the net (nothing without one).
    void sizeWindow_();
    // The construct category mode of a drawing, held while it lasts: the
    // constructs get their own flags back when the drawing ends, also when
    // it fails, so that no forced flag is ever saved with the grid.
    class PlotCatScope {
    public:
        PlotCatScope(Grid& grid, std::int64_t mode);
        ~PlotCatScope();
        PlotCatScope(const PlotCatScope&) = delete;
        PlotCatScope& operator=(const PlotCatScope&) = delete;

    private:
        Grid& grid_;
    };

    // The measuring font of widths set to the group's font.
    static void measureWith_(const GraphItems& items);

private:
    enum class RowNames { Plain, InFront, InFrontNarrow };
    void drawConstructRows_(Grid& grid, bool numbers, bool notes, bool weights, RowNames form);
    // The column-name list of either kind below the table.
    void drawColumnList_(Grid& grid, bool constructs, bool numbers, bool aside, bool notes, bool weights);
    void drawCells_(Grid& grid, bool showZeros, bool constructRows);
    void drawShading_(Grid& grid, bool constructRows);
    void connect_(std::int64_t x, bool constructs, bool rows);
};

} // namespace tv
