/*
 * Checks how a rating construct turns what it stores into numbers, real scale values, bands and
 * texts, and back again. A stored number is the offset from the lower end of the scale, and a
 * stored symbol such as "?" stands in place of a number and reads as the middle. Tests build a
 * small grid and a construct on it with the ctk helpers, then read through the getters. Some
 * getters take a display position, which goes through the grid's element order, while their Raw
 * twins take the stored index. The rev flag mirrors results that depend on direction and leaves
 * the stored values alone.
 */
#include <gtest/gtest.h>

#include "ConstructTestKit.h"

namespace {

class ConstructValues : public ::testing::Test {
protected:
    void SetUp() override { ctk::init(); }
};

TEST_F(ConstructValues, NumbersOnTheFourScales) {
    auto g = ctk::grid(4);
    // Scale 1 to 5: stored 0, 2, 4 and an open value.
    auto c = ctk::scale(1, 5, "q", {0, 2, 4, "?"}, g);
    // Stored 2 on the scale 1 to 5 gives num 2 / 4 * 2 - 1 = 0, val 2, real 1 + 2 = 3 and band 1.
    // Reversal flips the sign of num and swaps bands 0 and 2, but val and real keep their values.
    struct Row {
        const char* name;
        bool rev;
        std::int64_t position;
        double num, val, real;
        std::uint8_t code;
        std::int64_t band;
    } rows[] = {
        {"low end", false, 0, -1, 0, 1, 0, 0},
        {"middle", false, 1, 0, 2, 3, 0, 1},
        {"high end", false, 2, 1, 4, 5, 0, 2},
        {"open value", false, 3, 0, 2, 3, 1, 1},
        {"low end reversed", true, 0, 1, 0, 1, 0, 2},
        {"high end reversed", true, 2, -1, 4, 5, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        c->rev = row.rev;
        EXPECT_DOUBLE_EQ(c->GetNum(row.position), row.num);
        EXPECT_DOUBLE_EQ(c->GetRawNum(row.position), row.num);
        EXPECT_DOUBLE_EQ(c->GetVal(row.position), row.val);
        EXPECT_DOUBLE_EQ(c->GetRawVal(row.position), row.val);
        // Starts at a value no row expects, so a call that leaves the code unwritten fails.
        std::uint8_t code = 99;
        EXPECT_DOUBLE_EQ(c->GetVal(row.position, code), row.real);
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(c->GetTernary(row.position), row.band);
    }
}

TEST_F(ConstructValues, MetaCodesAndOffsets) {
    auto g = ctk::grid(2);
    // The lower end is negative: stored 3 means -3 + 3 = 0. The "~" also reads as 0, the middle,
    // so just the code tells the two apart.
    auto c = ctk::scale(-3, 3, "", {3, "~"}, g);
    std::uint8_t code = 99;
    EXPECT_DOUBLE_EQ(c->GetVal(0, code), 0);
    EXPECT_EQ(code, 0);
    EXPECT_DOUBLE_EQ(c->GetNum(0), 0);
    EXPECT_DOUBLE_EQ(c->GetVal(1, code), 0);
    EXPECT_EQ(code, 5);
}

TEST_F(ConstructValues, ScaleWithEqualEndsIsItsMiddle) {
    auto g = ctk::grid(2);
    // The range is 3 - 3 = 0, so the usual division by the range has no answer; any stored number
    // must land on the middle instead.
    auto c = ctk::scale(3, 3, "", {0, 2}, g);
    for (std::int64_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(c->GetNum(i), 0);
        EXPECT_EQ(c->GetTernary(i), 1);
    }
}

TEST_F(ConstructValues, BandsUseTheWrittenLimits) {
    // On seven points the stored 2 is -1/3, below -0.3333 in single precision.
    auto g = ctk::grid(7);
    auto c = ctk::scale(1, 7, "", {0, 1, 2, 3, 4, 5, 6}, g);
    // Stored 4 is the mirror case: 4 / 6 * 2 - 1 = 1/3 lies just above 0.3333 and falls in band 2,
    // leaving the middle band to stored 3 alone.
    const std::int64_t bands[] = {0, 0, 0, 1, 2, 2, 2};
    for (std::int64_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c->GetTernary(i), bands[i]);
    }
}

TEST_F(ConstructValues, DisplayPositionAgainstStoredIndex) {
    // Position 0 shows element 2, whose stored 4 is the high end; position 1 shows element 0.
    auto g = ctk::grid(3, {2, 0, 1});
    auto c = ctk::scale(1, 5, "", {0, 2, 4}, g);
    EXPECT_DOUBLE_EQ(c->GetNum(0), 1);      // element 2
    EXPECT_DOUBLE_EQ(c->GetRawNum(0), -1);  // element 0
    EXPECT_DOUBLE_EQ(c->GetVal(1), 0);      // element 0
}

TEST_F(ConstructValues, EndsOfTheScale) {
    auto c = ctk::scale(1, 5, "");
    EXPECT_DOUBLE_EQ(c->GetNumRange(), 4);
    EXPECT_DOUBLE_EQ(c->GetEndValue(false), 1);
    EXPECT_DOUBLE_EQ(c->GetEndValue(true), 5);
    c->rev = true;
    EXPECT_DOUBLE_EQ(c->GetEndValue(false), 5);
    EXPECT_DOUBLE_EQ(c->GetEndValue(true), 1);
    // The construct is still reversed here, yet the pair form returns the lower end first, unlike
    // GetEndValue.
    double hi = 0;
    EXPECT_DOUBLE_EQ(c->GetEndValues(hi), 1);
    EXPECT_DOUBLE_EQ(hi, 5);
}

TEST_F(ConstructValues, StoredFormText) {
    struct Row {
        const char* name;
        const char* text;
        fw::Variant stored;
    } rows[] = {
        {"rounded", "2.6", fw::Variant::fromInt64(3)},
        {"code and more", "*abc", fw::Variant("*")},
        {"open", "?", fw::Variant("?")},
        {"no number", "abc", fw::Variant::fromInt64(0)},
        {"empty", "", fw::Variant::fromInt64(0)},
        {"negative", "-1.4", fw::Variant::fromInt64(-1)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh construct for every row, so no row sees the value written by the one before.
        auto c = ctk::scale(1, 5, "", {"?"});
        c->SetRawValStr(0, row.text);
        // The type is compared too, because a number kept as text would later be read as a symbol
        // or not at all.
        EXPECT_EQ(c->Value(0).typeCode(), row.stored.typeCode());
        EXPECT_EQ(c->Value(0), row.stored);
    }
    // The base stores "?" for any typed value.
    auto c = ctk::scale(1, 5, "", {2});
    // The qualified name calls the base version directly, even if the construct's own class
    // overrides it.
    c->tv::Construct::SetValStr(0, "3");
    EXPECT_EQ(c->Value(0).toString(), "?");
}

TEST_F(ConstructValues, MetaCounts) {
    // The text lists symbols in a fixed order, whatever order they are stored in. The number adds
    // one amount per symbol present: "?" gives 1 however often it occurs, "*" 2, "~" and "^"
    // together 20, and "!" 8, which makes 31.
    struct Row {
        const char* name;
        std::initializer_list<ctk::V> values;
        const char* counts;
        std::int64_t used;
    } rows[] = {
        {"open and any", {"?", 3, "?", "*"}, "2 ?, 1 *", 3},
        {"inapplicable before none", {"^", "~"}, "1 ~, 1 ^", 20},
        {"every code", {"!", "^", "~", "*", "?"}, "1 ?, 1 *, 1 ~, 1 ^, 1 !", 31},
        {"numbers only", {1, 2}, "", 0},
    };
    auto g = ctk::grid(0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = ctk::scale(1, 5, "", row.values, g);
        EXPECT_EQ(c->GetMetaStr(), row.counts);
        EXPECT_EQ(c->GetMetaUsed(), row.used);
    }
}

TEST_F(ConstructValues, MetaUsedGoesThroughTheGridsSymbols) {
    auto g = ctk::grid(0);
    g->setData("?", "-");
    g->CreateMetaMaps();
    // A stored code is still its own symbol's code; an unmapped text adds nothing.
    auto c = ctk::scale(1, 5, "", {"?", "x"}, g);
    EXPECT_EQ(c->GetMetaUsed(), 1);
}

} // namespace
