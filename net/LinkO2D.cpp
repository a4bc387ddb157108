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
    struct Shapes final : ShapeDrawer {
        explicit Shapes(fw::Group2D& group) : group(group) {}
        void Line(std::int64_t code, fw::Color c, double ax, double ay, double bx, double by, double vx,
                  double vy) override {
            MapU::O2DShapeL(group, code, c, ax, ay, bx, by, vx, vy);
        }
        double Polygon(std::int64_t code, fw::Color c, double x, double y, double vx, double vy, double w, double l,
                       double n) override {
            return MapU::O2DShapeP(group, code, c, x, y, vx, vy, w, l, n);
        }
        void Decoration(std::int64_t code, fw::Color c, double& offset, double x, double y, double vx, double vy,
                        double w, double l, double n) override {
            MapU::O2DShapeD(group, code, c, offset, x, y, vx, vy, w, l, n);
        }
        fw::Group2D& group;
    } shapes(group);
    Draw(shapes, x1, y1, x2, y2, ux, uy, halfWidth, length, notch);
}

} // namespace tv
