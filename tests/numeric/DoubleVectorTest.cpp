// Real vectors.
#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "numeric/DoubleVector.h"

namespace {

QList<double> values(const tv::DoubleVector& v) { return v.Data.list(); }

TEST(DoubleVector, ConstructorsCopyTheirValues) {
    const tv::DoubleVector three(std::int64_t(3));
    EXPECT_EQ(values(three), (QList<double>{0, 0, 0}));
    EXPECT_EQ(three.Bound(), 2);
    EXPECT_EQ(tv::DoubleVector(std::int64_t(0)).Bound(), -1);
    EXPECT_EQ(tv::DoubleVector().Bound(), -1);
    EXPECT_THROW(tv::DoubleVector(std::int64_t(-1)), fw::InvalidArgumentException);

    std::vector<std::int64_t> integers{1, -2, 3};
    const tv::DoubleVector fromIntegers(integers);
    integers[0] = 9;
    EXPECT_EQ(values(fromIntegers), (QList<double>{1.0, -2.0, 3.0}));

    std::vector<double> reals{0.5, 2};
    const tv::DoubleVector fromReals(reals);
    reals[1] = 7;
    EXPECT_EQ(values(fromReals), (QList<double>{0.5, 2}));

    tv::DoubleVector listed;
    listed.Constructorx({4, 5});
    EXPECT_EQ(values(listed), (QList<double>{4, 5}));
}

TEST(DoubleVector, AdditionTakesTheLeftLength) {
    const tv::DoubleVector shortOne(std::vector<double>{1, 2});
    const tv::DoubleVector longOne(std::vector<double>{10, 20, 30});
    EXPECT_EQ(values(shortOne + longOne), (QList<double>{11, 22}));
    EXPECT_THROW(tv::DoubleVector(std::vector<double>{1, 2, 3}).Operator_Add(tv::DoubleVector(std::vector<double>{10, 20})),
                 fw::OutOfBoundsException);
}

} // namespace
