// The FOCUS outputs as the "Focus" string asks, and the FOCUS map: the grid
// in its FOCUS orders, drawn with the display's drawers, with the construct
// tree and the element tree and a percentage scale along each.
#include <algorithm>

#include "analysis/GridFOCUS.h"
#include "analysis/SortsGuard.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Numbers.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/Node.h"
#include "util/StringU.h"

namespace tv {

namespace {

// A tree's length for 100 points: the number doubled, held to a picture that
// can be shown and exported.
std::int64_t treeLength(double number) {
    // Doubling before the conversion keeps halves: 37.5 gives 75. A negative number becomes 0.
    return std::clamp<std::int64_t>(fw::toInt64(number * 2), 0, AnalysisStrings::kMaxLength);
}

} // namespace

void GridFOCUS::Output() {
    // The outputs reorder the grid and turn constructs over while they draw;
    // a window showing the grid keeps its order and poles.
    const SortsGuard keep(*itsGrid);
    const QString s = itsGrid->Data(FocusParams::key()).toString();
    const FocusParams p = FocusParams::parse(s);
    using F = FocusParams;
    // A section needs both its kind and its content switch: elements and matches alone give just
    // the element match table. With no pair set, the report holds only its title.
    const auto both = [&p](F::DataBit items, F::DataBit kind) { return p.has(items) && p.has(kind); };
    if (p.has(F::Report))
        OutputText(both(F::ReportElements, F::ReportMatches), both(F::ReportConstructs, F::ReportMatches),
                   both(F::ReportElements, F::ReportLinks), both(F::ReportConstructs, F::ReportLinks),
                   both(F::ReportElements, F::ReportSorts), both(F::ReportConstructs, F::ReportSorts),
                   p.has(F::ElementNotes), p.has(F::ConstructNotes),
                   QStringLiteral("Focus Data: ") + itsGrid->GetShownIdentifier());
    // The report and the map each call `ReplaceSorts` themselves, so either can run without the
    // other.
    if (p.has(F::Plot))
        OutputMap(s, QStringLiteral("Focus Cluster ") + itsGrid->GetShownIdentifier());
}

std::pair<std::int64_t, std::int64_t> GridFOCUS::TreeLengths(const QString& parameters) {
    const FocusParams p = FocusParams::parse(parameters);
    const std::int64_t lengthE = treeLength(p.elementScale());
    const std::int64_t lengthC = treeLength(p.constructScale());
    // A construct scale below zero was already held to 0, so it takes the element length too.
    return {lengthE, lengthC == 0 ? lengthE : lengthC};
}

void GridFOCUS::OutputMap(const QString& parameters, const QString& title) {
    Grid& grid = *itsGrid;
    const FocusParams p = FocusParams::parse(parameters);
    using F = FocusParams;
    const bool rows = p.has(F::ConstructRows);
    const bool numbers = p.has(F::Numbers);
    const bool shading = p.has(F::Shading);
    const bool aside = p.has(F::TreeRight);
    const bool elementNotes = p.has(F::ElementNotes);
    const bool constructNotes = p.has(F::ConstructNotes);
    // Not constant: each tree drawer gets its cut-off by reference and returns the last match
    // drawn, and the scale then ends there. A tree must therefore be drawn before its scale.
    std::int64_t cutE = fw::toInt64(fw::val(p.elementCutoff));
    std::int64_t cutC = fw::toInt64(fw::val(p.constructCutoff));
    const auto lengths = TreeLengths(parameters);
    const std::int64_t lengthE = lengths.first, lengthC = lengths.second;

    itsMap = GridU::MakeAnalysisMap(window_, itsGrid, 2, title);
    itsMap->AddCreator(QStringLiteral("Focus"), parameters, grid.itsFile(), fw::FolderItem());
    // Must precede `Update`, which reads the orders for column widths and numbers. No guard is
    // held here; `Output` holds one around this call, while a direct call leaves the grid in its
    // FOCUS orders.
    ReplaceSorts();
    {
        const PlotCatScope categories(grid, p.ratings());
        Update(grid, rows, numbers, nullptr);
        // The scale beside the name list stands on `gb` with its numbers above it, so without a
        // row of item numbers the line moves down by one text line: 48 becomes 62 with a `th` of
        // 14.
        if (!numbers && aside)
            gb += th;
        const std::int64_t right = gridRect.left + gridRect.width;
        if (rows) {
            DrawGridC(grid, true);
            if (shading)
                DrawBackgroundC(grid);
            DrawConstructsC(grid, numbers, constructNotes, wtC);
            // Keeps the construct tree clear of the table even when names are short: a right edge
            // of 120 and digits of 6 put it at 156 or beyond.
            cr = std::max(cr, right + 6 * w1);
            // `connect_` stores this x back in `cr`, so the scale below starts on the base line
            // the connectors reach, 160 for a `cr` of 156.
            DrawConstructLinesC(cr + 4);
            DrawConstructTreeC(lengthC, cutC);
            DrawScaleH(*GCTree, cr, gridRect.top, lengthC, cutC, true);
            DrawElementsC(grid, numbers, aside, elementNotes, wtE);
            if (aside) {
                // These lines run to the column names' list, so `er` is used without a minimum
                // from the table's edge.
                DrawElementLinesC(er + 4);
                DrawElementTreeRight(lengthE, cutE);
                DrawScaleH(*GETree, er, gb, lengthE, cutE, true);
            } else {
                DrawElementTreeTop(lengthE, cutE);
                // The scale climbs from just above the frame at its right edge, along the tree on
                // top.
                DrawScaleV(*GETree, right, gt - 1, lengthE, cutE, false);
            }
        } else {
            DrawGridE(grid, true);
            if (shading)
                DrawBackgroundE(grid);
            // From here the roles are swapped: constructs are the columns, with their tree beside
            // the list or on top, and elements are the rows.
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
            // The same minimum distance as for construct rows, now for the element names.
            er = std::max(er, right + 6 * w1);
            DrawElementLinesE(er + 4);
            DrawElementTreeE(lengthE, cutE);
            DrawScaleH(*GETree, er, gridRect.top, lengthE, cutE, true);
        }
    }
    Finalize();
    // `interior` and `power` were set by `CalcFOCUS` from the grid's own string, so these notes
    // tell how the matrices were computed, whatever `parameters` says. A power of 1 is not
    // mentioned.
    fw::Array<fw::Variant> notes;
    if (interior)
        notes.append(fw::Variant(QStringLiteral("Interior")));
    if (wtE || wtC)
        notes.append(fw::Variant(QStringLiteral("Weighted")));
    if (power != 1)
        notes.append(fw::Variant(QStringLiteral("Power: ") + fw::str(power)));
    if (p.has(F::Title)) {
        const QString text = QStringLiteral("Focus Cluster ") + grid.GetShownIdentifier() +
                             StringU::StrConcat(QStringLiteral(" ["), QStringLiteral(", "), QStringLiteral("]"), notes);
        RectT = cRect(*GridU::DrawTitle(itsMap, text, grid.GetContext(), GridU::kCentred, 0));
    } else {
        RectT = cRect();
    }
    // Waits for the title, the last item drawn, and for the chart that `Finalize` added; the
    // window is sized after that.
    itsMap->SurroundRectNormal(offx, offy);
    sizeWindow_();
}

} // namespace tv
