#pragma once
// Sites, boxes and checks for the Voronoi tests.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "numeric/cVoronoi.h"

namespace vtk {

using Sites = fw::Array<fw::Ref<tv::cLocation>>;

inline Sites sites(std::initializer_list<std::pair<double, double>> points) {
    Sites s;
    for (const auto& [x, y] : points)
        s.append(fw::Ref<tv::cLocation>::make(x, y));
    return s;
}

// Sites spread uniformly over the box, the same for one seed on every run.
inline Sites randomSites(int count, const tv::cBox& box, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> ux(box.xl, box.xr);
    std::uniform_real_distribution<double> uy(box.yt, box.yb);
    Sites s;
    for (int i = 0; i < count; ++i) {
        const double x = ux(random);
        s.append(fw::Ref<tv::cLocation>::make(x, uy(random)));
    }
    return s;
}

inline double distance(const tv::cLocation& a, double x, double y) { return std::hypot(a.x - x, a.y - y); }

inline bool samePoint(const tv::cLocation& p, double x, double y, double tolerance = 1e-9) {
    return std::abs(p.x - x) <= tolerance && std::abs(p.y - y) <= tolerance;
}

// The signed area of a closed cell walked by its half-edges (start to end).
inline double cellArea(const tv::cCell& cell) {
    double twice = 0;
    for (const auto& h : cell.halfedges) {
        const tv::cLocation& a = *h->getStartpoint();
        const tv::cLocation& b = *h->getEndpoint();
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

} // namespace vtk
