#pragma once
// The mark of a construct shown reversed. An entry of a grid's construct
// order list (and every index that stands for such an entry: a construct
// asked for by number, a match partner, a chain's new order) is the
// construct's number plus kReversedFlag when its poles are shown swapped.
// In memory the mark stands far above any construct number a grid can hold,
// so a grid of any size keeps its entries apart from the mark.
//
//   tv::plainIndex(3 + tv::kReversedFlag);      // 3
//   tv::isReversed(3 + tv::kReversedFlag);      // true
//   tv::toggleReversed(3);                      // 3 + kReversedFlag
//
// Scripts know an entry in its outer form: for a grid of up to 16,383
// constructs the number in 14 bits plus 16384 for the mark, the numbers
// scripts have always seen; for a larger grid the wide entry as it stands
// (the mark is 2^30), since 14 bits no longer hold its numbers.
//
//   tv::toOuterEntry(3 + tv::kReversedFlag, 10);      // 16387
//   tv::fromOuterEntry(16387, 10);                    // 3 + kReversedFlag
//   tv::fromOuterEntry(16387, 20000);                 // 16387, plain
#include <cstdint>

namespace tv {

inline constexpr std::int64_t kReversedFlag = std::int64_t(1) << 30;
inline constexpr std::int64_t kIndexMask = kReversedFlag - 1;

// The outer form of a grid that its 14 bits hold.
inline constexpr std::int64_t kNarrowReversedFlag = 0x4000;
inline constexpr std::int64_t kNarrowIndexMask = 0x3FFF;
inline constexpr std::int64_t kMostNarrowConstructs = kNarrowIndexMask;

constexpr bool isReversed(std::int64_t v) { return (v & kReversedFlag) != 0; }
// The construct number without the flag (nor any higher bit).
constexpr std::int64_t plainIndex(std::int64_t v) { return v & kIndexMask; }
// Turns the flag over rather than adding it, so an entry already reversed
// comes out plain with no carry into the next bit.
constexpr std::int64_t toggleReversed(std::int64_t v) { return v ^ kReversedFlag; }

// Whether a grid of that many constructs shows its entries in 14 bits.
constexpr bool isNarrowGrid(std::int64_t constructs) { return constructs <= kMostNarrowConstructs; }

// The entry as a script sees it in a grid of that many constructs.
constexpr std::int64_t toOuterEntry(std::int64_t entry, std::int64_t constructs) {
    if (!isNarrowGrid(constructs))
        return entry;
    return (entry & kNarrowIndexMask) | (isReversed(entry) ? kNarrowReversedFlag : 0);
}

// An entry a script gives, read as the grid of that many constructs shows
// it: in 14 bits (higher bits dropped, as they always were) or wide.
constexpr std::int64_t fromOuterEntry(std::int64_t v, std::int64_t constructs) {
    if (!isNarrowGrid(constructs))
        return v;
    return (v & kNarrowIndexMask) | ((v & kNarrowReversedFlag) != 0 ? kReversedFlag : 0);
}

} // namespace tv
