#pragma once
// What the script benchmarks share: the engine's bare command host (one
// two-argument command) and the CPU time of this process.
#include <ctime>

#include "framework/script/CommandTable.h"

namespace tavrobench {

class BenchHost : public fw::script::ContextObject {
public:
    const fw::script::CommandTable* commands() const override {
        static const auto t = fw::script::CommandTable().add("hAdd", &BenchHost::hAdd);
        return &t;
    }
    qint64 hAdd(qint64 a, qint64 b) { return a + b; }
};

// The CPU seconds this process has used: what Lua's os.clock and CPython's
// time.process_time give, so that ratios compare CPU time with CPU time,
// however loaded the machine is.
inline double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

} // namespace tavrobench
