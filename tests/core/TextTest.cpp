/*
 * Checks the fw text and number helpers, partly against values written out by hand and partly
 * against a reference: Qt for line splitting and case-blind comparison, strtod for parsing. Table
 * tests put the row's name or text into the trace, so a failure shows which input broke. The hash
 * test walks the 16-bit code units outside the surrogates, and the parsing test adds random
 * numbers from a fixed seed. Parsed values are compared exactly, without a tolerance.
 */
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "support/CLocale.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

// Searches return a one-based position, with 0 for not found. A start of 0 acts as 1 and costs no
// characters, so mid(s, 0, 2) still gives two.
TEST(Text, PositionsCountFromOne) {
    const QString s = QStringLiteral("Repertory");
    EXPECT_EQ(fw::mid(s, 1, 3), QStringLiteral("Rep"));
    EXPECT_EQ(fw::mid(s, 4), QStringLiteral("ertory"));
    EXPECT_EQ(fw::mid(s, 0, 2), QStringLiteral("Re"));
    EXPECT_EQ(fw::mid(s, 20), QString());
    EXPECT_EQ(fw::left(s, 3), QStringLiteral("Rep"));
    EXPECT_EQ(fw::right(s, 4), QStringLiteral("tory"));
    EXPECT_EQ(fw::inStr(s, QStringLiteral("TORY")), 6);
    EXPECT_EQ(fw::inStr(s, QStringLiteral("x")), 0);
    // An empty search text counts as not found, whereas QString::indexOf would report a match at
    // the start.
    EXPECT_EQ(fw::inStr(s, QString()), 0);
    // The start only limits where the search begins; the answer still counts from the beginning of
    // the text, hence 4 and not 2.
    EXPECT_EQ(fw::inStr(3, QStringLiteral("abcabc"), QStringLiteral("A")), 4);
    EXPECT_EQ(fw::inStrExact(1, s, QStringLiteral("TORY")), 0);
}

// n counts from one. The field is empty both for an empty field and for one that does not exist,
// so only count tells the two apart.
struct FieldCase {
    const char* name;
    QString text;
    QString delimiter;
    qsizetype n;
    QString field;
    qsizetype count;
};

// After a match the search resumes behind the whole delimiter: in "aaa" the first two characters
// are used up by "aa", leaving an empty field and "a", so two fields.
TEST(Text, FieldsTable) {
    const FieldCase cases[] = {
        {"second of three", "a\tb\tc", "\t", 2, "b", 3},
        {"below one", "a\tb", "\t", 0, "", 2},
        {"past the count", "a\tb", "\t", 3, "", 2},
        {"empty text has no fields", "", "\t", 1, "", 0},
        {"trailing delimiter gives an empty last field", "a,", ",", 2, "", 2},
        {"delimiter ignores case", "oneXtwoxthree", "x", 3, "three", 3},
        {"multi-character delimiter", "a::b::c", "::", 2, "b", 3},
        {"delimiters that overlap count once", "aaa", "aa", 2, "a", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fw::nthField(c.text, c.delimiter, c.n), c.field);
        EXPECT_EQ(fw::countFields(c.text, c.delimiter), c.count);
        EXPECT_EQ(fw::split(c.text, c.delimiter).size(), c.count);
    }
    // Unlike QString::split, which returns one empty string here, splitting an empty text gives an
    // empty list.
    EXPECT_TRUE(fw::split(QString(), QStringLiteral(",")).isEmpty());
}

// A CR directly followed by LF is one line end, but LF then CR is two, so "a\n\rb" has an empty
// line in the middle. An ending at the very end leaves an empty last line, and an empty text is
// one empty line.
TEST(Text, SplitLinesEndsLinesAtCrLfCrOrLf) {
    // Each case is also checked against the regular-expression split the
    // readers used before.
    const QStringList cases = {
        QString(), QStringLiteral("one"), QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("a\n"),
        QStringLiteral("\r\n\r\n"), QStringLiteral("a\n\rb"), QStringLiteral("a\r\r\nb"),
        QStringLiteral("\ra\tb\r"), QStringLiteral("x\r\n")};
    // The two-character ending must come first among the alternatives; otherwise CR would match
    // alone and its LF would add an empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& text : cases)
        EXPECT_EQ(fw::splitLines(text), text.split(lineEnd)) << text.toStdString();
    EXPECT_EQ(fw::splitLines(QStringLiteral("a\r\nb\rc\nd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(fw::splitLines(QStringLiteral("a\n\rb")), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    // The view covers "b\nc" inside a longer text, so reading past its length would bring in the
    // "d".
    EXPECT_EQ(fw::splitLines(QStringView(u"ab\ncd").mid(1, 3)), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(Text, ReplaceAndCompareIgnoreCase) {
    // Only the first match is replaced, here "Aa", because case is ignored.
    EXPECT_EQ(fw::replace(QStringLiteral("Aa aa"), QStringLiteral("AA"), QStringLiteral("x")), QStringLiteral("x aa"));
    EXPECT_EQ(fw::replaceAll(QStringLiteral("Aa aa"), QStringLiteral("AA"), QStringLiteral("x")), QStringLiteral("x x"));
    EXPECT_EQ(fw::replaceAllExact(QStringLiteral("Aa aa"), QStringLiteral("aa"), QStringLiteral("x")), QStringLiteral("Aa x"));
    EXPECT_TRUE(fw::sameText(QStringLiteral("CrossPlot"), QStringLiteral("Crossplot")));
    EXPECT_FALSE(fw::sameExact(QStringLiteral("CrossPlot"), QStringLiteral("Crossplot")));
    // By code unit "B" (0x42) sorts before "a" (0x61); the negative result shows that case is
    // ignored for ordering too.
    EXPECT_LT(fw::compareText(QStringLiteral("apple"), QStringLiteral("Banana")), 0);
    EXPECT_EQ(fw::trim(QStringLiteral(" \t x y \r")), QStringLiteral("x y"));
    EXPECT_EQ(fw::titlecase(QStringLiteral("hello wORLD")), QStringLiteral("Hello World"));
    // This character takes two UTF-16 units, so asc must join the surrogate pair that chr wrote.
    EXPECT_EQ(fw::asc(fw::chr(0x1F600)), char32_t(0x1F600));
    // The zero-width no-break space is a character like any other, not a
    // byte order mark to drop.
    EXPECT_EQ(fw::chr(0xFEFF), QString(QChar(0xFEFF)));
    EXPECT_EQ(fw::chr(0x41), QStringLiteral("A"));
    EXPECT_EQ(fw::chr(0x10FFFF).size(), 2);
}

// hashText agrees with sameText: every code unit against its upper, lower
// and folded forms, at each place of a four-unit word and in the tail, among
// ASCII (a fold can turn a unit into ASCII: the Kelvin sign is "k"), and a
// surrogate pair across a word's edge. sameText itself answers as the
// comparison ignoring case does.
TEST(Text, HashTextAgreesWithSameText) {
    // Equal hashes are demanded only when the texts compare equal, since different texts may
    // collide.
    auto check = [](const QString& a, const QString& b) {
        const bool same = fw::sameText(a, b);
        EXPECT_EQ(same, a.compare(b, Qt::CaseInsensitive) == 0) << qPrintable(a) << " / " << qPrintable(b);
        if (same) {
            EXPECT_EQ(fw::hashText(a), fw::hashText(b)) << qPrintable(a) << " / " << qPrintable(b);
        }
    };
    // With one unit inserted, these put it alone, fourth in the first word, third, first after a
    // full word, and first.
    const QString places[] = {QStringLiteral("%1"), QStringLiteral("abc%1"), QStringLiteral("ab%1defgh"),
                              QStringLiteral("abcd%1"), QStringLiteral("%1bcdEFG")};
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString unit = QString(QChar(char16_t(c)));
        // A mapped form need not compare equal: dotless i (0x131) uppercases to "I", yet the two
        // fold differently. That is why check takes the expected answer from Qt.
        for (const char32_t other : {QChar::toUpper(c), QChar::toLower(c), QChar::toCaseFolded(c)}) {
            if (other == c || other > 0xFFFF)
                continue;
            for (const QString& place : places)
                check(place.arg(unit), place.arg(QString(QChar(char16_t(other)))));
        }
    }
    const char32_t upper[] = {0x10400}, lower[] = {0x10428};
    const QString bigU = QString::fromUcs4(upper, 1), bigL = QString::fromUcs4(lower, 1);
    // Uppercasing turns bigL into bigU as well, so only the letters around the pair differ here;
    // the next check compares the two forms themselves.
    for (const QString& place : places)
        check(place.arg(bigU), place.arg(bigL).toUpper());
    check(QStringLiteral("abc") + bigU + QStringLiteral("xyz"), QStringLiteral("ABC") + bigL + QStringLiteral("XYZ"));
    check(QStringLiteral("KEY"), QStringLiteral("key"));
    check(QStringLiteral("key"), QStringLiteral("keys"));
    check(QStringLiteral("abc") + QChar(0x212A), QStringLiteral("abck"));
    EXPECT_EQ(fw::hashText(QStringLiteral("abc") + QChar(0x212A)), fw::hashText(QStringLiteral("ABCK")));
    // Different keys spread: no two of these share a hash.
    QSet<std::size_t> seen;
    // A set drops repeats, so its size reaches 20000 only if the hashes all differ. The keys are
    // four to eight units long.
    for (int i = 0; i < 20000; ++i)
        seen.insert(fw::hashText(QStringLiteral("key") + QString::number(i)));
    EXPECT_EQ(seen.size(), 20000);
    EXPECT_NE(fw::hashText(QStringLiteral("a")), fw::hashText(QStringLiteral("a"), 1)) << "the seed counts";
}

struct ValCase {
    const char* text;
    double value;
};

// The longest numeric start of the text counts, and 0 results when there is none. An exponent
// without digits is left out ("5e" is 5), and overflow gives infinity.
TEST(Numbers, ValTable) {
    const ValCase cases[] = {
        {"12abc", 12},   {"1,234", 1},     {"  -3.5", -3.5}, {"+7", 7},      {"abc", 0},
        {"", 0},         {"1e3", 1000},    {"2E-2x", 0.02},  {"5e", 5},      {"&hFF", 255},
        {"&o17", 15},    {"&b101", 5},     {".5", 0.5},      {"-.25", -0.25}, {"1e400", INFINITY},
        {"&hz", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fw::val(QString::fromUtf8(c.text)), c.value);
    }
}

// Short numbers, the most common fields of a grid file, are read without
// from_chars; the value must be the one from_chars (strtod) gives.
TEST(Numbers, ValReadsShortNumbersAsStrtodDoes) {
    // strtod takes its decimal point from the C locale, so this object must live until the last
    // call below.
    const tvtest::CLocaleScope cLocale;
    const ValCase cases[] = {
        {"123456789012345", 123456789012345.0}, {"1234567890123456789", 1234567890123456789.0},
        {"-12.", -12},  {"7,5", 7},  {"3 ", 3},  {"0012", 12},  {"417.25", 417.25},  {"-0.1", -0.1},
        {"1.5.3", 1.5}, {"2.5e2", 250}, {"12345678901234.56", 12345678901234.56},
        {"0.1234567890123456789", 0.1234567890123456789},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fw::val(QString::fromUtf8(c.text)), c.value);
    }
    // Negative zero equals zero under EXPECT_EQ, so the sign has to be tested separately.
    EXPECT_TRUE(std::signbit(fw::val(QStringLiteral("-0"))));
    EXPECT_TRUE(std::signbit(fw::val(QStringLiteral("-0.00"))));
    EXPECT_FALSE(std::signbit(fw::val(QStringLiteral("+0"))));
    std::mt19937_64 random(42);
    for (int i = 0; i < 4000; ++i) {
        // Shifting by 0 to 63 bits varies the length from one digit to twenty. Odd i gives a minus
        // sign.
        std::string text = std::string(i % 2 ? "-" : "") + std::to_string(random() >> (random() % 64));
        if (i % 4 >= 2) {
            // A point somewhere among the digits.
            const std::size_t digitsFrom = i % 2 ? 1 : 0;
            // The point goes after at least one digit and may come last: "-57" becomes "-5.7" or
            // "-57.".
            text.insert(digitsFrom + 1 + random() % (text.size() - digitsFrom), ".");
        }
        EXPECT_EQ(fw::val(QString::fromStdString(text)), std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(Numbers, StrWritesWholeNumbersPlainAndOthersShortest) {
    EXPECT_EQ(fw::str(3.0), QStringLiteral("3"));
    EXPECT_EQ(fw::str(-42.0), QStringLiteral("-42"));
    EXPECT_EQ(fw::str(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(fw::str(1e20), QStringLiteral("1e+20"));
    // The sign of negative zero is dropped in writing, so it does not survive a round trip.
    EXPECT_EQ(fw::str(-0.0), QStringLiteral("0"));
    for (double d : {0.1, 1.0 / 3.0, 123456.789, 1e-300, 6.02214076e23})
        EXPECT_EQ(fw::val(fw::str(d)), d) << fw::str(d).toStdString();
}

// Truncation goes toward zero, so -2.9 gives -2 and not -3. In C++ a plain cast of NaN or an
// out-of-range value is undefined, so these inputs need answers of their own.
TEST(Numbers, ToInt64TruncatesAndSaturates) {
    EXPECT_EQ(fw::toInt64(2.9), 2);
    EXPECT_EQ(fw::toInt64(-2.9), -2);
    EXPECT_EQ(fw::toInt64(std::nan("")), 0);
    EXPECT_EQ(fw::toInt64(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(fw::toInt64(-1e30), std::numeric_limits<std::int64_t>::min());
    // 3e9 fits 64 bits but not 32; it must stop at 2147483647 and not wrap to a negative number.
    EXPECT_EQ(fw::toInt32(3e9), std::numeric_limits<std::int32_t>::max());
}

} // namespace
