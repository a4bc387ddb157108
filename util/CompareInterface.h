#pragma once
// How an item held in a vector orders itself against another item.
//
// Compare answers with the system's sign convention, the opposite of C's:
// +1 when this item orders BEFORE the other in ascending order, -1 when after,
// 0 when equal. The sort type selects the key of items that have several;
// items with one key ignore it. Never hand such a function to std::sort or a
// C-style comparator without flipping the sign.
#include <cstdint>

#include "framework/core/Variant.h"

namespace tv {

class CompareInterface {
public:
    virtual ~CompareInterface() = default;
    virtual std::int64_t Compare(const fw::Variant& other, std::int64_t sortType) = 0;
};

} // namespace tv
