#pragma once
// A job of looks and reads on a worker of the disk (fw::DiskWorker) under
// the box with Stop, every call through fw::sys made by the worker's child
// (fw::CallsAside): a share that stops answering holds that worker and
// child, never the windows nor the program's end. What the job fills is
// shared with the main thread, which may stop waiting for it first: once
// stopped, the job goes on alone and the main thread never looks at it again.
//
//   auto found = std::make_shared<QStringList>();
//   if (!DiskJob::run<QStringList>(what, found, [](DiskJob::Job& job, QStringList& into) {
//           if (!job.next("a grid's read")) return; ... }))
//       ... stopped
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <QString>

#include "framework/core/CallsAside.h"
#include "framework/core/DiskWorker.h"

namespace tv::DiskJob {

// The name a look of a collection's job is given ("the folder's entries",
// "what an entry is", "a grid's read"), with which the job calls
// fw::DiskWorker::beforeWorkForTests on the worker before that look.
inline QString lookName(const QString& look) { return QStringLiteral("The collection's look: %1").arg(look); }

struct Job {
    std::function<void(const QString&)> held;   // the tests' seam, as the job began
    std::atomic<bool> stopped{false};
    fw::DiskWorker::Done done = [](double) {};   // on the worker: the share of the job done
    // Before each look: false once the wait was stopped.
    bool next(const char* look) {
        if (held)
            held(lookName(QString::fromLatin1(look)));
        return !stopped;
    }
};

// The timed jobs still on a worker share one wait: a job begun while an
// earlier one has not come back waits only until that one's time is out.
// The disk that holds one most likely holds the next, and the end of the
// program keeps every collection window's work in turn within one grace,
// as the keep's round must not freeze the windows a wait each.
class TimedJobs {
public:
    using Clock = std::chrono::steady_clock;
    // The wait a job begun now may take, at most `withinMs`.
    static int begin(int withinMs) {
        const std::lock_guard lock(mutex_);
        const Clock::time_point now = Clock::now();
        if (outstanding_++ == 0)
            until_ = now + std::chrono::milliseconds(withinMs);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until_ - now).count();
        return int(std::clamp<std::int64_t>(left, 0, withinMs));
    }
    // Once the job came back (in time or not).
    static void end() {
        const std::lock_guard lock(mutex_);
        --outstanding_;
    }

private:
    static inline std::mutex mutex_;
    static inline int outstanding_ = 0;
    static inline Clock::time_point until_;
};

// Runs `work` on a worker under the box whose line is `what`; what it
// fills is its own until it returns. False once stopped.
// With `withinMs` at 0 or more: no box, waited for that long at most (less
// while an earlier such job has not come back: TimedJobs), answering
// nothing meanwhile (the keep, the program's end).
template <typename Found>
bool run(const QString& what, const std::shared_ptr<Found>& found, std::function<void(Job&, Found&)> work,
         int withinMs = -1) {
    auto job = std::make_shared<Job>();
    job->held = fw::DiskWorker::beforeWorkForTests;
    bool answered = false;
    if (withinMs >= 0) {
        // Outstanding until the last copy of the work is gone, however the
        // worker ends with it.
        const int wait = TimedJobs::begin(withinMs);
        const std::shared_ptr<void> outstanding(nullptr, [](void*) { TimedJobs::end(); });
        answered = fw::DiskWorker::runWithin(wait, [job, found, work = std::move(work), outstanding] {
            const fw::CallsAside aside;
            work(*job, *found);
        }, what);
    } else {
        const fw::DiskWorker::Scope offThread;
        answered = fw::DiskWorker::runTelling(what, [job, found, work = std::move(work)](const auto& done) {
            job->done = done;
            // Made by a child: a disk that holds a look holds that child,
            // never the program's end.
            const fw::CallsAside aside;
            work(*job, *found);
        });
    }
    if (!answered)
        job->stopped = true;
    return answered;
}

} // namespace tv::DiskJob
