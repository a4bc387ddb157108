#pragma once
// The mark of a construct shown reversed. An entry of a grid's construct
// order list (and every index that stands for such an entry: a construct
// asked for by number, a match partner, a chain's new order) is the
// construct's number in its low 14 bits plus kReversedFlag when its poles are
// shown swapped. Scripts and stored orders see the number as it stands, so
// the flag keeps its value.
//
//   tv::plainIndex(3 + tv::kReversedFlag);      // 3
//   tv::isReversed(3 + tv::kReversedFlag);      // true
//   tv::toggleReversed(3);                      // 3 + kReversedFlag
#include <cstdint>

namespace tv {

inline constexpr std::int64_t kReversedFlag = 0x4000;
inline constexpr std::int64_t kIndexMask = 0x3FFF;

constexpr bool isReversed(std::int64_t v) { return (v & kReversedFlag) != 0; }
// The construct number without the flag (nor any higher bit).
constexpr std::int64_t plainIndex(std::int64_t v) { return v & kIndexMask; }
// Turns the flag over rather than adding it, so an entry already reversed
// comes out plain with no carry into the next bit.
constexpr std::int64_t toggleReversed(std::int64_t v) { return v ^ kReversedFlag; }

} // namespace tv
