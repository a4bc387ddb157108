// The synopsis: one histogram per construct with its poles beside it, the
// title above them, the scree plot of the principal components below.
#include "analysis/GridSynopsis.h"

#include <algorithm>

#include "analysis/SortsGuard.h"
#include "analysis/charts/cHistoGraph.h"
#include "analysis/charts/cPlot.h"
#include "analysis/princom/GridPrinCom.h"
#include "framework/core/Array2D.h"
#include "grid/AnalysisStrings.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"
#include "net/NodeGraph.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

// Spacings come from the grid's strings: a histogram or a scree plot is held
// to a picture that can be shown and exported.
std::int64_t held(std::int64_t v) { return AnalysisStrings::heldSpacing(v); }

} // namespace

GridSynopsis::GridSynopsis(const fw::Ref<Grid>& grid, bool weightElements, bool weightConstructs)
    : itsGrid(grid), wtE(weightElements), wtC(weightConstructs) {}

// Defined here because the header only forward-declares the types its references hold, and they
// are complete in this file.
GridSynopsis::~GridSynopsis() = default;

void GridSynopsis::CalcScree() {
    Grid& grid = *itsGrid;
    // Returning here leaves screeComputed_ false, so if the setting is switched on later, the
    // drawing still computes the components itself.
    if (!ScreeParams::parse(grid.Data(ScreeParams::key()).toString()).has(ScreeParams::SynopsisPlot))
        return;
    fw::Array<double> means;
    fw::Ref<DoubleMatrix> elementSide, constructSide;
    // The means and both side matrices are outputs the call requires; only the eigenvalue object
    // is kept.
    scree_ = grid.CalcPrinCom(wtE, wtC, 0, means, elementSide, constructSide);
    // A flag of its own, rather than a test of scree_, keeps a nil result from being computed
    // again. The components then stay for the life of the object, so a second drawing uses them
    // even if the grid has changed since.
    screeComputed_ = true;
}

void GridSynopsis::Output() { OutputMap(QStringLiteral("Synopsis ") + itsGrid->GetShownIdentifier()); }

void GridSynopsis::OutputMap(const QString& title) {
    Grid& grid = *itsGrid;
    // Drawing turns constructs over as it goes; a window showing the grid
    // keeps its order and poles, also when the drawing fails.
    const SortsGuard keep(grid);
    // Handed to MakeAnalysisMap to be filled; it stays nil when the title is empty, which is why
    // it is tested before the window is sized.
    fw::Ref<MapWindowInterface> window;
    itsMap = GridU::MakeAnalysisMap(window, itsGrid, 8, title);
    Map& net = *itsMap;

    const QString histogramText = grid.Data(HistogramParams::key()).toString();
    const HistogramParams histogram = HistogramParams::parse(histogramText);
    if (histogram.has(HistogramParams::Draw)) {
        const fw::Array<double> elementWeights = grid.MakeEWeightVector(wtE);
        const fw::Array<double> constructWeights = grid.MakeCWeightVector(wtC);
        const HistogramParams::Spacing s = HistogramParams::heldSpacingValues(histogram.spacing);
        const bool numbers = histogram.has(HistogramParams::Numbers);
        const fw::Array<QString> meta = GridU::MetaStr();
        const fw::Array<std::int64_t> seriesTypes{1};
        // Carries the vertical position from chart to chart: each is placed one gap beyond what
        // the previous PlaceTopAt answered.
        std::int64_t y = 0;
        // Drawn in one go: nothing else may run on the grid meanwhile.
        for (std::int64_t i = 0; i < grid.Getnc(); ++i) {
            // i is the place in the grid's construct order, n the stored index. The tag follows n,
            // so a construct stored at 4 is "C5" wherever it is drawn.
            const std::int64_t n = grid.GetCSortNum(i);
            const QString tag = QStringLiteral("C") + QString::number(n + 1);
            const fw::Ref<Construct> c = grid.GetSConstruct(i);
            fw::Array<QString> labels;
            const fw::Array<double> distribution =
                c->GetDistribSelE(elementWeights, constructWeights[i], meta, labels, histogram.binLabels());
            auto chart = fw::Ref<cHistoGraph>::make(itsMap, QString(), fw::Ref<fw::Object>());
            // The arguments are last indices: one row, and for 5 bins the columns 0 to 4.
            fw::Array2D<double> data(0, distribution.count() - 1);
            for (qsizetype k = 0; k < distribution.count(); ++k)
                data(0, k) = distribution[k];
            // Cleared only after GetDistribSelE has filled it, so the bins stay the same and just
            // their labels go.
            if (histogram.has(HistogramParams::NoHScale))
                labels = fw::Array<QString>();
            chart->Plot(data, 3, seriesTypes, labels, s.barWidth, s.unitHeight, s.barGap, s.groupGap, s.endSpace,
                        !histogram.has(HistogramParams::NoVScale));
            fw::Array<fw::Ref<Node>> nodes;
            // The left text passes false where the right one passes the Notes switch and wtC, so
            // only the right label varies with them.
            const QString left = c->GetIdentifier(n, QStringLiteral("L"), false, numbers, false, false, true);
            const QString right = c->GetIdentifier(n, QStringLiteral("R"), true, numbers,
                                                   histogram.has(HistogramParams::Notes), wtC, true);
            for (const auto& [side, text] : {std::pair{QStringLiteral("L"), left}, std::pair{QStringLiteral("R"), right}}) {
                const fw::Ref<Node> label = chart->AddLabel(side, text, 2, 0);
                label->note = tag;
                nodes.append(label);
            }
            y = chart->PlaceTopAt(y + s.histogramGap, false);
            const fw::Ref<NodeGraph> node = net.AddGraph(chart, -1, false);
            node->note = tag;
            nodes.append(fw::Ref<Node>(node));
            // Both labels and the chart's node go into one group per construct, so the list starts
            // empty on each turn of the loop.
            net.AddGroup(nodes);
        }
        // The title belongs to the histogram part: with Draw off it is not written either, and
        // RectT keeps its former value.
        if (!histogram.has(HistogramParams::NoTitle))
            RectT = cRect(*GridU::DrawTitle(itsMap, QStringLiteral("Distribution ") + grid.GetShownIdentifier(),
                                            grid.GetContext(), GridU::kCentred, -2));
    }

    const ScreeParams scree = ScreeParams::parse(grid.Data(ScreeParams::key()).toString());
    if (scree.has(ScreeParams::SynopsisPlot)) {
        // Brings the net's rectangle up to date before it is read. With left -50, width 200, top
        // 10 and height 300, the scree is centred on x = 50 and starts from the lower edge y =
        // 310.
        net.SurroundRect(nullptr, false);
        const std::int64_t x = net.left + net.width / 2;
        const std::int64_t y = net.top + net.height;
        if (!screeComputed_)
            CalcScree();
        const fw::Ref<DoubleMatrixSquareEigen> eigen = scree_;
        // Written as a negated comparison so that a NaN total also ends in the note rather than in
        // a plot. A nil result or an empty eigenvalue list draws neither.
        if (eigen && !eigen->EigenValues.isEmpty() && !(eigen->TotEV > 0)) {
            const fw::Ref<Node> note = net.AddNode(0, x, y + 4, GridPrinCom::kNoVariation + GeneralU::gCR);
            note->Place(1, 0, 0, 0);
        } else if (eigen && !eigen->EigenValues.isEmpty()) {
            const ScreeParams::Spacing s = scree.spacingValues();
            auto plot = fw::Ref<cPlot>::make(itsMap);
            plot->PlotScree(eigen->EVPerCent, 4, scree.has(ScreeParams::NoCompare) ? 0 : 3, s.pointsPerTick,
                            held(s.tickHeight), held(s.step), held(s.margin));
            plot->Position(x, y + 4, 1, 0);
            plot->Complete();
            if (!scree.has(ScreeParams::NoTitle)) {
                // Added after the plot is complete, because its position depends on the plot's
                // height.
                const fw::Ref<Node> caption = net.AddNode(
                    0, x, y + plot->height + 2, QStringLiteral("Components ") + grid.GetShownIdentifier() + GeneralU::gCR);
                caption->Place(1, 0, 0, 0);
            }
        }
    }

    // Follows all drawing, since it moves the finished net to the origin; RectT still holds the
    // coordinates from before that move.
    net.SurroundRectNormal();
    net.AddDefaults();
    net.AddCreator(QStringLiteral("Synopsis"), histogramText, fw::FolderItem(), fw::FolderItem());
    if (window)
        window->WindowSize(200, 200);
    // Kept last, so that no step of the drawing leaves the new net marked as changed.
    net.XChanged = false;
}

} // namespace tv
