#pragma once
// The clocks the benchmarks read: the monotonic clock, and what the calling
// thread has used so far (its processor seconds, user and system, and its
// page faults) for figures printed beside wall-clock times; and the machine's
// load, which wall-clock figures of fresh processes move with; and the
// longest time between two looks at the events during long work.
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include <sys/resource.h>

namespace tavrobench {

inline double clockSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double monotonicSeconds() { return clockSeconds(CLOCK_MONOTONIC); }

inline double threadCpuSeconds() { return clockSeconds(CLOCK_THREAD_CPUTIME_ID); }

inline long threadFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt + u.ru_majflt;
}

// The load average over the last minute (uptime's first figure); -1 when
// unknown.
inline double loadAverage() {
    double load[1] = {-1};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// The longest gap between two looks (the event loop's turns during long
// work), the start counted as one:
//
//   tavrobench::LongestGap gaps;   // started
//   ... gaps.look() at each turn ...
//   gaps.look();                   // the return
//   gaps.seconds()
class LongestGap {
public:
    LongestGap() : last_(monotonicSeconds()) {}
    void look() {
        const double now = monotonicSeconds();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    double seconds() const { return longest_; }

private:
    double last_;
    double longest_ = 0;
};

} // namespace tavrobench
