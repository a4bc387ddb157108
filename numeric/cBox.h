#pragma once
// The axis-aligned rectangle a Voronoi diagram is clipped to; y grows
// downward, so `yt` is the smaller y. Note the constructor's order (xl, xr,
// yt, yb), which is not the fields' order.
//
//   tv::cBox box(0, 100, 0, 50);
//   box.Inset(2, 3);   // 2, 98, 3, 47; negative amounts grow the box
#include <cstdint>

namespace tv {

class cBox {
public:
    cBox() = default;
    cBox(double left, double right, double top, double bottom) : xl(left), yt(top), yb(bottom), xr(right) {}

    double xl = 0;
    double yt = 0;
    double yb = 0;
    double xr = 0;

    // Moves every side inwards by dx or dy; the box is not checked to stay
    // non-empty.
    void Inset(std::int64_t dx, std::int64_t dy) {
        xl += double(dx);
        xr -= double(dx);
        yt += double(dy);
        yb -= double(dy);
    }
};

} // namespace tv
