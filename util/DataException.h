#pragma once
// The system's exceptions for bad data: raised (often without a message) when
// arrays that must be parallel differ in length, when a bit number lies past
// a set's length, and by the matrix operations (MatrixException).
#include "framework/core/Exceptions.h"

namespace tv {

// The macro inherits the base's constructors by its unqualified name.
using fw::RuntimeException;
FW_DECLARE_EXCEPTION(DataException, RuntimeException)
FW_DECLARE_EXCEPTION(MatrixException, DataException)

} // namespace tv
