#pragma once
// The number a stored value text stands for, once the text is known to be no
// meta code: what Grid::DecodeVal answers for it, shared with the constructs'
// readers, which decode a file's values many at a time without asking the
// grid for each (Construct::StoreDecoded).
#include <cmath>
#include <cstdint>

#include <QStringView>

#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"

namespace tv::GridDecoding {

// A text has nothing to trim when it is not empty and starts and ends with no
// blank; most values of a file are such.
inline bool isBare(QStringView text) { return !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace(); }

// The number at the start of a trimmed text: a double, or rounded to a whole
// 64-bit number (Int64) when `round`.
inline fw::Variant decodedNumber(QStringView trimmed, bool round) {
    const double v = fw::val(trimmed);
    if (!round)
        return v;
    // A whole number is its own rounding.
    if (std::fabs(v) < 0x1p62 && v == double(std::int64_t(v)))
        return fw::Variant::fromInt64(std::int64_t(v));
    return fw::Variant::fromInt64(fw::toInt64(std::round(v)));
}

} // namespace tv::GridDecoding
