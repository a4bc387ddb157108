#pragma once
// C++ type and function names as people read them, for diagnostics and error
// messages.
#include <QString>

namespace fw::detail {

// The demangled form of a compiler's (mangled) name; the name as it stands
// when it does not demangle.
QString demangle(const char* name);

} // namespace fw::detail
