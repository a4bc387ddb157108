/*
 * Checks fw::Timer, fw::callLater and the unhandled-exception handler in real time on the test's
 * event loop. A test waits for the expected count with waitFor, then often keeps the loop running
 * with qWait to show that nothing more comes. Exceptions thrown by an action end at the
 * application-wide handler, where TimerTest records them; the UnhandledTest cases have no fixture
 * and restore the previous handler themselves.
 */
#include <memory>

#include <QTest>

#include "framework/core/Timer.h"
#include "framework/core/Unhandled.h"
#include "support/TestSupport.h"

namespace {

// Waits (bounded) for a condition while the event loop runs.
bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    // Returns true as soon as the condition holds and false once ms has passed, so the full 5 s
    // are spent when a wait fails.
    return QTest::qWaitFor(done, ms);
}

// Collects what reaches the application-wide handler, and puts the previous
// handler back afterwards.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fw::setUnhandledExceptionHandler([this](const fw::RuntimeException& e) {
            reported.push_back({e.kind(), e.message()});
        });
    }
    void TearDown() override { fw::setUnhandledExceptionHandler(previous_); }

    struct Report {
        QString kind;
        QString message;
    };
    std::vector<Report> reported;

private:
    fw::UnhandledExceptionHandler previous_;
};

TEST_F(TimerTest, SingleFiresOnceAndTurnsOff) {
    int fired = 0;
    // A mode other than Off given to the constructor arms the timer; no further call is needed.
    fw::Timer timer(5, fw::Timer::Mode::Single, [&] { ++fired; });
    ASSERT_TRUE(waitFor([&] { return fired > 0; }));
    EXPECT_EQ(timer.mode(), fw::Timer::Mode::Off);
    // 60 ms is twelve periods of 5 ms, time enough for a timer that wrongly repeats to show.
    QTest::qWait(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, SingleArmedAgainBeforeFiringFiresOnce) {
    int fired = 0;
    fw::Timer timer(30, fw::Timer::Mode::Off, [&] { ++fired; });
    for (int i = 0; i < 5; ++i)
        timer.setMode(fw::Timer::Mode::Single);
    ASSERT_TRUE(waitFor([&] { return fired > 0; }));
    // Five armings kept as separate shots would raise the count above 1 within these further three
    // periods of 30 ms.
    QTest::qWait(100);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, MultipleRepeatsUntilOff) {
    int fired = 0;
    fw::Timer timer(2, fw::Timer::Mode::Multiple, [&] { ++fired; });
    ASSERT_TRUE(waitFor([&] { return fired >= 3; }));
    EXPECT_EQ(timer.mode(), fw::Timer::Mode::Multiple);
    timer.setMode(fw::Timer::Mode::Off);
    // More than three shots may have come by now, so the later count is compared with this one and
    // not with 3.
    const int atStop = fired;
    QTest::qWait(40);
    EXPECT_EQ(fired, atStop);
}

TEST_F(TimerTest, OffBeforeFiringNeverFires) {
    int fired = 0;
    fw::Timer timer(10, fw::Timer::Mode::Single, [&] { ++fired; });
    timer.setMode(fw::Timer::Mode::Off);
    QTest::qWait(60);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, ActionMayRearmAndDeleteItsTimer) {
    int fired = 0;
    // On the heap because its own action deletes it.
    auto* timer = new fw::Timer;
    timer->setPeriod(1);
    timer->setAction([&] {
        // Shots 1 and 2 arm the next one, shot 3 deletes the timer. The delete comes last: the
        // lambda reads timer and may itself go with it.
        if (++fired < 3)
            timer->setMode(fw::Timer::Mode::Single);
        else
            delete timer;
    });
    timer->setMode(fw::Timer::Mode::Single);
    ASSERT_TRUE(waitFor([&] { return fired == 3; }));
    QTest::qWait(20);
    EXPECT_EQ(fired, 3);
}

TEST_F(TimerTest, ResetLeavesAnOffTimerOff) {
    int fired = 0;
    fw::Timer timer(1, fw::Timer::Mode::Off, [&] { ++fired; });
    timer.reset();
    QTest::qWait(30);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(timer.mode(), fw::Timer::Mode::Off);
}

// A new period restarts the countdown of a running timer only: one that is
// off, or a single one that has fired, is not armed by it.
TEST_F(TimerTest, ANewPeriodRestartsOnlyARunningTimer) {
    int fired = 0;
    // With 60 s this timer could not fire within waitFor's 5 s, so two shots prove that the new
    // period took hold of the countdown already running.
    fw::Timer running(60000, fw::Timer::Mode::Multiple, [&] { ++fired; });
    running.setPeriod(2);
    EXPECT_EQ(running.period(), 2);
    ASSERT_TRUE(waitFor([&] { return fired >= 2; }));
    running.setMode(fw::Timer::Mode::Off);

    int quiet = 0;
    // off and spent share one counter: the 1 waited for below is the single shot of spent, and a
    // shot from off would make it 2.
    fw::Timer off(60000, fw::Timer::Mode::Off, [&] { ++quiet; });
    off.setPeriod(1);
    fw::Timer spent(1, fw::Timer::Mode::Single, [&] { ++quiet; });
    ASSERT_TRUE(waitFor([&] { return quiet == 1; }));
    spent.setPeriod(1);
    QTest::qWait(30);
    EXPECT_EQ(quiet, 1);
    EXPECT_EQ(off.mode(), fw::Timer::Mode::Off);
    EXPECT_EQ(spent.mode(), fw::Timer::Mode::Off);
}

TEST_F(TimerTest, NegativePeriodIsRefused) {
    fw::Timer timer;
    EXPECT_THROW(timer.setPeriod(-1), fw::InvalidArgumentException);
    // 1000 is the period a default timer starts with; the refused value has not replaced it.
    EXPECT_EQ(timer.period(), 1000);
}

TEST_F(TimerTest, ExceptionsFromTheActionReachTheHandler) {
    struct Row {
        const char* name;
        std::function<void()> raise;
        QString kind;
        QString message;
    };
    const Row rows[] = {
        {"fw kind", [] { throw fw::IOException(QStringLiteral("disk gone")); }, "IOException", "disk gone"},
        {"std exception", [] { throw std::runtime_error("bad thing"); }, "RuntimeException", "bad thing"},
        {"anything else", [] { throw 42; }, "RuntimeException", "An unknown exception was raised."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reported.clear();
        fw::Timer timer(1, fw::Timer::Mode::Single, row.raise);
        ASSERT_TRUE(waitFor([&] { return !reported.empty(); }));
        // Exactly one report for one shot, and the check keeps the index below within the list.
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].kind, row.kind);
        EXPECT_EQ(reported[0].message, row.message);
    }
}

TEST_F(TimerTest, CallLaterRunsOnceAndReleasesItsFunction) {
    int ran = 0;
    auto kept = std::make_shared<int>(7);
    std::weak_ptr<int> watch = kept;
    // The lambda holds its own shared pointer, so after kept.reset() the pending call is the sole
    // owner and watch tells when it lets go. As 7 > 0 is true, a run adds 1.
    const fw::CallLater handle = fw::callLater(1, [&ran, kept] { ran += *kept > 0; });
    kept.reset();
    EXPECT_TRUE(handle.isPending());
    EXPECT_FALSE(watch.expired()); // the pending call keeps what it captured
    ASSERT_TRUE(waitFor([&] { return ran > 0; }));
    // The function is released once it has run, although handle still exists.
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(handle.isPending());
    QTest::qWait(30);
    EXPECT_EQ(ran, 1);
}

TEST_F(TimerTest, CallLaterCancelled) {
    int ran = 0;
    fw::CallLater handle = fw::callLater(5, [&] { ++ran; });
    handle.cancel();
    EXPECT_FALSE(handle.isPending());
    QTest::qWait(40);
    EXPECT_EQ(ran, 0);
    handle.cancel(); // harmless twice
}

TEST_F(TimerTest, CallLaterExceptionReachesTheHandler) {
    // The returned handle is dropped at once, and the call still has to run: letting go of a
    // handle does not cancel.
    fw::callLater(0, [] { throw fw::KeyNotFoundException(QStringLiteral("no such key")); });
    ASSERT_TRUE(waitFor([&] { return !reported.empty(); }));
    EXPECT_EQ(reported[0].kind, "KeyNotFoundException");
}

TEST(UnhandledTest, HandlerThatThrowsIsContained) {
    const auto previous = fw::setUnhandledExceptionHandler([](const fw::RuntimeException&) {
        throw std::runtime_error("handler broke");
    });
    // Two exceptions are in play, the IOException from the work and the runtime_error from the
    // handler told of it; neither may leave runGuarded.
    EXPECT_NO_THROW(fw::runGuarded([] { throw fw::IOException(QStringLiteral("x")); }));
    fw::setUnhandledExceptionHandler(previous);
}

TEST(UnhandledTest, SettingReturnsThePreviousHandler) {
    int first = 0;
    const auto original = fw::setUnhandledExceptionHandler([&](const fw::RuntimeException&) { ++first; });
    fw::reportUnhandled(fw::RuntimeException(QStringLiteral("a")));
    // Puts the original back while first still exists, and hands over the handler set above.
    const auto mine = fw::setUnhandledExceptionHandler(original);
    ASSERT_TRUE(bool(mine));
    mine(fw::RuntimeException(QStringLiteral("b")));
    // One count came through reportUnhandled and one from calling mine directly, which shows that
    // the handler returned is the one that was set.
    EXPECT_EQ(first, 2);
}

} // namespace
