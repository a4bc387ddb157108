/*
 * Checks dates kept as seconds since 1904 on the local clock, their parsing and their texts, and
 * the clock that fw::Date() reads the current time from. Results are mostly compared as
 * sqlDateTime text, which shows every field down to the second. Time zone and clock are state of
 * the whole process, so tests change them through guards that put the old state back when their
 * scope ends.
 */
#include "framework/core/Clock.h"
#include "framework/core/Date.h"

#include "support/TestSupport.h"

#include <ctime>

namespace {

// Sets the process's time zone for the life of the guard.
class TimeZoneGuard {
public:
    // The members are initialised before the body runs, so the old zone is saved before it is
    // overwritten. Whether TZ was set is kept separately, because an unset and an empty variable
    // both read as an empty array.
    explicit TimeZoneGuard(const char* tz) : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", tz);
        // The C library keeps the zone it has read, and tzset makes it read TZ again. Both the
        // constructor and the destructor need the call after changing the variable.
        tzset();
    }
    ~TimeZoneGuard() {
        if (had_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray saved_;
    bool had_;
};

TEST(Date, TotalSecondsCountFrom1904OnTheLocalClock) {
    EXPECT_EQ(fw::Date(1904, 1, 1).totalSeconds(), 0.0);
    // Whole days of 86400 seconds, whatever the zone.
    TimeZoneGuard tz("America/New_York");
    // From 1904 to 2025 there are 121 years with 31 leap days: 121 * 365 + 31 = 44196 days, times
    // 86400. An offset for New York would show up as a difference of whole hours.
    EXPECT_EQ(fw::Date(2025, 1, 1).totalSeconds(), 3818534400.0);
    // A count above 2147483647 would not fit a signed 32-bit integer.
    EXPECT_EQ(fw::Date(1999, 1, 24, 5, 20, 0).totalSeconds(), 3000000000.0);
    // 3661.25 seconds are 1 hour, 1 minute and 1.25 seconds; second() gives the whole second.
    const fw::Date back = fw::Date::fromTotalSeconds(3818534400.0 + 3661.25);
    EXPECT_EQ(back.year(), 2025);
    EXPECT_EQ(back.hour(), 1);
    EXPECT_EQ(back.minute(), 1);
    EXPECT_EQ(back.second(), 1);
    const fw::Date before = fw::Date::fromTotalSeconds(-1);
    EXPECT_EQ(before.sqlDateTime(), QStringLiteral("1903-12-31 23:59:59"));
}

TEST(Date, DayOfWeekAndDayOfYear) {
    // Weekdays count from 1 for Sunday to 7 for Saturday, and days of the year from 1. March 5th
    // of a leap year is 31 + 29 + 5 = 65.
    const struct {
        const char* name;
        int y, m, d, dayOfWeek, dayOfYear;
    } rows[] = {
        {"epoch was a Friday", 1904, 1, 1, 6, 1},
        {"a Wednesday in December", 2026, 12, 16, 4, 350},
        {"a Tuesday in March of a leap year", 2024, 3, 5, 3, 65},
        {"a Saturday", 2024, 12, 28, 7, 363},
        {"a Sunday before the epoch", 1900, 1, 7, 1, 7},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const fw::Date d(r.y, r.m, r.d);
        EXPECT_EQ(d.dayOfWeek(), r.dayOfWeek);
        EXPECT_EQ(d.dayOfYear(), r.dayOfYear);
    }
}

TEST(Date, SettersNormalise) {
    fw::Date d(2026, 12, 16, 14, 5, 9);
    // Each setter works on what the one before left. Month 13 is January of the next year, and day
    // 0 of that January is December 31st.
    d.setMonth(13);
    EXPECT_EQ(d.sqlDateTime(), QStringLiteral("2027-01-16 14:05:09"));
    d.setDay(0);
    EXPECT_EQ(d.sqlDate(), QStringLiteral("2026-12-31"));
    d.setHour(24);
    EXPECT_EQ(d.sqlDateTime(), QStringLiteral("2027-01-01 00:05:09"));
    // Counted from the start of the minute: 00:05:00 less 10 seconds is 00:04:50.
    d.setSecond(-10);
    EXPECT_EQ(d.sqlDateTime(), QStringLiteral("2027-01-01 00:04:50"));
    d = fw::Date(2024, 2, 29);
    // 2025 has no February 29th, so the date runs over into March 1st and is not cut back to the
    // 28th.
    d.setYear(2025);
    EXPECT_EQ(d.sqlDate(), QStringLiteral("2025-03-01"));
}

TEST(Date, Texts) {
    const fw::Date d(2026, 12, 16, 14, 5, 9);
    EXPECT_EQ(d.shortDate(), QStringLiteral("2026-12-16"));
    EXPECT_EQ(d.longDate(), QStringLiteral("Wednesday, December 16, 2026"));
    EXPECT_EQ(d.shortTime(), QStringLiteral("14:05"));
    EXPECT_EQ(d.longTime(), QStringLiteral("14:05:09"));
    EXPECT_EQ(d.sqlDate(), QStringLiteral("2026-12-16"));
    EXPECT_EQ(d.sqlDateTime(), QStringLiteral("2026-12-16 14:05:09"));
    // A date built without a time stands at midnight.
    EXPECT_EQ(fw::Date(2024, 3, 5).longTime(), QStringLiteral("00:00:00"));
}

TEST(Date, ParseTable) {
    TimeZoneGuard tz("Europe/Berlin");  // +01:00 in December
    // A text with a zone is converted to Berlin time: 14:05:09+05:30 is 08:35:09 in GMT and
    // 09:35:09 here. Without a zone the time is taken as local. A zone after a date with no time
    // is not applied; -1100 would otherwise move midnight to noon.
    const struct {
        const char* name;
        const char* text;
        const char* local;  // sqlDateTime of the result, or nullptr for no date
    } rows[] = {
        {"ISO date", "2026-12-16", "2026-12-16 00:00:00"},
        {"ISO date and time", "2026-12-16 14:05:09", "2026-12-16 14:05:09"},
        {"ISO with T, no seconds", "2026-12-16T14:05", "2026-12-16 14:05:00"},
        {"ISO in GMT", "2026-12-16T14:05:09Z", "2026-12-16 15:05:09"},
        {"ISO with offset", "2026-12-16T14:05:09+05:30", "2026-12-16 09:35:09"},
        {"ISO with compact offset", "2026-12-16 14:05:09 -0100", "2026-12-16 16:05:09"},
        {"ISO with fraction", "2026-12-16T14:05:09.75Z", "2026-12-16 15:05:09"},
        {"ISO crossing midnight", "2026-12-31T23:30:00Z", "2027-01-01 00:30:00"},
        {"blanks around", "  2026-12-16  ", "2026-12-16 00:00:00"},
        {"e-mail date", "Wed, 16 Dec 2026 14:05:09 +0100", "2026-12-16 14:05:09"},
        {"e-mail in another zone", "Wed, 16 Dec 2026 14:05:09 -0500", "2026-12-16 20:05:09"},
        {"e-mail named zone", "16 Dec 2026 14:05 GMT", "2026-12-16 15:05:00"},
        {"e-mail with comment", "Wed, 16 Dec 2026 14:05:09 +0000 (UTC)", "2026-12-16 15:05:09"},
        {"e-mail without time keeps the day", "Wed, 16 Dec 2026  -1100", "2026-12-16 00:00:00"},
        {"e-mail two-digit year", "1 Feb 99 08:00:00 +0100", "1999-02-01 08:00:00"},
        {"e-mail without zone is local", "Wed, 16 Dec 2026 14:05:09", "2026-12-16 14:05:09"},
        {"e-mail one-digit day, full month", "6 december 2026", "2026-12-06 00:00:00"},
        {"empty", "", nullptr},
        {"words", "next Tuesday", nullptr},
        {"month 13", "2026-13-01", nullptr},
        {"February 30th", "2026-02-30", nullptr},
        {"hour 24", "2026-12-16 24:00:00", nullptr},
        {"minute 60", "2026-12-16 14:60", nullptr},
        {"trailing text", "2026-12-16 x", nullptr},
        {"unknown month", "16 Foo 2026", nullptr},
        {"unknown day name", "Xyz, 16 Dec 2026", nullptr},
        {"unknown zone", "16 Dec 2026 14:05 Mars", nullptr},
        {"bad offset minutes", "16 Dec 2026 14:05 +0175", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto d = fw::Date::parse(QString::fromUtf8(r.text));
        if (!r.local) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        // Stops the test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->sqlDateTime(), QString::fromLatin1(r.local));
    }
    const auto frac = fw::Date::parse(QStringLiteral("2026-12-16 14:05:09.25"));
    ASSERT_TRUE(frac);
    // sqlDateTime does not show fractions, so the fraction is checked as a difference in seconds.
    // 0.25 is exact in binary, which allows the comparison without a tolerance.
    EXPECT_EQ(frac->totalSeconds() - fw::Date(2026, 12, 16, 14, 5, 9).totalSeconds(), 0.25);
}

TEST(Date, GmtOffsetFollowsTheZone) {
    const struct {
        const char* name;
        const char* tz;
        int month;
        double offset;
    } rows[] = {
        {"Berlin in winter", "Europe/Berlin", 1, 1.0},
        {"Berlin in summer", "Europe/Berlin", 7, 2.0},
        {"India", "Asia/Kolkata", 1, 5.5},
        {"New York in winter", "America/New_York", 1, -5.0},
        {"GMT", "UTC", 7, 0.0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TimeZoneGuard tz(r.tz);
        // The offset is in hours, positive east of Greenwich, and belongs to the date itself: in
        // one zone January gives 1 and July 2. The zone is set before the date is built.
        EXPECT_EQ(fw::Date(2026, r.month, 15, 12).gmtOffset(), r.offset);
    }
}

TEST(Clock, OverrideFixesTheClocksUntilTheGuardEnds) {
    const QDateTime fixed(QDate(2025, 1, 1), QTime(0, 0), Qt::LocalTime);
    double micro = 1'000'000;
    {
        // Both functions capture by reference, so changing micro moves the clock without a new
        // override.
        fw::Clock::Override guard({[&] { return micro; }, [&] { return fixed; }});
        EXPECT_EQ(fw::Clock::microseconds(), 1'000'000);
        // A tick is a sixtieth of a second: 1000000 microseconds are 60 ticks, and a sixtieth of a
        // second more makes 61.
        EXPECT_EQ(fw::Clock::ticks(), 60);
        micro += 1'000'000.0 / 60;
        EXPECT_EQ(fw::Clock::ticks(), 61);
        EXPECT_EQ(fw::Date().totalSeconds(), 3818534400.0);
        {
            // An empty function leaves its clock to the override outside, so here just the date
            // changes.
            fw::Clock::Override inner({{}, [] { return QDateTime(QDate(1904, 1, 1), QTime(0, 0), Qt::LocalTime); }});
            EXPECT_EQ(fw::Date().totalSeconds(), 0.0);
            EXPECT_EQ(fw::Clock::ticks(), 61);  // the outer microsecond clock still holds
        }
        // The end of the inner guard brings back the outer override, not the real clock.
        EXPECT_EQ(fw::Date().totalSeconds(), 3818534400.0);
    }
    const double a = fw::Clock::microseconds();
    const double b = fw::Clock::microseconds();
    EXPECT_GE(b, a);
    // 3600e6 microseconds are one hour, far less than a count from any calendar epoch would give.
    EXPECT_LT(a, 3600e6);  // counted from the program's start
    EXPECT_NE(fw::Date().year(), 1904);
}

} // namespace
