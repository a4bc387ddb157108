#pragma once
// Object references cast to one class, for lists that hold objects of a few
// kinds and are read in long loops (a grid's constructs and elements): each
// dynamic type once found to be a T is remembered, and an object of that
// same type is then converted without walking the class hierarchy again.
// The answer is Ref::cast's: nil stays nil, an object that is not a T raises
// IllegalCastException.
//
//   fw::Ref<tv::Construct> c = fw::knownCast<tv::Construct>(value.toObject());
#include <array>
#include <cstddef>
#include <memory>
#include <typeinfo>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace fw {

template <class T>
Ref<T> knownCast(const Ref<Object>& object) {
    if (!object)
        return {};
    // Per thread, so no lock: a few types is all a list holds.
    static thread_local std::array<const std::type_info*, 4> known{};
    static thread_local std::size_t next = 0;
    const std::type_info* type = &typeid(*object.get());
    for (const std::type_info* k : known)
        if (k == type)
            return Ref<T>(std::static_pointer_cast<T>(object.ptr()));
    Ref<T> cast = object.template cast<T>();
    known[next] = type;
    next = (next + 1) % known.size();
    return cast;
}

} // namespace fw
