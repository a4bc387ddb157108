// The FOCUS outputs as the "Focus" string asks, and the FOCUS map: the grid
// in its FOCUS orders, drawn with the display's drawers, with the construct
// tree and the element tree and a percentage scale along each.
#include <algorithm>

#include "analysis/GridFOCUS.h"
#include "analysis/SortsGuard.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/Node.h"
#include "util/StringU.h"

namespace tv {

namespace {

// The bits of field 1 of "Focus" that the map reads.
enum MapBits : std::int64_t {
    DrawMap = 1,
    Title = 2,
    ConstructRows = 4,
    Numbers = 8,
    Shading = 16,
    Aside = 32,
    ElementNotes = 64,
    ConstructNotes = 128,
    CategoryModes = 3072,
};

// A tree's length for 100 points: the number doubled. A length beyond this
// would only make a picture too large to show or export.
constexpr std::int64_t kMaxTreeLength = 20000;

std::int64_t treeLength(double number) {
    return std::clamp<std::int64_t>(fw::toInt64(number * 2), 0, kMaxTreeLength);
}

const QString kComma = QStringLiteral(",");

} // namespace

void GridFOCUS::Output() {
    // The outputs reorder the grid and turn constructs over while they draw;
    // a window showing the grid keeps its order and poles.
    const SortsGuard keep(*itsGrid);
    const QString s = itsGrid->Data(QStringLiteral("Focus")).toString();
    const std::int64_t f1 = fw::toInt64(StringU::va(s, kComma, 1));
    const std::int64_t f5 = fw::toInt64(StringU::va(s, kComma, 5));
    const auto both = [f5](std::int64_t a, std::int64_t b) { return (f5 & a) && (f5 & b); };
    if (f5 & 1)
        OutputText(both(2, 8), both(4, 8), both(2, 16), both(4, 16), both(2, 32), both(4, 32), (f1 & 64) != 0,
                   (f1 & 128) != 0, QStringLiteral("Focus Data: ") + itsGrid->GetIdentifier(-1));
    if (f1 & DrawMap)
        OutputMap(s, QStringLiteral("Focus Cluster ") + itsGrid->GetIdentifier(-1));
}

void GridFOCUS::OutputMap(const QString& parameters, const QString& title) {
    Grid& grid = *itsGrid;
    const std::int64_t f1 = fw::toInt64(StringU::va(parameters, kComma, 1));
    const bool rows = (f1 & ConstructRows) != 0;
    const bool numbers = (f1 & Numbers) != 0;
    const bool aside = (f1 & Aside) != 0;
    const bool elementNotes = (f1 & ElementNotes) != 0;
    const bool constructNotes = (f1 & ConstructNotes) != 0;
    std::int64_t cutE = fw::toInt64(StringU::va(parameters, kComma, 2));
    std::int64_t cutC = fw::toInt64(StringU::va(parameters, kComma, 3));
    const QString scales = StringU::sGet(parameters, {kComma, 4});
    const std::int64_t lengthE = treeLength(StringU::va(scales, QStringLiteral(" "), 1));
    std::int64_t lengthC = treeLength(StringU::va(scales, QStringLiteral(" "), 2));
    if (lengthC == 0)
        lengthC = lengthE;

    itsMap = GridU::MakeAnalysisMap(window_, itsGrid, 2, title);
    itsMap->AddCreator(QStringLiteral("Focus"), parameters, grid.itsFile(), fw::FolderItem());
    ReplaceSorts();
    {
        const PlotCatScope categories(grid, (f1 & CategoryModes) / 1024);
        Update(grid, rows, numbers, nullptr);
        if (!numbers && aside)
            gb += th;
        const std::int64_t right = gridRect.left + gridRect.width;
        if (rows) {
            DrawGridC(grid, true);
            if (f1 & Shading)
                DrawBackgroundC(grid);
            DrawConstructsC(grid, numbers, constructNotes, wtC);
            cr = std::max(cr, right + 6 * w1);
            DrawConstructLinesC(cr + 4);
            DrawConstructTreeC(lengthC, cutC);
            DrawScaleH(*GCTree, cr, gridRect.top, lengthC, cutC, true);
            DrawElementsC(grid, numbers, aside, elementNotes, wtE);
            if (aside) {
                DrawElementLinesC(er + 4);
                DrawElementTreeRight(lengthE, cutE);
                DrawScaleH(*GETree, er, gb, lengthE, cutE, true);
            } else {
                DrawElementTreeTop(lengthE, cutE);
                DrawScaleV(*GETree, right, gt - 1, lengthE, cutE, false);
            }
        } else {
            DrawGridE(grid, true);
            if (f1 & Shading)
                DrawBackgroundE(grid);
            DrawConstructsE(grid, numbers, aside, constructNotes, wtC);
            if (aside) {
                DrawConstructLinesE(cr + 4);
                DrawConstructTreeRight(lengthC, cutC);
                DrawScaleH(*GCTree, cr, gb, lengthC, cutC, true);
            } else {
                DrawConstructTreeTop(lengthC, cutC);
                DrawScaleV(*GCTree, right, gt - 1, lengthC, cutC, false);
            }
            DrawElementsE(grid, numbers, elementNotes, wtE);
            er = std::max(er, right + 6 * w1);
            DrawElementLinesE(er + 4);
            DrawElementTreeE(lengthE, cutE);
            DrawScaleH(*GETree, er, gridRect.top, lengthE, cutE, true);
        }
    }
    Finalize();
    fw::Array<fw::Variant> notes;
    if (interior)
        notes.append(fw::Variant(QStringLiteral("Interior")));
    if (wtE || wtC)
        notes.append(fw::Variant(QStringLiteral("Weighted")));
    if (power != 1)
        notes.append(fw::Variant(QStringLiteral("Power: ") + fw::str(power)));
    if (f1 & Title) {
        const QString text = QStringLiteral("Focus Cluster ") + grid.GetIdentifier(-1) +
                             StringU::StrConcat(QStringLiteral(" ["), QStringLiteral(", "), QStringLiteral("]"), notes);
        RectT = cRect(*GridU::DrawTitle(itsMap, text, grid.GetContext(), GridU::kCentred, 0));
    } else {
        RectT = cRect();
    }
    itsMap->SurroundRectNormal(offx, offy);
    sizeWindow_();
}

} // namespace tv
