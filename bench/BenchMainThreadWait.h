#pragma once
// The longest the main thread leaves a call from another thread waiting
// while `work` runs on it: a thread of the benchmark's own asks the main
// thread for a call again and again, as a client asks the server on the
// program's main loop, and the longest a call waits is the longest the
// program answered nothing.
//
//   const double seconds = tavrobench::longestWait([&] { window->Undo(); });
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

namespace tavrobench {

inline double longestWait(const std::function<void()>& work) {
    using Clock = std::chrono::steady_clock;
    QObject answerer;
    std::atomic<bool> done{false}, ended{false};
    double longest = 0;   // the asking thread's, read once it is joined
    std::thread asking([&] {
        while (!done) {
            const auto asked = Clock::now();
            QMetaObject::invokeMethod(&answerer, [] {}, Qt::BlockingQueuedConnection);
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - asked).count());
        }
        ended = true;
    });
    work();
    done = true;
    // The call under way is answered here.
    while (!ended)
        QCoreApplication::processEvents();
    asking.join();
    return longest;
}

} // namespace tavrobench
