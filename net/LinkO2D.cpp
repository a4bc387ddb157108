// Links as vector shapes, in the order the screen paints them.
#include "framework/core/VectorPicture.h"
#include "net/Link.h"
#include "net/LinkStyle.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"

namespace tv {

fw::Ref<Node> Link::O2D(fw::Group2D& group, bool showLabels, const fw::Ref<Map>& net) const {
    Sides(*net, 0, 0, [&group](const LinkStyle& t, double x1, double y1, double x2, double y2, double ux, double uy) {
        t.O2D(group, x1, y1, x2, y2, ux, uy, 4, 10, 7);
    });
    // The screen shows no label on a double link.
    if (type[1] != -1)
        return {};
    return MakeLabelNode(showLabels, net);
}

void LinkStyle::O2D(fw::Group2D& group, double x1, double y1, double x2, double y2, double ux, double uy,
                    double halfWidth, double length, double notch) const {
    DrawerOf<fw::Group2D, MapU::O2DShapeL, MapU::O2DShapeP, MapU::O2DShapeD> shapes(group);
    Draw(shapes, x1, y1, x2, y2, ux, uy, halfWidth, length, notch);
}

} // namespace tv
