#pragma once
// One misspelled word of a paragraph as a spell checker reports it, in the
// offsets the paragraph's misspelling marks take.
#include <cstdint>

namespace tv {

struct FTSpellCheckWord {
    FTSpellCheckWord(std::int64_t start, std::int64_t end) : wordEnd(end), wordStart(start) {}
    std::int64_t wordEnd = 0;
    std::int64_t wordStart = 0;
};

} // namespace tv
