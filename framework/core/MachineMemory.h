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
// The bytes this process may still take: the least of the machine's free
// memory, the room under the process's address-space limit (RLIMIT_AS less
// the address space it holds) and the room under its control group's
// memory.max (less its memory.current); nullopt when none is known.
// `limited` tells whether the process's own limit, not the machine's free
// memory, is the least.
std::optional<std::int64_t> memoryRoom(bool* limited = nullptr);
// The least of the rooms known: free memory beside a limit and what is held
// under it (a limit without what is held counts as the limit).
struct MemoryBounds {
    std::optional<std::int64_t> free;
    std::optional<std::int64_t> addressLimit, addressHeld;
    std::optional<std::int64_t> groupLimit, groupHeld;
};
std::optional<std::int64_t> leastRoomOf(const MemoryBounds& bounds, bool* limited = nullptr);
// The control group (version 2) a /proc/self/cgroup text names ("0::/a/b"
// gives "/a/b"); "" when it names none, or a path that leaves the tree.
QByteArray cgroupPathOf(const QByteArray& procSelfCgroup);
// A control group's memory.max or memory.current text in bytes; nullopt for
// "max" (no limit) or anything but a whole number that can be counted.
std::optional<std::int64_t> cgroupBytesOf(const QByteArray& text);
// The MemAvailable line of a /proc/meminfo text, in bytes; nullopt when it
// is missing, is not a whole number of kB, or is too large to count.
std::optional<std::int64_t> memAvailableOf(const QByteArray& meminfo);

} // namespace fw
