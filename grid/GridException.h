#pragma once
// The exception of the grid's keyed commands (gGet, gSet, gLoad and the array
// queries): whatever fails inside one of them leaves it with the call as its
// message, "gGet(Q, 1)", keeping the kind it was raised with; a key the
// number of arguments does not admit raises a GridException.
#include "framework/core/Exceptions.h"

namespace tv {

using fw::RuntimeException;
FW_DECLARE_EXCEPTION(GridException, RuntimeException)

} // namespace tv
