/*
 * Pins down how a bit vector stores its items and shows them: 64 items to a word, item 0 in the
 * lowest bit, text with the highest item first. Str shows the items alone, HStr the whole words
 * with the spare bits beyond the length, and the tests use that difference to look at those bits.
 * Lengths around 64 recur because a word ends there.
 */
#include "util/BitVector.h"

#include <gtest/gtest.h>

#include "util/BitVectorKit.h"
#include "support/TestSupport.h"
#include "util/DataException.h"

namespace {

using tv::BitVector;
using Set = fw::Ref<BitVector>;

using tvtest::makeSet;

fw::Array<std::uint64_t> items(std::initializer_list<std::uint64_t> l) { return fw::Array<std::uint64_t>(QList<std::uint64_t>(l)); }

TEST(BitVector, ShapeAndTextForms) {
    struct Row {
        const char* name;
        std::int64_t n;
        bool fill;
        std::int64_t rbits, bnd;
        QString str, hstr;
    };
    // rbits is the length modulo 64 and bnd the index of the last word: 65 gives 1 and 1. Length
    // 64 has rbits 0 although its word is full, and length 0 has bnd -1, so bnd + 1 is the number
    // of words.
    const Row rows[] = {
        {"length 0 has no word", 0, true, 0, -1, "", ""},
        {"length 5 empty", 5, false, 5, 0, "00000", QString(16, '0')},
        {"length 5 filled shows spare bits in HStr", 5, true, 5, 0, "11111", QString(16, 'F')},
        {"length 64 one full word", 64, true, 0, 0, QString(64, '1'), QString(16, 'F')},
        {"length 65 two words", 65, true, 1, 1, QString(65, '1'), QString(32, 'F')},
        {"length 65 empty", 65, false, 1, 1, QString(65, '0'), QString(32, '0')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BitVector b(row.n, row.fill);
        EXPECT_EQ(b.Getnbits(), row.n);
        EXPECT_EQ(b.rbits, row.rbits);
        EXPECT_EQ(b.bnd, row.bnd);
        EXPECT_EQ(b.Data.count(), row.bnd + 1);
        EXPECT_EQ(b.Str(), row.str);
        EXPECT_EQ(QString(b), row.str);
        EXPECT_EQ(b.HStr(), row.hstr);
    }
    EXPECT_THROW(BitVector(-1, false), fw::InvalidArgumentException);
}

TEST(BitVector, ItemsZeroAndTwoOfFive) {
    auto b = makeSet(5, {0, 2});
    EXPECT_EQ(b->Str(), "00101");
    EXPECT_EQ(b->HStr(), QString(15, '0') + "5");
    EXPECT_EQ(b->List(true), items({0, 2}));
    EXPECT_EQ(b->List(false), items({1, 3, 4}));
}

TEST(BitVector, StrPutsTheHighestItemFirstAcrossWords) {
    auto b = makeSet(70, {64, 1});
    const QString s = b->Str();
    ASSERT_EQ(s.size(), 70);
    // Item 64 of 70 stands at position 70 - 1 - 64 = 5 from the left.
    EXPECT_EQ(s.mid(70 - 1 - 64, 1), "1");
    EXPECT_EQ(s.right(2), "10");
    EXPECT_EQ(s.count('1'), 2);
    EXPECT_EQ(b->HStr(), "0000000000000001" "0000000000000002");
}

TEST(BitVector, ItemRangeIsChecked) {
    auto b = makeSet(10, {});
    EXPECT_FALSE(b->Bit(9));
    // The word has room for item 10, so it is the length that decides. A negative item raises a
    // different exception.
    EXPECT_THROW(b->Bit(10), tv::DataException);
    EXPECT_THROW(b->setBit(10, true), tv::DataException);
    EXPECT_EQ(b->HStr(), QString(16, '0'));   // unchanged
    EXPECT_THROW(b->Bit(-1), fw::OutOfBoundsException);
    EXPECT_THROW(BitVector(0, false).Bit(0), tv::DataException);
}

TEST(BitVector, ClearingOneItemKeepsTheOthersAndTheSpareBits) {
    BitVector b(5, true);
    b.setBit(1, false);
    EXPECT_EQ(b.Str(), "11101");
    // Clearing item 1 turns the last digit from 1111 to 1101, hence D.
    EXPECT_EQ(b.HStr(), QString(15, 'F') + "D");
    b.setBits(false);
    EXPECT_EQ(b.HStr(), QString(16, '0'));
}

TEST(BitVector, NextBitSetWalksTheMembers) {
    auto b = makeSet(100, {3, 64});
    // The search begins after i, so it takes -1 to reach item 0. When nothing is left, i ends at
    // the length, or one further if it already stood there.
    std::int64_t i = -1;
    ASSERT_TRUE(b->NextBitSet(i));
    EXPECT_EQ(i, 3);
    ASSERT_TRUE(b->NextBitSet(i));
    EXPECT_EQ(i, 64);
    EXPECT_FALSE(b->NextBitSet(i));
    EXPECT_EQ(i, 100);

    std::int64_t past = 100;
    EXPECT_FALSE(b->NextBitSet(past));
    EXPECT_EQ(past, 101);

    BitVector none(0, false);
    std::int64_t j = -1;
    EXPECT_FALSE(none.NextBitSet(j));
    EXPECT_EQ(j, 0);
    EXPECT_EQ(none.List(true).count(), 0);
    EXPECT_EQ(none.List(false).count(), 0);
}

TEST(BitVector, TestZeroIgnoresSpareBits) {
    for (std::int64_t n : {63, 64, 65, 128}) {
        SCOPED_TRACE(n);
        BitVector empty(n, false);
        // With false the question is whether there are no members; with true the answer is the
        // opposite, and one member is enough.
        EXPECT_TRUE(empty.TestZero(false));
        EXPECT_FALSE(empty.TestZero(true));
        auto one = makeSet(n, {n - 1});
        EXPECT_FALSE(one->TestZero(false));
        EXPECT_TRUE(one->TestZero(true));
        auto first = makeSet(n, {0});
        EXPECT_TRUE(first->TestZero(true));
    }
    // Only spare bits set: no member.
    auto spare = BitVector(65, false).COMPLEMENT();
    // The complement set all 128 bits, so clearing the 65 items leaves the 63 spare ones. Item 64
    // is the lowest bit of the upper word, which therefore ends in E.
    for (std::int64_t i = 0; i < 65; ++i)
        spare->setBit(i, false);
    EXPECT_EQ(spare->HStr().left(16), "FFFFFFFFFFFFFFFE");
    EXPECT_TRUE(spare->TestZero(false));
    EXPECT_TRUE(spare->List(true).isEmpty());
    EXPECT_EQ(spare->Str(), QString(65, '0'));

    EXPECT_TRUE(BitVector(0, false).TestZero(false));
    EXPECT_FALSE(BitVector(0, false).TestZero(true));
}

TEST(BitVector, ReadsTheHexForm) {
    struct Row {
        const char* name;
        std::int64_t n;
        QString text;
        QString str, hstr;
    };
    // Digits are read from the right, 16 to a word, so the 17th begins at item 64. Text too long
    // for the words loses its leading digits, whereas FF in a set of 4 keeps its upper four bits
    // as spare ones.
    const Row rows[] = {
        {"second word from the 17th digit", 70, "1" + QString(16, '0'), QString(5, '0') + "1" + QString(64, '0'),
         QString(15, '0') + "1" + QString(16, '0')},
        {"one digit", 5, "5", "00101", QString(15, '0') + "5"},
        {"empty text", 64, "", QString(64, '0'), QString(16, '0')},
        {"digits beyond the last word are ignored", 64, QString(16, 'A') + "000000000000000F", QString(60, '0') + "1111",
         "000000000000000F"},
        {"spare bits are kept", 4, "FF", "1111", "00000000000000FF"},
        {"lower case digits", 8, "a5", "10100101", "00000000000000A5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BitVector b(row.n, row.text);
        EXPECT_EQ(b.Str(), row.str);
        EXPECT_EQ(b.HStr(), row.hstr);
    }
    auto b = makeSet(130, {0, 63, 64, 129});
    BitVector back(130, b->HStr());
    EXPECT_EQ(back.Data, b->Data);
}

TEST(BitVector, CopiesAndComplements) {
    auto b = makeSet(70, {0, 5, 69});
    BitVector complement(*b, true);
    EXPECT_EQ(complement.List(true), b->List(false));
    EXPECT_EQ(complement.List(false), b->List(true));

    // A copy has its own words, so setting item 1 in it leaves b alone. Copying a nil set gives
    // nil.
    auto copy = BitVector::Copy(b);
    EXPECT_FALSE(copy == b);
    EXPECT_EQ(copy->HStr(), b->HStr());
    copy->setBit(1, true);
    EXPECT_FALSE(b->Bit(1));
    EXPECT_TRUE(BitVector::Copy(Set()).isNil());

    auto clone = b->Clone();
    EXPECT_EQ(clone->HStr(), b->HStr());
    EXPECT_FALSE(clone == b);
}

} // namespace
