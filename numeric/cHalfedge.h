#pragma once
// One side of an edge as seen from one of its sites: the cell of `site` is
// bounded by its half-edges, ordered by `angle`, the direction from the own
// site to the site across the edge. A border half-edge (no site across) takes
// the direction of its run from start to end turned a quarter towards +y,
// so both vertices of its edge must be set when it is made.
//
// The start point is the edge's va when `site` is the edge's lSite (the same
// object), else vb: the two half-edges of one edge run opposite ways.
#include "framework/core/Ref.h"
#include "numeric/cEdge.h"

namespace tv {

class cHalfedge {
public:
    // Without an own site, or without a site across and with an edge that
    // lacks a vertex, raises NilObjectException.
    cHalfedge(const fw::Ref<cEdge>& edge_, const fw::Ref<cLocation>& lSite, const fw::Ref<cLocation>& rSite);

    fw::Ref<cLocation> site;
    fw::Ref<cEdge> edge;
    double angle = 0;

    // Absent while that vertex is not set; NilObjectException without an edge.
    fw::Ref<cLocation> getStartpoint() const;
    fw::Ref<cLocation> getEndpoint() const;
};

} // namespace tv
