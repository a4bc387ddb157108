#pragma once
// A site's cell: the half-edges that bound its region. The sweep appends one
// per edge of the site in the order it makes them; prepareHalfedges drops
// those whose edge the clipping discarded and orders the rest by decreasing
// angle; closing inserts border half-edges along the box. `closeme` marks a
// cell one of whose edges was connected to or cut by the box.
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "numeric/cHalfedge.h"

namespace tv {

class cCell {
public:
    explicit cCell(const fw::Ref<cLocation>& site_) : site(site_) {}

    fw::Ref<cLocation> site;
    fw::Array<fw::Ref<cHalfedge>> halfedges;
    bool closeme = false;

    // Removes the half-edges whose edge lacks va or vb, sorts the rest by
    // decreasing angle and answers how many are left.
    std::int64_t prepareHalfedges();
    // The ids of the sites across the half-edges, from the last half-edge to
    // the first; a border half-edge adds none.
    fw::Array<std::int64_t> getNeighborIDs() const;
    // Always empty.
    QString str() const { return {}; }
};

} // namespace tv
