// The points of a crossplot with their labels, and its axes with the pole
// labels at their ends.
#include <utility>

#include "analysis/princom/GridCrossplot.h"
#include "analysis/princom/ProjectionU.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "net/Node.h"
#include "numeric/cLocation.h"

namespace tv {

using ProjectionU::AddAt;
using ProjectionU::Join;

// Needs `itsMap`, `E` and `ne` set by drawMap, which also empties `vora` and `fixnodes` before
// this appends one entry per element to each.
void GridCrossplot::PlotE(bool numbers, bool notes) {
    const fw::Ref<Map> net = itsMap;
    for (std::int64_t i = 0; i < ne; ++i) {
        // Built from GetESort(i), not from the drawing position i: a value of 4 gives "5" and the
        // label code "E5", which is set even when `numbers` is off.
        const QString number = QString::number(itsGrid->GetESort(i) + 1);
        const auto element = itsGrid->GetSElement(i);
        std::int64_t h = 0, v = 0, fh = 0, fv = 0;
        CalcCoord(h, v, fh, fv, E[i]);
        vora.append(fw::Ref<cLocation>::make(double(h), double(v)));
        const auto point = AddAt(net, 3073, h, v, element->name);
        // The shadow position is used in three dimensions only; a flat plot gets no second node.
        if (!D2)
            Join(net, point, AddAt(net, 1024, fh, fv, element->name), 4);
        const QString text = ProjectionU::ElementLabel(element->name, numbers ? number : QString(),
                                                       notes ? element->Note1stLine() : QString(), QString(), h < 0);
        const auto label = AddAt(net, 1, h, v, text, QStringLiteral("E") + number);
        // `hor` must be tested first: a flat plot without x and y constructs sets both `hor` and
        // `Z1`, so the `Z1` branch is left for turned plots showing just the depth axis.
        if (hor) {
            label->Place(1, 0, 0, 2);
            label->temp = 3;
        } else if (Z1) {
            label->Place(0, 1, 0, 0);
            label->temp = 3;
        } else {
            ProjectionU::PlaceLabel(*label, h, v, (stat & 8192) != 0);
        }
        Join(net, point, label, 1);
        // Only the label is listed for FixOverlap; the point is not, as its position carries the
        // ratings.
        fixnodes.append(label);
    }
}

namespace {

// How one label is placed against its end point.
struct Placing {
    std::int64_t h, v, dh, dv;
};

} // namespace

void GridCrossplot::PlotC(bool numbers, bool notes) {
    const fw::Ref<Map> net = itsMap;
    const double m = mult;
    // One end of an axis: its point and the label of the pole shown there;
    // the right end's label carries the note.
    const auto end = [&](const fw::Ref<Construct>& construct, std::int64_t index, const Double3& p, bool right,
                         const Placing& place) {
        std::int64_t h = 0, v = 0, sh = 0, sv = 0;
        CalcCoord(h, v, sh, sv, p);
        const auto point = AddAt(net, 1027, h, v);
        const QString side = right ? QStringLiteral("R") : QStringLiteral("L");
        // chooseAxis has already reset an index not below `nc` to 0, so the code's number, index +
        // 1, matches the construct drawn.
        const auto label = AddAt(net, 2, h, v,
                                 construct->GetIdentifier(index, side, right, numbers, right && notes, false, true),
                                 construct->GetEndCode(right) + QString::number(index + 1));
        label->Place(place.h, place.v, place.dh, place.dv);
        Join(net, point, label, 1);
        return std::pair{point, label};
    };
    const auto axis = [&](const fw::Ref<Construct>& construct, std::int64_t index, const Double3& leftEnd,
                          const Double3& rightEnd, const Placing& leftPlace, const Placing& rightPlace) {
        const auto [leftPoint, leftLabel] = end(construct, index, leftEnd, false, leftPlace);
        fixnodes.append(leftLabel);
        const auto [rightPoint, rightLabel] = end(construct, index, rightEnd, true, rightPlace);
        Join(net, leftPoint, rightPoint, 3);
        fixnodes.append(rightLabel);
    };
    // A flat plot can still hold a `zcomp` of 0 or more, so `D2` is tested as well.
    if (!D2 && zcomp >= 0) {
        axis(CZ, zcomp, Double3(0, 0, -m), Double3(0, 0, m), {1, 2, 0, 0}, {1, 0, 0, 0});
        if (xcomp >= 0 && ycomp >= 0)
            PlotPlane();
    }
    if (xcomp >= 0)
        axis(CX, xcomp, Double3(-m, 0, 0), Double3(m, 0, 0), {2, 1, 2, 0}, {0, 1, 2, 0});
    if (ycomp >= 0) {
        // Without an x axis both ends use the same placing; otherwise the two ends differ in their
        // second value.
        if (vert)
            axis(CY, ycomp, Double3(0, -m, 0), Double3(0, m, 0), {2, 1, 5, 0}, {2, 1, 5, 0});
        else
            axis(CY, ycomp, Double3(0, -m, 0), Double3(0, m, 0), {1, 2, 0, 2}, {1, 0, 0, 2});
    }
}

// With a scale of 100, `mult` is 125 and the corners are (-125, 0, -125) and (125, 0, 125).
void GridCrossplot::PlotPlane() { ProjectionU::DrawPlane(itsMap, ROT, Double3(-mult, 0, -mult), Double3(mult, 0, mult)); }

// Runs after PlotE has filled `vora` with point positions, so shifted labels don't affect the
// cells. Margins widen both sides: `mult` 125 with h 10 gives -135 to 135.
void GridCrossplot::PlotVoronoi(const QString& margins) {
    std::int64_t h = 0, v = 0;
    ProjectionU::DecodeMargins(margins, h, v);
    ProjectionU::DrawVoronoi(itsMap, vora, -mult - double(h), mult + double(h), -mult - double(v), mult + double(v));
}

} // namespace tv
