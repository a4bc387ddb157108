#include <gtest/gtest.h>

#include <cmath>

#include "numeric/Double33.h"
#include "support/TestSupport.h"

namespace {

using tv::Double3;
using tv::Double33;

void expectVector(const Double3& v, double a, double b, double c, double tolerance = 0) {
    if (tolerance == 0) {
        EXPECT_EQ(v.a, a);
        EXPECT_EQ(v.b, b);
        EXPECT_EQ(v.c, c);
    } else {
        EXPECT_NEAR(v.a, a, tolerance);
        EXPECT_NEAR(v.b, b, tolerance);
        EXPECT_NEAR(v.c, c, tolerance);
    }
}

void expectRows(const Double33& m, std::initializer_list<Double3> rows, double tolerance = 0) {
    const Double3* r[] = {&m.a, &m.b, &m.c};
    int i = 0;
    for (const Double3& row : rows) {
        SCOPED_TRACE(i);
        expectVector(*r[i++], row.a, row.b, row.c, tolerance);
    }
}

TEST(Double3, ArithmeticGivesNewVectorsAndLeavesTheOperands) {
    const Double3 p(1, 2, 3);
    const Double3 q(3, 2, 1);
    struct Row {
        const char* name;
        Double3 result;
        Double3 expected;
    } rows[] = {
        {"empty", Double3(), {0, 0, 0}},
        {"one number", Double3(2.5), {2.5, 2.5, 2.5}},
        {"sum", p + q, {4, 4, 4}},
        {"plus number", p + 0.5, {1.5, 2.5, 3.5}},
        {"difference", p - q, {-2, 0, 2}},
        {"minus number", p - 1, {0, 1, 2}},
        {"component product", p * Double3(4, 5, 6), {4, 10, 18}},
        {"times number", p * -2, {-2, -4, -6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectVector(row.result, row.expected.a, row.expected.b, row.expected.c);
    }
    expectVector(p, 1, 2, 3);
    expectVector(q, 3, 2, 1);
    const Double3 negated = -Double3(1, -2, 0);
    expectVector(negated, -1, 2, 0);
    EXPECT_TRUE(std::signbit(negated.c));   // -0, as IEEE negation gives
}

TEST(Double3, MinMaxWidensTheBoundsAndLeavesTheVector) {
    Double3 minimum;
    Double3 maximum;
    const Double3 p(-1, 2, 0.5);
    p.MinMax(minimum, maximum);
    expectVector(minimum, -1, 0, 0);
    expectVector(maximum, 0, 2, 0.5);
    expectVector(p, -1, 2, 0.5);
    Double3(3, -4, 0.25).MinMax(minimum, maximum);
    expectVector(minimum, -1, -4, 0);
    expectVector(maximum, 3, 2, 0.5);
}

TEST(Double3, TextPadsEachComponentToTheMaskAndJoinsThemBare) {
    EXPECT_EQ(Double3(1, 2, 3).Str("0"), "123");
    EXPECT_EQ(Double3(1, -2, 30).Str("-##"), "  1 -2 30");
    EXPECT_EQ(Double3(1, 2, 3).Str("0.00000000").size(), 30);
    EXPECT_EQ(Double3(100, 2, 3).Str("#"), "10023");   // an overflowing number touches its neighbour
    EXPECT_EQ(Double33(1, 0, 0, 0, 1, 0, 0, 0, 10).Str("00"), "010000\n000100\n000010\n");
}

TEST(Double33, Constructors) {
    expectRows(Double33(), {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    expectRows(Double33(1, 2, 3, 4, 5, 6, 7, 8, 9), {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    Double3 r1(1, 2, 3);
    const Double33 fromRows(r1, Double3(4, 5, 6), Double3(7, 8, 9));
    Double33 copy(fromRows);
    r1.a = 100;
    copy.b.b = 50;
    expectRows(fromRows, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    expectRows(copy, {{1, 2, 3}, {4, 50, 6}, {7, 8, 9}});
}

TEST(Double33, RotationFromThreeAngles) {
    const Double33 identity(0, 0, 0);
    expectRows(identity, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    EXPECT_TRUE(std::signbit(identity.c.b));   // -sin 0
    expectRows(Double33(45, 30, 0),
               {{0.866025, 0, -0.5}, {0.353553, 0.707107, 0.612372}, {0.353553, -0.707107, 0.612372}}, 5e-7);
    // A turn about the vertical axis carries the horizontal axis into the depth.
    const Double33 turn(0, 90, 0);
    const Double3 v(1, 0, 0);
    const auto dot = [](const Double3& row, const Double3& w) { return row.a * w.a + row.b * w.b + row.c * w.c; };
    expectVector(Double3(dot(turn.a, v), dot(turn.b, v), dot(turn.c, v)), 0, 0, 1, 1e-15);
}

TEST(Double33, ProductDependsOnTheOrder) {
    const Double33 a(1, 2, 0, 0, 1, 0, 0, 0, 1);
    const Double33 b(1, 0, 0, 3, 1, 0, 0, 0, 1);
    expectRows(a * b, {{7, 2, 0}, {3, 1, 0}, {0, 0, 1}});
    expectRows(b * a, {{1, 2, 0}, {3, 7, 0}, {0, 0, 1}});
    // The rotation is orthogonal: times its transpose it is the identity.
    const Double33 r(45, 30, 10);
    const Double33 t(r.a.a, r.b.a, r.c.a, r.a.b, r.b.b, r.c.b, r.a.c, r.b.c, r.c.c);
    expectRows(r * t, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1e-15);
}

} // namespace
