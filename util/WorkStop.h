#pragma once
// Long computations that may run on a thread of their own (a grid's
// analyses) ask here, once per row or per step of their outer loops, whether
// the work they belong to was asked to stop. The owner of the work watches a
// flag on the computing thread for as long as the work runs; once the flag
// is set, the next poll throws WorkStopped (util/WorkProgress.h), which
// unwinds the computation and so lets go of what it made. Without a flag on
// the thread a poll costs the test of one pointer, and nothing stops.
//
//   std::atomic<bool> stop{false};
//   tv::WorkStop::Watching watch(stop);   // on the computing thread
//   for (i = 0; i < n; ++i) { tv::WorkStop::Poll(); ... }
#include <atomic>

#include "util/WorkProgress.h"

namespace tv {

class WorkStop {
public:
    // Makes the flag the one this thread's polls read, for the watcher's
    // lifetime; the flag watched before is back after.
    class Watching {
    public:
        explicit Watching(const std::atomic<bool>& flag) : before_(flag_) { flag_ = &flag; }
        ~Watching() { flag_ = before_; }
        Watching(const Watching&) = delete;
        Watching& operator=(const Watching&) = delete;

    private:
        const std::atomic<bool>* before_;
    };

    // Throws WorkStopped when the flag this thread watches is set.
    static void Poll() {
        if (const std::atomic<bool>* flag = flag_; flag && flag->load(std::memory_order_relaxed))
            throw WorkStopped{};
    }

private:
    static inline thread_local const std::atomic<bool>* flag_ = nullptr;
};

} // namespace tv
