#pragma once
// Record writers' form of StringU::EOLTABSubstitute: the text written
// straight into room the writer has set aside, with no text of its own for
// the usual case of no line end or TAB (a label, a note, a font's name).
// What it writes is never longer than the text (a line end becomes one
// mark, a TAB a blank), so room for the text itself is enough:
//
//   at = tv::StringU::WriteEOLTABSubstitute(label, at);
//   at = tv::StringU::WriteEOL(at);              // the record's line end
#include <algorithm>
#include <cstdint>
#include <cstring>

#include <QString>

#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv::StringU {

namespace detail {

// Whether one of the four units of `w` is a TAB, LF or CR. Those lie below
// 14: a lane below 14 sets its top bit in the first test (a borrow runs only
// above such a lane), so most words take that one test.
inline bool holdsBreak(std::uint64_t w) {
    if (((w - 0x000E000E000E000EULL) & ~w & 0x8000800080008000ULL) == 0)
        return false;
    for (int k = 0; k < 4; ++k, w >>= 16)
        if (const auto c = char16_t(w); c == u'\t' || c == u'\n' || c == u'\r')
            return true;
    return false;
}

// EOLTABSubstitute(text) written at `at`, for the text that holds a break;
// where it ends. A CR LF, a lone CR and a lone LF each become one mark, a
// TAB a blank, as EOLTABSubstitute makes them, without its two texts (pasted
// lines bring many). Out of line, so that the plain path stays small.
[[gnu::noinline]] inline char16_t* writeSubstituted(const QString& text, char16_t* at) {
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = c + text.size();
    while (c != end) {
        const char16_t u = *c++;
        if (u == u'\r') {
            if (c != end && *c == u'\n')
                ++c;
            *at++ = kEOLMark;
        } else if (u == u'\n') {
            *at++ = kEOLMark;
        } else {
            *at++ = u == u'\t' ? u' ' : u;
        }
    }
    return at;
}

} // namespace detail

// Writes EOLTABSubstitute(text) at `at` and answers where it ends. The text
// is copied as it is looked at, four units at a time; only one that holds a
// TAB, LF or CR is written again, substituted.
[[gnu::always_inline]] inline char16_t* WriteEOLTABSubstitute(const QString& text, char16_t* at) {
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const words = c + (text.size() & ~qsizetype(3));
    const char16_t* const end = c + text.size();
    char16_t* const start = at;
    for (; c != words; c += 4, at += 4) {
        std::uint64_t w;
        std::memcpy(&w, c, sizeof w);
        if (detail::holdsBreak(w))
            return detail::writeSubstituted(text, start);
        std::memcpy(at, &w, sizeof w);
    }
    for (; c != end; ++c, ++at) {
        if (*c <= u'\r' && (*c == u'\r' || *c == u'\n' || *c == u'\t'))
            return detail::writeSubstituted(text, start);
        *at = *c;
    }
    return at;
}

// Writes the line end `eol` (`size` units) at `at` and answers where it
// ends: one store for a line end of one unit, as nearly all are.
[[gnu::always_inline]] inline char16_t* WriteEOL(const char16_t* eol, qsizetype size, char16_t* at) {
    if (size == 1) {
        *at = *eol;
        return at + 1;
    }
    return std::copy_n(eol, size, at);
}

// Writes the line end that closes a record (GeneralU::gEOL) at `at`.
[[gnu::always_inline]] inline char16_t* WriteEOL(char16_t* at) {
    const QString& eol = GeneralU::gEOL;
    return WriteEOL(reinterpret_cast<const char16_t*>(eol.constData()), eol.size(), at);
}

} // namespace tv::StringU
