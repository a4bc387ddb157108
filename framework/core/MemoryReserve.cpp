#include "framework/core/MemoryReserve.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include "framework/core/ObjectRoom.h"

namespace fw {

namespace {

std::mutex gLock;
void* gReserve = nullptr;
std::function<void()>& keeper() {
    static std::function<void()> keep;
    return keep;
}

// Set once the reserve was given back by a failed allocation: held again
// once the main thread's event loop waits.
std::atomic<bool> gSpent{false};

// Gives the reserve back; true when it was held. Takes no memory.
bool freeReserve() noexcept {
    const std::lock_guard<std::mutex> held(gLock);
    if (!gReserve)
        return false;
    std::free(gReserve);
    gReserve = nullptr;
    return true;
}

// Operator new's failure: the reserve goes back, then the failure is raised
// as without a handler (the allocation is not tried again, so that the
// work that ran out learns of it and stops).
void onAllocationFailure() {
    if (freeReserve())
        gSpent.store(true);
    throw std::bad_alloc();
}

std::function<void()>& terminateKeeper() {
    static std::function<void()> keep;
    return keep;
}

thread_local bool tTerminating = false;
std::atomic<bool> gTerminateBegun{false};
std::atomic<bool> gTerminateKept{false};

// What std::terminate was called for, in words; "" when it is not known.
const char* terminateReason() noexcept {
    try {
        if (const std::exception_ptr e = std::current_exception())
            std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
        return "memory ran out where the failure could not be caught";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that no one could catch";
    }
    return "";
}

void runTerminateKeeper() noexcept {
    try {
        if (const std::function<void()>& keep = terminateKeeper())
            keep();
    } catch (...) {
        std::fputs("Tavro: the unsaved work could not be kept\n", stderr);
    }
    gTerminateKept.store(true);
}

[[noreturn]] void onTerminate() noexcept {
    // The keep itself ended in terminate: nothing more can be done.
    if (std::exchange(tTerminating, true))
        std::abort();
    // Another thread keeps the work and ends the program.
    if (gTerminateBegun.exchange(true))
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    freeReserve();
    const char* why = terminateReason();
    std::fprintf(stderr, "Tavro: the program cannot go on%s%s; the unsaved work is kept before it ends\n",
                 *why ? ": " : "", why);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        runTerminateKeeper();
    } else {
        // The windows are the main thread's: the work is kept there, while
        // this thread waits a few seconds for it.
        QMetaObject::invokeMethod(app, [] { runTerminateKeeper(); }, Qt::QueuedConnection);
        for (int i = 0; i < 200 && !gTerminateKept.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::abort();
}

} // namespace

void holdMemoryReserve(std::size_t bytes) {
    const std::lock_guard<std::mutex> held(gLock);
    if (gReserve)
        return;
    // Address space is what an address-space limit counts: a block of it
    // is held whether its pages were touched or not.
    gReserve = std::malloc(bytes);
}

bool memoryReserveHeld() {
    const std::lock_guard<std::mutex> held(gLock);
    return gReserve != nullptr;
}

void setOutOfMemoryKeeper(std::function<void()> keep) { keeper() = std::move(keep); }

void outOfMemory() noexcept {
    freeReserve();
    try {
        // What was freed as the failed work unwound goes back to the system
        // too, before the work is taken.
        giveBackFreedMemory();
        if (const std::function<void()>& keep = keeper())
            keep();
    } catch (...) {
    }
}

void keepWorkAtTerminate(std::function<void()> keep) {
    terminateKeeper() = std::move(keep);
    static const bool installed = [] {
        std::set_new_handler(onAllocationFailure);
        std::set_terminate(onTerminate);
        // The reserve a failed allocation gave back is held again once the
        // main thread waits for events: the failure was met by then.
        if (QCoreApplication* app = QCoreApplication::instance())
            if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance(app->thread()))
                QObject::connect(events, &QAbstractEventDispatcher::aboutToBlock, events, [] {
                    // Taken before the reserve is held again: a failure on
                    // another thread meanwhile marks it spent anew.
                    if (!gSpent.exchange(false))
                        return;
                    holdMemoryReserve();
                    if (!memoryReserveHeld())
                        gSpent.store(true);
                });
        return true;
    }();
    (void)installed;
}

} // namespace fw
