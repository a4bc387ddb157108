/*
 * Keeps a moment as seconds on the local clock since the start of 1904 and turns it into calendar
 * fields, text and QDateTime. fields() splits total_ into year to second plus a fraction, and
 * setFields() does the reverse, carrying values that are out of range; getters, setters and
 * formatters build on these two. parse() tries an ISO form and then an e-mail form; both fill a
 * Parsed, which build() checks strictly before it makes a Date.
 */
#include "framework/core/Date.h"

#include "framework/core/Clock.h"

#include <array>
#include <cmath>

#include <QRegularExpression>

namespace fw {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (after
// H. Hinnant's civil-calendar algorithms; exact for every year).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Counts years from March, so that a leap day falls at the year's end and month lengths follow
    // one formula. For 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: -1 gives era -1 and yoe
    // 399, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month, day;
};

Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March as 0. Day 0 gives mp 10, so month 1, and the year of the March count,
    // 1969, goes up by one for January and February.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

// Rounds down where / rounds toward zero: one second before the epoch, floorDiv(-1, 86400) is -1,
// the day before, and not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

const std::int64_t kEpochDays = daysFromCivil(1904, 1, 1);
constexpr std::int64_t kDay = 86400;
// Keeps the arithmetic far from overflow: about 30 million years either way.
constexpr double kLimit = 1e15;

int daysInMonth(std::int64_t y, int m) {
    const std::int64_t next = m == 12 ? daysFromCivil(y + 1, 1, 1) : daysFromCivil(y, m + 1, 1);
    return static_cast<int>(next - daysFromCivil(y, m, 1));
}

// The order is that of dayOfWeek(), Sunday first. These names serve both for writing and for
// parsing, so translating them would change what parseMail() accepts.
const std::array<const char*, 7> kDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",
                                                 "May",     "June",     "July",      "August",
                                                 "September", "October", "November", "December"};

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// 1 to 12 for a month name, full or its first three letters, any case; 0 else.
int monthFromName(const QString& name) {
    // Only the full name or exactly three letters match: "Sep" gives 9, "Sept" gives 0, which
    // build() then rejects as a month.
    for (int i = 0; i < 12; ++i) {
        const QString full = QLatin1String(kMonthNames[i]);
        if (name.compare(full, Qt::CaseInsensitive) == 0
            || name.compare(full.left(3), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

bool isDayName(const QString& name) {
    for (const char* d : kDayNames) {
        const QString full = QLatin1String(d);
        if (name.compare(full, Qt::CaseInsensitive) == 0
            || name.compare(full.left(3), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Offset east of GMT in seconds for an e-mail zone name; nullopt when unknown.
std::optional<int> zoneFromName(const QString& zone) {
    static const struct {
        const char* name;
        int hours;
    } names[] = {{"UT", 0},   {"GMT", 0},  {"UTC", 0},  {"Z", 0},    {"EST", -5}, {"EDT", -4},
                 {"CST", -6}, {"CDT", -5}, {"MST", -7}, {"MDT", -6}, {"PST", -8}, {"PDT", -7}};
    for (const auto& n : names)
        if (zone.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.hours * 3600;
    // Single military letters carry no reliable meaning and count as GMT.
    if (zone.size() == 1 && zone[0].isLetter() && zone.compare(QLatin1String("J"), Qt::CaseInsensitive) != 0)
        return 0;
    return std::nullopt;
}

struct Parsed {
    std::int64_t year = 0;
    int month = 0, day = 0;
    bool hasTime = false;
    int hour = 0, minute = 0, second = 0;
    double fraction = 0;
    std::optional<int> zoneSeconds;  // east of GMT
};

std::optional<Date> build(const Parsed& p) {
    // The month is tested first because daysInMonth() needs 1 to 12. The constructor would carry
    // 30 February into March, so impossible dates have to be turned away here.
    if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > daysInMonth(p.year, p.month))
        return std::nullopt;
    if (p.hour > 23 || p.minute > 59 || p.second > 59)
        return std::nullopt;
    // Without a time, a stated zone is ignored: the date stays the day that was written instead of
    // moving to a neighbouring one.
    if (!p.hasTime || !p.zoneSeconds) {
        Date d(static_cast<int>(p.year), p.month, p.day, p.hour, p.minute, p.second);
        d.setTotalSeconds(d.totalSeconds() + p.fraction);
        return d;
    }
    // A moment in a stated zone: find it on the GMT clock, then show it locally.
    const QDateTime utc(QDate(static_cast<int>(p.year), p.month, p.day),
                        QTime(p.hour, p.minute, p.second), Qt::UTC);
    // The offset is east of GMT, so it is subtracted: 12:00 at +02:00 is 10:00 GMT. The fraction
    // follows separately, since utc holds whole seconds.
    Date d = Date::fromQDateTime(utc.addSecs(-*p.zoneSeconds));
    d.setTotalSeconds(d.totalSeconds() + p.fraction);
    return d;
}

std::optional<Date> parseIso(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:(?:T|\s+)(\d{1,2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?)"
                       R"(\s*(Z|[+-]\d{2}(?::?\d{2})?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    Parsed p;
    p.year = m.captured(1).toLongLong();
    p.month = m.captured(2).toInt();
    p.day = m.captured(3).toInt();
    if (m.hasCaptured(4)) {
        p.hasTime = true;
        p.hour = m.captured(4).toInt();
        p.minute = m.captured(5).toInt();
        p.second = m.captured(6).toInt();
        if (m.hasCaptured(7))
            p.fraction = (QStringLiteral("0.") + m.captured(7)).toDouble();
    }
    if (m.hasCaptured(8)) {
        const QString z = m.captured(8);
        if (z.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0) {
            p.zoneSeconds = 0;
        } else {
            QString digits = z.mid(1);
            digits.remove(QLatin1Char(':'));
            const int hours = digits.left(2).toInt();
            const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
            if (hours > 23 || minutes > 59)
                return std::nullopt;
            // The sign covers hours and minutes together: -03:30 gives -(10800 + 1800) = -12600.
            p.zoneSeconds = (z[0] == QLatin1Char('-') ? -1 : 1) * (hours * 3600 + minutes * 60);
        }
    }
    return build(p);
}

std::optional<Date> parseMail(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral(R"(^(?:([A-Za-z]+)\s*,\s*)?(\d{1,2})\s+([A-Za-z]+)\s+(\d{2,4}))"
                       R"((?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?)"
                       R"((?:\s+([+-]\d{4}|[A-Za-z]+))?\s*(?:\([^()]*\))?$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Only checks that the word is a day name, not that it fits the date.
    if (m.hasCaptured(1) && !isDayName(m.captured(1)))
        return std::nullopt;
    Parsed p;
    p.year = m.captured(4).toLongLong();
    p.month = monthFromName(m.captured(3));
    p.day = m.captured(2).toInt();
    // Obsolete short years, read as mail readers do.
    if (m.captured(4).size() == 2)
        p.year += p.year < 50 ? 2000 : 1900;
    else if (m.captured(4).size() == 3)
        p.year += 1900;
    if (m.hasCaptured(5)) {
        p.hasTime = true;
        p.hour = m.captured(5).toInt();
        p.minute = m.captured(6).toInt();
        p.second = m.captured(7).toInt();
    }
    if (m.hasCaptured(8)) {
        const QString z = m.captured(8);
        if (z[0] == QLatin1Char('+') || z[0] == QLatin1Char('-')) {
            const int hours = z.mid(1, 2).toInt();
            const int minutes = z.mid(3, 2).toInt();
            if (minutes > 59)
                return std::nullopt;
            p.zoneSeconds = (z[0] == QLatin1Char('-') ? -1 : 1) * (hours * 3600 + minutes * 60);
        } else {
            p.zoneSeconds = zoneFromName(z);
            // An unknown zone name fails the whole parse, since reading the time as local could
            // give another moment.
            if (!p.zoneSeconds)
                return std::nullopt;
        }
    }
    return build(p);
}

} // namespace

Date::Date() : Date(fromQDateTime(Clock::now())) {}

Date::Date(int year, int month, int day, int hour, int minute, int second) {
    setFields(year, month, day, hour, minute, second, 0);
}

Date Date::fromTotalSeconds(double totalSeconds) {
    // Starts from a fixed date because the default constructor would read the clock; the value is
    // then overwritten.
    Date d(1904, 1, 1);
    d.total_ = totalSeconds;
    return d;
}

Date Date::fromQDateTime(const QDateTime& dt) {
    Date d(1904, 1, 1);
    // An invalid QDateTime gives the start of 1904, not an error.
    if (!dt.isValid())
        return d;
    const QDateTime local = dt.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    d.setFields(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                time.msec() / 1000.0);
    return d;
}

QDateTime Date::toQDateTime() const {
    const Fields f = fields();
    // QTime takes at most 999 ms. For a tiny negative total such as -1e-20, t - whole in fields()
    // rounds to 1.0, which would give 1000 and an invalid time without the cap.
    const int msec = std::min(999, static_cast<int>(std::floor(f.fraction * 1000.0)));
    return QDateTime(QDate(static_cast<int>(f.year), f.month, f.day),
                     QTime(f.hour, f.minute, f.second, msec), Qt::LocalTime);
}

Date::Fields Date::fields() const {
    // NaN and infinity count as 0, as converting them to an integer is undefined. Rounding down
    // keeps the fraction from being negative: -0.25 gives whole -1 and fraction 0.75, so
    // 1903-12-31 23:59:59.75.
    double t = std::isfinite(total_) ? total_ : 0.0;
    t = std::clamp(t, -kLimit, kLimit);
    const double whole = std::floor(t);
    const auto secs = static_cast<std::int64_t>(whole);
    const std::int64_t days = floorDiv(secs, kDay);
    const auto sod = static_cast<int>(secs - days * kDay);
    const Civil c = civilFromDays(days + kEpochDays);
    return {c.year, c.month, c.day, sod / 3600, sod / 60 % 60, sod % 60, t - whole};
}

void Date::setFields(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                     std::int64_t minute, std::int64_t second, double fraction) {
    // The year takes its carry before month changes, as both use the month passed in. Month 14
    // becomes month 2 a year later, and month 0 becomes December of the year before. Days and
    // times carry through the plain sum, so day 0 is the last day of the previous month.
    year += floorDiv(month - 1, 12);
    month -= floorDiv(month - 1, 12) * 12;
    const std::int64_t days = daysFromCivil(year, month, 1) + (day - 1) - kEpochDays;
    total_ = static_cast<double>(days * kDay + hour * 3600 + minute * 60 + second) + fraction;
}

int Date::year() const { return static_cast<int>(fields().year); }
int Date::month() const { return fields().month; }
int Date::day() const { return fields().day; }
int Date::hour() const { return fields().hour; }
int Date::minute() const { return fields().minute; }
int Date::second() const { return fields().second; }

int Date::dayOfWeek() const {
    const Fields f = fields();
    const std::int64_t days = daysFromCivil(f.year, f.month, f.day);
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

int Date::dayOfYear() const {
    const Fields f = fields();
    return static_cast<int>(daysFromCivil(f.year, f.month, f.day) - daysFromCivil(f.year, 1, 1)) + 1;
}

double Date::gmtOffset() const {
    // In hours, with fractions such as 5.5, and as the local zone has it at this date, daylight
    // saving time included.
    return toQDateTime().offsetFromUtc() / 3600.0;
}

// The other fields are kept and passed on, so 29 February 2024 set to 2023 becomes 1 March 2023.
void Date::setYear(int v) {
    const Fields f = fields();
    setFields(v, f.month, f.day, f.hour, f.minute, f.second, f.fraction);
}
// The order of setters matters: on 31 January, setMonth(4) gives 1 May, and a following setDay(30)
// gives 30 May. Setting the day first avoids the carry.
void Date::setMonth(int v) {
    const Fields f = fields();
    setFields(f.year, v, f.day, f.hour, f.minute, f.second, f.fraction);
}
void Date::setDay(int v) {
    const Fields f = fields();
    setFields(f.year, f.month, v, f.hour, f.minute, f.second, f.fraction);
}
void Date::setHour(int v) {
    const Fields f = fields();
    setFields(f.year, f.month, f.day, v, f.minute, f.second, f.fraction);
}
void Date::setMinute(int v) {
    const Fields f = fields();
    setFields(f.year, f.month, f.day, f.hour, v, f.second, f.fraction);
}
void Date::setSecond(int v) {
    const Fields f = fields();
    setFields(f.year, f.month, f.day, f.hour, f.minute, v, f.fraction);
}

QString Date::shortDate() const { return sqlDate(); }

QString Date::longDate() const {
    const Fields f = fields();
    return QStringLiteral("%1, %2 %3, %4")
        .arg(QLatin1String(kDayNames[dayOfWeek() - 1]), QLatin1String(kMonthNames[f.month - 1]))
        .arg(f.day)
        .arg(f.year);
}

QString Date::shortTime() const {
    const Fields f = fields();
    return two(f.hour) + QLatin1Char(':') + two(f.minute);
}

QString Date::longTime() const {
    const Fields f = fields();
    return two(f.hour) + QLatin1Char(':') + two(f.minute) + QLatin1Char(':') + two(f.second);
}

QString Date::sqlDate() const {
    const Fields f = fields();
    return QStringLiteral("%1-%2-%3").arg(f.year, 4, 10, QLatin1Char('0')).arg(two(f.month), two(f.day));
}

QString Date::sqlDateTime() const { return sqlDate() + QLatin1Char(' ') + longTime(); }

std::optional<Date> Date::parse(const QString& text) {
    const QString t = text.trimmed();
    // The forms cannot be confused: ISO text starts with four digits and a hyphen, mail text with
    // a day name or a day of one or two digits.
    if (auto d = parseIso(t))
        return d;
    return parseMail(t);
}

} // namespace fw
