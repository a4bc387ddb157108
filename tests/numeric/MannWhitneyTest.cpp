// The Mann-Whitney U test: the worked cases of two samples, the single value,
// the values-and-flags form against the two-sample form, and the pool left
// sorted with its flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/core/Exceptions.h"
#include "numeric/cMannWhitney.h"

namespace {

using tv::cMannWhitney;
using Sample = std::vector<std::int64_t>;

TEST(MannWhitney, WorkedCasesOfTwoSamples) {
    const struct Row {
        const char* name;
        Sample first, second;
        std::int64_t m1, m2;
        double u, d, z;
    } rows[] = {
        {"ranks 7, 4, 6, 1, 8 of the first sample", {78, 64, 75, 45, 82}, {110, 70, 53, 51}, 5, 4, 9, -0.1,
         1 / std::sqrt(200.0 / 12)},
        {"three 2s share rank 3", {1, 2, 2}, {2, 3}, 3, 2, 1, 2.0 / 3, 2 / std::sqrt(3.0)},
        {"the second group above the first", {1, 2, 3}, {4, 5, 6}, 3, 3, 0, 1, 1.963961},
        {"the first group above the second", {4, 5, 6}, {1, 2, 3}, 3, 3, 0, -1, 1.963961},
        {"all tied", {3, 3}, {3, 3}, 2, 2, 2, 0, 0},
        {"one value each", {1}, {2}, 1, 1, 0, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cMannWhitney test(r.first, r.second);
        test.MWU();
        EXPECT_EQ(test.m1, r.m1);
        EXPECT_EQ(test.m2, r.m2);
        EXPECT_DOUBLE_EQ(test.mU, r.u);
        EXPECT_NEAR(test.mD, r.d, 1e-12);
        EXPECT_NEAR(test.mZ, r.z, 1e-6);
        // The same test of the same groups, its pool given in another order.
        // The second sample reversed, then the first, turned by one place.
        std::vector<double> values(r.second.rbegin(), r.second.rend());
        values.insert(values.end(), r.first.begin(), r.first.end());
        std::vector<bool> flags(r.second.size(), false);
        flags.resize(values.size(), true);
        std::rotate(values.begin(), values.begin() + 1, values.end());
        std::rotate(flags.begin(), flags.begin() + 1, flags.end());
        ASSERT_EQ(values.size(), r.first.size() + r.second.size());
        cMannWhitney flagged(values, flags);
        flagged.MWU();
        EXPECT_EQ(flagged.m1, test.m1);
        EXPECT_EQ(flagged.m2, test.m2);
        EXPECT_EQ(flagged.mU, test.mU);
        EXPECT_EQ(flagged.mZ, test.mZ);
        EXPECT_EQ(flagged.mD, test.mD);
    }
}

TEST(MannWhitney, ThePoolIsLeftSortedWithItsFlags) {
    cMannWhitney test(std::vector<std::int64_t>{78, 64, 75, 45, 82}, std::vector<std::int64_t>{110, 70, 53, 51});
    test.MWU();
    EXPECT_EQ(test.Data.list(), (QList<double>{45, 51, 53, 64, 70, 75, 78, 82, 110}));
    EXPECT_EQ(test.mType.list(), (QList<bool>{true, false, false, true, false, true, true, true, false}));
    // Again on the sorted pool: the same results.
    const double z = test.mZ, d = test.mD;
    test.MWU();
    EXPECT_EQ(test.mZ, z);
    EXPECT_EQ(test.mD, d);
    EXPECT_EQ(test.mU, 9);
}

TEST(MannWhitney, OneValueGivesZerosAndLeavesTheEffect) {
    cMannWhitney test(std::vector<double>{5}, std::vector<double>{});
    test.mD = 0.25;
    test.mU = test.mZ = 7;
    test.m1 = test.m2 = 7;
    test.MWU();
    EXPECT_EQ(test.m1, 0);
    EXPECT_EQ(test.m2, 0);
    EXPECT_EQ(test.mU, 0);
    EXPECT_EQ(test.mZ, 0);
    EXPECT_EQ(test.mD, 0.25);
}

TEST(MannWhitney, OneGroupEmptyGivesNoDeviate) {
    cMannWhitney test(std::vector<double>{1, 2}, std::vector<bool>{false, false});
    test.MWU();
    EXPECT_EQ(test.m1 * test.m2, 0);
    EXPECT_TRUE(std::isnan(test.mZ));
}

TEST(MannWhitney, TheCountConstructorAndTheFlags) {
    cMannWhitney zeros(std::int64_t(3));
    EXPECT_EQ(zeros.Data.list(), (QList<double>{0, 0, 0}));
    EXPECT_EQ(zeros.mType.list(), (QList<bool>{false, false, false}));
    EXPECT_EQ(zeros.Bound(), 2);
    EXPECT_THROW(cMannWhitney(std::int64_t(-1)), fw::InvalidArgumentException);

    // Filled in place: values set one by one, then the flags.
    zeros.Data[0] = 4;
    zeros.Data[1] = 1;
    zeros.Data[2] = 2;
    std::vector<bool> flags{false, true, true};
    zeros.InitType(flags);
    flags[0] = true;   // a copy: the caller's flags may change
    EXPECT_EQ(zeros.mType.list(), (QList<bool>{false, true, true}));
    zeros.MWU();
    EXPECT_EQ(zeros.m1, 2);
    EXPECT_EQ(zeros.m2, 1);
    EXPECT_DOUBLE_EQ(zeros.mD, 1);

    // A flag missing: refused in words, nothing ranked.
    zeros.InitType({true, false});
    EXPECT_THROW(zeros.MWU(), fw::InvalidArgumentException);
    EXPECT_EQ(zeros.Data.list(), (QList<double>{1, 2, 4}));
}

} // namespace
