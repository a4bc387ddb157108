#pragma once
// The Mann-Whitney U test of two groups of values: the values are pooled,
// each with a flag naming its group (true: the first), ranked with ties
// sharing the mean of their ranks, and the smaller U with its normal deviate
// is had without tie or continuity correction.
//
//   tv::cMannWhitney test(std::vector<double>{3, 1, 4, 2}, std::vector<bool>{false, true, false, true});
//   test.MWU();   // m1 = m2 = 2, mU = 0, mZ = 1.5491933…, mD = 1;
//                 // Data is now {1, 2, 3, 4} and mType {true, true, false, false}
//
// MWU sorts the pool in place: afterwards the values stand in ascending
// order with every flag moved along, and a second MWU gives the same results.
#include <cstdint>
#include <vector>

#include "framework/core/Array.h"
#include "numeric/DoubleVector.h"

namespace tv {

class cMannWhitney : public DoubleVector {
public:
    // n zeros, each flagged for the second group.
    explicit cMannWhitney(std::int64_t count);
    // The values with one flag each, true for the first group.
    cMannWhitney(const std::vector<double>& values, const std::vector<bool>& flags);
    cMannWhitney(const std::vector<std::int64_t>& values, const std::vector<bool>& flags);
    // The first sample's values, then the second's; the first is the first group.
    cMannWhitney(const std::vector<double>& sample1, const std::vector<double>& sample2);
    cMannWhitney(const std::vector<std::int64_t>& sample1, const std::vector<std::int64_t>& sample2);

    using DoubleVector::Constructor;
    // n zeros and n flags false.
    void Constructor(std::int64_t count) override;
    // mType becomes a copy of the flags.
    void InitType(const std::vector<bool>& flags);

    // Sorts the pool and sets m1, m2, mU, mZ and mD (2 U / (m1 m2) − 1, U the
    // pairs in which the second group's value is the larger, ties one half).
    // A pool of one value gives zeros and leaves mD as it was; a pool in which
    // one group is empty gives m1 m2 = 0 and mZ and mD not a number. Values
    // and flags of different counts raise InvalidArgumentException.
    void MWU();

    fw::Array<bool> mType;
    std::int64_t m1 = 0;
    std::int64_t m2 = 0;
    double mU = 0;
    double mZ = 0;
    double mD = 0;
};

} // namespace tv
