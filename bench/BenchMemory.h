#pragma once
// The process's resident sizes, for benchmarks that report their memory.
//
//   tavrobench::resetPeak();
//   const std::int64_t before = tavrobench::statusBytes("VmRSS:");
//   run();
//   const std::int64_t growth = tavrobench::statusBytes("VmHWM:") - before;
#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <string>

#include <QApplication>

namespace tavrobench {

// Peak and current resident sizes in bytes (VmHWM, VmRSS).
inline std::int64_t statusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string k(key);
    while (std::getline(status, line))
        if (line.rfind(k, 0) == 0)
            return std::stoll(line.substr(k.size() + 1)) * 1024;
    return 0;
}

// Sets the peak back to the present size, so that what ran before (other
// benchmarks, the fixtures' making) does not hide a run's growth.
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The resident size once what was freed (and deleted later) is gone and the
// heap's free pages went back: for rows that weigh what windows keep.
inline double settledResidentBytes() {
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    malloc_trim(0);
    return double(statusBytes("VmRSS:"));
}

} // namespace tavrobench
