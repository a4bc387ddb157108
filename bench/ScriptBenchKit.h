#pragma once
// What the script benchmarks share: the engine's bare command host (one
// two-argument command), the host of the programs run beside Lua and CPython,
// the CPU time of this process and the bytes its heap holds.
#include <cstdint>
#include <ctime>
#include <malloc.h>

#include "framework/core/Dictionary.h"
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

inline std::int64_t heapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return std::int64_t(m.uordblks + m.hblkhd);
}

// Dictionaries are opaque to scripts, so the dictionary program fills and
// reads one through the host, as a script in the application does; the
// strings program tells the host when its array holds what it measures.
class VersusHost : public fw::script::ContextObject {
public:
    const fw::script::CommandTable* commands() const override {
        static const auto t = fw::script::CommandTable()
                                  .add("hDict", &VersusHost::hDict)
                                  .add("hPut", &VersusHost::hPut)
                                  .add("hGet", &VersusHost::hGet)
                                  .add("hHeldNow", &VersusHost::hHeldNow);
        return &t;
    }
    fw::Ref<fw::Dictionary> hDict() { return fw::Dictionary::create(); }
    void hPut(fw::Ref<fw::Dictionary> d, const QString& key, qint64 v) { d->setValue(key, fw::Variant::fromInt64(v)); }
    qint64 hGet(fw::Ref<fw::Dictionary> d, const QString& key) { return d->lookup(key, {}).toInt64(); }
    void hHeldNow() { held = heapBytes() - base; }
    std::int64_t base = 0, held = -1;
};

} // namespace tavrobench
