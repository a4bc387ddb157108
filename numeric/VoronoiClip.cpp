// Finishing a computed diagram against its box: connecting unbounded edges
// to the box, cutting finished ones to it, and dropping what stays outside.
#include "numeric/cVoronoi.h"
#include "numeric/vU.h"

namespace tv {

void cVoronoi::markClosing(const cEdge& edge) {
    // A border edge (from closing the cells) has no right site.
    for (const fw::Ref<cLocation>& site : {edge.lSite, edge.rSite})
        if (site)
            cells[site->id]->closeme = true;
}

void cVoronoi::clipEdges(const cBox& box) {
    // From the last edge to the first, as the vertices they make are
    // appended in that order; the kept edges keep their order.
    QList<fw::Ref<cEdge>>& list = edges.list();
    std::vector<bool> keep(std::size_t(list.size()), false);
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const fw::Ref<cEdge>& edge = list[i];
        if (connectEdge(edge, box) && clipEdge(edge, box) &&
            !(vU::equalWithEpsilon(edge->va->x, edge->vb->x) && vU::equalWithEpsilon(edge->va->y, edge->vb->y))) {
            keep[std::size_t(i)] = true;
        } else {
            edge->va.reset();
            edge->vb.reset();
        }
    }
    qsizetype kept = 0;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (keep[std::size_t(i)])
            list[kept++] = list[i];
    list.resize(kept);
}

bool cVoronoi::connectEdge(const fw::Ref<cEdge>& edge, const cBox& box) {
    if (edge->vb)
        return true;
    fw::Ref<cLocation> va = edge->va;
    const double xl = box.xl;
    const double xr = box.xr;
    const double yt = box.yt;
    const double yb = box.yb;
    const cLocation& lSite = *edge->lSite;
    const cLocation& rSite = *edge->rSite;
    const double lx = lSite.x;
    const double ly = lSite.y;
    const double rx = rSite.x;
    const double ry = rSite.y;
    const double fx = (lx + rx) / 2;
    const double fy = (ly + ry) / 2;
    markClosing(*edge);
    double fm = 0;
    double fb = 0;
    if (ry != ly) {
        fm = (lx - rx) / (ry - ly);
        fb = fy - fm * fx;
    }
    fw::Ref<cLocation> vb;
    if (vU::equalWithEpsilon(ry, ly)) {
        // Vertical bisector.
        if (fx < xl || fx >= xr)
            return false;
        if (lx > rx) {
            if (!va || va->y < yt)
                va = createVertex(fx, yt);
            else if (va->y >= yb)
                return false;
            vb = createVertex(fx, yb);
        } else {
            if (!va || va->y > yb)
                va = createVertex(fx, yb);
            else if (va->y < yt)
                return false;
            vb = createVertex(fx, yt);
        }
    } else if (fm < -1 || fm > 1) {
        // Steep: it leaves the box through the top and the bottom.
        if (lx > rx) {
            if (!va || va->y < yt)
                va = createVertex((yt - fb) / fm, yt);
            else if (va->y >= yb)
                return false;
            vb = createVertex((yb - fb) / fm, yb);
        } else {
            if (!va || va->y > yb)
                va = createVertex((yb - fb) / fm, yb);
            else if (va->y < yt)
                return false;
            vb = createVertex((yt - fb) / fm, yt);
        }
    } else {
        // Flat: it leaves the box through the left and the right.
        if (ly < ry) {
            if (!va || va->x < xl)
                va = createVertex(xl, fm * xl + fb);
            else if (va->x >= xr)
                return false;
            vb = createVertex(xr, fm * xr + fb);
        } else {
            if (!va || va->x > xr)
                va = createVertex(xr, fm * xr + fb);
            else if (va->x < xl)
                return false;
            vb = createVertex(xl, fm * xl + fb);
        }
    }
    edge->va = va;
    edge->vb = vb;
    return true;
}

bool cVoronoi::clipEdge(const fw::Ref<cEdge>& edge, const cBox& box) {
    if (!edge->va || !edge->vb)
        return false;
    const double ax = edge->va->x;
    const double ay = edge->va->y;
    const double dx = edge->vb->x - ax;
    const double dy = edge->vb->y - ay;
    double t0 = 0;
    double t1 = 1;
    // Liang–Barsky: each side bounds the part of the segment inside it.
    const auto side = [&t0, &t1](double p, double q) {
        if (p == 0)
            return !(q < 0);
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            if (r > t0)
                t0 = r;
        } else {
            if (r < t0)
                return false;
            if (r < t1)
                t1 = r;
        }
        return true;
    };
    if (!side(-dx, ax - box.xl) || !side(dx, box.xr - ax) || !side(-dy, ay - box.yt) || !side(dy, box.yb - ay))
        return false;
    if (t0 > 0)
        edge->va = createVertex(ax + t0 * dx, ay + t0 * dy);
    if (t1 < 1)
        edge->vb = createVertex(ax + t1 * dx, ay + t1 * dy);
    if (t0 > 0 || t1 < 1)
        markClosing(*edge);
    return true;
}

} // namespace tv
