#pragma once
// The keys of the grid query command gGet that read construct values, sort
// orders and match pairs (grid/GridQueryValues.cpp), for the command's
// dispatch in grid/GridQuery.cpp. Each answers true in `matched` when the
// key and the number of arguments are its own.
#include "framework/core/Array.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Variant.h"

namespace tv {
class Grid;
}

namespace tv::GridQueryKeys {

// "V", "VNum", "RawV", "NumV", "SortV", "PossV", "MatchE", "MatchC" with
// three to six (or more) arguments.
fw::Variant Values(Grid& grid, const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& vectors,
                   bool& matched);

} // namespace tv::GridQueryKeys
