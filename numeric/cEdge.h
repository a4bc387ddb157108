#pragma once
// The boundary between the cells of two sites: oriented from `va` to `vb` as
// seen from `lSite`. The sweep sets the two vertices as it finds them and the
// clipping may move or set them; `rSite` is absent for a border edge that
// closes a cell along the box.
#include <QString>

#include "framework/core/Ref.h"
#include "numeric/cLocation.h"

namespace tv {

class cEdge {
public:
    cEdge(const fw::Ref<cLocation>& left, const fw::Ref<cLocation>& right) : lSite(left), rSite(right) {}

    fw::Ref<cLocation> lSite;
    fw::Ref<cLocation> vb;
    fw::Ref<cLocation> va;
    fw::Ref<cLocation> rSite;

    // lSite's strID, ", ", rSite's strID; then ", " and va's str when va is
    // set, ", " and vb's str when vb is set. A border edge (no right site)
    // leaves the right site's part out. Without lSite it raises
    // NilObjectException.
    QString Str() const;
};

} // namespace tv
