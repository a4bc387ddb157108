#pragma once
// Selections of grid items (constructs, elements) as indexes and as text: the
// selected indexes joined by a separator. The construct and element lists
// share these; each supplies how one item's flag is read.
#include <cstdint>
#include <functional>

#include <QString>

#include "framework/core/Array.h"

namespace tv::SelectionText {

// The indexes 0..n-1 whose flag equals `on`, ascending; every index when `all`.
fw::Array<std::int64_t> Indexes(std::int64_t n, bool on, bool all, const std::function<bool(std::int64_t)>& flag);
// The indexes joined by the separator.
QString Join(const fw::Array<std::int64_t>& indexes, const QString& separator);
// The indexes a selection text names, one per field, in field order (the
// caller handles the word "all").
fw::Array<std::int64_t> Parse(const QString& text, const QString& separator);

} // namespace tv::SelectionText
