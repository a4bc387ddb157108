// Three-vectors and three-by-three matrices.
#include "numeric/Double3.h"

#include <algorithm>
#include <cmath>

#include "numeric/Double33.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

// Formats vectors and matrices as text, grows a bounding box point by point, and builds and
// multiplies the three-by-three matrices. The matrix code works on rows that are themselves
// vectors, so its text is made from theirs.
QString Double3::Str(const QString& mask) const {
    const QString pad = QStringLiteral(" ");
    return StringU::NStr(a, mask, pad) + StringU::NStr(b, mask, pad) + StringU::NStr(c, mask, pad);
}

// The caller must seed both bounds, for instance with the first point: starting from zero, a cloud
// of positive points would keep its minimum at 0.
void Double3::MinMax(Double3& minimum, Double3& maximum) const {
    minimum.a = std::min(minimum.a, a);
    minimum.b = std::min(minimum.b, b);
    minimum.c = std::min(minimum.c, c);
    maximum.a = std::max(maximum.a, a);
    maximum.b = std::max(maximum.b, b);
    maximum.c = std::max(maximum.c, c);
}

// With 45, 30 and 0 degrees the rows are (0.866, 0, -0.5), (0.354, 0.707, 0.612) and (0.354,
// -0.707, 0.612), so the point (0, 0, 1) goes to (-0.5, 0.612, 0.612).
Double33::Double33(double alpha, double beta, double gamma) {
    constexpr double toRadians = 0.017453292519943295;
    const double ra = alpha * toRadians;
    const double rb = beta * toRadians;
    const double rg = gamma * toRadians;
    const double sa = std::sin(ra), ca = std::cos(ra);
    const double sb = std::sin(rb), cb = std::cos(rb);
    const double sg = std::sin(rg), cg = std::cos(rg);
    a = Double3(cb * cg + sa * sb * sg, ca * sg, (-sb) * cg + sa * cb * sg);
    b = Double3((-cb) * sg + sa * sb * cg, ca * cg, sb * sg + sa * cb * cg);
    c = Double3(ca * sb, -sa, ca * cb);
}

Double33 Double33::operator*(const Double33& n) const {
    const auto entry = [](const Double3& row, double n1, double n2, double n3) {
        return row.a * n1 + row.b * n2 + row.c * n3;
    };
    // Each call pairs a row of this matrix with a column of n, so the product applied to a vector
    // applies n first.
    return Double33(entry(a, n.a.a, n.b.a, n.c.a), entry(a, n.a.b, n.b.b, n.c.b), entry(a, n.a.c, n.b.c, n.c.c),
                    entry(b, n.a.a, n.b.a, n.c.a), entry(b, n.a.b, n.b.b, n.c.b), entry(b, n.a.c, n.b.c, n.c.c),
                    entry(c, n.a.a, n.b.a, n.c.a), entry(c, n.a.b, n.b.b, n.c.b), entry(c, n.a.c, n.b.c, n.c.c));
}

QString Double33::Str(const QString& mask) const {
    return a.Str(mask) + GeneralU::gEOL + b.Str(mask) + GeneralU::gEOL + c.Str(mask) + GeneralU::gEOL;
}

} // namespace tv
