#pragma once
// A pending circle event: the arc `arc` (of `site`) vanishes when the sweep
// reaches `y`, the lowest point of the circle through its site and its two
// neighbours' sites; the circle's centre (`x`, `ycenter`) becomes a vertex.
// Queued by `y`, then `x`.
#include "framework/core/Ref.h"
#include "numeric/cLocation.h"
#include "numeric/cRBNode.h"

namespace tv {

class cBeachSection;

class cCircleEvent : public cRBNode {
public:
    fw::Ref<cLocation> site;
    double x = 0;
    double ycenter = 0;
    double y = 0;
    cBeachSection* arc = nullptr;

    cCircleEvent* nextEvent() const { return static_cast<cCircleEvent*>(rbNext); }
};

} // namespace tv
