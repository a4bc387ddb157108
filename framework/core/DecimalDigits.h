#pragma once
// Writing the decimal digits of a whole number straight into characters, for
// the number writers that put many numbers into one text (fw::str, the
// number masks' plain form): the digits are counted first, then written from
// the last one back, two at a time.
#include <cstdint>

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

// "00" to "99".
inline constexpr char kPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// Writes the digits of m ending just before `at` (in 32 bits when it fits);
// returns where they begin.
template <class U>
inline char16_t* writeBackFrom(U m, char16_t* at) {
    while (m >= 100) {
        const unsigned pair = unsigned(m % 100) * 2;
        m /= 100;
        *--at = char16_t(kPairs[pair + 1]);
        *--at = char16_t(kPairs[pair]);
    }
    if (m >= 10) {
        *--at = char16_t(kPairs[m * 2 + 1]);
        *--at = char16_t(kPairs[m * 2]);
    } else {
        *--at = char16_t(u'0' + m);
    }
    return at;
}

inline char16_t* writeBack(std::uint64_t m, char16_t* at) {
    return m <= UINT32_MAX ? writeBackFrom(std::uint32_t(m), at) : writeBackFrom(m, at);
}

} // namespace fw::digits
