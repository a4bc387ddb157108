#pragma once
// A collection file that is refused: not a collection at all, or damaged
// (the message names the line).
#include "framework/core/Exceptions.h"

namespace tv {

using fw::RuntimeException;
FW_DECLARE_EXCEPTION(GridsFileException, RuntimeException)

} // namespace tv
