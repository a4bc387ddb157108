// Fortune's sweep: taking the sites in order, adding and removing arcs of the
// beach line, queuing circle events, and the records the sweep makes.
#include <algorithm>
#include <cmath>

#include "framework/core/Exceptions.h"
#include "numeric/cVoronoi.h"
#include "numeric/vU.h"

namespace tv {

namespace {

// Twice the signed area of the triangle a, b, c: the divisor of its
// circumcentre, zero when the three lie on one line.
double circleDeterminant(const cLocation& a, const cLocation& b, const cLocation& c) {
    const double bx = b.x - a.x;
    const double by = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    return 2 * (bx * cy - by * cx);
}

// The centre of the circle through o, p and q, relative to o; d is their
// circleDeterminant, not 0.
void relativeCentre(const cLocation& o, const cLocation& p, const cLocation& q, double d, double& x, double& y) {
    const double px = p.x - o.x;
    const double py = p.y - o.y;
    const double qx = q.x - o.x;
    const double qy = q.y - o.y;
    const double hp = px * px + py * py;
    const double hq = qx * qx + qy * qy;
    x = (qy * hp - py * hq) / d;
    y = (px * hq - qx * hp) / d;
}

} // namespace

void cVoronoi::reset() {
    vertices.clear();
    edges.clear();
    cells.clear();
    beachline = cRBTree();
    circleEvents = cRBTree();
    firstCircleEvent = nullptr;
}

void cVoronoi::Compute(const fw::Array<fw::Ref<cLocation>>& sites, const cBox& box) {
    if (sites.isEmpty())
        return;
    // A missing site or one that is not a finite point is refused before
    // anything changes.
    const qsizetype n = sites.count();
    for (qsizetype i = 0; i < n; ++i) {
        const cLocation& s = *sites[i];
        if (!std::isfinite(s.x) || !std::isfinite(s.y))
            throw fw::InvalidArgumentException(
                QStringLiteral("Voronoi site %1 is not a finite point (%2, %3)").arg(i + 1).arg(s.x).arg(s.y));
    }
    // Taken by increasing y, then increasing x, from the end of siteEvents.
    // (The one key 1e6 * y + x would give that order only while it is exact:
    // it rounds away the x of sites of equal y that differ by less than its
    // last bit, and sites far apart in x and close in y cross.)
    siteEvents.assign(sites.begin(), sites.end());
    std::sort(siteEvents.begin(), siteEvents.end(), [](const fw::Ref<cLocation>& a, const fw::Ref<cLocation>& b) {
        return a->y > b->y || (a->y == b->y && a->x > b->x);
    });

    const auto takeSite = [this]() {
        fw::Ref<cLocation> s;
        if (!siteEvents.empty()) {
            s = std::move(siteEvents.back());
            siteEvents.pop_back();
        }
        return s;
    };
    fw::Ref<cLocation> site = takeSite();
    bool taken = false;
    double lastX = 0;
    double lastY = 0;
    for (;;) {
        cCircleEvent* circle = firstCircleEvent;
        if (site && (!circle || site->y < circle->y || (site->y == circle->y && site->x < circle->x))) {
            if (!taken || site->x != lastX || site->y != lastY) {
                cells.append(createCell(site));
                site->id = cells.count() - 1;
                addBeachsection(site);
                lastX = site->x;
                lastY = site->y;
                taken = true;
            }
            site = takeSite();
        } else if (circle) {
            removeBeachSection(circle->arc);
        } else {
            break;
        }
    }
    clipEdges(box);
    beachline.clear();
    circleEvents.clear();
    firstCircleEvent = nullptr;
    arcs_.clear();
    events_.clear();
}

fw::Ref<cHalfedge> cVoronoi::createHalfedge(const fw::Ref<cEdge>& edge, const fw::Ref<cLocation>& lSite,
                                            const fw::Ref<cLocation>& rSite) {
    return fw::Ref<cHalfedge>::make(edge, lSite, rSite);
}

fw::Ref<cLocation> cVoronoi::createVertex(double x, double y) {
    auto vertex = fw::Ref<cLocation>::make(x, y);
    vertices.append(vertex);
    return vertex;
}

fw::Ref<cEdge> cVoronoi::createEdge(const fw::Ref<cLocation>& lSite, const fw::Ref<cLocation>& rSite,
                                    const fw::Ref<cLocation>& va, const fw::Ref<cLocation>& vb) {
    auto edge = fw::Ref<cEdge>::make(lSite, rSite);
    edges.append(edge);
    if (va)
        setEdgeStartpoint(edge, lSite, rSite, va);
    if (vb)
        setEdgeEndpoint(edge, lSite, rSite, vb);
    cells[lSite->id]->halfedges.append(createHalfedge(edge, lSite, rSite));
    cells[rSite->id]->halfedges.append(createHalfedge(edge, rSite, lSite));
    return edge;
}

cBeachSection* cVoronoi::createBeachsection(const fw::Ref<cLocation>& site) {
    return &arcs_.emplace_back(site);
}

void cVoronoi::setEdgeStartpoint(const fw::Ref<cEdge>& edge, const fw::Ref<cLocation>& lSite,
                                 const fw::Ref<cLocation>& rSite, const fw::Ref<cLocation>& vertex) {
    if (!edge)
        return;
    if (!edge->va && !edge->vb) {
        edge->va = vertex;
        edge->lSite = lSite;
        edge->rSite = rSite;
    } else if (edge->lSite == rSite) {
        edge->vb = vertex;
    } else {
        edge->va = vertex;
    }
}

void cVoronoi::addBeachsection(const fw::Ref<cLocation>& site) {
    const double x = site->x;
    const double directrix = site->y;
    const double e = vU::eps;

    // The arcs that will stand left and right of the new one.
    cBeachSection* lArc = nullptr;
    cBeachSection* rArc = nullptr;
    cRBNode* node = beachline.root;
    while (node) {
        auto* arc = static_cast<cBeachSection*>(node);
        const double dxl = leftBreakPoint(arc, directrix) - x;
        if (dxl > e) {
            node = node->rbLeft;
            continue;
        }
        const double dxr = x - rightBreakPoint(arc, directrix);
        if (dxr > e) {
            if (!node->rbRight) {
                lArc = arc;
                break;
            }
            node = node->rbRight;
            continue;
        }
        if (dxl > -e) {
            lArc = arc->previousArc();
            rArc = arc;
        } else if (dxr > -e) {
            lArc = arc;
            rArc = arc->nextArc();
        } else {
            lArc = rArc = arc;
        }
        break;
    }
    // Sites closer together than the tolerance, on the sweep line: a site on
    // the left break point of the first arc has nothing to its left, and a
    // site on the break point of two arcs whose sites lie on one line with it
    // has no circle through the three. Either is taken to fall right of the
    // arc it met (sites of one y come by increasing x), as far right as the
    // arcs so met go.
    if (!lArc && rArc) {
        lArc = rArc;
        rArc = rArc->nextArc();
    }
    while (lArc && rArc && lArc != rArc && circleDeterminant(*lArc->site, *site, *rArc->site) == 0) {
        lArc = rArc;
        rArc = rArc->nextArc();
    }

    cBeachSection* newArc = createBeachsection(site);
    beachline.rbInsertSuccessor(lArc, newArc);

    if (!lArc && !rArc)
        return;

    if (lArc == rArc) {
        // The new arc splits an arc in two.
        detachCircleEvent(lArc);
        rArc = createBeachsection(lArc->site);
        beachline.rbInsertSuccessor(newArc, rArc);
        newArc->edge = rArc->edge = createEdge(lArc->site, newArc->site, nullptr, nullptr);
        attachCircleEvent(lArc);
        attachCircleEvent(rArc);
        return;
    }

    if (!rArc) {
        // Beyond the right end of the beach line.
        newArc->edge = createEdge(lArc->site, newArc->site, nullptr, nullptr);
        return;
    }

    // On the break point between two arcs: the three sites lie on one circle
    // whose centre is a vertex now.
    detachCircleEvent(lArc);
    detachCircleEvent(rArc);
    const fw::Ref<cLocation>& lSite = lArc->site;
    const fw::Ref<cLocation> rSite = rArc->site;
    double cx = 0;
    double cy = 0;
    relativeCentre(*lSite, *site, *rSite, circleDeterminant(*lSite, *site, *rSite), cx, cy);
    const fw::Ref<cLocation> vertex = createVertex(lSite->x + cx, lSite->y + cy);
    setEdgeStartpoint(rArc->edge, lSite, rSite, vertex);
    newArc->edge = createEdge(lSite, site, nullptr, vertex);
    rArc->edge = createEdge(site, rSite, nullptr, vertex);
    attachCircleEvent(lArc);
    attachCircleEvent(rArc);
}

void cVoronoi::removeBeachSection(cBeachSection* arc) {
    const cCircleEvent* circle = arc->circleEvent;
    const double x = circle->x;
    const double y = circle->ycenter;
    const fw::Ref<cLocation> vertex = createVertex(x, y);
    cBeachSection* previous = arc->previousArc();
    cBeachSection* next = arc->nextArc();
    detachBeachSection(arc);

    const auto vanishesHere = [x, y](const cBeachSection* a) {
        return a->circleEvent && vU::equalWithEpsilon(x, a->circleEvent->x) &&
               vU::equalWithEpsilon(y, a->circleEvent->ycenter);
    };
    // From a neighbour outwards, every arc that vanishes at the same point
    // goes too; the first that does not stays, and loses its event.
    const auto collapse = [&](cBeachSection* a, bool leftwards, std::vector<cBeachSection*>& found) {
        for (;;) {
            found.push_back(a);
            if (!vanishesHere(a)) {
                detachCircleEvent(a);
                return;
            }
            cBeachSection* further = leftwards ? a->previousArc() : a->nextArc();
            detachBeachSection(a);
            a = further;
        }
    };
    std::vector<cBeachSection*>& disappearing = disappearing_;
    leftOf_.clear();
    collapse(previous, true, leftOf_);
    disappearing.assign(leftOf_.rbegin(), leftOf_.rend());
    disappearing.push_back(arc);
    collapse(next, false, disappearing);

    for (std::size_t i = 1; i < disappearing.size(); ++i)
        setEdgeStartpoint(disappearing[i]->edge, disappearing[i - 1]->site, disappearing[i]->site, vertex);
    cBeachSection* lArc = disappearing.front();
    cBeachSection* rArc = disappearing.back();
    rArc->edge = createEdge(lArc->site, rArc->site, nullptr, vertex);
    attachCircleEvent(lArc);
    attachCircleEvent(rArc);
}

double cVoronoi::leftBreakPoint(const cBeachSection* arc, double directrix) const {
    // Each focus's distance to the sweep line, halved as the parabola has it.
    const cLocation& right = *arc->site;
    const double pby2 = right.y - directrix;
    if (vU::equalWithEpsilon(pby2, 0))
        return right.x;
    const cBeachSection* lArc = arc->previousArc();
    if (!lArc)
        return -vU::infinity;
    const cLocation& left = *lArc->site;
    const double plby2 = left.y - directrix;
    if (vU::equalWithEpsilon(plby2, 0))
        return left.x;
    const double hl = left.x - right.x;
    const double aby2 = 1 / pby2 - 1 / plby2;
    const double b = hl / plby2;
    if (vU::equalWithEpsilon(aby2, 0))
        return (right.x + left.x) / 2;
    return (-b + std::sqrt(b * b - 2 * aby2 * (hl * hl / (-2 * plby2) - left.y + plby2 / 2 + right.y - pby2 / 2))) /
               aby2 +
           right.x;
}

double cVoronoi::rightBreakPoint(const cBeachSection* arc, double directrix) const {
    if (const cBeachSection* rArc = arc->nextArc())
        return leftBreakPoint(rArc, directrix);
    const cLocation& site = *arc->site;
    return site.y == directrix ? site.x : vU::infinity;
}

void cVoronoi::attachCircleEvent(cBeachSection* arc) {
    cBeachSection* lArc = arc->previousArc();
    cBeachSection* rArc = arc->nextArc();
    if (!lArc || !rArc)
        return;
    const fw::Ref<cLocation>& lSite = lArc->site;
    const fw::Ref<cLocation>& cSite = arc->site;
    const fw::Ref<cLocation>& rSite = rArc->site;
    if (lSite == rSite)
        return;
    // The break points converge only when the three sites turn clockwise;
    // the threshold also keeps the divisions away from zero.
    const double d = circleDeterminant(*cSite, *lSite, *rSite);
    if (d >= -2e-12)
        return;
    double x = 0;
    double y = 0;
    relativeCentre(*cSite, *lSite, *rSite, d, x, y);
    const double bx = cSite->x;
    const double ycenter = y + cSite->y;

    cCircleEvent* event = &events_.emplace_back();
    event->arc = arc;
    event->site = cSite;
    event->x = x + bx;
    event->y = ycenter + std::sqrt(x * x + y * y);
    event->ycenter = ycenter;
    arc->circleEvent = event;

    // The predecessor: an event equal in y and x to a queued one goes first.
    cRBNode* predecessor = nullptr;
    cRBNode* node = circleEvents.root;
    while (node) {
        const auto* queued = static_cast<cCircleEvent*>(node);
        if (event->y < queued->y || (event->y == queued->y && event->x <= queued->x)) {
            if (!node->rbLeft) {
                predecessor = node->rbPrevious;
                break;
            }
            node = node->rbLeft;
        } else {
            if (!node->rbRight) {
                predecessor = node;
                break;
            }
            node = node->rbRight;
        }
    }
    circleEvents.rbInsertSuccessor(predecessor, event);
    if (!predecessor)
        firstCircleEvent = event;
}

void cVoronoi::detachCircleEvent(cBeachSection* arc) {
    cCircleEvent* event = arc->circleEvent;
    if (!event)
        return;
    if (!event->rbPrevious)
        firstCircleEvent = event->nextEvent();
    circleEvents.rbRemoveNode(event);
    arc->circleEvent = nullptr;
}

void cVoronoi::detachBeachSection(cBeachSection* arc) {
    detachCircleEvent(arc);
    beachline.rbRemoveNode(arc);
}

} // namespace tv
