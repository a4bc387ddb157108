#pragma once
// Finding the next character of a UTF-16 text that a writer must look at:
// the writers of the document forms (XML attribute values, RTF text) copy
// most characters as they are and stop only at a few. The search looks at
// eight characters a step where the processor allows it.
//
//   const fw::PlainCharacters xml{0x20, 0xD800, {u'<', u'>', u'&', u'"'}};
//   fw::findNotPlain(p, 0, n, xml);   // the first character below 0x20, at
//                                     // or above 0xD800, or one of the four
//   fw::findChar(p, 0, n, u'\r');     // the first CR, or -1
//   fw::findChar(line, 0, u'\r');     // the same in a QString or a view
#include <QStringView>
#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fw {

// The characters that pass: from `low` up to (not including) `high`, but
// the specials. An unused special is 0, which passes for no low above 0.
struct PlainCharacters {
    char16_t low;
    char16_t high;
    char16_t special[4];
};

// The index of the first character from `from` on that does not pass; n
// when every one does.
inline qsizetype findNotPlain(const char16_t* p, qsizetype from, qsizetype n, const PlainCharacters& plain) {
    qsizetype i = from;
#if defined(__SSE2__)
    // Unsigned order through the signed compares: both sides shifted by 0x8000.
    const __m128i bias = _mm_set1_epi16(short(0x8000));
    const __m128i low = _mm_set1_epi16(short(plain.low ^ 0x8000));
    const __m128i high = _mm_set1_epi16(short((plain.high - 1) ^ 0x8000));
    const __m128i s0 = _mm_set1_epi16(short(plain.special[0]));
    const __m128i s1 = _mm_set1_epi16(short(plain.special[1]));
    const __m128i s2 = _mm_set1_epi16(short(plain.special[2]));
    const __m128i s3 = _mm_set1_epi16(short(plain.special[3]));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i x = _mm_xor_si128(v, bias);
        __m128i stop = _mm_or_si128(_mm_cmplt_epi16(x, low), _mm_cmpgt_epi16(x, high));
        stop = _mm_or_si128(stop, _mm_or_si128(_mm_cmpeq_epi16(v, s0), _mm_cmpeq_epi16(v, s1)));
        stop = _mm_or_si128(stop, _mm_or_si128(_mm_cmpeq_epi16(v, s2), _mm_cmpeq_epi16(v, s3)));
        if (const int mask = _mm_movemask_epi8(stop))
            return i + (__builtin_ctz(unsigned(mask)) >> 1);
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if (c < plain.low || c >= plain.high || c == plain.special[0] || c == plain.special[1]
            || c == plain.special[2] || c == plain.special[3])
            return i;
    }
    return n;
}

// The index of the first `c` from `from` on, -1 when there is none (a
// negative `from` is 0, not counted from the end as QString::indexOf counts
// it). The readers of line-based texts find every line's end: on lines of a
// few dozen characters the call into Qt's search and its checks cost more
// than the search itself.
inline qsizetype findChar(const char16_t* p, qsizetype from, qsizetype n, char16_t c) {
    qsizetype i = from < 0 ? 0 : from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(short(c));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, wanted)))
            return i + (__builtin_ctz(unsigned(mask)) >> 1);
    }
#endif
    for (; i < n; ++i)
        if (p[i] == c)
            return i;
    return -1;
}

// The same in a text's own characters.
inline qsizetype findChar(QStringView text, qsizetype from, char16_t c) {
    return findChar(text.utf16(), from, text.size(), c);
}

} // namespace fw
