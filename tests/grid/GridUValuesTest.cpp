#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "grid/GridU.h"

namespace {

using namespace tv::GridU;

TEST(GridUValues, RowsOfRatings) {
    struct Row {
        const char* line;
        std::int64_t n;
        bool notRatings;
    } rows[] = {
        {"a b,??,Q", 3, false},   // with commas only the field count matters
        {"1,2", 3, true},
        {"1?~", 3, false},
        {"bnu", 3, false},
        {"1x2", 3, true},
        {"1234", 3, true},
        {"", 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(NotRatings(row.line, row.n), row.notRatings);
    }
}

TEST(GridUValues, PowerIsBounded) {
    struct Row {
        const char* text;
        QString power;
    } rows[] = {{"", "0.01"}, {"x", "0.01"}, {"1000", "100"}, {"-3", "0.01"}, {"2.5", "2.5"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FixPower(row.text), row.power);
    }
}

TEST(GridUValues, MetaSlotOfTheEmptyText) {
    EXPECT_EQ(MetaIndex(""), 2);
    EXPECT_EQ(MetaStr().count(), 6);
}

TEST(GridUValues, DistancesOfTextsThatAreNumbers) {
    // Against "^" the other side is read as a number, so a numeric text
    // counts by its value; a code reads 0.
    EXPECT_DOUBLE_EQ(Dist(fw::Variant("2"), fw::Variant("^"), 0.25, 0.25, true), 1);
    EXPECT_DOUBLE_EQ(Dist(fw::Variant("4"), fw::Variant("^"), 0.25, 0.25, true), 0.5);
    // Any other text never matches a number.
    EXPECT_DOUBLE_EQ(Dist(fw::Variant("3"), fw::Variant::fromInt64(3), 0.25, 0.25, true), 1);
    // A value that is no text is a number.
    EXPECT_DOUBLE_EQ(Dist(fw::Variant(), fw::Variant::fromInt64(0), 0.25, 0.25, false), 0);
}

TEST(GridUValues, AConstructOfZeroRangeGivesFiniteDistances) {
    const double factor = 1 / 0.0;   // 1 / the range
    const fw::Variant three = fw::Variant::fromInt64(3), none("^");
    double reversed = -1;
    for (double d : {Dist(three, three, factor, factor, true), Dist(three, three, factor, factor, reversed),
                     Dist(three, fw::Variant::fromInt64(5), factor, 0.25, true), Dist(none, three, 0.25, factor, true),
                     Dist(three, three, std::numeric_limits<double>::quiet_NaN(), factor, true)}) {
        EXPECT_TRUE(std::isfinite(d)) << d;
    }
    EXPECT_TRUE(std::isfinite(reversed));
    EXPECT_EQ(Dist(three, three, factor, factor, true), 0);
}

} // namespace
