// The Voronoi cells of the element points of a flat map, drawn as a chart
// beneath everything else, within the box of the drawn points.
#include "analysis/princom/GridPrinCom.h"
#include "analysis/princom/ProjectionU.h"

namespace tv {

void GridPrinCom::GraphVoronoi(const fw::Array<fw::Ref<cLocation>>& sites) {
    ProjectionU::DrawVoronoi(itsMap, sites, axmin.a, axmax.a, axmin.b, axmax.b);
}

} // namespace tv
