// A timer whose start runs out of memory: the failure is raised, and the loop
// is left with no tick for the timer, which would fire at it once it is gone.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QTimerEvent>

#include <cstdint>
#include <functional>
#include <new>

#include "FailingAllocator.h"
#include "framework/core/Timer.h"

namespace {

// Counts every tick the loop hands it, its own or a stale one.
class CountingTimer final : public QTimer {
public:
    int ticks = 0;

protected:
    void timerEvent(QTimerEvent* e) override {
        ++ticks;
        QTimer::timerEvent(e);
    }
};

// Runs the loop until a timer due after ms has fired: every tick due before
// it has been handed out by then.
void runTheLoopPast(int ms) {
    bool fired = false;
    QTimer witness;
    witness.setSingleShot(true);
    QObject::connect(&witness, &QTimer::timeout, [&fired] { fired = true; });
    witness.start(ms);
    while (!fired)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct StartForm {
    const char* name;
    std::function<void(QTimer&)> start;
};

} // namespace

TEST(TimerStartOutOfMemory, AStartWithoutMemoryRaisesTheFailureAndLeavesNoTickInTheLoop) {
    const StartForm forms[] = {
        {"at its own interval", [](QTimer& t) { fw::startTimer(t); }},
        {"at a period given", [](QTimer& t) { fw::startTimer(t, 1); }},
    };
    for (const StartForm& form : forms) {
        SCOPED_TRACE(form.name);
        bool started = false;
        for (std::int64_t n = 1; n <= 1000 && !started; ++n) {
            SCOPED_TRACE(testing::Message() << "allocations fail from the " << n << "-th on");
            auto* timer = new CountingTimer;
            timer->setInterval(1);   // a tick left behind would be due at once, and again
            bool raised = false;
            oomtest::arm(n, true, true);
            try {
                form.start(*timer);
            } catch (const std::bad_alloc&) {
                raised = true;
            }
            const bool failed = oomtest::failed();
            oomtest::disarm();
            if (!raised) {
                // Memory enough (or a failure Qt got past by itself): a running timer.
                EXPECT_TRUE(timer->isActive());
                started = true;
                runTheLoopPast(20);
                EXPECT_GT(timer->ticks, 0) << "the started timer never ticked";
            } else {
                EXPECT_TRUE(failed) << "bad_alloc without a failed allocation";
                EXPECT_FALSE(timer->isActive());
                EXPECT_TRUE(QAbstractEventDispatcher::instance()->registeredTimers(timer).isEmpty())
                    << "the loop still holds a tick of the timer whose start failed";
                runTheLoopPast(20);
                EXPECT_EQ(timer->ticks, 0) << "a tick of the failed start fired";
            }
            delete timer;
            // A tick kept for the deleted timer would be handed to freed memory here.
            runTheLoopPast(20);
        }
        EXPECT_TRUE(started) << "the start never succeeded";
    }
}
