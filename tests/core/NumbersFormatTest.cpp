/*
 * Compares the text fw makes of numbers with expected strings, and checks how doubles round to
 * 64-bit whole numbers. Tables of value, mask and expected text go through one helper, which names
 * the failing row. Where values are random, the reference is a second way of writing the same
 * number: printf's digits, the general mask path, or std::to_string. Tests of writers that fill a
 * buffer take the returned length or end pointer as the end of the text.
 */
#include "framework/core/Numbers.h"
#include "framework/core/NumberWriter.h"
#include "support/CLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
#include <string>

namespace {

// One row of a mask table: format(value, mask) must give expected. The name serves only to tell
// rows apart in a failure.
struct MaskCase {
    const char* name;
    double value;
    const char* mask;
    const char* expected;
};

// Takes a half-open pointer range, so tables of different lengths share one function. It uses
// EXPECT rather than ASSERT, so a failing row does not hide the rows after it.
void runMaskCases(const MaskCase* begin, const MaskCase* end) {
    for (auto c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        EXPECT_EQ(fw::format(c->value, QString::fromUtf8(c->mask)), QString::fromUtf8(c->expected))
            << c->value << " with " << c->mask;
    }
}

// A "0" forces a digit and a "#" writes one only if it is significant, so 0.5 is ".50" under
// "###.00". Places before the point are a minimum, while those after it are a limit: 1.2345 under
// "0.0##" has three at most and becomes "1.235".
TEST(NumbersFormat, DigitPlaces) {
    const MaskCase cases[] = {
        {"optional places write nothing for zero", 0, "###", ""},
        {"optional places write only significant digits", 7, "###", "7"},
        {"mask ending in a required place writes zero", 0, "#0", "0"},
        {"required places pad with zeros", 5, "00", "05"},
        {"places before the point are a minimum", 1234, "##", "1234"},
        {"required places after the point", 3.14159, "0.00", "3.14"},
        {"optional places after the point drop trailing zeros", 2.1, "-#.##", "2.1"},
        {"optional integer place leaves only the fraction", 0.5, "-#.##", ".5"},
        {"point is written even without decimals", 3, "-#.##", "3."},
        {"no integer place still writes the integer digits", 12.5, ".00", "12.50"},
        {"required fraction with optional integer", 0.5, "###.00", ".50"},
        {"mixed fraction places keep the required ones", 1.5, "0.0##", "1.5"},
        {"mixed fraction places keep significant ones", 1.2345, "0.0##", "1.235"},
        {"whole mask with many digits", 123456789, "0", "123456789"},
        {"large value keeps its exact digits", 9007199254740992.0, "0", "9007199254740992"},
        {"very large value", 1e20, "0", "100000000000000000000"},
        {"tiny value rounds to zero", 1e-300, "0.00", "0.00"},
    };
    runMaskCases(std::begin(cases), std::end(cases));
}

// The minus depends on the mask and on the rounded result, not on the value alone. -3 under "0"
// loses its sign, as there is no place for it, and -0.004 under "-0.00" rounds to zero first and
// so is "0.00", not "-0.00".
TEST(NumbersFormat, Signs) {
    const MaskCase cases[] = {
        {"minus place with a negative", -3, "-0", "-3"},
        {"minus place with a positive", 3, "-0", "3"},
        {"minus place with decimals", -7.5, "-#.##", "-7.5"},
        {"minus before optional integer place", -0.25, "-#.##", "-.25"},
        {"no sign place drops the minus", -3, "0", "3"},
        {"no sign place drops the minus of a fraction", -2.5, "##0.00", "2.50"},
        {"plus place always writes a sign", 3, "+0", "+3"},
        {"plus place with a negative", -3, "+0", "-3"},
        {"rounds to zero: no minus", -0.004, "-0.00", "0.00"},
        {"negative zero: no minus", -0.0, "-0", "0"},
        {"sign may trail", -4, "0-", "4-"},
    };
    runMaskCases(std::begin(cases), std::end(cases));
}

// Halves are judged on the decimal digits, not on the stored binary value. 2.675 is stored
// slightly below the half, but to 15 significant digits it is 2.67500000000000, so two places give
// 2.68. A carry may lengthen the number: 999.96 with one decimal becomes 1000.0.
TEST(NumbersFormat, RoundsHalvesAwayFromZero) {
    const MaskCase cases[] = {
        {"half up", 0.5, "0", "1"},
        {"half away from zero for negatives", -0.5, "-0", "-1"},
        {"half of an odd number is not to even", 2.5, "0", "3"},
        {"half of an even number rounds up too", 3.5, "0", "4"},
        {"below half", 2.49, "0", "2"},
        {"carry through nines", 9.995, "0.00", "10.00"},
        {"carry adds an integer digit", 999.96, "##0.0", "1000.0"},
        {"two decimals as written although stored below", 2.675, "0.00", "2.68"},
        {"1.005 stored below the half", 1.005, "0.00", "1.01"},
        {"exact binary half", 0.125, "0.00", "0.13"},
        {"negative half with decimals", -1.125, "-0.00", "-1.13"},
        {"many decimals round", 0.999, "-#.##", "1."},
        {"twelve point three four six", 12.346, "-#.##", "12.35"},
        {"milliseconds to two places", 12345 / 1e6 * 1000, "0.00", "12.35"},
        {"below 100 but rounds up", 99999 / 1e6 * 1000, "0.00", "100.00"},
        {"half beyond the first digit rounds to one", 0.5, "#", "1"},
        {"far below half rounds to nothing", 0.04, "#", ""},
    };
    runMaskCases(std::begin(cases), std::end(cases));
}

// With an exponent, the places before the point set how many digits the mantissa has there: 12345
// under "00.0E+0" is 12.3E+3. Rounding comes before the exponent is final: 9.996e-7 to two
// decimals would be 10.00E-07, so it is written 1.00E-06. An "e" counts as an exponent only before
// a place, which keeps "0 sec" a literal.
TEST(NumbersFormat, GroupingPercentLiteralsExponent) {
    const MaskCase cases[] = {
        {"grouping with decimals", 1234.5, "#,##0.00", "1,234.50"},
        {"grouping written as 0,", 1234567, "0,", "1,234,567"},
        {"grouping of a short number", 999, "0,", "999"},
        {"grouping with a negative", -1234567.891, "-#,##0.0", "-1,234,567.9"},
        {"percent multiplies by 100", 0.256, "0.0%", "25.6%"},
        {"percent of a whole", 0.07, "0%", "7%"},
        {"literals are copied", 3.5, "$0.00 each", "$3.50 each"},
        {"a letter e not before a place is literal", 2, "0 sec", "2 sec"},
        {"bare E: sign and two digits", 0.0000123, "0.00E", "1.23E-05"},
        {"exponent with explicit places", 12345, "0.00E+00", "1.23E+04"},
        {"exponent: plus sign written", 1.5, "0.0E+0", "1.5E+0"},
        {"exponent: minus place hides plus", 123456, "#.###e-0", "1.235e5"},
        {"exponent: minus place writes minus", 0.00123456, "#.###e-0", "1.235e-3"},
        {"exponent: mantissa sign", -0.00042, "-0.0E+00", "-4.2E-04"},
        {"exponent: rounding carries into the exponent", 9.996e-7, "0.00E+00", "1.00E-06"},
        {"exponent: two mantissa digits", 12345, "00.0E+0", "12.3E+3"},
        {"exponent: zero", 0, "0.00E+00", "0.00E+00"},
    };
    runMaskCases(std::begin(cases), std::end(cases));
}

TEST(NumbersFormat, NotANumberAndInfinity) {
    // The mask plays no part for these values. The comparison is with fw::str, so this test ties
    // the two functions together without fixing the words they use.
    EXPECT_EQ(fw::format(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("0.00")), fw::str(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(fw::format(-std::numeric_limits<double>::infinity(), QStringLiteral("0")), fw::str(-std::numeric_limits<double>::infinity()));
}

// Below 1e15 a value is first taken to 15 significant digits: they are the
// digits C's "%.14E" writes, whether the value has a short decimal form (read
// from one) or not (any bits), small and subnormal values included.
TEST(NumbersFormat, FifteenDigitsAreThoseOfPrintf) {
    // strtod and snprintf follow the C locale's decimal point. Under a locale with a comma, the
    // printed text would differ from format's in that one character, so the scope has to last for
    // the whole loop.
    const tvtest::CLocaleScope cLocale;
    // One digit before the point and fourteen after it make 15 significant digits, and "E+00"
    // writes a sign and at least two exponent digits, just as "%E" does.
    const QString mask = QStringLiteral("0.00000000000000E+00");
    // A fixed seed repeats the same values in each run, so a failure can be reproduced.
    std::mt19937_64 random(20260517);
    for (int i = 0; i < 30000; ++i) {
        double d = 0;
        switch (i % 3) {
        case 0: {
            // Short decimal forms: a whole number of up to 15 digits with an exponent from -40 to
            // 19, such as "123e-5".
            const std::string text = std::to_string(random() % 1000000000000000) + "e" +
                                     std::to_string(int(random() % 60) - 40);
            d = std::strtod(text.c_str(), nullptr);
            break;
        }
        // The shift leaves 53 random bits, which a double holds exactly, and ldexp scales them by
        // 2^-100 to 2^19 without rounding.
        case 1: d = std::ldexp(double(random() >> 11), int(random() % 120) - 100); break;
        // 2^-1074 is the smallest subnormal, so scaling by it and by the powers just above it
        // gives subnormal values and the smallest normal ones.
        default: d = std::ldexp(double(random() >> 11), -1074 + int(random() % 60)); break;
        }
        // From 1e15 on, format writes the shortest digits instead, which need not be those of
        // "%.14E", so these values are left out.
        if (!(d < 1e15))
            continue;
        // The values are not negative, so the mask needs no sign place, and the longest text, with
        // a three-digit exponent, has 21 characters.
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.14E", d);
        EXPECT_EQ(fw::format(d, mask), QString::fromLatin1(printed)) << d;
    }
}

// From 1e15 on the digits are the shortest that read back as the value; the
// exponent of that text is read within it.
TEST(NumbersFormat, LargeValuesKeepTheirShortestDigits) {
    // The shortest digits can be far fewer than the places to fill: 1e20 is a single 1 with
    // exponent 20, and the other twenty places are zeros. 123456789012345678 has no double of its
    // own; the nearest one is written as 123456789012345680.
    const MaskCase cases[] = {
        {"whole", 1e20, "0", "100000000000000000000"},
        {"with a fraction mask", 1.5e15, "0.00", "1500000000000000.00"},
        {"many digits", 123456789012345678.0, "0", "123456789012345680"},
        {"exponent form", 2.5e300, "0.0E+00", "2.5E+300"},
    };
    runMaskCases(std::begin(cases), std::end(cases));
}

// A writer appends many numbers with one mask, and a mask changed between two
// of them applies at once.
TEST(NumbersFormat, AppendsAndFollowsTheMask) {
    // The leading "x" shows that text already there is kept. The pieces that follow are 2.68, 3,
    // -3, 3, 0 and 1,234,567, with no separator. The second -3 loses its sign because the mask has
    // changed to "0".
    QString out = QStringLiteral("x");
    fw::appendFormat(out, 2.675, QStringLiteral("0.00"));
    fw::appendFormat(out, 3, QStringLiteral("-0"));
    fw::appendFormat(out, -3, QStringLiteral("-0"));
    fw::appendFormat(out, -3, QStringLiteral("0"));
    fw::appendFormat(out, -0.0, QStringLiteral("-0"));
    fw::appendFormat(out, 1234567, QStringLiteral("0,"));
    fw::appendFormat(out, std::nan(""), QStringLiteral("0"));
    EXPECT_EQ(out, QStringLiteral("x2.683-3301,234,567") + fw::str(std::nan("")));
}

// Plain masks ("0", "-0", "-0.00") write most values without the general
// path; a literal after the mask takes the general path, and both must agree.
TEST(NumbersFormat, PlainMasksWriteWhatTheGeneralPathWrites) {
    std::mt19937_64 random(20261217);
    // The masks have 0, 1, 2 and 9 decimals, with and without a sign place, so the scaling by
    // powers of ten and the dropping of a minus are both compared.
    for (const char* plain : {"0", "-0", "0.0", "-0.00", "-0.000000000"}) {
        const QString mask = QString::fromLatin1(plain);
        // The trailing space is copied to the output, so 2.5 gives "2.50 " under "-0.00 ". The
        // comparisons below add the same space to the plain result before they test for equality.
        const QString general = mask + QLatin1Char(' ');
        for (int i = 0; i < 32000; ++i) {
            double d = 0;
            switch (i % 8) {
            // Hundredths from -10000 to 10000. The cast to a signed type has to come before the
            // subtraction, or the unsigned result would wrap instead of going negative.
            case 0: d = double(std::int64_t(random() % 2000001) - 1000000) / 100.0; break;
            // The added 0.005 puts many values on a half of the second decimal: 1230 / 1000 +
            // 0.005 is 1.235, whose nearest double may lie on either side of it.
            case 1: d = double(std::int64_t(random() % 20000001) - 10000000) / 1000.0 + 0.005; break;
            // Arbitrary binary fractions, from tiny ones up to about 2^62, so this case also
            // crosses the 1e15 limit.
            case 2: d = std::ldexp(double(random() >> 11), int(random() % 80) - 70); break;
            case 3: d = double(random() % 1000000000000000) / std::pow(10.0, double(random() % 16)); break;
            // Negative only, up to about 2^42 in size: the masks without a sign place must drop
            // the minus on both paths.
            case 4: d = -std::ldexp(double(random() >> 11), int(random() % 30) - 40); break;
            // Rounded as a construct rounds: multiplied by 10^-p, often a
            // binary place off the nearest double to the decimal.
            case 5: d = double(std::int64_t(random() % 2000001) - 1000000) * 0.01; break;
            // Up to 14 digits times a negative power of ten. Most such powers have no exact
            // double, so the product carries their error as well as its own.
            case 6: d = double(random() % 100000000000000) * std::pow(10.0, -double(random() % 10)); break;
            default: d = std::round(double(random() % 1000000000) / 997.0 * 1e3) * 1e-3; break;
            }
            EXPECT_EQ(fw::format(d, mask) + QLatin1Char(' '), fw::format(d, general)) << plain << " " << d;
        }
        // Halves and the largest double below a half test the rounding to a
        // whole number that the plain path starts from.
        for (const double d : {0.0, -0.0, 2.675, -2.675, 0.5, -0.5, 1.5, 2.5, -2.5, 0.49999999999999994, 1e15,
                               999999999999999.0, 999999999999999.5, 4503599627370496.0, 1e-300}) {
            // The list also stands on both sides of 1e15, and -0.0 must come out without a minus
            // on either path.
            EXPECT_EQ(fw::format(d, mask) + QLatin1Char(' '), fw::format(d, general)) << plain << " " << d;
        }
        // Whole numbers about a single digit, as ratings are.
        for (int n = -12; n <= 12; ++n) {
            const double d = n;
            EXPECT_EQ(fw::format(d, mask) + QLatin1Char(' '), fw::format(d, general)) << plain << " " << d;
        }
    }
}

// A writer of one mask puts down what format writes, or nothing (nullptr)
// where format takes its general path.
TEST(NumbersFormat, NumberWriterWritesWhatFormatWrites) {
    // In each row, plain tells whether the writer does the work itself. Among the two-decimal
    // rows, 57 * 0.01 lies a hair off 57 hundredths and is written, while 1.153 is 115.3
    // hundredths and is left to format.
    const struct {
        const char* mask;
        double value;
        bool plain;
    } cases[] = {
        {"-0", 3, true},          {"-0", -3, true},        {"0", -3, true},          {"-0", -0.0, true},
        {"-0", 12345, true},      {"-0.00", 2.5, true},    {"-0.00", -0.25, true},   {"0.000", 0.125, true},
        {"-0.00", 2.675, false},  // 267.4999... hundredths: rounded the general way
        {"-0.00", 57 * 0.01, true}, {"-0.00", -1.15 - 1e-9, true}, {"-0.00", 1.153, false},
        {"0.00", 2e10 + 0.001, true}, {"0.00", 2e11 + 0.001, false},  // 2e13 hundredths: only exact ones
        {"-0", 1e15, false},      {"-0", std::nan(""), false}, {"-0.00", -INFINITY, false},
        {"0.00", 1e14 + 0.25, false}, {"0,", 1234567, false}, {"0 sec", 3, false},
    };
    for (const auto& c : cases) {
        const QString mask = QString::fromLatin1(c.mask);
        const fw::NumberWriter writer(mask);
        // The writer gets no length, so the buffer must have kRoom units. It returns the end of
        // what it wrote, and the text is taken from that pointer, not from a terminator.
        char16_t text[fw::NumberWriter::kRoom];
        const char16_t* end = writer.write(c.value, text);
        // The answer itself is checked first. The text is read only when there is one, since the
        // buffer starts uninitialised.
        EXPECT_EQ(end != nullptr, c.plain) << c.mask << " " << c.value;
        if (end) {
            EXPECT_EQ(QStringView(text, end - text).toString(), fw::format(c.value, mask)) << c.mask << " " << c.value;
        }
    }
}

// The three texts show the value's 64 bits as unsigned, so negative values have no minus. In
// octal, -1 takes 22 digits: 21 groups of three bits and one bit left over, hence the leading 1.
struct RadixCase {
    const char* name;
    std::int64_t value;
    const char* hex;
    const char* oct;
    const char* bin;
};

TEST(NumbersFormat, HexOctBin) {
    const RadixCase cases[] = {
        {"zero", 0, "0", "0", "0"},
        {"byte", 255, "FF", "377", "11111111"},
        {"upper-case letters", 0xABCDEF, "ABCDEF", "52746757", "101010111100110111101111"},
        {"minus one is all ones", -1, "FFFFFFFFFFFFFFFF", "1777777777777777777777",
         "1111111111111111111111111111111111111111111111111111111111111111"},
        {"most negative", std::numeric_limits<std::int64_t>::min(), "8000000000000000", "1000000000000000000000",
         "1000000000000000000000000000000000000000000000000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fw::hex(c.value), QString::fromLatin1(c.hex));
        EXPECT_EQ(fw::oct(c.value), QString::fromLatin1(c.oct));
        EXPECT_EQ(fw::bin(c.value), QString::fromLatin1(c.bin));
        char16_t buf[fw::kMaxHex];
        // Width 0 asks for no padding, so the buffer must hold the same digits as fw::hex.
        const int len = fw::writeHex(c.value, 0, buf);
        EXPECT_EQ(QString(reinterpret_cast<const QChar*>(buf), len), QString::fromLatin1(c.hex));
    }
}

// Hexadecimal digits written into a buffer get leading zeros up to the width
// asked for, never more than 16 places, and never lose a digit to it.
TEST(NumbersFormat, HexDigitsWrittenIntoABufferFillTheirWidth) {
    struct Case {
        std::int64_t value;
        int width;
        const char* text;
    };
    // The width is a minimum with a ceiling: 0x100 at width 2 keeps its three digits, 1 at width
    // 40 stops at the 16 places of a 64-bit value, and a negative width pads nothing.
    const Case cases[] = {
        {0, 0, "0"},
        {0, 1, "0"},
        {0, 2, "00"},
        {9, 2, "09"},
        {0xA, 1, "A"},
        {0xF, 0, "F"},
        {0x10, 0, "10"},
        {0xFF, 2, "FF"},
        {0x100, 2, "100"},
        {0x0205, 8, "00000205"},
        {0xABCDEF, 6, "ABCDEF"},
        {0xFFFFFFFFLL, 0, "FFFFFFFF"},
        {0x100000000LL, 8, "100000000"},
        {-1, 0, "FFFFFFFFFFFFFFFF"},
        {-1, 4, "FFFFFFFFFFFFFFFF"},
        {std::numeric_limits<std::int64_t>::min(), 0, "8000000000000000"},
        {1, 16, "0000000000000001"},
        {1, 40, "0000000000000001"},
        {0x2A, -3, "2A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char16_t buf[fw::kMaxHex];
        const int len = fw::writeHex(c.value, c.width, buf);
        EXPECT_EQ(QString(reinterpret_cast<const QChar*>(buf), len), QString::fromLatin1(c.text));
    }
}

} // namespace

// Whole numbers are their plain decimal digits in every locale, a "-" before
// a negative one; the digits written into a buffer are those of the text.
TEST(NumbersFormat, WholeNumbersAreTheirPlainDigits) {
    struct Case {
        std::int64_t n;
        const char* text;
    };
    // The rows stand where the digit count changes and at both ends of the range. The least value
    // has no positive counterpart in 64 bits, so a writer that simply negated it would overflow.
    const Case cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {10, "10"}, {99, "99"}, {100, "100"}, {1023, "1023"}, {1024, "1024"},
        {-1024, "-1024"}, {999, "999"}, {1000, "1000"}, {9999, "9999"}, {10000, "10000"}, {-10000, "-10000"},
        {12345, "12345"}, {99999, "99999"}, {100000, "100000"}, {1000000, "1000000"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fw::str(c.n), QString::fromLatin1(c.text));
        char16_t buf[fw::kMaxDecimal];
        const int len = fw::writeDecimal(c.n, buf);
        EXPECT_EQ(QString(reinterpret_cast<const QChar*>(buf), len), QString::fromLatin1(c.text));
    }
    std::mt19937_64 rng(7);
    for (int k = 0; k < 2000; ++k) {
        // The shift, from 0 to 63, spreads the numbers over all lengths. Without it nearly all
        // would have 18 or 19 digits; at 63 only 0 or -1 is left.
        const std::int64_t n = std::int64_t(rng()) >> (k % 64);
        ASSERT_EQ(fw::str(n).toStdString(), std::to_string(n)) << n;
    }
    // A double that holds a whole number is also written as plain digits, with no point or
    // exponent, here with fifteen digits.
    EXPECT_EQ(fw::str(123456789012345.0), QStringLiteral("123456789012345"));
    EXPECT_EQ(fw::str(-5000.0), QStringLiteral("-5000"));
}

TEST(NumbersFormat, AppendingANumberWritesWhatStrWrites) {
    // The values lie on both sides of 1e15 and at the ends of the double range, and include a
    // negative zero and the values that are no numbers. Only agreement with fw::str is checked.
    const double cases[] = {0.0, -0.0, 3.0, -42.0, 0.1, -2.5, 1.0 / 3.0, 1e-300, 123456789012345.0,
                            1e15, -1e15, 1e20, std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const double d : cases) {
        QString out = QStringLiteral("x;");
        fw::appendNumber(out, d);
        EXPECT_EQ(out, QStringLiteral("x;") + fw::str(d)) << d;
    }
}

TEST(NumbersFormat, RoundingToWholeNumbersTakesHalvesAwayAndSaturates) {
    // The largest 64-bit integer, 2^63 - 1, has no double of its own, so 2^63 is the first double
    // past the range.
    constexpr double kMax = 9223372036854775808.0; // 2^63
    // This is 0.49999999999999994. Adding 0.5 to it in double arithmetic gives exactly 1, so
    // rounding by floor(x + 0.5) would answer 1 where 0 is right.
    const double belowHalf = std::nextafter(0.5, 0.0);
    struct Case {
        const char* name;
        double value;
        std::int64_t expected;
    };
    // From 2^52 on, neighbouring doubles are at least 1 apart, so 4503599627370495.5 is the last
    // value with a fraction to round. Past that the value must come through unchanged until it
    // saturates.
    const Case cases[] = {
        {"a half rounds up", 0.5, 1},
        {"the largest double below a half rounds down", belowHalf, 0},
        {"a negative half rounds down", -0.5, -1},
        {"just above a negative half rounds to zero", -belowHalf, 0},
        {"an even number's half rounds away too", 2.5, 3},
        {"a negative even number's half", -2.5, -3},
        {"a width's fraction", 41.49999, 41},
        {"a width's fraction up", 41.5000001, 42},
        {"minus zero", -0.0, 0},
        {"the last value with a fraction", 4503599627370495.5, 4503599627370496},
        {"the first value without one", 4503599627370496.0, 4503599627370496},
        {"a negative one without one", -4503599627370497.0, -4503599627370497},
        {"beyond 64 bits saturates", kMax, std::numeric_limits<std::int64_t>::max()},
        {"the least saturates", -2 * kMax, std::numeric_limits<std::int64_t>::min()},
        {"infinity saturates", std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
        {"not a number is zero", std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fw::roundToInt64(c.value), c.expected);
        // The direct conversion must agree with rounding first and converting afterwards, for the
        // saturating values and for not-a-number too.
        EXPECT_EQ(fw::roundToInt64(c.value), fw::toInt64(fw::roundHalfAway(c.value)));
    }
}
