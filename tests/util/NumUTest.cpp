/*
 * Checks numeric helpers against values that can be worked out by hand: tail probabilities,
 * entropies, deviations, index walks, rounding and text listings of matrices and vectors. Results
 * that may carry rounding error get a tolerance, while limit cases are mostly compared exactly.
 * The listings are written to an OStream whose format sets the column width. GetString(true) hands
 * over the text so far and empties the stream, so one stream serves two checks in turn.
 */
#include "util/NumU.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "util/OStream.h"
#include "util/DataException.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;

TEST(NumUStats, Probabilities) {
    EXPECT_NEAR(NumU::erfc(0), 1.0, 1e-7);
    EXPECT_NEAR(NumU::ZToP(0), 0.5, 1e-7);
    // One tail only: 1.96 leaves 0.025 above it, and the sign of z is ignored.
    EXPECT_NEAR(NumU::ZToP(1.96), 0.025, 1e-4);
    EXPECT_EQ(NumU::ZToP(-1.96), NumU::ZToP(1.96));
    // Past the underflow of the first term the sum is taken in logarithms.
    EXPECT_EQ(NumU::Binomial(100000, 5, 1, 99), 0.0);
    // The chance of 8 successes before a third failure, with p = 30/(30+10): 0.75^8 * (1 + 8*0.25
    // + 36*0.0625) = 0.5256.
    EXPECT_DOUBLE_EQ(NumU::Binomial(8, 2, 30, 10), 0.5255928039550781);
    EXPECT_DOUBLE_EQ(NumU::Binomial(1023, 0, 1, 1), 1.1125369292536007e-308);
    EXPECT_DOUBLE_EQ(NumU::Binomial(1024, 0, 1, 1), 5.562684646268003e-309);
    // Compared as a ratio, since a tolerance of 1e-12 on the value itself would also accept 0.
    EXPECT_NEAR(NumU::Binomial(1030, 3, 1, 1) / 1.9960261679128685e-303, 1.0, 1e-12);
    // With p = 0 eight successes can't happen, but none needed is certain, so the next line gives
    // 1.
    EXPECT_EQ(NumU::Binomial(8, 2, 0, 10), 0.0);
    EXPECT_EQ(NumU::Binomial(0, 2, 0, 10), 1.0);
    EXPECT_NEAR(NumU::Binomial(3, 0, 1, 1), 0.125, 1e-15);
    EXPECT_NEAR(NumU::Binomial(1, 1, 1, 1), 0.75, 1e-12);
    EXPECT_NEAR(NumU::Probability(2, 0, 10), 1.0, 1e-12);
    EXPECT_EQ(NumU::Probability(2, 11, 10), 0.0);
    EXPECT_NEAR(NumU::Probability(5, 10, 10), std::pow(0.5, 10), 1e-15);
}

TEST(NumUStats, ProbStrMasks) {
    const std::pair<double, const char*> rows[] = {
        {1, "1.00"}, {0.5, "0.500"}, {0.05, "0.050)"}, {0.0005, "0.00050)"}, {0.00005, "5.00E-05"},
    };
    for (const auto& [v, text] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NumU::ProbStr(v), QString::fromLatin1(text));
    }
}

TEST(NumUStats, CorrelationAndEntropy) {
    const fw::Array<float> x{1, 2, 3, 5};
    EXPECT_NEAR(NumU::Correlation(x, x), 1.0f, 1e-6f);
    EXPECT_NEAR(NumU::Correlation(x, fw::Array<float>{5, 3, 2, 1}), -0.9429f, 1e-3f);
    EXPECT_THROW(NumU::Correlation(x, fw::Array<float>{1, 2, 3, 4, 5}), DataException);

    EXPECT_EQ(NumU::Entropy(fw::Array<std::int64_t>{0, 0}), 0.0);
    // Natural logarithm, weighted by the total count and not per item: 10 * ln 2.
    EXPECT_NEAR(NumU::Entropy(fw::Array<std::int64_t>{5, 5}), 10 * std::log(2.0), 1e-12);
    EXPECT_EQ(NumU::EntropyReduction(0, 3, 4, 5), 0.0);
    // A count where the reference has none gives infinity; a zero count, as in the line before,
    // adds nothing.
    EXPECT_TRUE(std::isinf(NumU::EntropyReduction(2, 1, 0, 3)));
    EXPECT_NEAR(NumU::EntropyReduction(2, 2, 1, 3), 2 * std::log(0.5 / 0.25), 1e-12);
    // The shares are 2/2 and 1/4, so the result is 2 * ln 4; the second pair has count 0 and drops
    // out.
    EXPECT_NEAR(NumU::EntropyReduction(fw::Array<std::int64_t>{2, 0}, fw::Array<std::int64_t>{1, 3}),
                2 * std::log(2.0 * 4 / 2), 1e-12);
    EXPECT_THROW(NumU::EntropyReduction(fw::Array<std::int64_t>{1}, fw::Array<std::int64_t>{}), DataException);
}

TEST(NumUStats, MeanAndDeviations) {
    // Starts at -1 so that the 0 expected for an empty array proves sd was written.
    double sd = -1;
    EXPECT_EQ(NumU::MeanSD({}, sd, true), 0.0);
    EXPECT_EQ(sd, 0.0);
    EXPECT_EQ(NumU::MeanSD(fw::Array<double>{1, 3, 5}, sd, false), 3.0);
    // The squared deviations sum to 8: false divides by n = 3, true by n - 1 = 2, which makes a
    // single value 0/0, not a number.
    EXPECT_NEAR(sd, 1.63299, 1e-5);
    NumU::MeanSD(fw::Array<double>{1, 3, 5}, sd, true);
    EXPECT_NEAR(sd, 2.0, 1e-12);
    NumU::MeanSD(fw::Array<double>{4}, sd, true);
    EXPECT_TRUE(std::isnan(sd));
    NumU::MeanSD(fw::Array<double>{4}, sd, false);
    EXPECT_EQ(sd, 0.0);

    const fw::Array2D<double> m{{3, 4}, {0, 0}};
    double overall = 0;
    const auto rows = NumU::SDVector(m, true, overall);
    // Taken about zero, not about the mean: sqrt((9 + 16) / 2). The overall value is sqrt(25 / 4)
    // = 2.5.
    EXPECT_NEAR(rows[0], std::sqrt(12.5), 1e-12);
    EXPECT_EQ(rows[1], 0.0);
    EXPECT_NEAR(overall, 2.5, 1e-12);
    const auto cols = NumU::SDVector(m, false, overall);
    EXPECT_NEAR(cols[0], std::sqrt(4.5), 1e-12);
    EXPECT_NEAR(cols[1], std::sqrt(8.0), 1e-12);
}

TEST(NumUStats, IndexHelpers) {
    fw::Array<std::int64_t> c{0, 2};
    // The array is advanced in place as well as returned, so each call continues from the last;
    // after the full set comes the empty one, then {0} again.
    EXPECT_EQ(NumU::NextCombination(2, c), (fw::Array<std::int64_t>{1, 2}));
    EXPECT_EQ(NumU::NextCombination(2, c), (fw::Array<std::int64_t>{0, 1, 2}));
    EXPECT_TRUE(NumU::NextCombination(2, c).isEmpty());
    EXPECT_EQ(NumU::NextCombination(2, c), (fw::Array<std::int64_t>{0}));
    // Starts at 1 because c already holds {0}. The bound 3 is inclusive, so four indices give 2^4
    // - 1 = 15 non-empty subsets.
    int subsets = 1;
    while (!NumU::NextCombination(3, c).isEmpty())
        ++subsets;
    EXPECT_EQ(subsets, 15);

    // Either order of i and j gives the same cell of the triangle, stored column by column: for i
    // < j the index is j(j-1)/2 + i, so (0,3) is 3.
    const std::array<std::array<std::int64_t, 3>, 4> cells{{{0, 1, 0}, {1, 2, 2}, {2, 1, 2}, {0, 3, 3}}};
    for (const auto& [i, j, idx] : cells)
        EXPECT_EQ(NumU::MatTIdx(i, j, 9), idx) << i << "," << j;
    EXPECT_EQ(NumU::GetIdxVec(2), (fw::Array<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(NumU::GetIdxVec(-1).ubound(), -1);
    EXPECT_TRUE(NumU::RangesOverlapI(1, 3, 3, 5));
    EXPECT_FALSE(NumU::RangesOverlapI(1, 3, 4, 5));
}

TEST(NumUStats, Rounding) {
    // Halves round away from zero, and the text overloads read the leading number and ignore the
    // rest.
    EXPECT_EQ(NumU::RoundDP(-2.5, 0), -3.0);
    EXPECT_EQ(NumU::RoundDP(1.25, 1), 1.3);
    EXPECT_EQ(NumU::RoundDP(QStringLiteral("1.25x"), 1), 1.3);
    EXPECT_EQ(NumU::PtToInch(72, 2), 1.0);
    EXPECT_EQ(NumU::PtToInch(100, 2), 1.39);
    EXPECT_EQ(NumU::PtToInch(QStringLiteral("100pt"), 2), 1.39);
    // Trailing zeros go only after the decimal point: 1.999 becomes "2", but 10 keeps its zero.
    const std::tuple<double, int, const char*> rows[] = {
        {2.5, 2, "2.5"}, {3, 2, "3"}, {1.999, 2, "2"}, {3.14159, 3, "3.142"}, {0, 2, "0"}, {10, 1, "10"}, {-0.05, 1, "-0.1"},
    };
    for (const auto& [x, places, text] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NumU::RoundStr(x, places), QString::fromLatin1(text));
    }
}

class NumUListing : public ::testing::Test {
protected:
    // Runs before each test body, so the line end is set before a stream is built.
    void SetUp() override { GeneralU::Init(); }
};

TEST_F(NumUListing, WriteMatrixWithRightAndBottomLabels) {
    OStream s(QStringLiteral("##0.00"), 100);
    const fw::Array2D<double> m{{0.5, 1.25, 10}, {4, 0, 2.75}};
    NumU::WriteMatrix(s, m, {"R1", "R2"}, {"A", "B", "C"});
    const QString expected = QString::fromUtf8(
        "          1     2     3\n"
        " ———|——————————————————\n"
        "  1 |  0.50  1.25 10.00  R1\n"
        "  2 |  4.00  0.00  2.75  R2\n"
        "          |     |     |\n"
        "          |     |     C\n"
        "          |     B\n"
        "          A\n");
    EXPECT_EQ(s.GetString(true).toUtf8(), expected.toUtf8());
    // The listing must leave the caller's number format as it was.
    EXPECT_EQ(s.GetFormat(), QStringLiteral("##0.00"));
}

TEST_F(NumUListing, WriteMatrixLabelsThatDoNotFitAreIgnored) {
    OStream s(QStringLiteral("-0.0"), 100);
    const fw::Array2D<double> m{{1, 2}};
    // Two right labels for one row and one bottom label for two columns are dropped whole. The
    // left and top labels fit in number, but "first" loses its front to the column width of 4.
    NumU::WriteMatrix(s, m, {"r", "extra"}, {"only one"}, {"row"}, {"first", "b"});
    EXPECT_EQ(s.GetString(true), QString::fromUtf8("     irst   b\n"
                                                   " ———|————————\n"
                                                   "row | 1.0 2.0\n"));
    // Bounds of -1 make an empty matrix, which still gets its heading and rule.
    NumU::WriteMatrix(s, fw::Array2D<double>(-1, -1), {}, {"x"});
    EXPECT_EQ(s.GetString(true), QString::fromUtf8("     \n ———|\n"));
}

TEST_F(NumUListing, WriteVectorSortedKeepsTheCallersOrder) {
    OStream s(QStringLiteral("0.0"), 100);
    const fw::Array<double> v{3, 1, 2};
    // Sorting moves each label with its value, while the numbers on the left count the sorted
    // places.
    NumU::WriteVector(s, v, {"a", "b", "c"}, {}, true);
    EXPECT_EQ(s.GetString(true), QStringLiteral("  1: 1.0 b\n  2: 2.0 c\n  3: 3.0 a\n"));
    EXPECT_EQ(v, (fw::Array<double>{3, 1, 2}));
    // Left labels have three places, so "zzzz" is cut to "zzz".
    NumU::WriteVector(s, v, {}, {"x", "y", "zzzz"}, false);
    EXPECT_EQ(s.GetString(true), QStringLiteral("  x: 3.0\n  y: 1.0\nzzz: 2.0\n"));
}

} // namespace
