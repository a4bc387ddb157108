#pragma once
// A three-by-three matrix of doubles held as three rows (`a`, `b`, `c`, each
// a Double3 whose `a`, `b`, `c` are the columns; m.b.c is row 2, column 3).
// The drawings turn their cloud of points with the rotation made from three
// angles and project a point v as rows times vector: the horizontal screen
// position is row a · v, the vertical row b · v. A matrix owns its rows: no
// two matrices share one.
//
//   const tv::Double33 m(45, 30, 0);   // the rotation; rows (0.866, 0, -0.5), ...
//   tv::Double33() * m;                // the zero matrix (the empty one is not the identity)
#include <QString>

#include "numeric/Double3.h"

namespace tv {

class Double33 {
public:
    // The zero matrix.
    Double33() = default;
    Double33(const Double3& r1, const Double3& r2, const Double3& r3) : a(r1), b(r2), c(r3) {}
    // Row by row.
    Double33(double m11, double m12, double m13, double m21, double m22, double m23, double m31, double m32,
             double m33)
        : a(m11, m12, m13), b(m21, m22, m23), c(m31, m32, m33) {}
    // The rotation by the angles in degrees: the tilt about the horizontal
    // axis, the turn about the vertical axis, the roll about the depth axis.
    // Applied as M·v it turns v about the vertical axis by -beta, then about
    // the horizontal by -alpha, then about the depth axis by -gamma (the
    // transpose of Ry(beta)·Rx(alpha)·Rz(gamma)); all zero give the identity.
    Double33(double alpha, double beta, double gamma);

    Double3 a;
    Double3 b;
    Double3 c;

    // The product self × n, each entry summed left to right.
    Double33 operator*(const Double33& n) const;
    // The rows' Str with the mask, each ended by GeneralU::gEOL.
    QString Str(const QString& mask) const;
};

} // namespace tv
