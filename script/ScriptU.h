#pragma once
// Shared routines of the script context: the texts of compile errors, and
// what the windows scripts reach need of the window list.
#include <QString>

namespace tv::ScriptU {

// The English text of a compile-error number: "" for 158 and 160, and
// "Error number N" for a number that has no text (0, 4, 36 to 39, 87, ...).
QString GetCompileError(qint64 number);

} // namespace tv::ScriptU
