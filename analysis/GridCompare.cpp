// The comparison of two grids: the pair, its common items and its case, the
// parameter string, and the comparison map.
//
// The map: the difference grid is computed first (it pairs the items and
// sorts all three grids' order lists by the matches), then the display lays
// out either the difference grid alone (consensus) or the two grids with
// two lines a row (correspondence, or consensus split), and the graphs and
// values of the row and column matches go to the right of the names. Rows
// run best match first; the column items' names stand below the picture in
// the opposite order to the columns, so the column matches are reversed to
// follow them.
#include "analysis/GridCompare.h"

#include <algorithm>
#include <cmath>

#include "analysis/SortsGuard.h"
#include "framework/core/Numbers.h"
#include "grid/AnalysisStrings.h"
#include "grid/GridU.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"
#include "util/GeneralU.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"
#include "util/VariantVector.h"

namespace tv {

// The pair starts as an empty vector, not a null one, so its count can be asked for before any
// pair is made.
GridCompare::GridCompare(const fw::Ref<Grid>& first)
    : GridDisplay(first, false, false), itsGrids(fw::Ref<GridVector>::make()) {}

GridCompare::~GridCompare() = default;

// Empties the pair first, so that without a second grid it stays empty and SetupCompareData
// answers 0. Reversing only swaps the places in the pair; itsGrid and itsGrid2 keep their roles.
bool GridCompare::SetupGridVector(bool reverse) {
    itsGrids->Empty();
    if (itsGrid2.isNil())
        return false;
    itsGrid2->ResetSorts(true, true);
    itsGrids->Push(reverse ? itsGrid2 : itsGrid);
    itsGrids->Push(reverse ? itsGrid : itsGrid2);
    return true;
}

// Classifies the pair made by SetupGridVector and returns the case, also kept in opt; 0 means that
// there is nothing to compare. MakeParam and OutputCompareMap depend on the opt and XPoss left
// here.
int GridCompare::SetupCompareData() {
    opt = 0;
    if (itsGrids->Count() < 2)
        return 0;
    const fw::Ref<Grid> a = itsGrids->GetGrid(0);
    const fw::Ref<Grid> b = itsGrids->GetGrid(1);
    // The totals come from the first grid of the pair, so the order matters below. With 8 elements
    // in common, the share is 0.8 if the first grid has 10 elements but 0.4 if it has 20.
    tne = a->Getne();
    tnc = a->Getnc();
    if (tne < 1 || tnc < 1 || b->Getne() < 1 || b->Getnc() < 1)
        return 0;
    cne = itsGrids->ESame(false);
    cnc = itsGrids->CSame(false);
    // With fewer than three common elements or constructs there is no choice of layout. The value
    // -1 tells MakeParam to store none and OutputCompareMap to derive the rows from opt.
    XPoss = cne < 3 || cnc < 3 ? -1 : 0;
    if (cne == 0 && cnc == 0)
        opt = 0;
    else if (double(cne) / double(tne) > 0.6 && double(cnc) / double(tnc) > 0.6)
        opt = 1;
    else if (cnc < cne)
        opt = 2;
    else
        opt = 3;
    return int(opt);
}

void GridCompare::SetIDs(std::int64_t flags) {
    itsGrid->setitsID(flags);
    if (itsGrid2)
        itsGrid2->setitsID(flags);
}

// The index is a place in the pair, so after a reversal 0 names itsGrid2. Both names are made with
// the flags of itsGrid, which keeps them in the same form.
QString GridCompare::GetID(std::int64_t index) {
    if (index < 0 || index >= itsGrids->Count() || itsGrid.isNil())
        return QString();
    return itsGrids->GetGrid(index)->MakeGridID(itsGrid->itsID(), QString());
}

QString GridCompare::MakeParam(std::int64_t choice, bool split, bool numbers, bool elementNotes,
                               bool constructNotes, bool shading, bool graph, bool matches, bool percent, bool title,
                               bool reverse, const QString& cutoff, const QString& threshold, const QString& scale,
                               const QString& power) {
    CompareParams p;
    p.flags = title ? 3 : 1;
    const std::pair<bool, CompareParams::Bit> bits[] = {
        {numbers, CompareParams::Numbers},           {shading, CompareParams::Shading},
        {graph, CompareParams::Graph},               {matches, CompareParams::Matches},
        {percent, CompareParams::Percent},           {elementNotes, CompareParams::ElementNotes},
        {constructNotes, CompareParams::ConstructNotes}, {reverse, CompareParams::Reverse}};
    for (const auto& [on, bit] : bits)
        p.set(bit, on);
    p.options = 0;
    // When no layout choice exists, options stays 0 and both choice and split are ignored.
    if (XPoss != -1) {
        p.options = choice;
        // Each case keeps its choice in a two-bit field of its own, moved up by two bits for each
        // case after the first. In case 3 a choice of 2 becomes 2 << 4 = 32, which
        // OutputCompareMap reads back with the matching shift.
        for (std::int64_t k = 2; k <= opt; ++k)
            p.options <<= 2;
        if (split)
            p.options |= CompareParams::Split;
    }
    p.cutoff = cutoff;
    p.threshold = threshold;
    p.scale = scale;
    p.power = GridU::FixPower(power);
    return p.format();
}

// Runs the whole comparison with the settings stored in the first grid. The order is fixed: the
// pair has to exist before it is classified, and the classification before the map is drawn, since
// drawing reads opt and XPoss.
void GridCompare::OutputCompareWindow() {
    if (itsGrid.isNil() || !HasGrid2())
        return;
    const CompareParams p = CompareParams::of(*itsGrid);
    SetupGridVector(p.has(CompareParams::Reverse));
    if (SetupCompareData() < 1) {
        GeneralU::ShowAlert(QStringLiteral("Not comparable"),
                            GetID(0) + QStringLiteral(" and ") + GetID(1) + QStringLiteral(" have ") +
                                StringU::CountStr(cne, QStringLiteral("element"), QStringLiteral("elements")) + QStringLiteral(" and ") +
                                StringU::CountStr(cnc, QStringLiteral("construct"), QStringLiteral("constructs")) + QStringLiteral(" in common."),
                            nullptr);
        return;
    }
    // The empty parameter makes OutputCompareMap read the settings stored in itsGrid.
    OutputCompareMap(QString(), QStringLiteral("Compare: ") + GetID(0) + QStringLiteral(" with ") + GetID(1), {});
}

namespace {

// Drops the fraction towards zero, so "79.9" becomes 79.
std::int64_t wholeOf(const QString& field) { return fw::toInt64(std::trunc(fw::val(field))); }

} // namespace

// Turns the parameter string into separate settings and passes them on with the string itself. An
// empty string stands for the settings kept in itsGrid.
fw::Ref<MapWindowInterface> GridCompare::OutputCompareMap(const QString& parameter, const QString& title,
                                                          const fw::Ref<Grid>& styleGrid) {
    const QString s = parameter.isEmpty() ? itsGrid->Data(CompareParams::key()).toString() : parameter;
    const CompareParams p = CompareParams::parse(s);
    bool consensus = false;
    bool split = false;
    bool rows = false;
    if (XPoss == -1) {
        // With no choice available, case 2, where the common elements outnumber the constructs,
        // puts the constructs in the rows, and the other cases put the elements there. The result
        // is then a correspondence, never a consensus.
        rows = opt == 2;
    } else {
        // Takes the two bits that belong to the current case: with opt 3 and options 32, 32 >> 4
        // gives 2, which means constructs in the rows and no consensus. The max prevents a
        // negative shift when opt is 0. The result is 0 to 3, so it can't be mistaken for the -1
        // above.
        XPoss = (p.options >> std::max<std::int64_t>(0, 2 * (opt - 1))) & 3;
        consensus = (XPoss & 1) != 0;
        rows = (XPoss & 2) != 0;
        split = (p.options & CompareParams::Split) != 0;
    }
    return OutputCompareMap(s, consensus, split, rows, p.has(CompareParams::Numbers),
                            p.has(CompareParams::ElementNotes), p.has(CompareParams::ConstructNotes),
                            p.has(CompareParams::Shading), p.has(CompareParams::Graph), p.has(CompareParams::Matches),
                            p.has(CompareParams::Percent), p.has(CompareParams::Title), p.has(CompareParams::Reverse),
                            wholeOf(p.cutoff), wholeOf(p.threshold), wholeOf(p.scale), p.powerValue(), title,
                            styleGrid);
}

// Draws the map and returns its window, or null if the pair is incomplete or has nothing to match.
// It needs a pair of exactly two grids from SetupGridVector; window_ is cleared first, so no
// earlier window is returned by a failed call.
fw::Ref<MapWindowInterface> GridCompare::OutputCompareMap(const QString& parameter, bool consensus, bool split,
                                                          bool constructRows, bool numbers, bool elementNotes,
                                                          bool constructNotes, bool shading, bool graph,
                                                          bool matches, bool percent, bool titleFlag, bool reverse,
                                                          std::int64_t cutoff, std::int64_t threshold,
                                                          std::int64_t scale, double power, const QString& title,
                                                          const fw::Ref<Grid>& styleGrid) {
    (void)reverse;   // the callers apply it when they make the pair
    // The scale is enlarged by half before anything uses it, so a setting of 100 makes the graph
    // span 150 units from a match of 100 down to 0.
    scale = fw::toInt64(std::trunc(1.5 * double(scale)));
    window_ = nullptr;
    if (itsGrids->Count() != 2)
        return {};
    const fw::Ref<Grid> a = itsGrids->GetGrid(0);
    const fw::Ref<Grid> b = itsGrids->GetGrid(1);
    // Windows may show both grids: their order and poles come back however
    // the drawing ends.
    const SortsGuard keepA(*a);
    // Both guards must exist before MakeDiffGrid, which reorders the grids. They put the orders
    // back when this method returns, including the early return when there is no difference grid.
    const SortsGuard keepB(*b);

    fw::Ref<VariantVector> em, cm;
    // Consensus asks for both kinds of items to be matched, while correspondence sets just the one
    // flag that goes with the items in the rows. The element matches arrive in em, the construct
    // matches in cm, and the overall match in itsMatch.
    const fw::Ref<Grid> d = itsGrids->MakeDiffGrid(0, 1, consensus || constructRows, consensus || !constructRows,
                                                   constructRows, power, em, cm, itsMatch);
    if (!d) {
        GeneralU::ShowAlert(QStringLiteral("Nothing to compare"),
                            QStringLiteral("The two grids have no pair of elements and constructs to compare."),
                            nullptr);
        return {};
    }
    itsMap = GridU::MakeAnalysisMap(window_, styleGrid ? styleGrid : itsGrid, 2, title);
    itsMap->AddCreator(QStringLiteral("Compare"), parameter, a->itsFile(), b->itsFile());

    // Only an unsplit consensus is drawn as a single picture of the difference grid; a
    // correspondence needs both grids whatever split says.
    const bool both = split || !consensus;
    if (both)
        Update(*a, constructRows, numbers, b.get());
    else
        Update(*d, constructRows, numbers, nullptr);
    // The width needed to the right of the names: with a cutoff of 50 and an enlarged scale of 150
    // it is 1 + 50 * 150 / 100 = 76. Without a graph it is 0, and the lines drawn later end at x.
    const std::int64_t w = graph ? fw::toInt64(std::trunc(1 + double(100 - cutoff) * double(scale) / 100)) : 0;
    if (!numbers)
        gb += th;

    if (constructRows) {
        em->Reverse();
        if (!both) {
            DrawGridC(*d, false);
            if (shading)
                DrawBackgroundC(*d);
            // The names come from the first grid, which MakeDiffGrid has sorted along with the
            // difference grid, so they line up with its rows and columns.
            DrawConstructsC(*a, numbers, constructNotes, false);
            DrawElementsC(*a, numbers, true, elementNotes, false);
        } else {
            OffsetgvPos(-1);
            DrawGridC(*b, true);
            DrawGridLines(*GCLin);
            if (shading)
                DrawBackgroundC(*d);
            // In a correspondence each grid's rows carry different items, so both sets of names
            // are needed. In a consensus they are the same items and are named once, from the
            // first grid.
            if (!consensus)
                DrawConstructsC(*b, numbers, constructNotes, false);
            // The second grid is drawn first, then the row positions move up for the first one.
            // With th at 12 the shifts so far add up to -1 + 2 - 12 = -11.
            OffsetgvPos(2 - th);
            DrawGridC(*a, true);
            // The single set of names goes between the two lines of a row: with th at 12 this adds
            // 5, which makes -6 in all. A correspondence gets the same shift later, before the
            // graphs, so that both cases reach them with the same positions.
            if (consensus)
                OffsetgvPos(th / 2 - 1);
            DrawConstructsC(*a, numbers, constructNotes, false);
            DrawElementsC(*a, numbers, true, elementNotes, false);
        }
    } else {
        // The same steps as above with the roles exchanged: elements in the rows, constructs in
        // the columns, and so the construct matches reversed.
        cm->Reverse();
        if (!both) {
            DrawGridE(*d, false);
            if (shading)
                DrawBackgroundE(*d);
            DrawConstructsE(*a, numbers, true, constructNotes, false);
            DrawElementsE(*a, numbers, elementNotes, false);
        } else {
            DrawGridE(*b, true);
            DrawGridLines(*GELin);
            if (shading)
                DrawBackgroundE(*d);
            if (!consensus)
                DrawElementsE(*b, numbers, elementNotes, false);
            // As with construct rows, this moves from the second grid's line to the first's, here
            // by the full th because nothing was shifted before the second grid was drawn.
            OffsetgvPos(-th);
            DrawGridE(*a, true);
            if (consensus)
                OffsetgvPos(th / 2 - 1);
            DrawElementsE(*a, numbers, elementNotes, false);
            DrawConstructsE(*a, numbers, true, constructNotes, false);
        }
    }

    if (graph || matches) {
        std::int64_t offset = 0;
        // A correspondence was drawn without the centring shift that a consensus already has, so
        // it is made up for here. The offset is its exact opposite, -5 for a shift of 5, and lets
        // the graph's box still start at the first grid's line.
        if (!consensus) {
            offset = 1 - th / 2;
            OffsetgvPos(th / 2 - 1);
        }
        // Fixed before the lines are drawn, so that lines, graphs and matches all start from the
        // same x.
        const std::int64_t x = std::max(er + 4, cr + 4);
        if (constructRows) {
            DrawElementLinesC(x + w);
            DrawConstructLinesC(x + w);
        } else {
            DrawElementLinesE(x + w);
            DrawConstructLinesE(x + w);
        }
        const auto& rowPos = gvPos;
        const auto& columnPos = bvPos;
        if (graph) {
            // Element matches go with the column positions when constructs are in the rows, and
            // with the row positions otherwise; constructs do the reverse. Only the row graph
            // takes the offset, since only the row positions were shifted.
            DrawGraph(*GETree, *GELin, constructRows ? columnPos : rowPos, constructRows ? 0 : offset, *em, x, scale,
                      cutoff, threshold);
            DrawGraph(*GCTree, *GCLin, constructRows ? rowPos : columnPos, constructRows ? offset : 0, *cm, x, scale,
                      cutoff, threshold);
        }
        if (matches) {
            DrawMatch(*GElements, constructRows ? columnPos : rowPos, *em, x, percent);
            DrawMatch(*GConstructs, constructRows ? rowPos : columnPos, *cm, x, percent);
        }
    }
    // All drawing on the grids ends here; the title and the surrounding rectangle follow, as they
    // come on top of the finished picture.
    Finalize();

    if (titleFlag) {
        fw::Array<fw::Variant> parts;
        // The power is shown only when it differs from 1, but the overall match is always part of
        // the title.
        if (power != 1)
            parts.append(QStringLiteral("Power: ") + fw::str(power));
        parts.append(QStringLiteral("Match ") + fw::format(itsMatch, QStringLiteral("0.00")));
        const QString text = QStringLiteral("Compare ") + GetID(0) +
                             (consensus ? QStringLiteral(" consensus with ") : QStringLiteral(" correspondence from ")) +
                             GetID(1) + StringU::StrConcat(QStringLiteral(" ["), QStringLiteral(", "),
                                                           QStringLiteral("]"), parts);
        const fw::Ref<Node> node = GridU::DrawTitle(itsMap, text, a->GetContext(), GridU::kCentred, -2);
        RectT = cRect(*node);
    } else {
        RectT = cRect();
    }
    itsMap->SurroundRectNormal(offx, offy);
    // The click map names the first grid's items in the drawing's order,
    // which the guards are about to undo.
    const fw::Ref<Grid> display = itsGrid;
    // In a reversed pair the first grid is itsGrid2, so itsGrid is pointed at it just while the
    // string is made, and then set back. This has to stay ahead of the return, where the guards
    // restore the orders.
    itsGrid = a;
    itsLocStr = GetLocStr();
    itsGrid = display;
    sizeWindow_();
    return window_;
}

// Draws one kind's matches as a curve: a match of 100 lies at x, and lower ones lie further right,
// down to the cutoff. Each match is plotted at the position with the same index, so the two lists
// must run in the same order.
void GridCompare::DrawGraph(GraphItems& graph, GraphItems& marks, const fw::Array<std::int64_t>& positions,
                            std::int64_t offset, const VariantVector& matches, std::int64_t x, std::int64_t scale,
                            std::int64_t cutoff, std::int64_t threshold) {
    // The last index both lists can serve. It is -1 when either is empty, and the return then
    // protects the reads of the first and last position below.
    const std::int64_t n = std::min<std::int64_t>(positions.count(), matches.Count()) - 1;
    if (n < 0)
        return;
    // With an enlarged scale of 150 a match of 80 lands at x + 20 * 150 / 100 = x + 30.
    const auto at = [x, scale](double u) { return fw::toInt64(std::trunc(double(x) + (100 - u) * double(scale) / 100)); };
    const std::int64_t tx = at(double(threshold));
    const std::int64_t top = positions[0] + offset - 6;
    const std::int64_t bottom = positions[n] + 6;
    // A threshold at or below the cutoff would fall on or beyond the end of the scale, so it gets
    // no line. Three lines side by side make one thick line.
    if (threshold > cutoff)
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            marks.AddLineItem(tx + dx, top, tx + dx, positions[n] + 5);
    graph.AddRectItem(0, x, top, cr + 1 - x, bottom - top, QString());
    GR->Union(x, top, cr + 1 - x, bottom - top, 1);
    DrawScaleH(graph, x, top, scale, cutoff, false);
    std::int64_t px = 0;
    std::int64_t py = 0;
    double previous = 0;
    for (std::int64_t i = 0; i <= n; ++i) {
        const double u = matches[i].toDouble();
        // The first match under the cutoff ends the curve, and nothing after it is drawn even if
        // it is higher. The lists are thus expected to run from the best match down.
        if (u < double(cutoff))
            break;
        const std::int64_t ux = at(u);
        const std::int64_t uy = positions[i];
        // A single match has no neighbour to be joined to, so it is shown as a short upright tick.
        if (n == 0) {
            graph.AddLineItem(ux, uy - 2, ux, uy + 2);
        } else if (i > 0) {
            graph.AddLineItem(px, py, ux, uy);
            // Marks where the matches drop below the threshold, halfway between the two items.
            // With a threshold of 80 and matches 90, 84 and 76 at positions 40, 52 and 64, the
            // thick line lies at 58. If 76 is also under the cutoff, the loop has ended before
            // this and no mark appears.
            if (previous >= double(threshold) && u < double(threshold)) {
                const std::int64_t y = (py + uy) / 2;
                for (std::int64_t dy = -1; dy <= 1; ++dy)
                    marks.AddLineItem(x, y + dy, cr, y + dy);
            }
        }
        px = ux;
        py = uy;
        previous = u;
    }
}

// Writes each match as a number beside its item and, if percent is set, the share of items reached
// so far.
void GridCompare::DrawMatch(GraphItems& texts, const fw::Array<std::int64_t>& positions, const VariantVector& matches,
                            std::int64_t x, bool percent) {
    (void)x;   // the column starts at cr + w1
    const std::int64_t n = std::min<std::int64_t>(positions.count(), matches.Count()) - 1;
    if (n < 0)
        return;
    measureWith_(texts);
    std::int64_t widest = 0;
    std::int64_t y = 0;
    const QString mask = QStringLiteral("0.0");
    const QString blank = QStringLiteral(" ");
    for (std::int64_t k = 0; k <= n; ++k) {
        const double m = matches[k].toDouble();
        QString text = StringU::NStr(m, mask, blank);
        // The share is added only to the last of a run of equal matches, and it counts all items
        // up to there: 95, 90, 90 and 70 get 25%, nothing, 75% and 100%. Testing k == n first
        // keeps the look at the next match from running past the end.
        if (percent && (k == n || matches[k + 1].toDouble() != m))
            text += QStringLiteral(" (") + StringU::NStr(100.0 * double(k + 1) / double(n + 1), mask, blank) +
                    QStringLiteral("%)");
        y = positions[k] + ta / 4;
        texts.AddTextItem(cr + w1, y, text);
        // The gap w1 is counted in because the text starts at cr + w1 while the area joined below
        // starts at cr.
        widest = std::max(widest, StringU::StringWidth(text) + w1);
    }
    GR->Union(cr, y, widest, 1, 1);
}

// Draws a line between each two neighbouring rows and none after the last, so with no rows or one
// row there is nothing to draw. It uses the row positions as they stand at the call, so a shift
// made before it moves the lines too.
void GridCompare::DrawGridLines(GraphItems& lines) {
    for (qsizetype i = 0; i + 1 < gvPos.count(); ++i) {
        const std::int64_t y = gvPos[i] + th - ta;
        // The line runs 50 units past the right edge of the grid.
        lines.AddLineItem(gridRect.left, y, gridRect.left + gridRect.width - 1 + 50, y);
    }
}

} // namespace tv
