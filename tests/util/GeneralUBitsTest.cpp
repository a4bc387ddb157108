/*
 * Checks the small general helpers of GeneralU and ExtendsU: bit counts and flags, array copies,
 * comparators, work on delimited text and number display. The tests are independent of each other
 * and need only GeneralU::Init, which the fixture runs before each one. Many expected values fix
 * an order or a rounding rule that callers see, so a change in one of them is a change in
 * behaviour.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "util/OStream.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;

class GeneralUBits : public ::testing::Test {
protected:
    void SetUp() override { GeneralU::Init(); }
};

TEST_F(GeneralUBits, CountingAndFlags) {
    const std::uint64_t ones = ~std::uint64_t(0);
    EXPECT_EQ(GeneralU::CountBits(0), 0);
    EXPECT_EQ(GeneralU::CountBits(ones), 64);
    // The second argument limits the count to that many of the lowest bits.
    EXPECT_EQ(GeneralU::CountBits(0xFF, 3), 3);
    EXPECT_EQ(GeneralU::CountBits(ones, 0), 0);
    EXPECT_EQ(GeneralU::CountBits(ones, 64), 64);
    EXPECT_EQ(GeneralU::CountBits(ones, 13), 13);
    // Only bits 0 to 62 are counted here, so the set bit 63 is left out and 1 remains.
    EXPECT_EQ(GeneralU::CountBits(0x8000000000000001ull, 63), 1);
    // The second argument is a mask, not a bit number: 5 with mask 2 set is 101 or 010, which is
    // 7. Clearing mask 5 from 7 leaves 010, which is 2.
    EXPECT_EQ(GeneralU::BitSet(5, 2, true), 7u);
    EXPECT_EQ(GeneralU::BitSet(7, 5, false), 2u);
    EXPECT_EQ(GeneralU::MakeFlags({true, false, true}), 5u);
    EXPECT_EQ(GeneralU::MakeFlags({}), 0u);
    // With 65 entries there is one more than the 64 bits can hold; the extra one must neither fail
    // nor disturb the result.
    EXPECT_EQ(GeneralU::MakeFlags(QList<bool>(65, true)), ones);
    EXPECT_TRUE(GeneralU::TestBit(6, 4));
    EXPECT_FALSE(GeneralU::TestBit(6, 1));
    EXPECT_FALSE(GeneralU::TestBit(std::int64_t(ones), std::numeric_limits<std::int64_t>::min()));
}

TEST_F(GeneralUBits, Arrays) {
    EXPECT_TRUE(GeneralU::AppendArrays(fw::Array<double>(), fw::Array<double>()).isEmpty());
    EXPECT_EQ(GeneralU::AppendArrays(fw::Array<double>{1, 2}, fw::Array<double>{3}), (fw::Array<double>{1, 2, 3}));
    // Integer arrays are joined into an array of doubles.
    EXPECT_EQ(GeneralU::AppendArrays(fw::Array<std::int64_t>{1}, fw::Array<std::int64_t>{2}),
              (fw::Array<double>{1, 2}));
    // Halves round away from zero, so 1.5 gives 2 and -1.5 gives -2.
    EXPECT_EQ(GeneralU::AInteger(fw::Array<double>{1.5, -1.5, 2.4}), (fw::Array<std::int64_t>{2, -2, 2}));

    fw::Array2D<double> dest{{1, 2}, {3, 4}};
    // Cloning an empty array empties the target; the old 2 by 2 contents do not stay behind.
    ExtendsU::Clone(dest, fw::Array2D<double>());
    EXPECT_EQ(dest.ubound(1), -1);
    ExtendsU::Clone(dest, fw::Array2D<double>{{9}});
    EXPECT_EQ(dest(0, 0), 9.0);

    OStream s(QStringLiteral("-0"), 10);
    ExtendsU::Write(fw::Array2D<bool>{{true, false}, {false, true}}, &s);
    // Each value is written as a space and a letter, each row ends its line, and an empty line
    // closes the array.
    EXPECT_EQ(s.GetString(true), QStringLiteral(" t f\n f t\n\n"));
}

TEST_F(GeneralUBits, Comparators) {
    // As text "9:30" would come after "10:05", so the times have to be compared by their value.
    EXPECT_EQ(GeneralU::CompareDatesTimes(QStringLiteral("2026-03-01"), QStringLiteral("9:30"),
                                          QStringLiteral("2026-03-01"), QStringLiteral("10:05")),
              -1);
    EXPECT_EQ(GeneralU::CompareDatesTimes(QStringLiteral("2026-03-02"), QStringLiteral("0:00"),
                                          QStringLiteral("2026-03-01"), QStringLiteral("23:59")),
              1);
    // A date that cannot be read makes the result 0, which a caller cannot tell from equal
    // moments.
    EXPECT_EQ(GeneralU::CompareDatesTimes(QStringLiteral("not a date"), QStringLiteral("1:00"),
                                          QStringLiteral("2026-03-01"), QStringLiteral("2:00")),
              0);
    // True sorts before false.
    EXPECT_EQ(GeneralU::CompareBooleans(false, true), 1);
    EXPECT_EQ(GeneralU::CompareBooleans(true, false), -1);
    EXPECT_EQ(GeneralU::CompareBooleans(true, true), 0);

    using fw::Variant;
    // Other text comes before "?", "?" before "~", and a number after "?". Numbers compare by
    // value across types: 10 is above 9.5, though as text it would come first.
    const std::tuple<const char*, Variant, Variant, std::int64_t> rows[] = {
        {"codes in order", Variant("?"), Variant("~"), -1},
        {"number after code", Variant(3), Variant("?"), 1},
        {"other text before ?", Variant("x"), Variant("?"), -1},
        {"equal numbers", Variant(2.5), Variant(2.5), 0},
        {"numbers by value", Variant(10), Variant(9.5), 1},
    };
    for (const auto& [name, x, y, result] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GeneralU::ComparegridValues(x, y), result);
    }
}

TEST_F(GeneralUBits, FieldsAndStretches) {
    // Fields count from 1 and letter case is ignored, so "b" matches the second field; 0 means not
    // found.
    EXPECT_EQ(GeneralU::Find(QStringLiteral("a,B,c"), QStringLiteral("b"), QStringLiteral(",")), 2);
    EXPECT_EQ(GeneralU::Find(QStringLiteral("a,B,c"), QStringLiteral("z"), QStringLiteral(",")), 0);
    // Both markers go along with the text between them. Without a closing marker everything from
    // the opening one on is dropped, so "a<b" leaves "a".
    const std::tuple<const char*, QString, QString> rows[] = {
        {"tags", "x<b>y</b>z", "xyz"},
        {"unclosed", "a<b", "a"},
        {"no marker", "plain", "plain"},
        {"tag at the end", "a<br>", "a"},
    };
    for (const auto& [name, in, out] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GeneralU::RemoveAllFromTo(in, QStringLiteral("<"), QStringLiteral(">")), out);
    }
    EXPECT_EQ(GeneralU::RemoveAllFromTo(QStringLiteral("a/*X*/b"), QStringLiteral("/*x"), QStringLiteral("*/")),
              QStringLiteral("ab"));
}

TEST_F(GeneralUBits, DisplayConversions) {
    EXPECT_EQ(GeneralU::enboo(true), QStringLiteral("t"));
    EXPECT_EQ(GeneralU::enboo(false), QStringLiteral("f"));
    EXPECT_EQ(ExtendsU::Str(true), QStringLiteral("true"));
    // The count is of all characters after the first point, digits or not: "1.2.3 " has "2.3 "
    // after it, which makes 4.
    const std::pair<const char*, std::int64_t> places[] = {{"12.345", 3}, {"12", 0}, {"12.", 0}, {".5", 1}, {"1.2.3 ", 4}};
    for (const auto& [text, n] : places) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GeneralU::GetDecPlace(QString::fromLatin1(text)), n);
    }
    // Trailing zeros are not shown: 1.999 to two places is 2.00 and appears as "2".
    EXPECT_EQ(ExtendsU::RoundStr(1.999, 2), QStringLiteral("2"));
    EXPECT_EQ(ExtendsU::RoundStr(3.14159, 3), QStringLiteral("3.142"));
    EXPECT_EQ(ExtendsU::RoundStr(2.5, 1), QStringLiteral("2.5"));
    EXPECT_EQ(ExtendsU::RoundStr(7.6, 0), QStringLiteral("8"));
}

} // namespace
