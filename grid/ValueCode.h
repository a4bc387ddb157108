#pragma once
// The small code a rating or category construct keeps for each value while
// every value it holds fits one (Construct::CompactCodes): a whole number
// from kFirstNumber to 32767 is the stored number itself; the codes below it
// are nil and the five meta codes "?!*^~" in that order. A value that has no
// code (a real number, a number out of that span, any other text, an object)
// makes the construct keep its values in the general form instead.
//
//   const std::int16_t* codes = c.CompactCodes();
//   if (codes && ValueCode::isNumber(codes[i])) x = codes[i];
//   else if (codes) meta = ValueCode::meta(codes[i]);   // 1 "?" … 5 "~", 0 nil
#include <cstdint>
#include <limits>
#include <optional>

#include <QString>

#include "framework/core/Variant.h"

namespace tv::ValueCode {

inline constexpr std::int16_t kNil = std::numeric_limits<std::int16_t>::min();
inline constexpr std::int16_t kFirstMeta = kNil + 1;     // "?", then "!", "*", "^", "~"
inline constexpr std::int16_t kFirstNumber = kNil + 6;
inline constexpr std::int16_t kOpen = kFirstMeta;        // "?", every new element's value

inline bool isNumber(std::int16_t code) { return code >= kFirstNumber; }
// For a code that is no number: 1 to 5 for "?!*^~", 0 for nil.
inline int meta(std::int16_t code) { return code - kNil; }

// The text of a meta code ("" for nil), shared, made once.
const QString& text(std::int16_t code);
// The value a code stands for, exactly as the general form holds it: an
// Int64 number, a one-character String, or nil.
fw::Variant value(std::int16_t code);
// The code of a value, when it has one.
std::optional<std::int16_t> of(const fw::Variant& v);
// The code of a whole number, when it has one.
inline std::optional<std::int16_t> ofNumber(std::int64_t n) {
    if (n < kFirstNumber || n > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return std::int16_t(n);
}

} // namespace tv::ValueCode
