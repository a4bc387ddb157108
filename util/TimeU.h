#pragma once
// Dates and times in the fixed text forms the system stores and sends, elapsed
// seconds for logs, and unique identifiers.
#include <cstdint>

#include <QString>

#include "framework/core/Date.h"

namespace tv::TimeU {

// The origin of elapsed times (TimeStr with 0): a reading of the microsecond
// clock; 0 until TimeInit, so that elapsed times count from the computer's start.
inline double mbasetime = 0;

// "2024-03-05": the year unpadded, month and day in two digits.
QString IntDateYMD(const fw::Date& date);
// "09:05:03".
QString IntTime(const fw::Date& date);
// Sets mbasetime to the clock's current reading.
void TimeInit();
// Seconds since the origin (microseconds; 0 for mbasetime), three decimals.
QString TimeStr(double origin = 0);
// The HTTP date form, the date taken as already in GMT:
// "Tue, 05 Mar 2024 14:07:09 GMT".
QString GMT(const fw::Date& date);
// The current local time moved by offsetSeconds, in the HTTP date form.
QString GMT(std::int64_t offsetSeconds);
// The current time in GMT, in the HTTP date form.
QString GMT();

// A new unique identifier: the hundredths of a second since 1999-01-24
// 05:20:00 local time in upper-case hexadecimal, strictly greater than every
// identifier issued before in this run (safe to call from several threads),
// after the installation's identifier when withAddress is true.
QString UIDStr(bool withAddress);
// Twelve upper-case hexadecimal digits drawn at random once per
// installation and kept in the preferences folder ("Installation
// Identifier"): what tells this installation's identifiers from another's
// without giving away anything of the machine.
QString InstallationID();
// The numeric part of the last identifier issued (0 before the first).
std::uint64_t LastUID();
// Starts the counter again from 0 (tests only: identifiers may then repeat).
void ResetUID();

} // namespace tv::TimeU
