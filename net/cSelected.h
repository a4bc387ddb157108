#pragma once
// The layout items of a net's selection, for one aligning, spreading or
// separating command: a selected node that belongs to a group stands for its
// outermost group, so groups move as wholes and keep their inner layout.
// Each pass measures the items afresh (a snapshot of their rectangles) and
// leaves them sorted by the centres it measured.
//
//   tv::cSelected items(*net, reference);   // the selection, aligned to the reference's item
//   if (items.Bound() >= 0)
//       items.Align(4, true);               // centres coincide across
//   tv::cSelected spread(*net, {});
//   if (spread.Bound() >= 1)
//       spread.SeparateGaps(true, 10, true);
#include <cstdint>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "net/NodeInterface.h"
#include "util/cRect.h"

namespace tv {

class Map;

class cSelected {
public:
    // The outermost items of the net's selected nodes other than the
    // reference, each once, in net order; with a reference, mRect is a copy
    // of its own outermost item's rectangle.
    cSelected(Map& net, const fw::Ref<Node>& reference);

    // Every node the items move: the nodes, and the members of the groups
    // and of the groups within them.
    fw::Array<fw::Ref<Node>> Nodes() const;
    // The last index of the items: their count − 1.
    std::int64_t Bound() const { return mNodeInterface.count() - 1; }
    // Every item lines up with mRect by the code (NodeInterface::Align).
    void Align(std::int64_t code, bool repaint);
    // The centres equally spaced between the outermost two, which stay.
    void SpreadCentres(bool horizontal, bool repaint);
    // The gaps between neighbours made equal; the outermost two stay.
    void SpreadGaps(bool horizontal, bool repaint);
    // Centres `distance` apart (below 1: 50), about the middle of the old outermost centres.
    void SeparateCentres(bool horizontal, std::int64_t distance, bool repaint);
    // Gaps `distance` wide (below 1: 10), the run centred on the old extent.
    void SeparateGaps(bool horizontal, std::int64_t distance, bool repaint);

    fw::Array<fw::Ref<NodeInterface>> mNodeInterface;
    cRect mRect;

private:
    // The net the items are in: each command lays out the links it moves
    // once, when it is done (Map::LinkUpdates).
    Map* mNet;
    struct Measure {
        double lead;    // left or top
        double extent;  // width or height
        double centre() const { return lead + extent * 0.5; }
    };
    // The items' rectangles on the axis, the items sorted by their centres with them.
    fw::Array<Measure> measureSorted(bool horizontal);
    void moveItem(qsizetype i, bool horizontal, double by, bool repaint);
};

} // namespace tv
