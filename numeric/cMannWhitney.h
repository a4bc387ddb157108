#pragma once
// The Mann-Whitney U test of two groups of values: the values are pooled
// and ranked (ties share the mean of their ranks), and the smaller U with
// its normal deviate is had without tie or continuity correction.
//
//   tv::cMannWhitney test({1, 2, 3, 4}, {true, true, false, false});
//   test.MWU();   // m1 = m2 = 2, mU = 0, mZ = 1.5491933…
#include <cstdint>
#include <vector>

#include "numeric/DoubleVector.h"

namespace tv {

// The pooled values stand in Data, the first group's first when given as two samples.
class cMannWhitney : public DoubleVector {
public:
    // The values with one flag each, true for the first group. Flags missing
    // at the end count as false.
    cMannWhitney(const std::vector<double>& values, const std::vector<bool>& firstGroup);
    cMannWhitney(const std::vector<std::int64_t>& values, const std::vector<bool>& firstGroup);
    // The first sample's values, then the second's; the first is the first group.
    cMannWhitney(const std::vector<double>& first, const std::vector<double>& second);
    cMannWhitney(const std::vector<std::int64_t>& first, const std::vector<std::int64_t>& second);

    // Ranks and computes m1, m2, mU, mZ (and mD, the rank-biserial
    // 2 U1 / (m1 m2) - 1). One value alone gives zeros. An empty group gives
    // m1 m2 = 0 and a deviate that is not a number.
    void MWU();

    std::int64_t m1 = 0;
    std::int64_t m2 = 0;
    double mU = 0;
    double mZ = 0;
    double mD = 0;

private:
    std::vector<bool> first_;
};

} // namespace tv
