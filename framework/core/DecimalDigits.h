#pragma once
// Writing the decimal digits of a whole number straight into characters, for
// the number writers that put many numbers into one text (fw::str, the
// number masks' plain form, the net writer's records): the digits are
// counted first, then written from the last one back, two at a time. Inline,
// so that a writer of many short numbers pays no call for each.
#include <bit>
#include <cstdint>
#include <cstring>

namespace fw::digits {

// The number of decimal digits of m (1 for 0).
inline int count(std::uint64_t m) {
    // Most numbers written are short: those are told by a comparison or two.
    if (m < 100)
        return m < 10 ? 1 : 2;
    if (m < 10000)
        return m < 1000 ? 3 : 4;
    int n = 5;
    for (std::uint64_t p = 100000; n < 20 && m >= p; p *= 10)
        ++n;
    return n;
}

// "00" to "99" as the two units each is written with, so that a pair of
// digits is one load and one store.
struct DigitPairs {
    char16_t units[200];
};
inline constexpr DigitPairs kPairs = [] {
    DigitPairs p{};
    for (int i = 0; i < 100; ++i) {
        p.units[2 * i] = char16_t(u'0' + i / 10);
        p.units[2 * i + 1] = char16_t(u'0' + i % 10);
    }
    return p;
}();

// Writes the digits of m ending just before `at` (in 32 bits when it fits);
// returns where they begin.
template <class U>
inline char16_t* writeBackFrom(U m, char16_t* at) {
    while (m >= 100) {
        const unsigned pair = unsigned(m % 100);
        m /= 100;
        at -= 2;
        std::memcpy(at, &kPairs.units[2 * pair], 2 * sizeof(char16_t));
    }
    if (m >= 10) {
        at -= 2;
        std::memcpy(at, &kPairs.units[2 * unsigned(m)], 2 * sizeof(char16_t));
    } else {
        *--at = char16_t(u'0' + m);
    }
    return at;
}

inline char16_t* writeBack(std::uint64_t m, char16_t* at) {
    return m <= UINT32_MAX ? writeBackFrom(std::uint32_t(m), at) : writeBackFrom(m, at);
}

// Writes the pair of digits of p (below 100) at `at`: one load, one store.
inline void writePair(unsigned p, char16_t* at) {
    std::memcpy(at, &kPairs.units[2 * p], 2 * sizeof(char16_t));
}

// The digits of n, with a leading "-" when it is negative, at `out` (room
// for 20); returns how many. Always inlined: left to itself the compiler
// calls it, and a call costs a record writer as much as the digits.
[[gnu::always_inline]] inline int writeDecimal(std::int64_t n, char16_t* out) {
    // Up to four digits (types, sizes, places and counts: most of what is
    // written) take a path of their own, with no sign, count or loop.
    if (std::uint64_t(n) < 10000) {
        const auto m = unsigned(n);
        if (m < 10) {
            *out = char16_t(u'0' + m);
            return 1;
        }
        if (m < 100) {
            writePair(m, out);
            return 2;
        }
        const unsigned high = m / 100, low = m % 100;
        if (m < 1000) {
            *out = char16_t(u'0' + high);
            writePair(low, out + 1);
            return 3;
        }
        writePair(high, out);
        writePair(low, out + 2);
        return 4;
    }
    // Five digits (places on a large net) take one more digit in front.
    if (std::uint64_t(n) < 100000) {
        const auto m = unsigned(n);
        const unsigned rest = m % 10000;
        *out = char16_t(u'0' + m / 10000);
        writePair(rest / 100, out + 1);
        writePair(rest % 100, out + 3);
        return 5;
    }
    const std::uint64_t m = n < 0 ? 0 - std::uint64_t(n) : std::uint64_t(n);
    const int len = count(m) + (n < 0 ? 1 : 0);
    char16_t* at = writeBack(m, out + len);
    if (n < 0)
        *--at = u'-';
    return len;
}

// The number of upper-case hexadecimal digits of m (1 for 0).
inline int hexCount(std::uint64_t m) { return m == 0 ? 1 : (std::bit_width(m) + 3) / 4; }

// Writes the hexadecimal digits of m, `len` of them (hexCount(m) or more,
// the first ones then 0), ending just before `at`.
inline void writeHexBack(std::uint64_t m, int len, char16_t* at) {
    for (char16_t* const begin = at - len; at != begin; m >>= 4)
        *--at = u"0123456789ABCDEF"[m & 15];
}

} // namespace fw::digits
