#include "framework/core/Fields.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fw {

namespace {

// No character other than itself folds to an ASCII character that is not a
// letter (a TAB, a comma, a blank), so such a delimiter can be found without
// folding letter case, which is much faster.
bool caseless(const QString& delimiter) {
    if (delimiter.size() != 1)
        return false;
    const char16_t c = delimiter.at(0).unicode();
    return c < 0x80 && !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
}

} // namespace

void Fields::assign(const QString& record, const QString& delimiter) {
    held_ = record;
    assign(QStringView(held_), delimiter);
}

void Fields::assign(QStringView record, const QString& delimiter) {
    if (record.data() != held_.constData())
        held_.clear();
    count_ = 0;
    step_ = delimiter.size();
    record_ = record;
    if (record_.isEmpty())
        return;
    const char16_t* const begin = reinterpret_cast<const char16_t*>(record_.constData());
    const qsizetype n = record_.size();
    // starts_[k] for field k + 1; the room grows a stretch at a time, with a
    // start set aside for every character of the stretch being read, so a
    // record costs at most its fields plus one stretch, doubled.
    const auto room = [this](qsizetype needed) {
        if (starts_.size() < std::size_t(needed))
            starts_.resize(std::max(std::size_t(needed), starts_.size() * 2));
    };
    room(2);
    starts_[0] = 0;
    qsizetype k = 1;
    if (delimiter.isEmpty()) {
        step_ = 0;
    } else if (caseless(delimiter)) {
        // Fields of a grid file are mostly a character or two long: one pass
        // notes where each starts, without a branch or a call per field. A
        // stretch of the record at a time is read, with room for a field
        // start at every character of it.
        const char16_t single = delimiter.at(0).unicode();
        constexpr qsizetype kStretch = 4096;
        for (qsizetype from = 0; from < n; from += kStretch) {
            const qsizetype to = std::min(n, from + kStretch);
            room(k + (to - from) + 1);
            qsizetype* const starts = starts_.data();
            qsizetype i = from;
#if defined(__SSE2__)
            // Eight characters a step, and a start noted for each delimiter
            // among them: a record of longer fields (a net's labels, a
            // sheet's texts) costs its delimiters, not a store for every
            // character.
            const __m128i wanted = _mm_set1_epi16(short(single));
            for (; i + 8 <= to; i += 8) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
                // One bit a character: the low one of its two bytes.
                for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, wanted))) & 0x5555u; mask != 0;
                     mask &= mask - 1)
                    starts[k++] = i + (__builtin_ctz(mask) >> 1) + 1;
            }
#endif
            // Four characters a round: the loop's own count and test are
            // paid once for them.
            for (; i + 4 <= to; i += 4) {
                starts[k] = i + 1;
                k += begin[i] == single;
                starts[k] = i + 2;
                k += begin[i + 1] == single;
                starts[k] = i + 3;
                k += begin[i + 2] == single;
                starts[k] = i + 4;
                k += begin[i + 3] == single;
            }
            for (; i < to; ++i) {
                starts[k] = i + 1;
                k += begin[i] == single;
            }
        }
    } else {
        const QStringView text(record_);
        for (qsizetype from = 0;;) {
            const qsizetype at = text.indexOf(delimiter, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            from = at + step_;
            room(k + 2);
            starts_[std::size_t(k++)] = from;
        }
    }
    room(k + 1);
    starts_[std::size_t(k)] = n + step_;
    count_ = k;
}

} // namespace fw
