// The scree plot below the principal-components map, as the grid's "Scree"
// setting asks.
#include "analysis/charts/cPlot.h"
#include "analysis/princom/GridPrinCom.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "net/Node.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "util/GeneralUConstants.h"

namespace tv {

void GridPrinCom::GraphScree() {
    const ScreeParams scree = ScreeParams::of(*itsGrid);
    if (!scree.has(ScreeParams::PrinComPlot))
        return;
    const ScreeParams::Spacing spacing = scree.spacingValues();
    auto plot = fw::Ref<cPlot>::make(itsMap);
    itsMap->SurroundRect(nullptr, false);
    // The percentages in the scales of "gS", the frontier and its crossings
    // unless asked not to compare.
    // Spacings held as the synopsis holds them: a picture that can be shown.
    plot->PlotScree(EIGMAT->EVPerCent, 4, scree.has(ScreeParams::NoCompare) ? 0 : 3, spacing.pointsPerTick,
                    AnalysisStrings::heldSpacing(spacing.tickHeight), AnalysisStrings::heldSpacing(spacing.step),
                    AnalysisStrings::heldSpacing(spacing.margin));
    plot->Position(0, itsMap->top + itsMap->height + 4, 1, 0);
    plot->Complete();
    if (scree.has(ScreeParams::NoTitle))
        return;
    const cRect r = plot->GetRect();
    const auto caption = itsMap->AddNode(0, 0, r.top + r.height,
                                         QStringLiteral("Components ") + itsGrid->GetShownIdentifier() + GeneralU::gCR);
    caption->Place(1, 0, 0, 0);
}

} // namespace tv
