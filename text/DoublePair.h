#pragma once
// A pair of reals, such as an (x, y) point.
#include "framework/core/Variant.h"

namespace tv {

class DoublePair : public fw::Object {
public:
    DoublePair() = default;
    DoublePair(double a, double b) : a(a), b(b) {}

    QString className() const override { return QStringLiteral("DoublePair"); }

    double a = 0;
    double b = 0;
};

} // namespace tv
