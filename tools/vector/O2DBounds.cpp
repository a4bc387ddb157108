// The box of a vector picture.
#include "tools/vector/O2DBounds.h"

#include <algorithm>

#include "framework/core/Numbers.h"

namespace tv {

void O2DBounds::AdjustBounds(double left, double top, double right, double bottom) {
    mLeft = std::min(mLeft, left);
    mTop = std::min(mTop, top);
    mRight = std::max(mRight, right);
    mBottom = std::max(mBottom, bottom);
}

void O2DBounds::Box(const fw::Object2D& shape) {
    double l = 0, t = 0, r = 0, b = 0;
    if (fw::objectBox(shape, l, t, r, b))
        AdjustBounds(l, t, r, b);
}

void O2DBounds::Suffix() {
    const double m = double(mMargin);
    mLeft -= m, mTop -= m, mRight += m, mBottom += m;
    ended_ = true;
}

void O2DBounds::Edges(double& left, double& top, double& right, double& bottom) const {
    if (HasBox()) {
        left = mLeft, top = mTop, right = mRight, bottom = mBottom;
        return;
    }
    const double m = ended_ ? double(mMargin) : 0;
    left = top = -m;
    right = bottom = m;
}

std::int64_t O2DBounds::Left() const {
    double l, t, r, b;
    Edges(l, t, r, b);
    return fw::toInt64(fw::roundHalfAway(l - 0.5));
}

std::int64_t O2DBounds::Top() const {
    double l, t, r, b;
    Edges(l, t, r, b);
    return fw::toInt64(fw::roundHalfAway(t - 0.5));
}

std::int64_t O2DBounds::Width() const {
    double l, t, r, b;
    Edges(l, t, r, b);
    return fw::toInt64(fw::roundHalfAway(r - l + 0.5));
}

std::int64_t O2DBounds::Height() const {
    double l, t, r, b;
    Edges(l, t, r, b);
    return fw::toInt64(fw::roundHalfAway(b - t + 0.5));
}

} // namespace tv
