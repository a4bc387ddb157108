#pragma once
// A record of four values of any kind (the classes of the content-analysis
// list keep their parts in one). Object values are shared, not copied.
#include "framework/core/Variant.h"

namespace tv {

class VariantQuadruple : public fw::Object {
public:
    VariantQuadruple() = default;
    VariantQuadruple(fw::Variant a, fw::Variant b, fw::Variant c, fw::Variant d)
        : a(std::move(a)), b(std::move(b)), c(std::move(c)), d(std::move(d)) {}

    QString className() const override { return QStringLiteral("VariantQuadruple"); }

    fw::Variant a;
    fw::Variant b;
    fw::Variant c;
    fw::Variant d;
};

} // namespace tv
