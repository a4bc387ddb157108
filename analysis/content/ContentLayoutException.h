#pragma once
// A content layout (record "A" of a collection file, or an undo snapshot)
// that does not read: the message names the line ("line 4: …").
#include "framework/core/Exceptions.h"

namespace tv {

FW_DECLARE_EXCEPTION(ContentLayoutException, fw::RuntimeException)

} // namespace tv
