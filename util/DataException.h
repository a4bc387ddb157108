#pragma once
// The system's exception for bad data: two arrays that must run in parallel
// have different lengths, an item number lies past the end of a bit set, two
// bit sets of different lengths are combined. It carries no fields of its own
// and is usually raised without a message.
#include "framework/core/Exceptions.h"

namespace tv {

// The macro inherits the base's constructors by the base's own name, so the
// base must be named without a namespace.
using RuntimeException = fw::RuntimeException;
FW_DECLARE_EXCEPTION(DataException, RuntimeException)

} // namespace tv
