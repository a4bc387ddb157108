// Publishing a computed principal-components analysis: its report and its
// map, each as the grid's "RidiRere" settings ask, and the analysis net the
// map is drawn into.
#include "analysis/princom/GridPrinCom.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"

namespace tv {

void GridPrinCom::Output() {
    const RidiRereParams p = settings();
    if (p.has(RidiRereParams::Report))
        OutputText(p.has(RidiRereParams::ReportVariance), p.has(RidiRereParams::ReportElementLoadings),
                   p.has(RidiRereParams::ReportConstructLoadings),
                   QStringLiteral("RidiRere Data: ") + itsGrid->GetShownIdentifier());
    if (p.has(RidiRereParams::Plot))
        OutputMap(Ewt && EwtOK, Cwt, QStringLiteral("RidiRere Map ") + itsGrid->GetShownIdentifier());
}

void GridPrinCom::OutputMap(bool elementWeights, bool constructWeights, const QString& title) {
    const RidiRereParams p = settings();
    const std::int64_t flags = p.flags;
    fw::Ref<MapWindowInterface> window;
    itsMap = GridU::MakeAnalysisMap(window, itsGrid, 14, title);
    itsMap->AddCreator(QStringLiteral("RidiRere"), param, itsGrid->itsFile(), fw::FolderItem());
    // The map of a grid combined from a collection goes to the script that
    // shows the trajectories.
    if (fw::sameText(fw::nthField(itsGrid->Data(QStringLiteral("Creator")).toString(), QStringLiteral("\t"), 1),
                     QStringLiteral("Composite")))
        itsMap->setData(QStringLiteral("LastScript"), fw::Variant(QStringLiteral("RidiRere Trajectories")));
    D2 = (flags & 512) == 0;
    ROT = D2 ? Double33(0.0, 0.0, 0.0)
             : Double33(fw::val(p.rotations[0]), fw::val(p.rotations[1]), fw::val(p.rotations[2]));
    cutoff = p.cutoffValue();
    if (flags & 262144)
        itsMap->setStyleWrap(QStringLiteral("gE"), true);
    if (flags & 524288)
        itsMap->setStyleWrap(QStringLiteral("gC"), true);
    GraphPrinCom(p.axes[0], p.axes[1], p.axes[2], p.scaleValue(), fw::val(p.ratio), flags, elementWeights,
                 constructWeights, p.margins);
    // Labels edited later wrap, whatever the drawing used.
    itsMap->setStyleWrap(QStringLiteral("gE"), true);
    itsMap->setStyleWrap(QStringLiteral("gC"), true);
    // The plot stands about the net's middle, and the labels of a large
    // grid widen the net past the screen: the window opens on the plot.
    if (window) {
        window->WindowSize(100, 100);
        window->ShowMiddle();
    }
}

void GridPrinCom::SetParam(const QString& parameters, const QString& scree) {
    param = parameters;
    // An empty text means the default, which the grid does not keep.
    const QString key = QStringLiteral("Scree");
    itsGrid->setData(key, scree.isEmpty() ? itsGrid->DataDefault(key) : fw::Variant(scree));
}

} // namespace tv
