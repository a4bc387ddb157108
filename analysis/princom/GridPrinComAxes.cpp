// The component axes of the principal-components map with their variance
// labels, and the frame of its base plane in three dimensions.
#include "analysis/princom/GridPrinCom.h"
#include "analysis/princom/ProjectionU.h"
#include "net/Map.h"
#include "net/Node.h"
#include "numeric/DoubleMatrixSquareEigen.h"

namespace tv {

using ProjectionU::AddAt;
using ProjectionU::Join;
using ProjectionU::Trunc;

void GridPrinCom::GraphAxes(const fw::Ref<Map>& net, std::int64_t flags, std::int64_t first, std::int64_t second,
                            std::int64_t third) {
    const bool axes = (flags & 4) != 0;
    const bool labels = (flags & 8192) == 0;
    // One axis: the positive end, the negative end, the line between, and
    // the label of the component by the positive end.
    const auto axis = [&](std::int64_t component, std::int64_t hx, std::int64_t hy, std::int64_t lx, std::int64_t ly,
                          std::int64_t labelX, std::int64_t labelY, std::int64_t hmode, std::int64_t vmode) {
        const auto positive = AddAt(net, 1027, hx, hy);
        const auto negative = AddAt(net, 1027, lx, ly);
        Join(net, positive, negative, 2);
        if (!labels)
            return;
        const auto label = AddAt(net, 3, labelX, labelY, EIGMAT->GetAnEVStr(component));
        label->Place(hmode, vmode, 0, 0);
        fixnodes.append(label);
        Join(net, positive, label, 1);
    };
    const Double3& lo = axmin;
    const Double3& hi = axmax;
    if (D2) {
        if (first >= 0 && axes)
            axis(first, Trunc(hi.a), 0, Trunc(lo.a), 0, Trunc(hi.a + 2), 0, 0, 1);
        if (second >= 0 && axes)
            axis(second, 0, Trunc(hi.b), 0, Trunc(lo.b), 0, Trunc(hi.b + 2), 1, 0);
        return;
    }
    // A turned axis: its ends are the projections of the box's extremes on it.
    const auto turned = [&](std::int64_t component, double u1, double v1, double w1, double u2, double v2, double w2,
                            std::int64_t hmode) {
        std::int64_t hx = 0, hy = 0, lx = 0, ly = 0;
        ProjectionU::ProjectTrunc(ROT, u1, v1, w1, hx, hy);
        ProjectionU::ProjectTrunc(ROT, u2, v2, w2, lx, ly);
        axis(component, hx, hy, lx, ly, hx, hy, hmode, hmode == 0 ? 1 : 0);
    };
    if (first >= 0 && axes)
        turned(first, hi.a, 0, 0, lo.a, 0, 0, 0);
    if (second >= 0 && axes)
        turned(second, 0, hi.b, 0, 0, lo.b, 0, 1);
    if (third >= 0 && axes)
        turned(third, 0, 0, hi.c, 0, 0, lo.c, 1);
    // The plane does not depend on the axes being shown.
    if (first >= 0 && second >= 0 && third >= 0)
        GraphPlane(net, axmin, axmax);
}

void GridPrinCom::GraphPlane(const fw::Ref<Map>& net, const Double3& lo, const Double3& hi) {
    ProjectionU::DrawPlane(net, ROT, lo, hi);
}

} // namespace tv
