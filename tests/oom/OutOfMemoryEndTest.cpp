// An allocation failure outside the places that catch it: the reserve goes
// back before the failure unwinds, so that what runs meanwhile has memory,
// and is held again once the event loop waits; a failure that cannot be
// caught (one that leaves a destructor, as an allocation in a scope guard
// while another failure unwinds) ends the program only after the work was
// kept, the reserve given back first, on whichever thread it came.
#include <QCoreApplication>
#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

#include "FailingAllocator.h"
#include "framework/core/MemoryReserve.h"
#include "support/TestSupport.h"

namespace {

// What a destructor saw of the reserve while the failure unwound.
bool gHeldWhileUnwinding = true;

struct SeesTheReserve {
    ~SeesTheReserve() { gHeldWhileUnwinding = fw::memoryReserveHeld(); }
};

std::unique_ptr<int> gSink;

void allocateSomething() { gSink = std::make_unique<int>(7); }

// A scope guard that allocates while an allocation failure unwinds, and
// meets a second failure there: the exception leaves a destructor.
struct AllocatesWhileUnwinding {
    ~AllocatesWhileUnwinding() {
        oomtest::arm(1);
        allocateSomething();
    }
};

void failTwice() {
    const AllocatesWhileUnwinding guard;
    oomtest::arm(1);
    allocateSomething();
}

// Runs the event loop until it is about to wait (what waits for an idle
// loop has run by then), or at most ten seconds.
void waitForEventsOnce() {
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(OutOfMemoryEnd, AFailedAllocationGivesTheReserveBackBeforeItUnwindsAndTakesItAgainOnceIdle) {
    fw::keepWorkAtTerminate({});
    fw::holdMemoryReserve();
    ASSERT_TRUE(fw::memoryReserveHeld());
    bool caught = false;
    try {
        const SeesTheReserve sees;
        oomtest::arm(1);
        allocateSomething();
    } catch (const std::bad_alloc&) {
        caught = true;
    }
    oomtest::disarm();
    EXPECT_TRUE(caught);
    EXPECT_FALSE(gHeldWhileUnwinding) << "the reserve was still held as the failure unwound";
    EXPECT_FALSE(fw::memoryReserveHeld());
    waitForEventsOnce();
    EXPECT_TRUE(fw::memoryReserveHeld()) << "the reserve was not held again once the events were waited for";
}

// Run in a child process, which ends by SIGABRT once the work is kept.
TEST(OutOfMemoryEndDeathTest, AFailureThatCannotBeCaughtEndsTheProgramOnlyOnceTheWorkIsKept) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto keeper = [] {
        std::fprintf(stderr, "kept %s the main thread, the reserve %s\n",
                     QThread::currentThread() == QCoreApplication::instance()->thread() ? "on" : "off",
                     fw::memoryReserveHeld() ? "held" : "given back");
    };
    const auto prepare = [keeper] {
        fw::keepWorkAtTerminate(keeper);
        fw::holdMemoryReserve();
    };
    EXPECT_EXIT(
        {
            prepare();
            failTwice();
        },
        testing::KilledBySignal(SIGABRT),
        "cannot go on: memory ran out where the failure could not be caught.*kept on the main thread, the reserve "
        "given back");
    // Met on another thread, the work is kept on the main one, whose event
    // loop runs.
    EXPECT_EXIT(
        {
            prepare();
            std::thread other(failTwice);
            other.detach();
            QEventLoop loop;
            loop.exec();
        },
        testing::KilledBySignal(SIGABRT), "kept on the main thread, the reserve given back");
    // Any exception that leaves a noexcept call is said in its words (the
    // throw that must end the program is the failure under test).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
    EXPECT_EXIT(
        {
            prepare();
            []() noexcept { throw std::runtime_error("the grid's values broke"); }();
        },
        testing::KilledBySignal(SIGABRT), "cannot go on: the grid's values broke.*kept on the main thread");
#pragma GCC diagnostic pop
}

} // namespace
