#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include "framework/core/NetworkOnly.h"
#include "framework/core/Timer.h"
#include "support/TestSupport.h"

namespace {

// Counts the timer events that reach the application's filters for one
// object; installed after a NetworkOnly, it sees them before the hold does.
class TimerEventsOf : public QObject {
public:
    explicit TimerEventsOf(const QObject* watched) : watched_(watched) { qApp->installEventFilter(this); }
    ~TimerEventsOf() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == watched_ && e->type() == QEvent::Timer)
            ++count;
        return false;
    }

private:
    const QObject* watched_;
};

// While a NetworkOnly holds, a timer that is not the network's is met once
// and then sleeps: the loop turns fifty times meanwhile (a timer the
// exemption names paces it) and the held one comes no more, where one left
// to come back would be met at each turn, spinning the loop. Once the hold
// is gone it fires as before, unless its owner stopped it meanwhile.
TEST(NetworkOnly, AHeldTimerSleepsWhileTheHoldLastsAndFiresAgainAfter) {
    const struct Case {
        const char* name;
        int interval;
        bool stoppedWhileHeld;
    } cases[] = {
        {"due at every turn", 0, false},
        {"every millisecond", 1, false},
        {"stopped while held", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTimer held;
        held.setInterval(c.interval);
        int fired = 0;
        QObject::connect(&held, &QTimer::timeout, [&fired] { ++fired; });
        held.start();
        QTimer pacer;
        pacer.setInterval(1);
        int turns = 0;
        int met = 0;
        {
            const fw::NetworkOnly only([&pacer](QObject* o) { return o == &pacer; });
            const TimerEventsOf meetings(&held);
            QEventLoop loop;
            QObject::connect(&pacer, &QTimer::timeout, [&] {
                if (++turns == 10 && c.stoppedWhileHeld)
                    held.stop();
                if (turns == 50)
                    loop.quit();
            });
            pacer.start();
            loop.exec();
            pacer.stop();
            met = meetings.count;
        }
        EXPECT_EQ(turns, 50);
        EXPECT_EQ(fired, 0);
        EXPECT_LE(met, 1);
        if (c.stoppedWhileHeld) {
            EXPECT_FALSE(held.isActive());
            EXPECT_TRUE(QAbstractEventDispatcher::instance()->registeredTimers(&held).isEmpty());
            continue;
        }
        const QList<QAbstractEventDispatcher::TimerInfo> timers =
            QAbstractEventDispatcher::instance()->registeredTimers(&held);
        ASSERT_EQ(timers.size(), 1);
        EXPECT_EQ(timers[0].interval, c.interval);
        QTRY_VERIFY_WITH_TIMEOUT(fired >= 3, 10000);
    }
}

// Holds the loop under a NetworkOnly until the hold has met a timer event
// of `held` (or 30 s pass), turning it every few milliseconds with a timer
// the hold lets through (named "pacer", for an outer hold to let through
// too); `meanwhile` runs at each turn, `onceMet` once the hold has taken the
// timer, before it ends.
int holdUntilMet(QObject* held, const std::function<void()>& meanwhile = nullptr,
                 const std::function<void()>& onceMet = nullptr) {
    QTimer pacer;
    pacer.setObjectName(QStringLiteral("pacer"));
    pacer.setInterval(5);
    const fw::NetworkOnly only([&pacer](QObject* o) { return o == &pacer; });
    const TimerEventsOf meetings(held);
    QEventLoop loop;
    QElapsedTimer since;
    since.start();
    QObject::connect(&pacer, &QTimer::timeout, [&] {
        if (meanwhile)
            meanwhile();
        if (meetings.count > 0 && onceMet)
            onceMet();
        if (meetings.count > 0 || since.elapsed() > 30000)
            loop.quit();
    });
    pacer.start();
    loop.exec();
    return meetings.count;
}

// The dispatcher's own view of an object's one timer: its id and how long
// until it comes, or -1 for none.
int timerIdOf(QObject* owner) {
    const QList<QAbstractEventDispatcher::TimerInfo> timers =
        QAbstractEventDispatcher::instance()->registeredTimers(owner);
    return timers.size() == 1 ? timers[0].timerId : -1;
}

// The program's own timers (fw::Timer, coarse): a window's changed mark,
// a keep every 3 s and the default keep's 120 s. Each comes due during the
// hold and sleeps; afterwards it is its owner's again with its own period
// (the dispatcher keeps a coarse period of 20 s or more in whole seconds,
// which once left every held timer asleep for a week), the tick it slept
// through runs at once, and it goes on at its period.
TEST(NetworkOnly, AProgramTimerThatCameDueDuringTheHoldRunsAtOnceAfterItAndAtItsPeriodAgain) {
    const struct Case {
        const char* name;
        int period;
        // Too long to wait for: its firing is handed to the application
        // as the event loop hands it, through the filters.
        bool tickHanded;
    } cases[] = {
        {"a window's changed mark, 250 ms", 250, false},
        {"a keep every 3 s", 3000, false},
        {"the default keep, every 120 s", 120000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        fw::Timer keep(c.period, fw::Timer::Mode::Multiple, [&fired] { ++fired; });
        const int id = timerIdOf(&keep);
        ASSERT_GT(id, 0);
        bool handed = false;
        const int met = holdUntilMet(&keep, [&] {
            if (c.tickHanded && !std::exchange(handed, true)) {
                QTimerEvent tick(id);
                QCoreApplication::sendEvent(&keep, &tick);
            }
        });
        ASSERT_EQ(met, 1);
        EXPECT_EQ(fired, 0);
        const QList<QAbstractEventDispatcher::TimerInfo> timers =
            QAbstractEventDispatcher::instance()->registeredTimers(&keep);
        ASSERT_EQ(timers.size(), 1);
        EXPECT_EQ(timers[0].timerId, id);
        EXPECT_EQ(timers[0].interval, c.period);
        const int remaining = QAbstractEventDispatcher::instance()->remainingTime(id);
        EXPECT_GE(remaining, 0);
        // A coarse timer may come up to a twentieth of its period late.
        EXPECT_LE(remaining, c.period + c.period / 10);
        QTRY_VERIFY_WITH_TIMEOUT(fired >= 1, 20000);
        if (c.tickHanded)
            EXPECT_EQ(fired, 1);
        else
            QTRY_VERIFY_WITH_TIMEOUT(fired >= 2, 20000);
    }
}

// An object's own timer (QObject::startTimer), counting its ticks.
class Ticker : public QObject {
public:
    explicit Ticker(int period, int* ticks) : ticks_(ticks) { id = startTimer(period); }
    int id = 0;

protected:
    void timerEvent(QTimerEvent* e) override {
        if (e->timerId() == id)
            ++*ticks_;
    }

private:
    int* ticks_;
};

// What its owner does with a timer while it sleeps stays done: one stopped
// stays stopped, one started anew runs at its new period and gets no
// slept-through tick, and one whose owner is gone leaves nothing behind (a
// new timer, which may take the same id, alone fires, at its own period).
TEST(NetworkOnly, WhatTheOwnerDoesWithASleepingTimerStaysDone) {
    enum class Act { Stop, Restart, Destroy };
    const struct Case {
        const char* name;
        Act act;
    } cases[] = {
        {"stopped while asleep", Act::Stop},
        {"started anew while asleep", Act::Restart},
        {"its owner destroyed while asleep", Act::Destroy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fired = 0;
        auto owner = std::make_unique<Ticker>(50, &fired);
        holdUntilMet(owner.get(), nullptr, [&] {
            // The owner acts while its timer sleeps.
            ASSERT_TRUE(QAbstractEventDispatcher::instance()->registeredTimers(owner.get()).isEmpty());
            switch (c.act) {
            case Act::Stop: owner->killTimer(std::exchange(owner->id, 0)); break;
            case Act::Restart:
                owner->killTimer(owner->id);
                owner->id = owner->startTimer(40);
                break;
            case Act::Destroy: owner.reset(); break;
            }
        });
        // After the hold, the loop turns at least twenty times.
        int turns = 0;
        QTimer pace;
        QObject::connect(&pace, &QTimer::timeout, [&turns] { ++turns; });
        pace.start(10);
        switch (c.act) {
        case Act::Stop:
            EXPECT_TRUE(QAbstractEventDispatcher::instance()->registeredTimers(owner.get()).isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(turns >= 20, 20000);
            EXPECT_EQ(fired, 0);
            break;
        case Act::Restart: {
            const QList<QAbstractEventDispatcher::TimerInfo> timers =
                QAbstractEventDispatcher::instance()->registeredTimers(owner.get());
            ASSERT_EQ(timers.size(), 1);
            EXPECT_EQ(timers[0].interval, 40);
            QTRY_VERIFY_WITH_TIMEOUT(fired >= 3, 20000);
            break;
        }
        case Act::Destroy: {
            int other = 0;
            const Ticker next(20, &other);
            QTRY_VERIFY_WITH_TIMEOUT(other >= 3 && turns >= 20, 20000);
            EXPECT_EQ(fired, 0);
            break;
        }
        }
    }
}

// A hold within a hold: the inner one takes the timer and gives it back
// with its due tick, which the outer one then takes in turn; once both are
// gone it runs as before.
TEST(NetworkOnly, ATimerHeldUnderNestedHoldsRunsOnceTheLastIsGone) {
    int fired = 0;
    fw::Timer keep(30, fw::Timer::Mode::Multiple, [&fired] { ++fired; });
    {
        const fw::NetworkOnly outer([](QObject* o) { return o->objectName() == QLatin1String("pacer"); });
        ASSERT_EQ(holdUntilMet(&keep), 1);
        ASSERT_FALSE(QAbstractEventDispatcher::instance()->registeredTimers(&keep).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(QAbstractEventDispatcher::instance()->registeredTimers(&keep).isEmpty(), 20000);
        EXPECT_EQ(fired, 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(fired >= 3, 20000);
}

} // namespace
