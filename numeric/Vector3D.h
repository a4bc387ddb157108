#pragma once
// A three-component point of the Voronoi test window.
//
//   tv::Vector3D(1, -2, 0).Times(0.7);   // (0.7, -1.4, 0); the receiver is unchanged
#include <QString>

namespace tv {

class Vector3D {
public:
    Vector3D() = default;
    Vector3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    double x = 0;
    double y = 0;
    double z = 0;

    Vector3D Times(double k) const { return {k * x, k * y, k * z}; }
    // The components through StringU::NStr with the mask and a blank as pad,
    // joined by the separator.
    QString Str3(const QString& fmt, const QString& sep) const;
    QString Str2(const QString& fmt, const QString& sep) const;
};

} // namespace tv
