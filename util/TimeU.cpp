// Dates, elapsed times and unique identifiers.
#include "util/TimeU.h"

#include <mutex>

#include "framework/core/Clock.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "util/StringU.h"

namespace tv::TimeU {

namespace {

// Formats dates and elapsed times and hands out unique identifiers. The date texts are built from
// two-digit parts, and the GMT forms lead into one another: GMT() works out the offset, the second
// form applies it to the current time and the last writes the result. TimeStr measures from the
// moment TimeInit stored, so TimeInit has to run before a call with origin 0. UIDStr, LastUID and
// ResetUID share one counter, and this mutex guards it.
std::mutex uidMutex;
// The last number handed out, or 0 before the first and after ResetUID.
std::uint64_t mUID = 0;  // guarded by uidMutex

QString twoDigits(int n) { return StringU::NStr(n, QStringLiteral("00"), QStringLiteral(" ")); }

} // namespace

QString IntDateYMD(const fw::Date& date) {
    return fw::str(date.year()) + QLatin1Char('-') + twoDigits(date.month()) + QLatin1Char('-')
        + twoDigits(date.day());
}

QString IntTime(const fw::Date& date) {
    return twoDigits(date.hour()) + QLatin1Char(':') + twoDigits(date.minute()) + QLatin1Char(':')
        + twoDigits(date.second());
}

void TimeInit() { mbasetime = fw::Clock::microseconds(); }

QString TimeStr(double origin) {
    // Zero stands for the time stored by TimeInit, so it cannot be used as an origin of its own.
    if (origin == 0)
        origin = mbasetime;
    return StringU::NStr((fw::Clock::microseconds() - origin) / 1000000.0, QStringLiteral("0.000"),
                          QStringLiteral(" "));
}

QString GMT(const fw::Date& date) {
    static const QString days = QStringLiteral("Sun:Mon:Tue:Wed:Thu:Fri:Sat");
    static const QString months = QStringLiteral("Jan:Feb:Mar:Apr:May:Jun:Jul:Aug:Sep:Oct:Nov:Dec");
    const QString colon = QStringLiteral(":");
    // dayOfWeek must count from 1 for Sunday, since it picks a field by number. The date is
    // written as it stands; shifting it to GMT is up to the caller.
    return fw::nthField(days, colon, date.dayOfWeek()) + QStringLiteral(", ") + twoDigits(date.day())
        + QLatin1Char(' ') + fw::nthField(months, colon, date.month()) + QLatin1Char(' ')
        + fw::str(date.year()) + QLatin1Char(' ') + IntTime(date) + QStringLiteral(" GMT");
}

QString GMT(std::int64_t offsetSeconds) {
    fw::Date d;
    // A new Date holds the current local time, and the offset is added to it in seconds.
    d.setTotalSeconds(d.totalSeconds() + double(offsetSeconds));
    return GMT(d);
}

QString GMT() {
    const fw::Date now;
    // The offset is in hours ahead of GMT, so its sign is turned: 2 gives -7200 seconds.
    return GMT(fw::toInt64(now.gmtOffset() * -3600.0));
}

QString UIDStr(bool withAddress) {
    // Hundredths of a second since 1999-01-24 05:20:00 local time (3e9 seconds
    // after 1904); a clock set before that counts from 0.
    const double hundredths = (fw::Date().totalSeconds() - 3000000000.0) * 100.0;
    std::uint64_t v = hundredths > 0 ? std::uint64_t(hundredths) : 0;
    {
        // The comparison and the store need one lock, or two threads could take the same number.
        const std::lock_guard<std::mutex> lock(uidMutex);
        // Two calls within the same hundredth, or a clock set back, would repeat a number: with
        // 500 already given, a second 500 becomes 501.
        if (v <= mUID)
            v = mUID + 1;
        mUID = v;
    }
    QString address;
    if (withAddress)
        address = InstallationID();
    return address + StringU::Hex64(v);
}

std::uint64_t LastUID() {
    const std::lock_guard<std::mutex> lock(uidMutex);
    return mUID;
}

void ResetUID() {
    const std::lock_guard<std::mutex> lock(uidMutex);
    // The next identifier follows the clock again, so numbers that had run ahead of it can come up
    // a second time.
    mUID = 0;
}

} // namespace tv::TimeU
