// The walk of a vector picture in drawing order.
#include "tools/vector/O2D.h"

#include <cmath>

namespace tv {

void O2D::Convert() {
    Prefix();
    Convert(mO2D.get());
    Suffix();
}

void O2D::Convert(const fw::Object2D* shape) {
    using fw::shapeCast;
    if (const auto* g = shapeCast<fw::Group2D>(shape))
        ConvertGroup(*g);
    else if (const auto* f = shapeCast<fw::FigureShape>(shape))
        Convert(*f);
    else if (const auto* r = shapeCast<fw::RectShape>(shape)) {
        if (const auto* rr = shapeCast<fw::RoundRectShape>(shape))
            Convert(*rr);
        else if (const auto* p = shapeCast<fw::PixmapShape>(shape))
            Convert(*p);
        else if (const auto* a = shapeCast<fw::ArcShape>(shape))
            Convert(*a);
        else if (const auto* o = shapeCast<fw::OvalShape>(shape))
            Convert(*o);
        else
            Convert(*r);
    } else if (const auto* s = shapeCast<fw::StringShape>(shape))
        Convert(*s);
    else if (const auto* c = shapeCast<fw::CurveShape>(shape))
        Convert(*c);
    else
        UnknownType();
}

void O2D::ConvertGroup(const fw::Group2D& group) {
    G2DBegin(group);
    const int count = group.count();
    for (int i = 0; i < count; ++i)
        Convert(group.items[size_t(i)].get());
    G2DEnd(group);
}

double ArcIntersect(double& y, double a, double b, double c, double d) {
    const double k = std::sqrt(1 / ((c / a) * (c / a) + (d / b) * (d / b)));
    y = k * d;
    return k * c;
}

} // namespace tv
