#include "framework/core/Variant.h"

#include <cmath>
#include <limits>
#include <unordered_set>

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"

using fw::Variant;

namespace {

class Thing : public fw::Object {
public:
    QString className() const override { return QStringLiteral("Thing"); }
};

TEST(Variant, KindsCarryThePlatformCodes) {
    struct Row {
        const char* name;
        Variant v;
        int code;
    };
    const Row rows[] = {
        {"nil", Variant(), 0},
        {"int", Variant(7), 2},
        {"int64", Variant(std::int64_t(7)), 3},
        {"long long", Variant(7LL), 3},
        {"unsigned", Variant(7u), 3},
        {"single", Variant(1.5f), 4},
        {"double", Variant(1.5), 5},
        {"text", Variant("a"), 8},
        {"object", Variant(fw::Ref<Thing>::make()), 9},
        {"nil object", Variant(fw::Ref<Thing>()), 0},
        {"boolean", Variant(true), 11},
        {"colour", Variant::fromColor(0xFF0000u), 16},
        {"bytes", Variant(QByteArray("ab")), 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.v.typeCode(), row.code);
    }
}

TEST(Variant, ConvertsToText) {
    struct Row {
        const char* name;
        Variant v;
        QString text;
    };
    const Row rows[] = {
        {"nil", Variant(), ""},
        {"int", Variant(-42), "-42"},
        {"int64", Variant::fromInt64(1234567890123LL), "1234567890123"},
        {"double whole", Variant(3.0), "3"},
        {"double fraction", Variant(0.1), "0.1"},
        {"single shortest", Variant(0.1f), "0.1"},
        {"single whole", Variant(2.0f), "2"},
        {"true", Variant(true), "True"},
        {"false", Variant(false), "False"},
        {"colour", Variant::fromColor(0x00FF8000u), "&h00FF8000"},
        {"bytes as UTF-8", Variant(QByteArray("caf\xc3\xa9")), QString::fromUtf8("caf\xc3\xa9")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.v.toString(), row.text);
    }
}

TEST(Variant, ConvertsToNumbersAndBooleans) {
    struct Row {
        const char* name;
        Variant v;
        double d;
        std::int64_t i64;
        std::int32_t i32;
        bool b;
    };
    const Row rows[] = {
        {"nil", Variant(), 0, 0, 0, false},
        {"text number", Variant("12abc"), 12, 12, 12, false},
        {"text hex", Variant("&hFF"), 255, 255, 255, false},
        {"text true any case", Variant("tRUe"), 0, 0, 0, true},
        {"text other", Variant("yes"), 0, 0, 0, false},
        {"boolean", Variant(true), 1, 1, 1, true},
        {"real truncates", Variant(-2.7), -2.7, -2, -2, true},
        {"zero", Variant(0.0), 0, 0, 0, false},
        {"NaN", Variant(std::nan("")), std::nan(""), 0, 0, true},
        {"int64 to int32 keeps low bits", Variant::fromInt64(0x100000005LL), 4294967301.0, 0x100000005LL, 5, true},
        {"huge real saturates", Variant(1e30), 1e30, std::numeric_limits<std::int64_t>::max(),
         std::numeric_limits<std::int32_t>::max(), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (std::isnan(row.d))
            EXPECT_TRUE(std::isnan(row.v.toDouble()));
        else
            EXPECT_EQ(row.v.toDouble(), row.d);
        EXPECT_EQ(row.v.toInt64(), row.i64);
        EXPECT_EQ(row.v.toInt32(), row.i32);
        EXPECT_EQ(row.v.toBool(), row.b);
    }
}

TEST(Variant, ObjectsConvertOnlyToObjects) {
    auto t = fw::Ref<Thing>::make();
    Variant v(t);
    EXPECT_TRUE(v.toObject() == t);
    EXPECT_TRUE(v.toRef<Thing>() == t);
    EXPECT_EQ(v.toObject()->className(), QStringLiteral("Thing"));
    EXPECT_THROW(v.toString(), fw::TypeMismatchException);
    EXPECT_THROW(v.toDouble(), fw::TypeMismatchException);
    EXPECT_THROW(Variant(3).toObject(), fw::TypeMismatchException);
    EXPECT_TRUE(Variant().toObject().isNil());

    struct Other : fw::Object {};
    EXPECT_THROW(v.toRef<Other>(), fw::IllegalCastException);
}

TEST(Variant, Equality) {
    auto t1 = fw::Ref<Thing>::make();
    auto t2 = fw::Ref<Thing>::make();
    struct Row {
        const char* name;
        Variant a, b;
        bool equal;
    };
    const Row rows[] = {
        {"nil nil", Variant(), Variant(), true},
        {"texts ignore case", Variant("CrossPlot"), Variant("Crossplot"), true},
        {"different texts", Variant("a"), Variant("b"), false},
        {"int32 int64", Variant(10), Variant::fromInt64(10), true},
        {"int32 double", Variant(10), Variant(10.0), true},
        {"int32 double fraction", Variant(10), Variant(10.5), false},
        {"single double", Variant(0.5f), Variant(0.5), true},
        {"int64 beyond 2^53 exact", Variant::fromInt64((1LL << 53) + 1), Variant(double(1LL << 53)), false},
        {"number and its text", Variant(10), Variant("10"), false},
        {"same object", Variant(t1), Variant(fw::Ref<fw::Object>(t1)), true},
        {"other object", Variant(t1), Variant(t2), false},
        {"nil and zero", Variant(), Variant(0), false},
        {"nil and empty text", Variant(), Variant(""), false},
        {"boolean and 1", Variant(true), Variant(1), false},
        {"colours", Variant::fromColor(5), Variant::fromColor(5), true},
        {"bytes exact", Variant(QByteArray("A")), Variant(QByteArray("a")), false},
        {"NaN", Variant(std::nan("")), Variant(std::nan("")), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a == row.b, row.equal);
        EXPECT_EQ(row.b.equals(row.a), row.equal);
        if (row.equal) {
            EXPECT_EQ(row.a.hash(), row.b.hash());
        }
    }
}

TEST(Variant, CompareFollowsTheSystemOrder) {
    struct Row {
        const char* name;
        Variant a, b;
        int result; // +1: a orders before b
    };
    const Row rows[] = {
        {"same kind by value", Variant(9), Variant(10), 1},
        {"same kind after", Variant(2.5), Variant(-1.0), -1},
        {"equal", Variant(3), Variant(3), 0},
        {"int32 10 before double 9.5 by text", Variant(10), Variant(9.5), 1},
        {"int32 10 before int64 9 by text", Variant(10), Variant::fromInt64(9), 1},
        {"texts that hold numbers compare as texts", Variant("10"), Variant("9"), 1},
        {"texts ignore case", Variant("apple"), Variant("BANANA"), 1},
        {"texts equal ignoring case", Variant("Abc"), Variant("aBC"), 0},
        {"number and text by text", Variant("b"), Variant(5), -1},
        {"int64 exact beyond 2^53", Variant::fromInt64((1LL << 53) + 1), Variant::fromInt64(1LL << 53), -1},
        {"nil nil", Variant(), Variant(), 0},
        {"booleans by value", Variant(false), Variant(true), 1},
        {"nil after text (higher code first)", Variant(), Variant("a"), -1},
        {"boolean before number", Variant(true), Variant(1), 1},
        {"objects give 0", Variant(fw::Ref<Thing>::make()), Variant(fw::Ref<Thing>::make()), 0},
        {"NaN equals its kind", Variant(std::nan("")), Variant(1.0), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fw::compareVariant(row.a, row.b), row.result);
        EXPECT_EQ(fw::compareVariant(row.b, row.a), -row.result);
    }
}

TEST(Variant, NegativeSortTypePutsLowerKindCodesFirst) {
    EXPECT_EQ(fw::compareVariant(Variant(), Variant("a"), -1), 1);
    EXPECT_EQ(fw::compareVariant(Variant(true), Variant(1), -1), -1);
    // Values of kinds that compare by value ignore the sort type.
    EXPECT_EQ(fw::compareVariant(Variant(1), Variant(2), -1), 1);
}

TEST(Variant, ServesAsHashKey) {
    std::unordered_set<Variant> set{Variant("Key"), Variant(10), Variant(2.5)};
    EXPECT_TRUE(set.contains(Variant("KEY")));
    EXPECT_TRUE(set.contains(Variant::fromInt64(10)));
    EXPECT_TRUE(set.contains(Variant(10.0)));
    EXPECT_FALSE(set.contains(Variant("10")));
}

} // namespace
