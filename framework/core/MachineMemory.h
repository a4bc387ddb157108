#pragma once
// What memory the machine and the process hold, as the system tells it
// (Linux's /proc): for a question that weighs work against the memory it
// would take.
//
//   const std::optional<std::int64_t> free = fw::availableMemory();   // nullopt: not known
#include <cstdint>
#include <optional>

class QByteArray;

namespace fw {

// The bytes the machine can still give without swapping (MemAvailable of
// /proc/meminfo); nullopt when the system does not tell it.
std::optional<std::int64_t> availableMemory();
// The bytes of the process's memory that are resident (/proc/self/statm);
// nullopt when not known.
std::optional<std::int64_t> residentMemory();
// The MemAvailable line of a /proc/meminfo text, in bytes; nullopt when it
// is missing, is not a whole number of kB, or is too large to count.
std::optional<std::int64_t> memAvailableOf(const QByteArray& meminfo);

} // namespace fw
