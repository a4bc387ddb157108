#include <gtest/gtest.h>

#include "ConstructTestKit.h"

namespace {

class ConstructCompare : public ::testing::Test {
protected:
    void SetUp() override { ctk::init(); }
};

// The positions of a vector as text: "2 4 0 1 3".
QString positions(const tv::VariantVector& v) {
    QStringList parts;
    for (std::int64_t i = 0; i < v.Count(); ++i)
        parts.append(v[i].toString());
    return parts.join(' ');
}

TEST_F(ConstructCompare, OpenValues) {
    struct Row {
        const char* name;
        std::initializer_list<ctk::V> values;
        bool any, all;
        std::int64_t open;
    } rows[] = {
        {"no values", {}, false, true, 0},
        {"mixed", {1, "?", "!", "?"}, true, false, 2},
        {"all open", {"?", "?"}, true, true, 2},
        {"rated", {1, 2}, false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = ctk::scale(1, 5, "", row.values);
        c->mPriority = row.any ? 0 : 128 + 1024;
        EXPECT_EQ(c->AnyOpen(), row.any);
        EXPECT_EQ(c->AllOpen(), row.all);
        EXPECT_EQ(c->GetNumberOpen(), row.open);
        c->SelectIfAnyOpen();
        EXPECT_EQ(c->Selected(), row.any);
        EXPECT_EQ(c->mPriority & 1024u, row.any ? 0u : 1024u);
    }
}

TEST_F(ConstructCompare, SameElementValues) {
    auto c = ctk::scale(1, 5, "", {3, 3, "?", "?", 2.0});
    EXPECT_TRUE(c->SameElementValues(0, 1));
    EXPECT_TRUE(c->SameElementValues(2, 3));
    EXPECT_FALSE(c->SameElementValues(0, 2));
    EXPECT_FALSE(c->SameElementValues(0, 4));
    EXPECT_THROW(c->SameElementValues(0, 9), fw::OutOfBoundsException);
}

TEST_F(ConstructCompare, SameConstructByEndTexts) {
    auto make = [](const QString& name, const QString& left, const QString& right, double max) {
        auto c = ctk::scale(1, max, name);
        ctk::entry(*c, left, 1, 1, true);
        ctk::entry(*c, right, max, max, true);
        return c;
    };
    auto a = make("size", "big", "small", 5);
    struct Row {
        const char* name;
        fw::Ref<ctk::Scale> first, second;
        bool reverseSecond;
        bool same;
    } rows[] = {
        {"same poles", a, make("size", "big", "small", 5), false, true},
        {"capitals", a, make("SIZE", "BIG", "Small", 7), false, true},
        {"one reversed", a, make("size", "big", "small", 5), true, false},
        {"other kind does not matter", a, [&] {
             auto c = make("size", "big", "small", 5);
             c->code = "F";
             return c;
         }(), false, true},
        {"unnamed equal scales", make("", "", "", 5), make("", "", "", 5), false, true},
        {"unnamed other scale", make("", "", "", 5), make("", "", "", 7), false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.second->rev = row.reverseSecond;
        EXPECT_EQ(row.first->SameConstruct(row.second), row.same);
    }
    EXPECT_THROW(a->SameConstruct({}), fw::NilObjectException);
    EXPECT_FALSE(a->SameConstructID(a));
}

TEST_F(ConstructCompare, ValueOrder) {
    auto c = ctk::scale(1, 5, "");
    struct Row {
        const char* name;
        fw::Variant a, b;
        std::int64_t order;
    } rows[] = {
        {"smaller first", fw::Variant::fromInt64(2), fw::Variant::fromInt64(5), 1},
        {"greater", fw::Variant::fromInt64(5), fw::Variant::fromInt64(2), -1},
        {"equal", fw::Variant::fromInt64(4), fw::Variant::fromInt64(4), 0},
        {"code after number", fw::Variant("?"), fw::Variant::fromInt64(3), -1},
        {"number before code", fw::Variant::fromInt64(3), fw::Variant("?"), 1},
        {"same codes", fw::Variant("?"), fw::Variant("?"), 0},
        {"codes ignore case", fw::Variant("a"), fw::Variant("B"), 1},
        {"doubles by value", fw::Variant(9.5), fw::Variant(10.0), 1},
        {"different numeric kinds", fw::Variant(9.5), fw::Variant::fromInt64(10), 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(c->Compare(row.a, row.b), row.order);
    }
}

TEST_F(ConstructCompare, SortedElements) {
    struct Row {
        const char* name;
        std::initializer_list<ctk::V> values;
        bool ascending;
        const char* metaOrder;
        const char* expected;
    } rows[] = {
        {"ascending", {3, "?", 1, "~", 2}, true, "?!*^~", "2 4 0 1 3"},
        {"descending", {3, "?", 1, "~", 2}, false, "?!*^~", "3 1 0 4 2"},
        {"unlisted code first", {"?", "!", 5, "~"}, true, "~?", "1 2 3 0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = ctk::grid(int(row.values.size()));
        auto c = ctk::scale(0, 9, "", row.values, g);
        EXPECT_EQ(positions(*c->GetSortedE(row.ascending, row.metaOrder, true)), row.expected);
    }
    auto orphan = ctk::scale(0, 9, "", {1});
    EXPECT_THROW(orphan->GetSortedE(true, "?", true), fw::NilObjectException);
}

} // namespace
