#pragma once
// The exception of nets: what a net refuses (a paste whose types do not add
// up, a type list that is full) is raised as a NetException with the reason
// in words, before the net is changed.
#include "framework/core/Exceptions.h"

namespace tv {

using fw::RuntimeException;
FW_DECLARE_EXCEPTION(NetException, RuntimeException)

} // namespace tv
