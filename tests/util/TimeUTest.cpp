/*
 * Checks date texts, elapsed time and unique identifiers against a replaced clock, so that the
 * results don't depend on when the tests run. The override takes two functions, a microsecond
 * counter and the current date, and a test fills in the one it needs. TimeU keeps its base time
 * and its last identifier between calls, so tests that touch them must put them back.
 */
#include "util/TimeU.h"

#include <set>
#include <thread>
#include <vector>

#include <QDateTime>

#include "framework/core/Clock.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;

QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

// The last identifier outlives a test. Without the reset, a later test with the same fixed date
// would continue from the old number instead of starting at the clock's value.
class TimeUTest : public ::testing::Test {
protected:
    void SetUp() override { TimeU::ResetUID(); }
    void TearDown() override { TimeU::ResetUID(); }
};

TEST_F(TimeUTest, DateAndTimeTexts) {
    struct Row {
        const char* name;
        fw::Date date;
        QString ymd, time;
    };
    const Row rows[] = {
        {"padded month and day", fw::Date(2024, 3, 5, 9, 5, 3), "2024-03-05", "09:05:03"},
        {"midnight", fw::Date(2026, 12, 16), "2026-12-16", "00:00:00"},
        {"year below 1000 unpadded", fw::Date(987, 11, 30, 23, 59, 59), "987-11-30", "23:59:59"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TimeU::IntDateYMD(r.date), r.ymd);
        EXPECT_EQ(TimeU::IntTime(r.date), r.time);
    }
}

TEST_F(TimeUTest, HttpDates) {
    EXPECT_EQ(TimeU::GMT(fw::Date(2024, 3, 5, 14, 7, 9)), QStringLiteral("Tue, 05 Mar 2024 14:07:09 GMT"));
    EXPECT_EQ(TimeU::GMT(fw::Date(2026, 12, 5, 1, 2, 3)), QStringLiteral("Sat, 05 Dec 2026 01:02:03 GMT"));
    // Now, moved by an offset and converted to GMT.
    fw::Clock::Override fixed({{}, [] { return local(2024, 3, 5, 14, 7, 9); }});
    // The offset is in seconds and is added to the clock: 14:07:09 plus 3600 gives 15:07:09.
    EXPECT_EQ(TimeU::GMT(3600), QStringLiteral("Tue, 05 Mar 2024 15:07:09 GMT"));
    // The expected value is converted here by Qt, so the check holds in whatever time zone the
    // test runs.
    const QDateTime utc = local(2024, 3, 5, 14, 7, 9).toUTC();
    EXPECT_EQ(TimeU::GMT(), TimeU::GMT(fw::Date(utc.date().year(), utc.date().month(), utc.date().day(),
                                                 utc.time().hour(), utc.time().minute(),
                                                 utc.time().second())));
}

TEST_F(TimeUTest, ElapsedSeconds) {
    double micros = 5'000'000;
    // The counter is captured by reference, so adding to micros moves the clock on.
    fw::Clock::Override fixed({[&micros] { return micros; }, {}});
    TimeU::mbasetime = 0;
    EXPECT_EQ(TimeU::TimeStr(0), QStringLiteral("5.000"));  // since the computer started
    TimeU::TimeInit();
    micros += 1'234'500;
    // TimeInit took 5000000 as the base and the counter is now at 6234500, which leaves 1.2345
    // seconds, rounded to three places. A base passed as the argument replaces the stored one, so
    // the next check counts from 6000000.
    EXPECT_EQ(TimeU::TimeStr(0), QStringLiteral("1.235"));
    EXPECT_EQ(TimeU::TimeStr(6'000'000), QStringLiteral("0.235"));
    TimeU::mbasetime = 0;
}

// An identifier is the clock in hundredths of a second, in hexadecimal, or the last one plus 1 if
// the clock hasn't passed it. That keeps them rising even when the clock goes back a year. One
// second later the clock is ahead again by 100 hundredths, hence the ending 64.
TEST_F(TimeUTest, UniqueIdentifiersFromTheClock) {
    QDateTime now = local(2025, 1, 1);
    fw::Clock::Override fixed({{}, [&now] { return now; }});
    EXPECT_EQ(TimeU::UIDStr(false), QStringLiteral("130ED86000"));
    EXPECT_EQ(TimeU::UIDStr(false), QStringLiteral("130ED86001"));  // same hundredth
    now = local(2024, 1, 1);                                           // clock set back
    EXPECT_EQ(TimeU::UIDStr(false), QStringLiteral("130ED86002"));
    now = local(2025, 1, 1, 0, 0, 1);
    EXPECT_EQ(TimeU::UIDStr(false), QStringLiteral("130ED86064"));
}

TEST_F(TimeUTest, UniqueIdentifierWithAddress) {
    fw::Clock::Override fixed({{}, [] { return local(2025, 1, 1); }});
    const QString uid = TimeU::UIDStr(true);
    ASSERT_TRUE(uid.endsWith(QStringLiteral("130ED86000")));
    // The time part takes the last ten characters; the address in front varies with the machine,
    // so only its form is checked.
    const QString address = uid.left(uid.size() - 10);
    EXPECT_FALSE(address.contains(QLatin1Char(':')));
    EXPECT_FALSE(address.isEmpty());  // twelve hex digits, or "none"
}

// With the clock standing still, both threads depend on the step from the last number. Each thread
// fills its own vector, so the test itself needs no lock.
TEST_F(TimeUTest, IdentifiersFromTwoThreadsNeverRepeat) {
    fw::Clock::Override fixed({{}, [] { return local(2025, 1, 1); }});
    constexpr int perThread = 2000;
    std::vector<QString> a, b;
    std::thread t1([&] { for (int i = 0; i < perThread; ++i) a.push_back(TimeU::UIDStr(false)); });
    std::thread t2([&] { for (int i = 0; i < perThread; ++i) b.push_back(TimeU::UIDStr(false)); });
    t1.join();
    t2.join();
    std::set<QString> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), size_t(2 * perThread));
    // The first identifier is the clock value itself, so 4000 of them end at that value plus 3999.
    // This also shows that no number was skipped.
    EXPECT_EQ(TimeU::LastUID(), 81853440000ull + 2 * perThread - 1);
    for (size_t i = 1; i < a.size(); ++i)
        EXPECT_LT(a[i - 1].toULongLong(nullptr, 16), a[i].toULongLong(nullptr, 16));
}

} // namespace
