// The walk of a vector picture in drawing order.
#include "tools/vector/O2D.h"

#include <cmath>
#include <typeinfo>

namespace tv {

void O2D::Convert() {
    Prefix();
    Convert(mO2D.get());
    Suffix();
}

void O2D::Convert(const fw::Object2D* shape) {
    // The kinds a picture holds by the thousand, by their exact type first:
    // each failed cast of the chain below costs a walk of the class tree.
    if (shape) {
        const std::type_info& kind = typeid(*shape);
        if (kind == typeid(fw::CurveShape))
            return Convert(static_cast<const fw::CurveShape&>(*shape));
        if (kind == typeid(fw::RectShape))
            return Convert(static_cast<const fw::RectShape&>(*shape));
        if (kind == typeid(fw::StringShape))
            return Convert(static_cast<const fw::StringShape&>(*shape));
    }
    if (const auto* g = dynamic_cast<const fw::Group2D*>(shape))
        ConvertGroup(*g);
    else if (const auto* f = dynamic_cast<const fw::FigureShape*>(shape))
        Convert(*f);
    else if (const auto* r = dynamic_cast<const fw::RectShape*>(shape)) {
        if (const auto* rr = dynamic_cast<const fw::RoundRectShape*>(r))
            Convert(*rr);
        else if (const auto* p = dynamic_cast<const fw::PixmapShape*>(r))
            Convert(*p);
        else if (const auto* a = dynamic_cast<const fw::ArcShape*>(r))
            Convert(*a);
        else if (const auto* o = dynamic_cast<const fw::OvalShape*>(r))
            Convert(*o);
        else
            Convert(*r);
    } else if (const auto* s = dynamic_cast<const fw::StringShape*>(shape))
        Convert(*s);
    else if (const auto* c = dynamic_cast<const fw::CurveShape*>(shape))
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
