/*
 * Checks the StringU functions that turn numbers into text, scan numbers out of text, shape
 * strings and measure their width. Expected texts are compared exactly, so padding and the number
 * of decimals count. The scanners work on a position that starts at 1 and is passed by reference,
 * so one call can continue where another stopped. Measuring is the exception to the otherwise
 * independent calls: StringWidthSetup chooses a font that later width calls use, and must run
 * before them.
 */
#include "util/StringU.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

using namespace tv;

// In the mask, # shows a digit only if there is one and 0 forces a digit, so 0 under "##" leaves
// only padding. The pad goes in front once per missing character, not cut to fit: 7 under "####"
// lacks three, so "ab" is added three times and the result has seven characters. A number wider
// than the mask is kept whole.
TEST(StringUFormat, NStrPadsToTheMask) {
    struct Row {
        const char* name;
        double value;
        QString mask;
        QString pad;
        QString out;
    };
    const Row rows[] = {
        {"right aligned", 7, "###", " ", "  7"},
        {"zero with # only", 0, "##", " ", "  "},
        {"zero with #0", 0, "#0", " ", " 0"},
        {"wider than the mask", 1234, "##", " ", "1234"},
        {"zero places", 5, "00", " ", "05"},
        {"decimals", 3.14159, "0.00", " ", "3.14"},
        {"two-character pad", 7, "####", "ab", "ababab7"},
        {"signed", -2.5, "-##0.00", " ", "  -2.50"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StringU::NStr(row.value, row.mask, row.pad), row.out);
    }
}

TEST(StringUFormat, MasksAndDigits) {
    EXPECT_EQ(StringU::MakeDPFormat(2, true), QStringLiteral("-0.00"));
    EXPECT_EQ(StringU::MakeDPFormat(0, false), QStringLiteral("0"));
    // A negative number of places counts as 0, so no decimal point appears.
    EXPECT_EQ(StringU::MakeDPFormat(-3, true), QStringLiteral("-0"));
    EXPECT_EQ(StringU::HexStr(255, 4), QStringLiteral("00FF"));
    // The width is a minimum: 255 needs two digits and isn't cut to one.
    EXPECT_EQ(StringU::HexStr(255, 1), QStringLiteral("FF"));
    EXPECT_EQ(StringU::HexStr(0x310031, 8), QStringLiteral("00310031"));
    // A negative number is shown as its 64-bit two's complement, which gives sixteen digits
    // whatever smaller width is asked for.
    EXPECT_EQ(StringU::HexStr(-1, 8), QStringLiteral("FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(StringU::HexStr(0, 0), QStringLiteral("0"));
    // The width may go beyond the sixteen digits of a 64-bit value; here eighteen zeros precede
    // FF.
    EXPECT_EQ(StringU::HexStr(255, 20), QStringLiteral("000000000000000000FF"));
    EXPECT_EQ(StringU::OctStr(8, 3), QStringLiteral("010"));
    EXPECT_EQ(StringU::BinStr(5, 4), QStringLiteral("0101"));
    // With an empty pad there is nothing to fill with, so the text stays shorter than the width of
    // 3.
    EXPECT_EQ(StringU::PadStr(QStringLiteral("x"), 3, QString()), QStringLiteral("x"));
    EXPECT_EQ(StringU::Hex64(0), QStringLiteral("0"));
    EXPECT_EQ(StringU::Hex64(~std::uint64_t(0)), QStringLiteral("FFFFFFFFFFFFFFFF"));
    EXPECT_EQ(StringU::Hex64(0x1A2B), QStringLiteral("1A2B"));
    // Needs the full unsigned range, since this value doesn't fit a signed 64-bit integer.
    EXPECT_EQ(StringU::HexToUInt64(QStringLiteral("FFFFFFFFFFFFFFFF")), ~std::uint64_t(0));
    EXPECT_EQ(StringU::HexToUInt64(QStringLiteral("12340000abcd")), 0x12340000ABCDull);
    EXPECT_EQ(StringU::HexToUInt64(QString()), 0u);
    // Unreadable text gives 0, the same as empty text, so the result alone doesn't tell either
    // from a real zero.
    EXPECT_EQ(StringU::HexToUInt64(QStringLiteral("zz")), 0u);
    EXPECT_EQ(StringU::BooStr(false, QStringLiteral("bold")), QStringLiteral("not bold"));
    EXPECT_EQ(StringU::BooStr(true, QStringLiteral("bold")), QStringLiteral("bold"));
}

// Only the exact value 1 takes the singular. The rows -1, 11 and 21 rule out tests on the absolute
// value or on the last digit.
TEST(StringUFormat, ACountTakesTheSingularForOneAlone) {
    const struct {
        std::int64_t count;
        const char* said;
    } rows[] = {{0, "0 grids"}, {1, "1 grid"}, {2, "2 grids"}, {-1, "-1 grids"}, {11, "11 grids"}, {21, "21 grids"}};
    for (const auto& row : rows)
        EXPECT_EQ(StringU::CountStr(row.count, QStringLiteral("grid"), QStringLiteral("grids")), QLatin1String(row.said))
            << row.count;
}

// The input is in microseconds. Milliseconds show three decimals below 10, two below 100 and one
// from there on; seconds start at 1000000. Unit and places are chosen before rounding: 99999 is
// 99.999 msec, still takes two places and so prints as 100.00, and 999999 prints as 1000.0 msec
// instead of moving to seconds.
TEST(StringUFormat, SecsStrChoosesUnitAndPlaces) {
    const std::pair<double, const char*> rows[] = {
        {2500000, "2.500 sec"},    {123456, "123.5 msec"},  {12345, "12.35 msec"},
        {1234, "1.234 msec"},      {1000000, "1.000 sec"},  {999999, "1000.0 msec"},
        {100000, "100.0 msec"},    {99999, "100.00 msec"},
    };
    for (const auto& [us, text] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StringU::SecsStr(us), QString::fromUtf8(text));
    }
}

// On success the position ends just past the number, and on failure it stays at the start. Blanks
// are accepted after the minus but not before it, so "- 12" ends at 5. A point needs a digit in
// front of it but none behind, and an exponent isn't read: "1e5" stops at 2 with the value 1.
TEST(StringUFormat, Scanners) {
    struct Row {
        const char* name;
        QString text;
        bool ok;
        double value;
        qsizetype posAfter;
    };
    const Row numbers[] = {
        {"integer", "12x", true, 12, 3},
        {"minus blank", "- 12", true, -12, 5},
        {"minus letter", "-a", false, 0, 1},
        {"point without digits", "12.", true, 12, 4},
        {"leading point", ".5", false, 0, 1},
        {"negative fraction", "-3.25", true, -3.25, 6},
        {"negative below one", "-0.5", true, -0.5, 5},
        {"no exponent", "1e5", true, 1, 2},
        {"blank before sign", " -1", false, 0, 1},
    };
    for (const auto& row : numbers) {
        SCOPED_TRACE(row.name);
        qsizetype pos = 1;
        double v = 99;
        EXPECT_EQ(StringU::IsNumber(row.text, pos, v), row.ok);
        EXPECT_EQ(pos, row.posAfter);
        // The value is compared only after a successful scan; for failed rows this table makes no
        // statement about it.
        if (row.ok) {
            EXPECT_DOUBLE_EQ(v, row.value);
        }
    }
    qsizetype pos = 1;
    std::int64_t n = 7;
    EXPECT_FALSE(StringU::IsInteger(QStringLiteral("-a"), pos, n));
    // The variable started at 7, so a failed scan does write 0 to it while leaving the position
    // alone.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(pos, 1);
    pos = 2;
    StringU::SkipSpaces(QStringLiteral("a  \tb"), pos);
    // Only blanks are skipped: from 2 the scan passes two of them and stops at the tab.
    EXPECT_EQ(pos, 4);
    // Returns the position just after the prefix, ignoring case, so "he" gives 3 and an empty
    // prefix gives 1. That leaves 0 free to mean no match.
    EXPECT_EQ(StringU::Begins(QStringLiteral("Hello"), QStringLiteral("he")), 3);
    EXPECT_EQ(StringU::Begins(QStringLiteral("Hello"), QStringLiteral("lo")), 0);
    EXPECT_EQ(StringU::Begins(QStringLiteral("Hello"), QString()), 1);
    // Compared as numbers; as text, "10" would sort before "9". Text that isn't a number counts as
    // 0, so the next check is a tie.
    EXPECT_EQ(StringU::CompareStrNumbers(QStringLiteral("10"), QStringLiteral("9")), 1);
    EXPECT_EQ(StringU::CompareStrNumbers(QStringLiteral("x"), QStringLiteral("0")), 0);
    EXPECT_EQ(StringU::CompareStrNumbers(QStringLiteral("-1"), QStringLiteral("2a")), -1);
}

TEST(StringUFormat, Shaping) {
    EXPECT_EQ(StringU::IndentStr(QStringLiteral("x"), 2, QStringLiteral("  ")), QStringLiteral("    x"));
    EXPECT_EQ(StringU::IndentStr(QStringLiteral("x"), -1, QStringLiteral("  ")), QStringLiteral("x"));
    EXPECT_EQ(StringU::sCapitalize(QStringLiteral("élan vital")), QStringLiteral("Élan vital"));
    EXPECT_EQ(StringU::sCapitalize(QString()), QString());
    const QString tag = QStringLiteral("<p CLASS=\"a\" class=\"b\">");
    // Case is ignored and the first match wins, but the result keeps the spelling found in the
    // text.
    EXPECT_EQ(StringU::ExtractPattern(tag, QStringLiteral("class=\"[^\"]*\"")), QStringLiteral("CLASS=\"a\""));
    EXPECT_EQ(StringU::ExtractPattern(tag, QStringLiteral("style=\"[^\"]*\"")), QString());
    // The sizes add up to more than the six bytes. The third block gets the single byte left and
    // the fourth is empty, so there is still one block per size.
    const auto blocks = StringU::GetBlocks(QByteArray("abcdef"), {2, 3, 4, 1});
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_EQ(blocks[0], QByteArray("ab"));
    EXPECT_EQ(blocks[1], QByteArray("cde"));
    EXPECT_EQ(blocks[2], QByteArray("f"));
    EXPECT_TRUE(blocks[3].isEmpty());
}

// Checks relations instead of exact widths, because those depend on the font installed.
TEST(StringUFormat, MeasuringFollowsTheFont) {
    StringU::StringWidthSetup(QStringLiteral("DejaVu Sans"), 12, false, false, false);
    const double narrow = StringU::TextWidth(QStringLiteral("iiii"));
    const double wide = StringU::TextWidth(QStringLiteral("WWWW"));
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow);
    EXPECT_EQ(StringU::StringWidth(QString()), 0);
    StringU::StringWidthSetup(QStringLiteral("DejaVu Sans"), 24, true, false, false);
    // The width under the first setup is kept in a variable, since the second setup changes what
    // later calls measure. Doubling the size should about double the width; the factor 1.5 leaves
    // room for rounding and differing glyph shapes.
    EXPECT_GT(StringU::TextWidth(QStringLiteral("WWWW")), wide * 1.5);
    EXPECT_EQ(StringU::StringWidth(QStringLiteral("WWWW")),
              std::int64_t(std::llround(StringU::TextWidth(QStringLiteral("WWWW")))));
}

} // namespace
