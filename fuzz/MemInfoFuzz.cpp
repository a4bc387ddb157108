// Reads arbitrary bytes as the system's account of the machine's memory
// (/proc/meminfo): the bytes available are a count of whole kB that fits,
// or nothing; and as a control group's files (/proc/self/cgroup, its
// memory.max). A crash, a sanitizer report or an abort is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "framework/core/MachineMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto bytes = fw::memAvailableOf(text); bytes && (*bytes < 0 || *bytes % 1024 != 0))
        std::abort();
    // A control group's files: a count is whole and not below nothing, a
    // path never leaves the tree of groups.
    if (const auto bytes = fw::cgroupBytesOf(text); bytes && *bytes < 0)
        std::abort();
    if (const QByteArray path = fw::cgroupPathOf(text); !path.isEmpty() && (!path.startsWith('/') || path.contains("/../")))
        std::abort();
    return 0;
}
