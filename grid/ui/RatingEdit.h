#pragma once
// Storing one rating typed or chosen in a grid window list.
#include <cstdint>

#include <QString>

#include "framework/core/Text.h"
#include "grid/Construct.h"

namespace tv {

// Sets element e's rating on the construct from the text; true when what is
// stored changed (the same rating again, or text read as the same value, is
// no change and so no undo step).
inline bool setRatingText(Construct& construct, std::int64_t e, const QString& text) {
    const QString before = construct.GetRawValStr(e);
    construct.SetValStr(e, text);
    return !fw::sameExact(construct.GetRawValStr(e), before);
}

} // namespace tv
