#pragma once
// A point or direction in three dimensions: the drawings of principal
// components and crossplots keep every element and construct pole as one
// (horizontal in `a`, vertical in `b`, depth in `c`). A small value: every
// arithmetic operation gives a new vector and leaves its operands as they
// were; only MinMax changes the vectors it is handed.
//
//   tv::Double3 p(1, 2, 3);
//   p - tv::Double3(3, 2, 1);        // (-2, 0, 2)
//   p * tv::Double3(4, 5, 6);        // (4, 10, 18): component by component
//   p.Str("0");                      // "123"
#include <QString>

namespace tv {

class Double3 {
public:
    // (0, 0, 0).
    Double3() = default;
    // (x, x, x).
    explicit Double3(double x) : a(x), b(x), c(x) {}
    Double3(double x, double y, double z) : a(x), b(y), c(z) {}

    double a = 0;
    double b = 0;
    double c = 0;

    Double3 operator+(const Double3& w) const { return {a + w.a, b + w.b, c + w.c}; }
    Double3 operator+(double x) const { return {a + x, b + x, c + x}; }
    Double3 operator-(const Double3& w) const { return {a - w.a, b - w.b, c - w.c}; }
    Double3 operator-(double x) const { return {a - x, b - x, c - x}; }
    // The component-wise product: neither a dot nor a cross product.
    Double3 operator*(const Double3& w) const { return {a * w.a, b * w.b, c * w.c}; }
    Double3 operator*(double x) const { return {a * x, b * x, c * x}; }
    Double3 operator-() const { return {-a, -b, -c}; }

    // Each component through StringU::NStr with the mask and a blank as pad,
    // joined with nothing between them: a number that fills its mask touches
    // its neighbour.
    QString Str(const QString& mask) const;
    // Lowers each component of `minimum` to this vector's where it is
    // smaller, then raises each of `maximum` where this one is larger.
    void MinMax(Double3& minimum, Double3& maximum) const;
};

} // namespace tv
