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
#include <atomic>
#include <functional>
#include <memory>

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

// Runs `work` on a worker under the box whose line is `what`; what it
// fills is its own until it returns. False once stopped.
// With `withinMs` at 0 or more: no box, waited for that long at most,
// answering nothing meanwhile (the keep, the program's end).
template <typename Found>
bool run(const QString& what, const std::shared_ptr<Found>& found, std::function<void(Job&, Found&)> work,
         int withinMs = -1) {
    auto job = std::make_shared<Job>();
    job->held = fw::DiskWorker::beforeWorkForTests;
    bool answered = false;
    if (withinMs >= 0) {
        answered = fw::DiskWorker::runWithin(withinMs, [job, found, work = std::move(work)] {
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
