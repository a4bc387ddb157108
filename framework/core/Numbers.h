#pragma once
// Reading and writing numbers as text, independent of the user's locale.
#include <cstdint>

#include <QString>

namespace fw {

// The number at the start of the text; 0 when there is none. Leading blanks, a
// sign, digits, a fraction and an exponent are read, as are the prefixes "&h",
// "&o" and "&b" (hexadecimal, octal, binary). Reading stops at the first
// character that does not fit: "12abc" is 12, "1,234" is 1.
double val(const QString& s);

// Whole numbers below 1e15 in magnitude are written without a point ("3",
// "-42"); every other number as the shortest text that reads back to the same
// double ("0.1", "1e+20"). One function for the whole system.
QString str(double d);
QString str(std::int64_t n);
QString str(int n);

// Formats with a number mask: "0" a required digit, "#" an optional digit
// ("###" writes nothing for 0), "." the decimal point, "-" a sign written only
// for negatives, "+" a sign always written, "," digit grouping, "E" / "e" an
// exponent, "%" multiplies by 100; other characters are copied. Rounds halves
// away from zero.
QString format(double d, const QString& mask);

// Upper-case digits of the unsigned two's-complement value.
QString hex(std::int64_t n);
QString oct(std::int64_t n);
QString bin(std::int64_t n);

// Truncates toward zero; NaN gives 0 and values out of range saturate.
std::int64_t toInt64(double d);
// The same, into 32 bits.
std::int32_t toInt32(double d);
// Rounds to the nearest whole number, halves away from zero.
double roundHalfAway(double d);

} // namespace fw
