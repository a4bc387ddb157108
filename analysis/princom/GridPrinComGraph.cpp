// The biplot of a principal-components analysis: every element as a dot with
// its label, every construct as two pole crosses with theirs, shadows on the
// base plane in three dimensions, then the axes, the separated labels, the
// Voronoi cells, the title, the footer and the scree plot; last the whole net
// is moved to start at (0, 0).
#include <algorithm>

#include "analysis/princom/GridPrinCom.h"
#include "analysis/princom/ProjectionU.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/Node.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "numeric/cLocation.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

using ProjectionU::AddAt;
using ProjectionU::Join;
using ProjectionU::Quadrant;

// Draws the whole map in a fixed order, because later steps use what earlier ones leave:
// SetupGraphData fills the points, CalcBounds boxes them, and the labels gather in fixnodes until
// they are separated. The members itsMap, D2, ROT and cutoff must be set before the call, as
// OutputMap does.
void GridPrinCom::GraphPrinCom(std::int64_t first, std::int64_t second, std::int64_t third, double scale,
                               double constructFactor, std::int64_t flags, bool elementWeights,
                               bool constructWeights, const QString& margins) {
    // Cells exist only on a flat map; bit 512 is the same bit from which OutputMap derives D2.
    const bool voronoi = (flags & 131072) && !(flags & 512);
    fw::Array<fw::Ref<cLocation>> sites;
    fixnodes.clear();
    const std::int64_t n = EIGMAT->EigenValues.ubound();
    // An upper bound of -1 means that there are no eigenvalues, so nothing is drawn.
    if (n == -1)
        return;
    // A component past the last becomes the last: with n = 2 a request for 4 draws 2. An absent
    // one stays -1, so two axes may show the same component.
    first = std::min(first, n);
    second = std::min(second, n);
    third = std::min(third, n);
    SetupGraphData(first, second, third, scale, constructFactor, flags);
    CalcBounds(margins, voronoi);
    const fw::Ref<Map> net = itsMap;
    AddAt(net, 4099, 0, 0);
    // The projection sets shadow positions only in three dimensions, so this must stay tied to D2.
    const bool shadows = !D2 && third >= 0;

    if (flags & 16) {
        // With the first component alone all points lie on one line and labels beside them would
        // run into each other, so they go below. This case is tested first because it also holds
        // when no component is drawn at all.
        const bool oneDimensional = second == -1 && (third == -1 || D2);
        const bool verticalOnly = first == -1 && second == -1;
        for (std::int64_t j = 0; j < ne; ++j) {
            const QString number = QString::number(itsGrid->GetESort(j) + 1);
            const auto element = itsGrid->GetSElement(j);
            std::int64_t x = 0, y = 0, x2 = 0, y2 = 0;
            CalcCoord(x, y, x2, y2, E[j]);
            // A label left of its point is mirrored so that the number stays next to the dot: "3
            // Oak" on the right, "Oak 3" on the left.
            const bool left = x < 0 && !oneDimensional && !verticalOnly;
            const auto point = AddAt(net, 3073, x, y, element->name);
            if (voronoi)
                sites.append(fw::Ref<cLocation>::make(double(x), double(y)));
            if (shadows)
                Join(net, point, AddAt(net, 1024, x2, y2, element->name), 4);
            const QString text = ProjectionU::ElementLabel(
                element->name, (flags & 1024) ? number : QString(),
                (flags & 2048) ? element->Note1stLine() : QString(),
                elementWeights ? fw::str(element->Weight) : QString(), left);
            const auto label = AddAt(net, 1, x, y, text, QStringLiteral("E") + number);
            if (oneDimensional) {
                label->Place(1, 0, 0, 2);
                label->temp = 3;
            } else if (verticalOnly) {
                label->Place(0, 1, 5, 0);
                // Labels here always stand to the right, so the quadrant is one of the two
                // right-hand ones, 3 at or below the axis and 1 above it.
                label->temp = y >= 0 ? 3 : 1;
            } else {
                ProjectionU::PlaceLabel(*label, x, y, (flags & 1048576) != 0);
            }
            Join(net, point, label, 1);
            fixnodes.append(label);
        }
    }

    if (flags & 32) {
        for (std::int64_t i = 0; i < nc; ++i) {
            const auto construct = itsGrid->GetSConstruct(i);
            const std::int64_t k = itsGrid->GetCSortNum(i);
            const QString number = QString::number(k + 1);
            // One pole: its cross, its shadow and its label; note and weight
            // only on the pole right of the vertical axis.
            const auto pole = [&](bool right, const Double3& p, std::int64_t& x, std::int64_t& y,
                                  fw::Ref<Node>& point) {
                std::int64_t x2 = 0, y2 = 0;
                // The position goes back to the caller, which places the two labels only when both
                // poles have been made.
                CalcCoord(x, y, x2, y2, p);
                const QString poleText = construct->GetEndStr(right, true);
                point = AddAt(net, 2050, x, y, poleText);
                if (shadows)
                    Join(net, point, AddAt(net, 1024, x2, y2, poleText), 4);
                const bool onRight = x >= 0;
                const QString side = right ? QStringLiteral("R") : QStringLiteral("L");
                return AddAt(net, 2, x, y,
                             construct->GetIdentifier(k, side, onRight, (flags & 1024) != 0,
                                                      (flags & 4096) && onRight, constructWeights && onRight, true),
                             side + number);
            };
            std::int64_t xr = 0, yr = 0, xl = 0, yl = 0;
            fw::Ref<Node> rightPoint, leftPoint;
            const auto rightLabel = pole(true, R[i], xr, yr, rightPoint);
            const auto leftLabel = pole(false, L[i], xl, yl, leftPoint);
            // The right pole decides for both: the poles lie on opposite sides.
            if (flags & 2097152) {
                rightLabel->Place(1, yr > 0 ? 0 : 2, 0, 2);
                leftLabel->Place(1, yr > 0 ? 2 : 0, 0, 2);
            } else {
                // A right pole at (40, -10) gets its label on its right and the left pole gets its
                // label on the left, so both point away from the line between the poles.
                rightLabel->Place(xr >= 0 ? 0 : 2, 1, 5, 0);
                leftLabel->Place(xr >= 0 ? 2 : 0, 1, 5, 0);
            }
            rightLabel->temp = Quadrant(xr, yr);
            // Subtracting from 3 flips both sides at once: quadrant 1 (right, above) gives 2
            // (left, below). Poles that both land on (0, 0) thus still get opposite quadrants, 3
            // and 0, where a second call of Quadrant would give 3 twice.
            leftLabel->temp = 3 - rightLabel->temp;
            Join(net, rightPoint, rightLabel, 1);
            Join(net, leftPoint, leftLabel, 1);
            fixnodes.append(rightLabel);
            fixnodes.append(leftLabel);
            if (flags & 8)
                Join(net, rightPoint, leftPoint, 3);
        }
    }

    GraphAxes(net, flags, first, second, third);
    // Runs once the labels of elements and constructs are all in the list, since they are
    // separated from one another; bit 65536 leaves them where they were placed.
    if (!(flags & 65536))
        GridU::FixOverlap(fixnodes);
    // The sites were collected in the element loop, so without bit 16 the list is empty. The cells
    // are clipped to the box from CalcBounds.
    if (voronoi)
        GraphVoronoi(sites);
    if (flags & 2) {
        const RidiRereParams p = settings();
        fw::Array<fw::Variant> notes;
        if (p.isDistance()) {
            notes.append(QStringLiteral("Power: ") + p.power);
        } else {
            notes.append(QStringLiteral("Covariances"));
            if (elementWeights)
                notes.append(QStringLiteral("Element Weights"));
        }
        if (constructWeights)
            notes.append(QStringLiteral("Construct Weights"));
        const QString title = QStringLiteral("RidiRere Map ") + itsGrid->GetShownIdentifier() +
                              StringU::StrConcat(QStringLiteral(" ["), QStringLiteral(", "), QStringLiteral("]"), notes);
        GridU::DrawTitle(net, title, itsGrid->GetContext(), 0, 0);
    }
    // This bit suppresses the footer, whereas bit 2 above asks for the title.
    if (!(flags & 16384))
        GridU::DrawFooter(net,
                          QStringLiteral("Percentage variance in each component") + GeneralU::gCR +
                              EIGMAT->GetEVStrFormatted(cutoff),
                          0, 0);
    // The plot is positioned under the map's current extent, so the title and footer have to be
    // there already.
    GraphScree();
    net->SurroundRectNormal();
}

} // namespace tv
