#pragma once
// An item that copies itself: Clone gives a variant holding a new, independent
// copy.
#include "framework/core/Variant.h"

namespace tv {

class CloneInterface {
public:
    virtual ~CloneInterface() = default;
    virtual fw::Variant Clone() = 0;
};

} // namespace tv
