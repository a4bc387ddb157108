#pragma once
// A record of three values of any kind, e.g. (construct id, element id,
// rating) while a grid is read. Readers use the fields directly; object values
// are shared, not copied.
#include "framework/core/Variant.h"

namespace tv {

class VariantTriple : public fw::Object {
public:
    VariantTriple() = default;
    VariantTriple(fw::Variant a, fw::Variant b, fw::Variant c) : a(std::move(a)), b(std::move(b)), c(std::move(c)) {}

    QString className() const override { return QStringLiteral("VariantTriple"); }

    fw::Variant a;
    fw::Variant b;
    fw::Variant c;
};

} // namespace tv
