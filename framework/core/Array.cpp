/*
 * Raises the array classes' bounds error; a negative ubound gets separate wording because an empty
 * array has no valid range.
 */
#include "framework/core/Array.h"

namespace fw::detail {

void throwOutOfBounds(qsizetype index, qsizetype ubound) {
    if (ubound < 0)
        throw OutOfBoundsException(QStringLiteral("Index %1 is out of bounds (the array is empty)").arg(index));
    throw OutOfBoundsException(QStringLiteral("Index %1 is out of bounds (0 to %2)").arg(index).arg(ubound));
}

} // namespace fw::detail
