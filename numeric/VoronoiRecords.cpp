// The Voronoi diagram's records: locations, edges, half-edges, cells and the
// three-component point of the test window.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "numeric/Vector3D.h"
#include "numeric/cCell.h"
#include "util/StringU.h"

namespace tv {

namespace {
QString coordinate(double value, const QString& fmt) { return StringU::NStr(value, fmt, QStringLiteral(" ")); }
} // namespace

QString cLocation::str(const QString& fmt, const QString& sep) const {
    return coordinate(x, fmt) + sep + coordinate(y, fmt);
}

QString cLocation::strID(const QString& fmt, const QString& sep) const {
    return QString::number(id) + QStringLiteral(": ") + str(fmt, sep);
}

// A border edge has no right site and an unfinished or dropped edge lacks ends, so those parts are
// left out; the left site must be present.
QString cEdge::Str() const {
    const QString comma = QStringLiteral(", ");
    QString text = lSite->strID();
    if (rSite)
        text += comma + rSite->strID();
    if (va)
        text += comma + va->str();
    if (vb)
        text += comma + vb->str();
    return text;
}

// The angle points from the cell's site towards its neighbour. Without a neighbour it is the
// outward normal of the edge, so both ends must be set beforehand: a border edge from (0, 2) to
// (0, 8) with `lSite` as its left site gives atan2(0, -6), which is pi, towards negative x.
cHalfedge::cHalfedge(const fw::Ref<cEdge>& edge_, const fw::Ref<cLocation>& lSite,
                     const fw::Ref<cLocation>& rSite)
    : site(lSite), edge(edge_) {
    const cLocation& own = *lSite;
    if (rSite) {
        angle = std::atan2(rSite->y - own.y, rSite->x - own.x);
        return;
    }
    const cLocation& va = *edge->va;
    const cLocation& vb = *edge->vb;
    angle = edge->lSite == lSite ? std::atan2(vb.x - va.x, va.y - vb.y) : std::atan2(va.x - vb.x, vb.y - va.y);
}

// The two cells sharing an edge walk it in opposite directions. The side is looked up at each call
// because `setEdgeStartpoint` may reassign the edge's sites.
fw::Ref<cLocation> cHalfedge::getStartpoint() const { return edge->lSite == site ? edge->va : edge->vb; }

fw::Ref<cLocation> cHalfedge::getEndpoint() const { return edge->lSite == site ? edge->vb : edge->va; }

std::int64_t cCell::prepareHalfedges() {
    QList<fw::Ref<cHalfedge>>& list = halfedges.list();
    // `clipEdges` clears both ends of an edge it drops, and this is where the cell lets go of it;
    // run before clipping, this would also discard edges still waiting for an end.
    list.removeIf([](const fw::Ref<cHalfedge>& h) { return !h->edge->va || !h->edge->vb; });
    // Decreasing angle; an angle that is not a number goes last, so that the
    // order stays a strict one.
    const auto key = [](const fw::Ref<cHalfedge>& h) {
        return std::isnan(h->angle) ? std::numeric_limits<double>::infinity() : -h->angle;
    };
    // `closeCells` compares each half-edge's end with the next one's start, so it depends on this
    // order.
    std::stable_sort(list.begin(), list.end(),
                     [&key](const fw::Ref<cHalfedge>& a, const fw::Ref<cHalfedge>& b) { return key(a) < key(b); });
    return list.size();
}

// Walks backwards, which after `prepareHalfedges` means increasing angle. Border edges add
// nothing, and repeated ids are not filtered out.
fw::Array<std::int64_t> cCell::getNeighborIDs() const {
    fw::Array<std::int64_t> ids;
    const std::int64_t own = site->id;
    for (qsizetype i = halfedges.count() - 1; i >= 0; --i) {
        const cEdge& edge = *halfedges[i]->edge;
        if (edge.lSite && edge.lSite->id != own)
            ids.append(edge.lSite->id);
        else if (edge.rSite && edge.rSite->id != own)
            ids.append(edge.rSite->id);
    }
    return ids;
}

QString Vector3D::Str3(const QString& fmt, const QString& sep) const {
    return coordinate(x, fmt) + sep + coordinate(y, fmt) + sep + coordinate(z, fmt);
}

QString Vector3D::Str2(const QString& fmt, const QString& sep) const {
    return coordinate(x, fmt) + sep + coordinate(y, fmt);
}

} // namespace tv
