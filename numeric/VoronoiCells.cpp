// Closing the cells of a diagram along the walls of its box, and the
// diagram's text dump.
#include "numeric/cVoronoi.h"
#include "numeric/vU.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

// The walls in walking order, the turning sense of the half-edges'
// decreasing angles: down the left wall, right along the bottom, up the
// right wall, left along the top.
enum class Wall { Left, Bottom, Right, Top };

Wall nextWall(Wall w) {
    switch (w) {
    case Wall::Left: return Wall::Bottom;
    case Wall::Bottom: return Wall::Right;
    case Wall::Right: return Wall::Top;
    case Wall::Top: return Wall::Left;
    }
    return Wall::Left;
}

} // namespace

fw::Ref<cEdge> cVoronoi::createBorderEdge(const fw::Ref<cLocation>& lSite, const fw::Ref<cLocation>& va,
                                          const fw::Ref<cLocation>& vb) {
    auto edge = fw::Ref<cEdge>::make(lSite, fw::Ref<cLocation>());
    edges.append(edge);
    edge->va = va;
    edge->vb = vb;
    return edge;
}

void cVoronoi::closeCells(const cBox& box) {
    using vU::equalWithEpsilon;
    const double xl = box.xl;
    const double xr = box.xr;
    const double yt = box.yt;
    const double yb = box.yb;
    // Each wall's line (x = at for the vertical ones, y = at for the others)
    // and where a walk along it ends.
    struct WallLine {
        bool vertical;
        double at;
        double end;
    };
    const WallLine walls[4] = {{true, xl, yb}, {false, yb, xr}, {true, xr, yt}, {false, yt, xl}};
    for (qsizetype c = cells.count() - 1; c >= 0; --c) {
        cCell& cell = *cells[c];
        if (cell.prepareHalfedges() == 0 || !cell.closeme)
            continue;
        fw::Array<fw::Ref<cHalfedge>>& halfedges = cell.halfedges;
        qsizetype n = halfedges.count();
        qsizetype i = 0;
        while (i < n) {
            const fw::Ref<cLocation> end = halfedges[i]->getEndpoint();
            const fw::Ref<cLocation> start = halfedges[(i + 1) % n]->getStartpoint();
            const cLocation& e = *end;
            const cLocation& s = *start;
            if (equalWithEpsilon(e.x, s.x) && equalWithEpsilon(e.y, s.y)) {
                ++i;
                continue;
            }
            Wall wall;
            if (equalWithEpsilon(e.x, xl) && vU::lessThanWithEpsilon(e.y, yb))
                wall = Wall::Left;
            else if (equalWithEpsilon(e.y, yb) && vU::lessThanWithEpsilon(e.x, xr))
                wall = Wall::Bottom;
            else if (equalWithEpsilon(e.x, xr) && vU::greaterThanWithEpsilon(e.y, yt))
                wall = Wall::Right;
            else if (equalWithEpsilon(e.y, yt) && vU::greaterThanWithEpsilon(e.x, xl))
                wall = Wall::Top;
            else {
                ++i;
                continue;
            }
            // Walk the walls from the gap's end E towards its start S, one
            // border edge per wall, at most all four.
            bool reached = false;
            fw::Ref<cLocation> from = end;
            for (int k = 0; k < 4 && !reached; ++k, wall = nextWall(wall)) {
                // The point reached on this wall, or the corner where it ends.
                const WallLine& w = walls[int(wall)];
                reached = equalWithEpsilon(w.vertical ? s.x : s.y, w.at);
                const double along = reached ? (w.vertical ? s.y : s.x) : w.end;
                const fw::Ref<cLocation> to = w.vertical ? createVertex(w.at, along) : createVertex(along, w.at);
                const fw::Ref<cEdge> border = createBorderEdge(cell.site, from, to);
                ++i;
                halfedges.insert(i, createHalfedge(border, cell.site, fw::Ref<cLocation>()));
                ++n;
                from = to;
            }
            if (reached)
                break;
            ++i;
        }
        cell.closeme = false;
    }
}

QString cVoronoi::str() const {
    QStringList lines;
    const auto number = [](qsizetype i) { return StringU::NStr(double(i + 1), QStringLiteral("###")); };
    lines.append(QStringLiteral("Edges ") + QString::number(edges.count()));
    for (qsizetype i = 0; i < edges.count(); ++i)
        lines.append(number(i) + QStringLiteral(": ") + edges[i]->Str());
    lines.append(QString());
    lines.append(QStringLiteral("Cells ") + QString::number(cells.count()));
    for (qsizetype i = 0; i < cells.count(); ++i)
        lines.append(number(i) + QStringLiteral(": ") + cells[i]->str());
    lines.append(QString());
    return lines.join(GeneralU::gEOL);
}

} // namespace tv
