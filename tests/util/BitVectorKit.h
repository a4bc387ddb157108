#pragma once
// Bit sets for the bit-vector tests.
#include <cstdint>
#include <initializer_list>

#include "util/BitVector.h"

namespace tvtest {

// A set of length n with the listed members.
inline fw::Ref<tv::BitVector> makeSet(std::int64_t n, std::initializer_list<std::int64_t> members) {
    auto b = fw::Ref<tv::BitVector>::make(n, false);
    for (auto i : members)
        b->setBit(i, true);
    return b;
}

} // namespace tvtest
