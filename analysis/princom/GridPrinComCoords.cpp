// The points of the principal-components map: one per element, two per
// construct (its poles), the multiplier that brings the poles to the reach
// of the elements, and the bounding box of all points with its margins.
#include <algorithm>
#include <cmath>

#include "analysis/princom/GridPrinCom.h"
#include "analysis/princom/ProjectionU.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "numeric/DoubleMatrix.h"

namespace tv {

namespace {

// The loading of row i on a component; no component (below 0) gives 0.
double loading(const DoubleMatrix& m, std::int64_t i, std::int64_t component) {
    return component < 0 ? 0 : m.Data(i, component);
}

} // namespace

// Fills the arrays that CalcBounds and the drawing read, so it has to run before them. Bit 16
// fills the elements and bit 32 the construct poles; a part not asked for leaves its arrays as
// they were.
void GridPrinCom::SetupGraphData(std::int64_t first, std::int64_t second, std::int64_t third, double scale,
                                 double constructFactor, std::int64_t flags) {
    nc = itsGrid->Getnc();
    ne = itsGrid->Getne();
    const double s = 0.8 * scale;
    const double sx = (flags & 64) ? -s : s;
    // The vertical sign is the reverse of the other two: y grows downward on the net, so a
    // positive loading needs a negative factor to be drawn upward. A scale of 500 gives sx = 400
    // and sy = -400; each flag mirrors its own axis.
    const double sy = (flags & 128) ? s : -s;
    const double sz = (flags & 256) ? -s : s;
    if (flags & 16)
        SetupECoord(first, second, third, sx, sy, sz);
    if (flags & 32) {
        fw::Array<std::int64_t> components;
        // An absent component (-1) must not reach the multiplier, which compares only the axes
        // that are drawn.
        for (std::int64_t k : {first, second, third})
            if (k >= 0)
                components.append(k);
        const bool useMeans = (flags & 32768) == 0;
        const double m = CalcCMultiplier(useMeans, components) * constructFactor;
        SetupCCoord(useMeans, first, second, third, m * sx, m * sy, m * sz);
    }
}

void GridPrinCom::SetupECoord(std::int64_t first, std::int64_t second, std::int64_t third, double sx, double sy,
                              double sz) {
    E = fw::Array<Double3>(qsizetype(ne), Double3());
    for (std::int64_t i = 0; i < ne; ++i)
        E[i] = Double3(sx * loading(*LoadE, i, first), sy * loading(*LoadE, i, second),
                       sz * loading(*LoadE, i, third));
}

void GridPrinCom::SetupCCoord(bool useMeans, std::int64_t first, std::int64_t second, std::int64_t third,
                              double mx, double my, double mz) {
    L = fw::Array<Double3>(qsizetype(nc), Double3());
    R = fw::Array<Double3>(qsizetype(nc), Double3());
    for (std::int64_t i = 0; i < nc; ++i) {
        const double w = useMeans ? CMeans[i] : 0;
        const double u1 = loading(*LoadC, i, first), u2 = loading(*LoadC, i, second),
                     u3 = loading(*LoadC, i, third);
        // The mean w shifts both poles and keeps their distance. With mx = 100, u1 = 0.5 and w =
        // 0.2 the left pole is at -60 and the right one at 40, still 100 apart. While w lies
        // between -1 and 1 the poles fall on opposite sides of the origin.
        L[i] = Double3((-1 - w) * mx * u1, (-1 - w) * my * u2, (-1 - w) * mz * u3);
        R[i] = Double3((1 - w) * mx * u1, (1 - w) * my * u2, (1 - w) * mz * u3);
    }
}

double GridPrinCom::CalcEMax(std::int64_t component) {
    double most = 0;
    if (component < 0)
        return most;
    for (std::int64_t i = 0; i < ne; ++i)
        most = std::max(most, std::fabs(LoadE->Data(i, component)));
    return most;
}

double GridPrinCom::CalcCMax(bool useMeans, std::int64_t component) {
    double most = 0;
    if (component < 0)
        return most;
    for (std::int64_t i = 0; i < nc; ++i) {
        const double w = useMeans ? CMeans[i] : 0;
        // The farther pole counts: g is 1 + |w|, so w = 0.2 gives 1.2, the factor of the left pole
        // in SetupCCoord.
        const double g = useMeans ? std::max(1 + w, 1 - w) : 1;
        most = std::max(most, std::fabs(LoadC->Data(i, component) * g));
    }
    return most;
}

// Takes the largest ratio of element reach to construct reach, one factor for all axes so that
// directions are kept. Reaches of 2 to 0.5 and 1 to 0.4 give 4 and 2.5, hence 4. Without a ratio
// the result is 0 and all poles meet at the origin.
double GridPrinCom::CalcCMultiplier(bool useMeans, const fw::Array<std::int64_t>& components) {
    double m = 0;
    for (std::int64_t k : components) {
        // No construct reaches out on this component: no ratio to take.
        const double reach = CalcCMax(useMeans, k);
        if (reach > 0)
            m = std::max(m, CalcEMax(k) / reach);
    }
    return m;
}

void GridPrinCom::CalcBounds(const QString& margins, bool force) {
    axmin = Double3();
    axmax = Double3();
    for (const Double3& p : E)
        p.MinMax(axmin, axmax);
    for (qsizetype j = 0; j < L.count(); ++j) {
        L[j].MinMax(axmin, axmax);
        R[j].MinMax(axmin, axmax);
    }
    RidiRereParams p;
    p.margins = margins;
    const auto m = p.marginValues();
    // Margins meant for the Voronoi cells only are added just when the caller forces them, as
    // GraphPrinCom does when it draws cells.
    if (!force && m.voronoiOnly)
        return;
    const std::int64_t h = m.horizontal, v = m.vertical;
    axmin.a -= double(h);
    axmax.a += double(h);
    axmin.b -= double(v);
    axmax.b += double(v);
}

void GridPrinCom::CalcCoord(std::int64_t& x, std::int64_t& y, std::int64_t& sx, std::int64_t& sy, const Double3& p) {
    // A flat projection leaves sx and sy untouched, so callers initialise them.
    ProjectionU::Project(ROT, D2, p, x, y, sx, sy);
}

} // namespace tv
