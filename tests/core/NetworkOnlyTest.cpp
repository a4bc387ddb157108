#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include "framework/core/NetworkOnly.h"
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

} // namespace
