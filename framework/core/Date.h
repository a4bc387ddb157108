#pragma once
// A date and time of day in local time, counted as the system stores dates:
// totalSeconds() is the number of seconds since 1904-01-01 00:00:00 on the
// local wall clock (a double, so fractions of a second are kept).
//
// The count is calendar arithmetic on the local wall-clock fields: every day has
// 86400 seconds, so 2025-01-01 00:00:00 is 3818534400 in every time zone, and
// across a daylight-saving change the count follows the wall clock (it jumps or
// repeats with it). The fields and the count always agree; setting a field out
// of its range carries into the next larger one (month 13 is January of the next
// year, day 0 the last day of the month before, hour 24 the next day's 0 h).
//
// Texts are the same in every locale:
//   shortDate "2026-12-16"        longDate "Wednesday, December 16, 2026"
//   shortTime "14:05"             longTime "14:05:09"
//   sqlDate   "2026-12-16"        sqlDateTime "2026-12-16 14:05:09"
#include <cstdint>
#include <optional>

#include <QDateTime>
#include <QString>

namespace fw {

class Date {
public:
    // The current date and time (from fw::Clock, so tests can fix it).
    Date();
    // The given local date and time; out-of-range fields carry as the setters do.
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static Date fromTotalSeconds(double totalSeconds);
    // The instant converted to local time; an invalid QDateTime gives the date of
    // totalSeconds 0.
    static Date fromQDateTime(const QDateTime& dt);
    // This date as a QDateTime in local time, to the millisecond.
    QDateTime toQDateTime() const;

    double totalSeconds() const { return total_; }
    void setTotalSeconds(double s) { total_ = s; }

    int year() const;
    int month() const;      // 1 to 12
    int day() const;        // 1 to 31
    int hour() const;       // 0 to 23
    int minute() const;
    int second() const;     // whole seconds; the fraction stays in totalSeconds
    int dayOfWeek() const;  // 1 = Sunday … 7 = Saturday
    int dayOfYear() const;  // 1 = January 1st
    // The local time zone's offset from GMT at this date, in hours (1.0, 5.5, -8.0).
    double gmtOffset() const;

    // Each setter keeps the other fields and the fraction of a second, then
    // normalises.
    void setYear(int v);
    void setMonth(int v);
    void setDay(int v);
    void setHour(int v);
    void setMinute(int v);
    void setSecond(int v);

    QString shortDate() const;
    QString longDate() const;
    QString shortTime() const;
    QString longTime() const;
    QString sqlDate() const;
    QString sqlDateTime() const;

    // Reads an ISO date ("2026-12-16", "2026-12-16 14:05:09", "2026-12-16T14:05",
    // fractions of a second, and a zone "Z", "+01:00", "+0100" or "-05") or an
    // e-mail date ("Wed, 16 Dec 2026 14:05:09 +0100": day name optional, seconds
    // optional, zone numeric or "GMT", "UT", "Z", "EST" … "PDT", a trailing
    // comment in parentheses allowed; a two-digit year below 50 is 20xx, else 19xx).
    // Blanks around and between the parts are free. A time with a zone is
    // converted to local time; a date without a time of day is that calendar day
    // whatever zone follows it. Anything else, and impossible fields (month 13,
    // February 30th, hour 24), give no date.
    static std::optional<Date> parse(const QString& text);

    bool operator==(const Date& o) const { return total_ == o.total_; }
    bool operator<(const Date& o) const { return total_ < o.total_; }

private:
    struct Fields {
        std::int64_t year;
        int month, day, hour, minute, second;
        double fraction;
    };
    Fields fields() const;
    void setFields(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                   std::int64_t minute, std::int64_t second, double fraction);

    double total_ = 0;
};

} // namespace fw
