// The grid display's layout: fonts measured, column and row positions, the
// table frame, the chart and its ten groups; and the closing assembly.
#include <algorithm>

#include "analysis/GridDisplay.h"
#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "text/Style.h"
#include "util/GeneralUFonts.h"
#include "util/StringU.h"

namespace tv {

// Measures the fonts and turns a grid's counts and value widths into the positions the drawers
// share: `ghPos` for columns, `gvPos` for rows, `gridRect` with `gt` and `gb` for the frame.
// `Update` does this and needs `itsMap` set first, because it takes a style from the map and makes
// the chart's groups on it. The drawers then fill those groups, and `Finalize` hands the chart to
// the map once they are done.
GridDisplay::GridDisplay(const fw::Ref<Grid>& grid, bool weightElements, bool weightConstructs)
    : itsGrid(grid), wtC(weightConstructs), wtE(weightElements) {}

GridDisplay::~GridDisplay() = default;

void GridDisplay::SetupData(Grid& grid) {
    ne = grid.Getne();
    nc = grid.Getnc();
}

void GridDisplay::measureWith_(const GraphItems& items) { items.SetupGraphics(GeneralU::GraphicsW()); }

void GridDisplay::Update(Grid& grid, bool constructRows, bool numbers, Grid* second) {
    SetupData(grid);
    ghPos = fw::Array<std::int64_t>();
    gvPos = fw::Array<std::int64_t>();
    bvPos = fw::Array<std::int64_t>();
    // Sized here because `connect_` writes to `ehPos` and `chpos` by index, one entry per item.
    // `bvPos` starts empty and needs its entries before lines to a name list are drawn.
    ehPos = fw::Array<std::int64_t>(ne, 0);
    chpos = fw::Array<std::int64_t>(nc, 0);
    cr = 0;
    er = 0;
    GR = fw::Ref<Graph>::make(itsMap);
    const auto group = [this](std::int64_t style, std::int64_t colour) {
        return fw::Ref<GraphItems>::make(itsMap, style, colour);
    };
    GElements = group(1, 2);
    GETree = group(1, 0);
    GELin = group(1, 1);
    GConstructs = group(2, 2);
    GCTree = group(2, 0);
    GCLin = group(2, 1);
    GRatings = group(3, 2);
    GLFill = group(3, 3);
    GMFill = group(3, 1);
    GHFill = group(3, 0);

    const fw::Ref<Style> ratings = itsMap->GetStyle(3);
    std::int64_t ascent = 0;
    th = GeneralU::MeasureFont(ratings->DrawnFont(), ratings->size, ascent) + 2;
    ta = ascent + 1;
    // With a second grid each row holds two text lines and a gap of 2: a `th` of 14 gives rows of
    // 30.
    rh = second ? 2 * th + 2 : th;

    // `StringWidth` takes no font, so the construct group's graphics must be set up before any
    // width is asked for.
    measureWith_(*GConstructs);
    w1 = StringU::StringWidth(QStringLiteral("0"));
    // A column that shows its item's number is at least as wide as that
    // number and half a digit.
    const auto numbered = [this, numbers](std::int64_t width, std::int64_t index) {
        if (!numbers)
            return width;
        // With digits 6 wide, item 12 needs 12 + 3 = 15, so a column of 14 grows to 15.
        const double w = double(StringU::StringWidth(QString::number(index + 1))) + double(w1) / 2;
        return fw::toInt64(std::max(double(width), w));
    };
    std::int64_t x = 0;
    std::int64_t rows = 0;
    if (constructRows) {
        // Every column as wide as the widest value of any construct.
        std::int64_t widest = 0;
        for (std::int64_t k = 0; k < nc; ++k) {
            // `second` is read with this grid's counts, so it needs at least as many constructs.
            widest = std::max(widest, grid.GetSConstruct(k)->GetFieldWidth());
            if (second)
                widest = std::max(widest, second->GetSConstruct(k)->GetFieldWidth());
        }
        for (std::int64_t l = 0; l < ne; ++l) {
            x += numbered(widest + w1, grid.GetESort(l));
            ghPos.append(x);
        }
        for (std::int64_t m = 1; m <= nc; ++m)
            gvPos.append(m * rh);
        rows = nc;
    } else {
        for (std::int64_t j = 1; j <= ne; ++j)
            gvPos.append(j * rh);
        for (std::int64_t i = 0; i < nc; ++i) {
            // A column holds one construct here, so its own values decide the width.
            std::int64_t width = grid.GetSConstruct(i)->GetFieldWidth() + w1;
            if (second)
                width = std::max(width, second->GetSConstruct(i)->GetFieldWidth() + w1);
            x += numbered(width, grid.GetCSortNum(i));
            ghPos.append(x);
        }
        rows = ne;
    }
    if (second)
        gridRect = cRect(-2, th - ta, x + w1 + 1, rows * rh + 2, 1);
    else
        gridRect = cRect(-2, th - ta - 1, x + w1 + 1, rows * rh + 4, 1);
    gt = gridRect.top;
    gb = gridRect.top + gridRect.height;
    blint = gb;
}

void GridDisplay::Finalize() {
    for (const auto& g : {GLFill, GMFill, GHFill, GELin, GETree, GCLin, GCTree, GElements, GConstructs, GRatings})
        GR->Add(g);
    itsMap->AddGraph(GR, -1, false);
}

void GridDisplay::OffsetgvPos(std::int64_t dy) {
    // Shifts add up over repeated calls; `ghPos` and the frame stay where they are.
    for (qsizetype r = 0; r < gvPos.count(); ++r)
        gvPos[r] += dy;
}

void GridDisplay::sizeWindow_() {
    if (window_)
        window_->WindowSize(100, 100);
}

// Holds the rating mode for one drawing; the destructor restores it also when a drawer throws.
GridDisplay::PlotCatScope::PlotCatScope(Grid& grid, std::int64_t mode) : grid_(grid) {
    grid_.Constructs->PlotCatHoldSet(mode);
}

GridDisplay::PlotCatScope::~PlotCatScope() { grid_.Constructs->PlotCatRestore(); }

} // namespace tv
