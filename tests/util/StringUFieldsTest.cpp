/*
 * Checks how StringU takes delimited text apart and puts it together again: fields by number,
 * numeric fields, replacement, joining, and splitting by pattern or by marker pair. Field numbers
 * start at 1, and most checks sit at the edges, such as field 0, a field past the end, empty text
 * or an empty field. Tables of rows feed the calls with many variants, with SCOPED_TRACE naming
 * the failing row. The calls take their input as arguments and hand back a result, so the tests
 * can run in any order.
 */
#include "util/StringU.h"

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;
using fw::Variant;

struct GetCase {
    const char* name;
    QString text;
    StringU::ArgList args;
    QString expected;
};

// The list is read by content: a leading string is the delimiter, otherwise a tab is used. No
// number returns the count, one number a field, two numbers a range, and -1 as the end means
// through the last field. A single field outside the text gives an empty string, as does a
// reversed range. A range starting past the end differs: {5, 7} on three fields gives the last
// one, "c".
TEST(StringUFields, SGetArgumentRules) {
    const QString abc = QStringLiteral("a\tb\tc");
    const GetCase cases[] = {
        {"count", abc, {}, "3"},
        {"count with delimiter only", QStringLiteral("a, b"), {", "}, "2"},
        {"one field", abc, {2}, "b"},
        {"field past the end", abc, {4}, ""},
        {"field zero", abc, {0}, ""},
        {"rest", abc, {2, -1}, "b\tc"},
        {"range", abc, {2, 3}, "b\tc"},
        {"reversed range", abc, {3, 2}, ""},
        {"range beyond the end", abc, {5, 7}, "c"},
        {"other delimiter, whole rest", QStringLiteral("a, b, c"), {", ", 1, -1}, "a, b, c"},
        {"delimiter ignores case", QStringLiteral("1x2X3"), {"x", 3}, "3"},
        {"empty text field", QString(), {1}, ""},
        {"empty text range", QString(), {1, 3}, ""},
        {"empty text rest", QString(), {2, -1}, ""},
        {"numbers as doubles", abc, {Variant(2.0), Variant(3.0)}, "b\tc"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StringU::sGet(row.text, row.args), row.expected);
    }
}

// The wrappers share the argument rules of sGet and differ in the type they return. With no number
// given, sGetV hands back the field count as an Int64 variant.
TEST(StringUFields, TypedWrappers) {
    EXPECT_EQ(StringU::sGetV(QStringLiteral("a\tb\tc")).type(), Variant::Type::Int64);
    EXPECT_EQ(StringU::sGetI(QStringLiteral("x\t12"), {2}), 12);
    // The second field exists but is empty, while in the next check field 5 is missing; both read
    // as 0, so a caller can't tell them from a real zero.
    EXPECT_EQ(StringU::sGetI(QStringLiteral("x\t"), {2}), 0);
    EXPECT_EQ(StringU::sGetI(QStringLiteral("x"), {5}), 0);
    EXPECT_DOUBLE_EQ(StringU::sGetD(QStringLiteral("1.5\t2.25"), {2}), 2.25);
}

// Zero is treated differently by end value. As a single field it gives an empty string, with a
// positive end it throws, and with -1 as the end it returns the whole text.
TEST(StringUFields, RangeBeforeFirstFieldIsOutOfBounds) {
    EXPECT_THROW(StringU::sGet(QStringLiteral("a\tb"), {0, 2}), fw::OutOfBoundsException);
    EXPECT_EQ(StringU::sGet(QStringLiteral("a\tb"), {0, -1}), QStringLiteral("a\tb"));
}

TEST(StringUFields, NumericFields) {
    const QString tab = QStringLiteral("\t");
    // Rounds to the nearest integer instead of cutting off: 2.6 becomes 3. In the next check -2.5
    // becomes -3, so a half goes away from zero.
    EXPECT_EQ(StringU::vai(QStringLiteral("1\t2.6"), tab, 2), 3);
    EXPECT_EQ(StringU::vai(QStringLiteral("-2.5"), tab, 1), -3);
    EXPECT_EQ(StringU::va(QStringLiteral("x"), tab, 1), 0.0);
    EXPECT_EQ(StringU::va(QStringLiteral("1"), tab, 9), 0.0);
    // The field is read as hexadecimal: 1 * 16 + 15 = 31.
    EXPECT_EQ(StringU::vah(QStringLiteral("1F"), tab, 1), 31);
    // Starts at a value neither call produces, so the check for 255 proves that the out parameter
    // was written.
    double hex = -1;
    // One field can carry two numbers parted by a blank. The decimal 3 is returned and the
    // hexadecimal ff goes to the last parameter as 255.
    EXPECT_EQ(StringU::va2DecHex(QStringLiteral("a\t3 ff"), tab, 2, hex), 3.0);
    EXPECT_EQ(hex, 255.0);
    EXPECT_EQ(StringU::va2DecHex(QStringLiteral("7"), tab, 1, hex), 7.0);
    // The variable still held 255 from the call before, so this shows that a field without a
    // second number resets it to 0.
    EXPECT_EQ(hex, 0.0);
}

TEST(StringUFields, ReplaceAndRest) {
    const QString comma = QStringLiteral(",");
    EXPECT_EQ(StringU::ReplaceNthField(QStringLiteral("a,b,c"), QStringLiteral("X"), comma, 2), QStringLiteral("a,X,c"));
    // Field 4 of three doesn't exist, and the text comes back unchanged; no empty fields are added
    // to reach it.
    EXPECT_EQ(StringU::ReplaceNthField(QStringLiteral("a,b,c"), QStringLiteral("X"), comma, 4), QStringLiteral("a,b,c"));
    EXPECT_EQ(StringU::ReplaceNthField(QStringLiteral("a,b,c"), QStringLiteral("X"), comma, 1), QStringLiteral("X,b,c"));
    // The two functions must agree for fields 1 to 3 and also for 4, one past the end. The empty
    // middle field makes sure that adjacent delimiters aren't merged.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(StringU::RestOfFields(QStringLiteral("a,,c"), comma, n), StringU::sRest(QStringLiteral("a,,c"), comma, n));
    }
    // The trailing comma opens a third, empty field, so the rest from there is empty.
    EXPECT_EQ(StringU::sRest(QStringLiteral("a,b,"), comma, 3), QString());
    EXPECT_EQ(StringU::sRest(QStringLiteral("a, b, c"), QStringLiteral(", "), 2), QStringLiteral("b, c"));
}

TEST(StringUFields, Joining) {
    fw::Array<Variant> values{Variant(""), Variant("a"), Variant(""), Variant("b")};
    // Empty values are skipped together with their separator, which leaves "a, b" between the
    // prefix and the suffix. When nothing is left, as in the next check, the prefix and suffix are
    // dropped too.
    EXPECT_EQ(StringU::StrConcat(QStringLiteral(" ["), QStringLiteral(", "), QStringLiteral("]"), values),
              QStringLiteral(" [a, b]"));
    EXPECT_EQ(StringU::StrConcat(QStringLiteral(" ["), QStringLiteral(", "), QStringLiteral("]"),
                                 fw::Array<Variant>{Variant(""), Variant("")}),
              QString());
    // Unlike StrConcat, this keeps empty values, so four values always give three separators.
    EXPECT_EQ(StringU::JoinVariants(values, QStringLiteral("|")), QStringLiteral("|a||b"));
    EXPECT_EQ(StringU::JoinVariants(fw::Array<Variant>{Variant(1), Variant(2.5), Variant(true)}, QStringLiteral(",")),
              QStringLiteral("1,2.5,True"));

    auto dict = fw::Dictionary::create();
    EXPECT_EQ(StringU::DictToString(dict, QStringLiteral("\n")), QString());
    dict->setValue("k", 1);
    dict->setValue("j", "v");
    // The entries come in the order they were added, k before j, and the separator also follows
    // the last one.
    EXPECT_EQ(StringU::DictToString(dict, QStringLiteral("\n")), QStringLiteral("k: 1\nj: v\n"));

    const auto sv = StringU::SV({QStringLiteral("x"), QStringLiteral("y")});
    // The upper bound is the last index, so two items give 1 and an empty array gives -1. ASSERT
    // stops the test here, before index 1 is read.
    ASSERT_EQ(sv.ubound(), 1);
    EXPECT_EQ(sv[1].toString(), QStringLiteral("y"));
    EXPECT_EQ(StringU::SV(fw::Array<QString>()).ubound(), -1);

    const auto ints = StringU::StrArray(QStringLiteral("3,x,12"), QStringLiteral(","));
    // Text that isn't a number becomes 0 instead of being left out, so the later numbers keep
    // their positions.
    EXPECT_EQ(ints, (fw::Array<std::int64_t>{3, 0, 12}));
}

// sSplit returns the captured groups of a match, not the text between matches. The array is
// therefore empty both when nothing matches and when the pattern has no group, as with "b" in
// "abc". sDecompose cuts the text into successive matches and appends what is left.
TEST(StringUFields, RegexSplitters) {
    const QString label = QStringLiteral("^\\s*(-?[0-9]+\\.?[0-9]*)\\s+(-?[0-9]+\\.?[0-9]*)\\s+(.*)");
    EXPECT_EQ(StringU::sSplit(QStringLiteral("12 34 label"), label),
              (fw::Array<QString>{QStringLiteral("12"), QStringLiteral("34"), QStringLiteral("label")}));
    EXPECT_TRUE(StringU::sSplit(QStringLiteral("label"), label).isEmpty());
    EXPECT_TRUE(StringU::sSplit(QStringLiteral("abc"), QStringLiteral("b")).isEmpty());
    EXPECT_THROW(StringU::sSplit(QStringLiteral("x"), QStringLiteral("(")), fw::RegExException);

    // The lazy group ends at the nearest tab or vertical tab and includes it, so the pieces joined
    // together give the input again. The remainder is appended even when empty: "a\t" yields two
    // pieces.
    const QString tabs = QStringLiteral("(.*?[\\x09\\x0b])");
    EXPECT_EQ(StringU::sDecompose(QStringLiteral("a\tb\vc"), tabs),
              (fw::Array<QString>{QStringLiteral("a\t"), QStringLiteral("b\v"), QStringLiteral("c")}));
    EXPECT_EQ(StringU::sDecompose(QStringLiteral("plain"), tabs), fw::Array<QString>{QStringLiteral("plain")});
    EXPECT_EQ(StringU::sDecompose(QStringLiteral("a\t"), tabs),
              (fw::Array<QString>{QStringLiteral("a\t"), QString()}));
}

// Pieces alternate between text outside and inside the markers, starting outside, so empty pieces
// are kept to hold the positions. The first closing marker ends a piece, whatever was opened in
// between. An opening marker that is never closed stays in the last piece, as in "[b".
TEST(StringUFields, SplitByMarkers) {
    struct Row {
        const char* name;
        QString text;
        fw::Array<QString> pieces;
    };
    const Row rows[] = {
        {"unclosed", QStringLiteral("x[a]y[b"), {"x", "a", "y", "[b"}},
        {"closed", QStringLiteral("x[a]"), {"x", "a", ""}},
        {"no marker", QStringLiteral("plain"), {"plain"}},
        {"no nesting", QStringLiteral("[a[b]c]"), {"", "a[b", "c]"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StringU::sSplitPS(row.text, QStringLiteral("["), QStringLiteral("]")), row.pieces);
    }
}

} // namespace
