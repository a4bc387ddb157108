// The FOCUS trees: the chain of a match matrix drawn as a dendrogram beside
// the reordered grid. Every link joins two clusters of adjacent display
// positions at a point whose distance from the tree's base grows with
// 100 minus the link's match; two lines run from the clusters' current
// nodes to it. Six placements share one routine.
#include "analysis/GridFOCUS.h"
#include "analysis/MatchMatrix.h"
#include "framework/core/Numbers.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/OrderFlags.h"
#include "net/Graph.h"
#include "net/GraphItems.h"

namespace tv {

void GridFOCUS::drawTree_(bool constructs, Tree placement, std::int64_t scale, std::int64_t& cutOff) {
    Grid& grid = *itsGrid;
    MatchVector& links = *(constructs ? CMatch : EMatch)->Links;
    GraphItems& lines = constructs ? *GCTree : *GETree;
    const std::int64_t n = constructs ? nc : ne;
    const bool rows = placement == Tree::RowsRight;
    const bool top = placement == Tree::Top;
    // The cross coordinate of a display position: its row, its line in the
    // list below the grid (the list runs in reverse), or its column.
    const auto cross = [&](std::int64_t p) { return top ? ghPos[p] : rows ? gvPos[p] : bvPos[n - 1 - p]; };
    const std::int64_t base = top ? gt - 1 : constructs ? cr : er;

    const std::int64_t items = constructs ? grid.Constructs->Count() : grid.GetElements()->Count();
    fw::Array<std::int64_t> position(items, 0);
    fw::Array<std::int64_t> partner(n, 0);
    // The node of every cluster end; the trees on the right keep x in the
    // display's own list of name ends.
    fw::Array<std::int64_t> localX(n, 0);
    fw::Array<std::int64_t>& nodeX = top ? localX : constructs ? chpos : ehPos;
    fw::Array<std::int64_t> nodeY(n, 0);
    for (std::int64_t p = 0; p < n; ++p) {
        position[constructs ? grid.GetCSortNum(p) : grid.GetESort(p)] = p;
        partner[p] = p;
        if (top) {
            // Above the middle of the column's last digit.
            nodeX[p] = constructs ? fw::toInt64(double(ghPos[p]) - double(w1) / 2) : ghPos[p] - w1 / 2;
            nodeY[p] = gt - 1;
        } else {
            nodeY[p] = cross(p);
        }
    }
    std::int64_t last = 100;
    std::int64_t x = 0, y = 0, prevX = 0, prevY = 0;
    for (std::int64_t i = 0; i <= n - 2; ++i) {
        std::int64_t first = 0, second = 0;
        const float m = links.GetMatch(i, first, second);
        if (double(cutOff) > double(m))
            break;
        last = fw::toInt64(double(m));
        prevX = x;
        prevY = y;
        const std::int64_t u = position[constructs ? plainIndex(first) : first];
        const std::int64_t v = position[constructs ? plainIndex(second) : second];
        const double d = (100 - double(m)) * double(scale) / 100;
        const std::int64_t level = fw::toInt64(top ? double(base) - d : double(base) + d);
        const std::int64_t middle = (cross(u) + cross(v)) / 2;
        x = top ? middle : level;
        y = top ? level : middle;
        lines.AddLineItem(nodeX[u], nodeY[u], x, y);
        lines.AddLineItem(nodeX[v], nodeY[v], x, y);
        const std::int64_t a = partner[u];
        const std::int64_t b = partner[v];
        partner[a] = b;
        partner[b] = a;
        nodeX[a] = nodeX[b] = x;
        nodeY[a] = nodeY[b] = y;
    }
    cutOff = last;
    if (top) {
        const std::int64_t extent = constructs ? 1 : 0;
        GR->Union(prevX, prevY, extent, extent, 1);
    } else {
        const bool atBottom = !constructs && placement == Tree::ListRight;
        GR->Union(prevX, atBottom ? gb : gt, 1, 1, 1);
    }
}

void GridFOCUS::DrawConstructTreeC(std::int64_t scale, std::int64_t& cutOff) {
    drawTree_(true, Tree::RowsRight, scale, cutOff);
}

void GridFOCUS::DrawElementTreeRight(std::int64_t scale, std::int64_t& cutOff) {
    drawTree_(false, Tree::ListRight, scale, cutOff);
}

void GridFOCUS::DrawElementTreeTop(std::int64_t scale, std::int64_t& cutOff) {
    drawTree_(false, Tree::Top, scale, cutOff);
}

void GridFOCUS::DrawConstructTreeRight(std::int64_t scale, std::int64_t& cutOff) {
    drawTree_(true, Tree::ListRight, scale, cutOff);
}

void GridFOCUS::DrawElementTreeE(std::int64_t scale, std::int64_t& cutOff) {
    drawTree_(false, Tree::RowsRight, scale, cutOff);
}

void GridFOCUS::DrawConstructTreeTop(std::int64_t scale, std::int64_t& cutOff) {
    drawTree_(true, Tree::Top, scale, cutOff);
}

} // namespace tv
