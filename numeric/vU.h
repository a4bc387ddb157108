#pragma once
// The tolerance of the Voronoi diagram's geometry and its three comparisons,
// and the x that stands for a break point that does not exist (left of the
// first arc of the beach line, right of the last). All three comparisons are
// strict, and any comparison with a NaN is false.
//
//   tv::vU::equalWithEpsilon(0, 5e-10);   // true
//   tv::vU::equalWithEpsilon(0, 1e-9);    // false: a difference of exactly eps is not equal
#include <cmath>

namespace tv::vU {

inline const double eps = 1e-9;
inline const double infinity = 1e12;

inline bool equalWithEpsilon(double a, double b) { return std::abs(a - b) < eps; }
inline bool greaterThanWithEpsilon(double a, double b) { return a - b > eps; }
inline bool lessThanWithEpsilon(double a, double b) { return b - a > eps; }

} // namespace tv::vU
