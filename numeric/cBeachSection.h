#pragma once
// An arc of the beach line: the parabola of `site`, with the edge traced by
// its left break point (absent while it has no left neighbour) and its
// pending circle event, if any. Its neighbours in the beach line are its
// rbPrevious and rbNext.
#include "framework/core/Ref.h"
#include "numeric/cEdge.h"
#include "numeric/cRBNode.h"

namespace tv {

class cCircleEvent;

class cBeachSection : public cRBNode {
public:
    explicit cBeachSection(const fw::Ref<cLocation>& site_) : site(site_) {}

    fw::Ref<cLocation> site;
    fw::Ref<cEdge> edge;
    cCircleEvent* circleEvent = nullptr;

    cBeachSection* previousArc() const { return static_cast<cBeachSection*>(rbPrevious); }
    cBeachSection* nextArc() const { return static_cast<cBeachSection*>(rbNext); }
};

} // namespace tv
