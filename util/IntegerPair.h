#pragma once
// A pair of integers: the (row, column) of a matrix cell in sorted cell lists,
// a (class, construct) dependency. The first argument is `a`.
#include <cstdint>

#include "framework/core/Variant.h"

namespace tv {

class IntegerPair : public fw::Object {
public:
    IntegerPair() = default;
    IntegerPair(std::int64_t a, std::int64_t b) : a(a), b(b) {}

    QString className() const override { return QStringLiteral("IntegerPair"); }

    std::int64_t a = 0;
    std::int64_t b = 0;
};

} // namespace tv
