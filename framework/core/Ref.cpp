/*
 * Raises the exceptions for Ref's failed checks; the cast's message names both classes, demangled
 * from the raw typeid names it is given.
 */
#include "framework/core/Ref.h"

#include "framework/core/Demangle.h"

namespace fw::detail {

void throwNilObject() {
    throw NilObjectException(QStringLiteral("The object is nil"));
}

void throwIllegalCast(const char* from, const char* to) {
    throw IllegalCastException(QStringLiteral("An object of class %1 is not a %2")
                                   .arg(demangle(from), demangle(to)));
}

} // namespace fw::detail
