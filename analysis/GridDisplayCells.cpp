// The grid display's rating table: the value text of every cell with the
// frame, and the shading of every cell by whether its value is low, middle
// or high. The C and E forms differ only in which item is the row.
#include <algorithm>

#include "analysis/GridDisplay.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "net/Graph.h"
#include "net/CellRun.h"
#include "net/GraphItems.h"
#include "util/StringU.h"
#include "util/WorkProgress.h"

namespace tv {

void GridDisplay::drawCells_(Grid& grid, bool showZeros, bool constructRows) {
    for (std::int64_t i = 0; i < nc; ++i) {
        // A row of the table is a step whose listener may answer events,
        // among them a drawing of the web server's that measures with
        // another font: each row sets its own.
        WorkProgress::reportWorking(WorkProgress::Stage::Building);
        measureWith_(*GRatings);
        const fw::Ref<Construct> c = grid.GetSConstruct(i);
        // A construct's cells as one run of bare values: a large grid's
        // table would cost an item object a cell.
        auto run = fw::Ref<TextRun>::make();
        run->reserve(std::size_t(ne));
        for (std::int64_t j = 0; j < ne; ++j) {
            QString s = c->GetSValStr(j, false);
            const std::int64_t w = StringU::StringWidth(s);
            if (!showZeros && s == QStringLiteral("0"))
                continue;
            const std::int64_t column = constructRows ? j : i;
            const std::int64_t row = constructRows ? i : j;
            run->add({ghPos[column] - w, gvPos[row], std::move(s)});
        }
        if (run->size() > 0) {
            run->squeeze();
            GRatings->AddItem(run);
        }
    }
    GRatings->AddRectItem(0, gridRect, QString());
    GR->Union(&gridRect, 0);
}

void GridDisplay::DrawGridC(Grid& grid, bool showZeros) { drawCells_(grid, showZeros, true); }

void GridDisplay::DrawGridE(Grid& grid, bool showZeros) { drawCells_(grid, showZeros, false); }

void GridDisplay::drawShading_(Grid& grid, bool constructRows) {
    const std::int64_t rows = constructRows ? nc : ne;
    const std::int64_t columns = constructRows ? ne : nc;
    // Row bands follow the baselines; the last reaches the frame's bottom.
    fw::Array<std::int64_t> top(rows), height(rows);
    for (std::int64_t r = 0; r < rows; ++r) {
        const std::int64_t prev = r == 0 ? 0 : gvPos[r - 1];
        top[r] = prev + th - ta;
        height[r] = r == rows - 1 ? gridRect.top + gridRect.height - top[r] : gvPos[r] - prev;
    }
    // Column bands end w1 - 2 right of each column's text edge, without gaps.
    fw::Array<std::int64_t> left(columns), width(columns);
    for (std::int64_t k = 0; k < columns; ++k) {
        left[k] = k == 0 ? gridRect.left : ghPos[k - 1] + w1 - 2;
        width[k] = k == 0 ? ghPos[0] + w1 - gridRect.left - 2 : ghPos[k] - ghPos[k - 1];
    }
    const fw::Ref<GraphItems> fills[3] = {GLFill, GMFill, GHFill};
    for (std::int64_t i = 0; i < nc; ++i) {
        WorkProgress::reportWorking(WorkProgress::Stage::Building);
        const fw::Ref<Construct> c = grid.GetSConstruct(i);
        // A construct's cells of each shade as one run in that shade's group.
        fw::Ref<RectRun> runs[3];
        for (std::int64_t j = 0; j < ne; ++j) {
            const std::int64_t t = std::clamp<std::int64_t>(c->GetTernary(j), 0, 2);
            const std::int64_t r = constructRows ? i : j;
            const std::int64_t k = constructRows ? j : i;
            if (!runs[t])
                runs[t] = fw::Ref<RectRun>::make();
            runs[t]->add({3, left[k], top[r], width[k], height[r]});
        }
        for (int t = 0; t < 3; ++t)
            if (runs[t]) {
                runs[t]->squeeze();
                fills[t]->AddItem(runs[t]);
            }
    }
}

void GridDisplay::DrawBackgroundC(Grid& grid) { drawShading_(grid, true); }

void GridDisplay::DrawBackgroundE(Grid& grid) { drawShading_(grid, false); }

} // namespace tv
