#pragma once
// What the process holds in memory of its own now, as the system counts
// it: the resident pages of /proc/self/statm that no file backs (resident
// less shared), in bytes (0 where there is none). A test that frees a large
// structure compares it with what it was before: memory the allocator keeps
// but the system could have back shows as resident. Pages of the program's
// libraries and fonts are left out: on a loaded machine the system takes
// them back and reads them in again at any moment, which moved a reading
// by some MB either way.
#include <algorithm>
#include <cstdint>
#include <fstream>

#include <unistd.h>

namespace tvtest {

inline std::int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0, shared = 0;
    if (!(statm >> size >> resident >> shared))
        return 0;
    return std::max<std::int64_t>(resident - shared, 0) * std::int64_t(::sysconf(_SC_PAGESIZE));
}

inline double residentMB() { return double(residentBytes()) / (1 << 20); }

// Whether memory a test frees can show as given back: under the address
// sanitizer freed blocks wait in its quarantine and its allocator keeps
// their pages, and the thread sanitizer's allocator keeps them as well, so
// a test of memory given back has nothing to measure.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TVTEST_ALLOCATOR_KEEPS_FREED_PAGES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(TVTEST_ALLOCATOR_KEEPS_FREED_PAGES)
inline constexpr bool kFreedMemoryCanShow = false;
#else
inline constexpr bool kFreedMemoryCanShow = true;
#endif

} // namespace tvtest
