// The sizes scripts ask for, held to the run's limits before anything is made.
#include "framework/core/MemoryBudget.h"
#include "framework/script/TavroScript.h"
#include "script/ScriptU.h"

namespace tv::ScriptU {

namespace {

// Throws on each call, so the checks below go on past it without a return. The size it names is
// the caller's item count, not the bytes.
[[noreturn]] void refuse(const QString& command, std::int64_t size, const QString& why) {
    throw fw::OutOfBoundsException(QStringLiteral("%1 asks for a size of %2, %3").arg(command).arg(size).arg(why));
}

} // namespace

void CheckBytes(const QString& command, std::int64_t size, std::int64_t bytes) {
    const fw::MemoryBudget* budget = fw::MemoryBudget::current();
    // Held at 0 from below: a run already over its limit is refused any positive number of bytes,
    // while a request for 0 bytes still passes.
    const std::int64_t free =
        std::max<std::int64_t>(budget ? budget->limit() - budget->used() : fw::script::TavroScript::kDefaultMemoryBudget, 0);
    // Tested before the comparison with the free bytes, which a negative number would pass.
    if (bytes < 0)
        refuse(command, size, QStringLiteral("more bytes than can be counted"));
    if (bytes > free)
        refuse(command, size,
               QStringLiteral("%1 bytes, more than the %2 bytes this script may still hold").arg(bytes).arg(free));
}

void CheckSize(const QString& command, std::int64_t count, std::int64_t bytesEach, std::int64_t mostItems) {
    if (count > mostItems)
        refuse(command, count, QStringLiteral("more than the %1 it can hold").arg(mostItems));
    std::int64_t bytes = 0;
    // A count of 2^61 items of 8 bytes makes 2^64, past the 64-bit range; -1 then stands for a
    // product that can't be counted.
    if (__builtin_mul_overflow(count, bytesEach, &bytes))
        bytes = -1;
    CheckBytes(command, count, bytes);
}

} // namespace tv::ScriptU
