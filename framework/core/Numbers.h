#pragma once
// Reading and writing numbers as text, independent of the user's locale.
#include <cstdint>

#include <QString>
#include <QStringView>

namespace fw {

// The value of an ASCII hexadecimal digit (either case), -1 for any other character.
constexpr int hexDigitValue(char16_t c) {
    return c >= u'0' && c <= u'9'   ? c - u'0'
           : c >= u'a' && c <= u'f' ? c - u'a' + 10
           : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                    : -1;
}

// The number at the start of the text; 0 when there is none. Leading blanks, a
// sign, digits, a fraction and an exponent are read, as are the prefixes "&h",
// "&o" and "&b" (hexadecimal, octal, binary). Reading stops at the first
// character that does not fit: "12abc" is 12, "1,234" is 1.
double val(QStringView s);
inline double val(const QString& s) { return val(QStringView(s)); }

// A number as a user types it into a field, in every locale: a comma that
// is the text's only decimal mark stands for the point ("1,5" is 1.5,
// ",25" is 0.25), since no number field takes marks between thousands.
// typedWithPoint answers the text with that comma written as the point
// (every other text as it stands), so that what is kept or saved has the
// point; valTyped reads it as val does.
QString typedWithPoint(QStringView s);
double valTyped(QStringView s);
inline double valTyped(const QString& s) { return valTyped(QStringView(s)); }
// Why a number field cannot take the text as a number, in words; empty
// when it can. Only what a number typed with a decimal comma or grouping
// marks would lose is refused ("1,234.5", "1.234,5", "1,2,3"); other text
// reads as val reads it. A field of whole numbers refuses a number with a
// decimal mark as well ("1,5", "2.").
QString typedNumberRefusal(QStringView s, bool takesFraction = true);

// Whole numbers below 1e15 in magnitude are written without a point ("3",
// "-42"); every other number as the shortest text that reads back to the same
// double ("0.1", "1e+20"). One function for the whole system.
QString str(double d);
QString str(std::int64_t n);
QString str(int n);
// The decimal digits of n, with a leading "-" when it is negative, as str(n)
// writes them, into `out` (room for kMaxDecimal units); returns how many.
constexpr int kMaxDecimal = 20;
int writeDecimal(std::int64_t n, char16_t* out);
// The same digits appended to `out`, with no text of their own (writers of
// many numbers into one text).
void appendDecimal(QString& out, std::int64_t n);
// d appended to `out` as str(d) writes it, with no text of its own.
void appendNumber(QString& out, double d);

// Formats with a number mask:
//   "0"  a digit place always written ("00" writes 5 as "05");
//   "#"  a digit place written only when significant ("###" writes nothing
//        for 0, "#.##" writes 0.5 as ".5"); places before the point are a
//        minimum, never a maximum, and the point itself is always written;
//   "."  the decimal point: the value is rounded to the places after it;
//   "-"  a minus sign written only for a negative value, "+" a sign always
//        written; a mask without either writes a negative value without its
//        sign, and a value that rounds to zero never gets a minus;
//   ","  anywhere before the point: groups of three digits ("0," writes
//        1234567 as "1,234,567");
//   "E" / "e" after a digit place and before a sign, a digit place or the
//        end of the mask ("0 sec" is literal): exponent form, the mantissa with as many
//        digits before its point as the mask has "0" places there (at least
//        one); an optional "+" (sign always) or "-" (only when negative) and
//        "0" places for the exponent follow ("0.00E+00" writes 12345 as
//        "1.23E+04"); a bare "E" writes a sign and two digits ("1.23E-05");
//   "%"  multiplies by 100 and is written where it stands;
//   anything else is copied as it stands.
// Rounding is decimal, halves away from zero. Values below 1e15 are first taken
// to 15 significant digits, so 2.675 with "0.00" gives "2.68" as written,
// although the double holds 2.67499999...; larger values use their shortest
// exact text. NaN and infinities are written as str() writes them.
QString format(double d, const QString& mask);
// The same text appended to `out`: a writer of many numbers makes no text of
// its own for each.
void appendFormat(QString& out, double d, const QString& mask);

// Upper-case digits of the unsigned two's-complement value.
QString hex(std::int64_t n);
// The same digits with leading zeros up to `width` (at most kMaxHex) into
// `out`; returns how many.
constexpr int kMaxHex = 16;
int writeHex(std::int64_t n, int width, char16_t* out);
QString oct(std::int64_t n);
QString bin(std::int64_t n);

// Truncates toward zero; NaN gives 0 and values out of range saturate.
std::int64_t toInt64(double d);
// The same, into 32 bits.
std::int32_t toInt32(double d);
// Rounds to the nearest whole number, halves away from zero.
double roundHalfAway(double d);
// Rounded so, as a whole number (saturating as toInt64 does). Layout rounds
// every measured width: below 2^52 in magnitude the whole part is exact in
// 64 bits and the fraction left is exact too, so the answer comes without a
// call into the math library; NaN, infinities and larger values take the
// general way.
inline std::int64_t roundToInt64(double d) {
    constexpr double kExactFraction = 4503599627370496.0; // 2^52
    if (d > -kExactFraction && d < kExactFraction) {
        const auto whole = static_cast<std::int64_t>(d);
        const double fraction = d - static_cast<double>(whole);
        return whole + (fraction >= 0.5) - (fraction <= -0.5);
    }
    return toInt64(roundHalfAway(d));
}

} // namespace fw
