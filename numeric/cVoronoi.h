#pragma once
// The Voronoi diagram of a set of sites, computed by Fortune's sweep and
// clipped to a box. The sweep moves towards increasing y: sites are taken by
// increasing y, then x; the beach line of parabolic arcs and the queue of
// circle events are red-black trees (cRBTree.h). At the end every edge is
// finished against the box: an unbounded one gets its missing ends on the
// box, a finished one is cut to it, and one that misses the box or shrinks
// to a point leaves `edges`.
//
//   fw::Array<fw::Ref<tv::cLocation>> sites{fw::Ref<tv::cLocation>::make(30, 50),
//                                          fw::Ref<tv::cLocation>::make(70, 50)};
//   tv::cVoronoi v;
//   v.Compute(sites, tv::cBox(0, 100, 0, 100));
//   // one edge, from va (50, 100) to vb (50, 0); sites[0]->id == 0, sites[1]->id == 1
//
// The sites stay the caller's: the sweep writes each taken site's `id`, and
// cells, edges and half-edges refer to the site objects. Sites are taken by
// increasing y, then increasing x; a site exactly equal to the one taken
// before it gets no cell and keeps its id.
//
// Compute does not close the cells (their half-edges stop at the box);
// closeCells, with the same box, adds the border edges for a caller that
// wants whole cells. Compute appends to what an earlier Compute left unless
// reset runs in between.
#include <cstdint>
#include <deque>
#include <vector>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "numeric/cBeachSection.h"
#include "numeric/cBox.h"
#include "numeric/cCell.h"
#include "numeric/cCircleEvent.h"
#include "numeric/cRBTree.h"

namespace tv {

class cVoronoi {
public:
    cVoronoi() { reset(); }
    cVoronoi(const cVoronoi&) = delete;
    cVoronoi& operator=(const cVoronoi&) = delete;

    // Every vertex made, in order (those of dropped edges stay).
    fw::Array<fw::Ref<cLocation>> vertices;
    // After Compute, the edges the clipping kept, each with va and vb.
    fw::Array<fw::Ref<cEdge>> edges;
    // One per taken site, in sweep order; a site's id is its index here.
    fw::Array<fw::Ref<cCell>> cells;
    cRBTree beachline;
    cRBTree circleEvents;
    // The sites not taken yet; the next is the last.
    std::vector<fw::Ref<cLocation>> siteEvents;
    cCircleEvent* firstCircleEvent = nullptr;

    // Empties vertices, edges and cells; new empty trees, no first event.
    void reset();
    // Runs the sweep over the sites, then clips the edges to the box and
    // empties both trees. No sites: nothing changes. A missing site raises
    // NilObjectException and a site that is not a finite point
    // InvalidArgumentException, both before anything changes.
    void Compute(const fw::Array<fw::Ref<cLocation>>& sites, const cBox& box);

    // --- records the sweep makes ------------------------------------------------
    fw::Ref<cHalfedge> createHalfedge(const fw::Ref<cEdge>& edge, const fw::Ref<cLocation>& lSite,
                                      const fw::Ref<cLocation>& rSite);
    // A new vertex at (x, y), appended to vertices.
    fw::Ref<cLocation> createVertex(double x, double y);
    // A new edge of the two sites appended to edges, with the end points
    // given (either may be null), and a half-edge in each site's cell.
    fw::Ref<cEdge> createEdge(const fw::Ref<cLocation>& lSite, const fw::Ref<cLocation>& rSite,
                              const fw::Ref<cLocation>& va, const fw::Ref<cLocation>& vb);
    fw::Ref<cCell> createCell(const fw::Ref<cLocation>& site) { return fw::Ref<cCell>::make(site); }
    // A new arc, kept alive by the diagram until its computation ends.
    cBeachSection* createBeachsection(const fw::Ref<cLocation>& site);
    // Sets the edge's start as seen from lSite: a fresh edge takes the
    // vertex as va and the two sites as its own; otherwise vb when the edge's
    // lSite is rSite (the same object), else va. Nothing for a null edge.
    void setEdgeStartpoint(const fw::Ref<cEdge>& edge, const fw::Ref<cLocation>& lSite,
                           const fw::Ref<cLocation>& rSite, const fw::Ref<cLocation>& vertex);
    void setEdgeEndpoint(const fw::Ref<cEdge>& edge, const fw::Ref<cLocation>& lSite,
                         const fw::Ref<cLocation>& rSite, const fw::Ref<cLocation>& vertex) {
        setEdgeStartpoint(edge, rSite, lSite, vertex);
    }

    // --- the beach line -------------------------------------------------------------
    void addBeachsection(const fw::Ref<cLocation>& site);
    // The arc's circle event fired: a vertex where it and every neighbour
    // vanishing at the same centre meet, and a new edge between the two arcs
    // left on either side.
    void removeBeachSection(cBeachSection* arc);
    // The x where the arc meets the one before (after) it with the sweep line
    // at `directrix`; -infinity (+infinity) at the open ends.
    double leftBreakPoint(const cBeachSection* arc, double directrix) const;
    double rightBreakPoint(const cBeachSection* arc, double directrix) const;
    // Queues an event for the arc when its two neighbours' break points
    // converge on it; the arc must have none queued.
    void attachCircleEvent(cBeachSection* arc);
    void detachCircleEvent(cBeachSection* arc);
    void detachBeachSection(cBeachSection* arc);

    // --- finishing against the box ----------------------------------------------------
    void clipEdges(const cBox& box);
    // Gives an edge without vb its missing ends on the box; false when it
    // does not reach into the box.
    bool connectEdge(const fw::Ref<cEdge>& edge, const cBox& box);
    // Cuts a finished edge to the box; false when none of it lies inside.
    bool clipEdge(const fw::Ref<cEdge>& edge, const cBox& box);

    // --- whole cells and the dump ---------------------------------------------------------
    // Closes every flagged cell along the walls of the box (run after Compute
    // with the same box), from the last cell to the first; border edges and
    // their vertices are appended to edges and vertices.
    void closeCells(const cBox& box);
    fw::Ref<cEdge> createBorderEdge(const fw::Ref<cLocation>& lSite, const fw::Ref<cLocation>& va,
                                    const fw::Ref<cLocation>& vb);
    // "Edges <n>", a numbered line per edge, an empty line, "Cells <n>", a
    // numbered line per cell, each line ended by GeneralU::gEOL.
    QString str() const;

private:
    void markClosing(const cEdge& edge);

    // The arcs and events of the computation in progress (the trees link
    // them without owning them; a deque keeps their places as it grows).
    std::deque<cBeachSection> arcs_;
    std::deque<cCircleEvent> events_;
    // The arcs that vanish at one circle event, left to right, and those
    // found left of the first one (nearest first); kept to spare allocations.
    std::vector<cBeachSection*> disappearing_;
    std::vector<cBeachSection*> leftOf_;
};

} // namespace tv
