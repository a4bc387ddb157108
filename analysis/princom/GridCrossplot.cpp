// A crossplot run: its settings, the choice of the axis constructs, the
// element positions and the drawing sequence into a new analysis net.
#include "analysis/princom/GridCrossplot.h"

#include "analysis/SortsGuard.h"
#include "analysis/princom/ProjectionU.h"
#include "framework/core/Numbers.h"
#include "grid/AnalysisStrings.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "util/DataException.h"

namespace tv {

void GridCrossplot::Constructor(const fw::Ref<Grid>& grid) { itsGrid = grid; }

void GridCrossplot::Output() { OutputMap(QStringLiteral("Crossplot ") + itsGrid->GetShownIdentifier()); }

void GridCrossplot::SetParam(const QString& settings) {
    // An empty text means the default, which the grid does not keep.
    const QString key = CrossplotParams::key();
    itsGrid->setData(key, settings.isEmpty() ? itsGrid->DataDefault(key) : fw::Variant(settings));
}

void GridCrossplot::CalcCoord(std::int64_t& x, std::int64_t& y, std::int64_t& sx, std::int64_t& sy,
                              const Double3& p) {
    ProjectionU::Project(ROT, D2, p, x, y, sx, sy);
}

fw::Ref<Construct> GridCrossplot::chooseAxis(std::int64_t& index, bool reversed, const fw::Ref<Construct>& blank) {
    if (index < 0)
        return blank;
    if (index >= nc)
        index = 0;
    // The order-list flag turns the grid's own construct (and a plain
    // index sets it back).
    return itsGrid->Constructs->GetConstruct(index + (reversed ? kReversedFlag : 0));
}

void GridCrossplot::OutputMap(const QString& title) {
    // The axes turn the grid's constructs: a window showing the grid gets
    // its order and reversals back when the drawing is done.
    const SortsGuard keep(*itsGrid);
    drawMap(title);
}

void GridCrossplot::drawMap(const QString& title) {
    const QString s = itsGrid->Data(CrossplotParams::key()).toString();
    fixnodes.clear();
    vora.clear();
    const CrossplotParams p = CrossplotParams::parse(s);
    stat = p.flags;
    const std::int64_t scale = p.scaleValue();
    xcomp = p.axis(0);
    ycomp = p.axis(1);
    zcomp = p.axis(2);
    const QString margins = p.margins;
    D2 = (stat & 32) == 0;
    hor = ycomp == -1 && (zcomp == -1 || D2);
    vert = xcomp == -1 && (zcomp == -1 || D2);
    Z1 = xcomp == -1 && ycomp == -1;
    ROT = D2 ? Double33(0.0, 0.0, 0.0) : Double33(p.rotationValue(0), p.rotationValue(1), p.rotationValue(2));
    const bool numbers = (stat & 64) != 0;
    mult = double(scale) * 1.25;
    nc = itsGrid->Getnc();
    ne = itsGrid->Getne();
    const bool voronoi = (stat & 512) && D2;
    if (nc == 0 && (xcomp >= 0 || ycomp >= 0 || zcomp >= 0))
        throw DataException(QStringLiteral("A crossplot needs constructs for its axes, and this grid shows none."));

    // Every value of the blank construct is missing, so every element sits
    // at 0 on an axis without a construct. It holds a value for every stored
    // element, so that elements the order picks from further on read too.
    auto blank = fw::Ref<Construct>::make();
    blank->Constructor(itsGrid, std::max(ne, itsGrid->Elements->Count()), 1, 0);
    CX = chooseAxis(xcomp, (stat & 4) != 0, blank);
    CY = chooseAxis(ycomp, (stat & 8) == 0, blank);
    CZ = chooseAxis(zcomp, (stat & 16) != 0, blank);
    E = fw::Array<Double3>(qsizetype(ne), Double3());
    for (std::int64_t i = 0; i < ne; ++i)
        E[i] = Double3(mult * CX->GetNum(i), mult * CY->GetNum(i), mult * CZ->GetNum(i));

    fw::Ref<MapWindowInterface> window;
    itsMap = GridU::MakeAnalysisMap(window, itsGrid, 6, title);
    itsMap->AddCreator(QStringLiteral("Crossplot"), s, itsGrid->itsFile(), fw::FolderItem());
    if (stat & 2048)
        itsMap->setStyleWrap(QStringLiteral("gE"), true);
    if (stat & 4096)
        itsMap->setStyleWrap(QStringLiteral("gC"), true);
    PlotE(numbers, (stat & 128) != 0);
    PlotC(numbers, (stat & 256) != 0);
    if (!(stat & 1024))
        GridU::FixOverlap(fixnodes);
    if (voronoi)
        PlotVoronoi(margins);
    if (stat & 2)
        GridU::DrawTitle(itsMap, QStringLiteral("Crossplot ") + itsGrid->GetShownIdentifier(), itsGrid->GetContext(), 0,
                         -6);
    itsMap->SurroundRectNormal();
    // Labels edited later wrap, whatever the drawing used.
    itsMap->setStyleWrap(QStringLiteral("gE"), true);
    itsMap->setStyleWrap(QStringLiteral("gC"), true);
    if (window)
        window->WindowSize(100, 100);
}

} // namespace tv
