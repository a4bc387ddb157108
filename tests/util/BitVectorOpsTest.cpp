/*
 * Checks the operations on bit sets, the three-valued pairs made of two such sets, and the
 * counting of members. Tables of rows drive much of it, with fresh operands for each row because
 * some operations change them in place. The spare bits, those of the last word beyond the set's
 * length, run through the tests: some results set them, Includes compares them and counts leave
 * them out. The counting tests use a fixture that fills the bit-count table first.
 */
#include <functional>

#include <gtest/gtest.h>

#include "util/BitVector.h"
#include "util/BitVectorCompPair.h"
#include "util/BitVectorKit.h"
#include "support/TestSupport.h"
#include "util/OStream.h"
#include "util/DataException.h"
#include "util/GeneralU.h"

namespace {

using tv::BitVector;
using tv::BitVectorCompPair;
using Set = fw::Ref<BitVector>;

using tvtest::makeSet;

using NewSetOp = std::function<Set(const BitVector&, const Set&)>;
using InPlaceOp = std::function<void(BitVector&, const Set&)>;

TEST(BitVectorOps, WordByWordResults) {
    // s = items 0 and 1 of 4, o = items 1 and 2.
    struct Row {
        const char* name;
        NewSetOp op;
        QString str;        // the 4 items
        bool complementsSpare;   // the spare bits of the result are set
    };
    // Str puts the highest item first, so s reads 0011 and o reads 0110. ORNOT joins s with the
    // complement of o: 0011 or 1001 gives 1011. NOTANDNOT meets both complements: 1100 and 1001
    // gives 1000. The last three rows leave the spare bits set, while in ANDNOT the clear spare
    // bits of s keep them clear.
    const Row rows[] = {
        {"ANDD", [](const BitVector& s, const Set& o) { return s.ANDD(o); }, "0010", false},
        {"Operator_Addx", [](const BitVector& s, const Set& o) { return s.Operator_Addx(o); }, "0010", false},
        {"ORR", [](const BitVector& s, const Set& o) { return s.ORR(o); }, "0111", false},
        {"Operator_Multiplyx", [](const BitVector& s, const Set& o) { return s.Operator_Multiplyx(o); }, "0111", false},
        {"XORR", [](const BitVector& s, const Set& o) { return s.XORR(o); }, "0101", false},
        {"ANDNOT", [](const BitVector& s, const Set& o) { return s.ANDNOT(o); }, "0001", false},
        {"ORNOT", [](const BitVector& s, const Set& o) { return s.ORNOT(o); }, "1011", true},
        {"NOTANDNOT", [](const BitVector& s, const Set& o) { return s.NOTANDNOT(o); }, "1000", true},
        {"NOTORNOT", [](const BitVector& s, const Set& o) { return s.NOTORNOT(o); }, "1101", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = makeSet(4, {0, 1});
        auto o = makeSet(4, {1, 2});
        auto r = row.op(*s, o);
        EXPECT_EQ(r->Str(), row.str);
        // HStr shows the word as 16 hex digits. The last digit holds the four items, so the first
        // 15 show nothing but the 60 spare bits.
        EXPECT_EQ(r->HStr().left(15), QString(15, row.complementsSpare ? 'F' : '0'));
        EXPECT_EQ(s->Str(), "0011");   // operands untouched
        EXPECT_EQ(o->Str(), "0110");
        EXPECT_THROW(row.op(*s, makeSet(5, {})), tv::DataException);
    }
}

TEST(BitVectorOps, MissingOtherGivesACopyOrTheComplement) {
    struct Row {
        const char* name;
        NewSetOp op;
        bool complement;
    };
    // A nil other is no error here. Operations that use s as it is give back its items, while the
    // two that start from the complement of s give back that: 0000000011 becomes 1111111100.
    const Row rows[] = {
        {"ANDD", [](const BitVector& s, const Set& o) { return s.ANDD(o); }, false},
        {"ORR", [](const BitVector& s, const Set& o) { return s.ORR(o); }, false},
        {"XORR", [](const BitVector& s, const Set& o) { return s.XORR(o); }, false},
        {"ANDNOT", [](const BitVector& s, const Set& o) { return s.ANDNOT(o); }, false},
        {"ORNOT", [](const BitVector& s, const Set& o) { return s.ORNOT(o); }, false},
        {"NOTANDNOT", [](const BitVector& s, const Set& o) { return s.NOTANDNOT(o); }, true},
        {"NOTORNOT", [](const BitVector& s, const Set& o) { return s.NOTORNOT(o); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = makeSet(10, {0, 1});
        auto r = row.op(*s, Set());
        EXPECT_FALSE(r == s);
        EXPECT_EQ(r->Str(), row.complement ? "1111111100" : "0000000011");
        // Flipping an item of the result must not show in s, so the result needs words of its own.
        r->setBit(5, !r->Bit(5));
        EXPECT_EQ(s->Str(), "0000000011");
    }
}

TEST(BitVectorOps, InPlaceForms) {
    struct Row {
        const char* name;
        InPlaceOp op;
        QString str;
    };
    // ANDNOTin keeps what s has and o lacks, 0001. NOTANDin complements s instead and keeps what o
    // has beyond it: 1100 and 0110 gives 0100.
    const Row rows[] = {
        {"ANDin", [](BitVector& s, const Set& o) { s.ANDin(o); }, "0010"},
        {"ORin", [](BitVector& s, const Set& o) { s.ORin(o); }, "0111"},
        {"XORin", [](BitVector& s, const Set& o) { s.XORin(o); }, "0101"},
        {"ANDNOTin", [](BitVector& s, const Set& o) { s.ANDNOTin(o); }, "0001"},
        {"NOTANDin", [](BitVector& s, const Set& o) { s.NOTANDin(o); }, "0100"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = makeSet(4, {0, 1});
        row.op(*s, makeSet(4, {1, 2}));
        EXPECT_EQ(s->Str(), row.str);

        // A nil other leaves the set as it was. So does a refused length: a caller that catches
        // the exception still holds the set and must find it unchanged.
        auto t = makeSet(4, {0, 1});
        row.op(*t, Set());
        EXPECT_EQ(t->Str(), "0011");
        EXPECT_THROW(row.op(*t, makeSet(3, {0})), tv::DataException);
        EXPECT_EQ(t->Str(), "0011");
    }
}

TEST(BitVectorOps, XorWithItselfIsEmpty) {
    auto s = makeSet(70, {0, 64, 69});
    auto r = s->XORR(s);
    EXPECT_EQ(r->Getnbits(), 70);
    EXPECT_TRUE(r->TestZero(false));
}

TEST(BitVectorOps, ComplementSetsTheSpareBitsAndUndoesItself) {
    // A set of 65 items takes two words, of which 63 bits are spare. The complement flips whole
    // words, so all 32 hex digits read F, and a second flip brings back the zeros.
    BitVector none(65, false);
    auto c = none.COMPLEMENT();
    EXPECT_EQ(c->HStr(), QString(32, 'F'));
    EXPECT_EQ(c->Str(), QString(65, '1'));
    EXPECT_EQ(c->COMPLEMENT()->HStr(), none.HStr());
    EXPECT_EQ((-none)->HStr(), c->HStr());
    EXPECT_EQ(none.Operator_Negate()->HStr(), c->HStr());
}

TEST(BitVectorOps, IncludesComparesTheSpareBits) {
    auto oneByOne = Set::make(65, false);
    for (std::int64_t i = 0; i < 65; ++i)
        oneByOne->setBit(i, true);
    auto complement = BitVector(65, false).COMPLEMENT();
    // Both sets hold all 65 items, but only the complement has its spare bits set. That alone
    // keeps the set filled item by item from including the other, so equal text from Str does not
    // mean that two sets include each other.
    EXPECT_EQ(oneByOne->Str(), complement->Str());
    EXPECT_FALSE(oneByOne->Includes(complement));
    EXPECT_TRUE(complement->Includes(oneByOne));

    auto s = makeSet(10, {1, 3});
    EXPECT_TRUE(s->Includes(makeSet(10, {})));
    EXPECT_TRUE(s->Includes(makeSet(10, {3})));
    EXPECT_FALSE(s->Includes(makeSet(10, {2, 3})));
    EXPECT_FALSE(s->Includes(Set()));
    EXPECT_THROW(s->Includes(makeSet(11, {})), tv::DataException);
}

// --- three-valued pairs ----------------------------------------------------------------

// The value of item 0 as shown: "1", "0", "*" or "^".
QString val0(const BitVectorCompPair& p) { return p.GetVal(0).toString(); }

// A pair of length 1 whose item 0 has the named value.
fw::Ref<BitVectorCompPair> pairOf(const char* v) {
    // The first set holds the item for 1, the second for 0; both hold it for * and neither for ^.
    const QString s(v);
    return fw::Ref<BitVectorCompPair>::make(makeSet(1, s == "1" || s == "*" ? std::initializer_list<std::int64_t>{0}
                                                                          : std::initializer_list<std::int64_t>{}),
                                            makeSet(1, s == "0" || s == "*" ? std::initializer_list<std::int64_t>{0}
                                                                          : std::initializer_list<std::int64_t>{}));
}

TEST(BitVectorCompPair, ConstructorsAndValues) {
    BitVectorCompPair t(3, true), f(3, false), n(3);
    for (std::int64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.GetVal(i).typeCode(), 3);
        EXPECT_EQ(t.GetVal(i).toInt64(), 1);
        EXPECT_EQ(f.GetVal(i).toInt64(), 0);
        EXPECT_EQ(f.GetVal(i).typeCode(), 3);
        EXPECT_EQ(n.GetVal(i).toString(), "^");
    }
    EXPECT_THROW(t.GetVal(3), tv::DataException);

    auto both = pairOf("*");
    EXPECT_EQ(val0(*both), "*");
    EXPECT_TRUE(both->B(0));
    EXPECT_FALSE(both->T(0));
    EXPECT_FALSE(both->F(0));
    EXPECT_FALSE(both->N(0));
    EXPECT_TRUE(pairOf("^")->N(0));
    EXPECT_TRUE(pairOf("1")->T(0));
    EXPECT_TRUE(pairOf("0")->F(0));
}

TEST(BitVectorCompPair, BelnapAndOr) {
    struct Row {
        const char *x, *y, *andResult, *orResult;
    };
    // AND agrees with intersecting the first sets and uniting the second, OR with the reverse. For
    // * with ^, AND leaves the item in the second set alone, which is 0, and OR in the first
    // alone, which is 1.
    const Row rows[] = {
        {"1", "0", "0", "1"}, {"1", "^", "^", "1"}, {"*", "0", "0", "*"}, {"0", "1", "0", "1"},
        {"0", "^", "0", "^"}, {"1", "1", "1", "1"}, {"*", "^", "0", "1"}, {"^", "^", "^", "^"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 with %2").arg(row.x, row.y).toStdString());
        auto p = pairOf(row.x);
        p->ANDin(*pairOf(row.y));
        EXPECT_EQ(val0(*p), row.andResult);
        auto q = pairOf(row.x);
        q->ORIn(*pairOf(row.y));
        EXPECT_EQ(val0(*q), row.orResult);
    }
    BitVectorCompPair a(3, true);
    EXPECT_THROW(a.ANDin(BitVectorCompPair(4, true)), tv::DataException);
}

TEST(BitVectorCompPair, NegationSharesTheSetsComplementCopiesThem) {
    auto p = fw::Ref<BitVectorCompPair>::make(2, true);
    p->c->setBit(1, true);   // item 1: both
    // Item 1 stays both, since exchanging the two sets does not alter an item found in each.
    auto neg = -*p;
    EXPECT_EQ(neg->GetVal(0).toInt64(), 0);
    EXPECT_EQ(neg->GetVal(1).toString(), "*");
    neg->a->setBit(0, true);
    EXPECT_TRUE(p->c->Bit(0));   // shared crosswise

    auto q = fw::Ref<BitVectorCompPair>::make(2, true);
    // COMPLEMENT gives the negated values on copied sets, so a write to the result stays out of q.
    auto comp = q->COMPLEMENT();
    EXPECT_EQ(comp->GetVal(0).toInt64(), 0);
    comp->a->setBit(0, true);
    EXPECT_FALSE(q->c->Bit(0));

    BitVectorCompPair swapped(*p, true);
    auto pc = p->COMPLEMENT();
    for (std::int64_t i = 0; i < 2; ++i)
        EXPECT_EQ(swapped.GetVal(i), pc->GetVal(i));
    BitVectorCompPair same(*p, false);
    EXPECT_FALSE(same.a == p->a);
    EXPECT_EQ(same.a->HStr(), p->a->HStr());
}

} // namespace

namespace {

// Counting goes through the bit-count table that start-up fills.
class BitVectorCount : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so no count depends on another test having filled the
    // table.
    void SetUp() override { tv::GeneralU::InitBCnt(); }
};

TEST_F(BitVectorCount, CountsIgnoreSpareBits) {
    struct Row {
        const char* name;
        Set set;
        std::int64_t count;
    };
    // A filled set of 65 items has all 128 bits of its two words set, yet must count 65.
    const Row rows[] = {
        {"length 0", Set::make(0, true), 0},
        {"length 65 filled", Set::make(65, true), 65},
        {"items 0 and 2 of 5", makeSet(5, {0, 2}), 2},
        {"one in each of three words", makeSet(130, {0, 64, 129}), 3},
        {"length 64 filled", Set::make(64, true), 64},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.set->Count(), row.count);
        EXPECT_EQ(std::int64_t(*row.set), row.count);
    }
}

TEST_F(BitVectorCount, IntersectionCounts) {
    for (std::int64_t n : {1, 5, 63, 64, 65, 128, 130}) {
        SCOPED_TRACE(n);
        // For length 1 the three listed items are all item 0, so the set has one member; the
        // checks below compare with Count and not with 3.
        auto s = makeSet(n, {0, n - 1, n / 2});
        EXPECT_EQ(s->CountAND(s->COMPLEMENT()), 0);
        EXPECT_EQ(s->CountANDNOT(Set::make(n, false)), s->Count());
        auto t = Set::make(n, true);   // spare bits set on both sides
        EXPECT_EQ(t->CountAND(t), n);
        EXPECT_EQ(t->CountAND(s), s->ANDD(t)->Count());
        EXPECT_EQ(t->CountANDNOT(s), t->ANDNOT(s)->Count());
    }
    auto s = makeSet(10, {1});
    // Unlike the operations that make a new set, counting does not accept a nil other.
    EXPECT_THROW(s->CountAND(Set()), fw::NilObjectException);
    EXPECT_THROW(s->CountANDNOT(makeSet(11, {})), tv::DataException);
}

TEST_F(BitVectorCount, DumpWritesTheDigitsAndTheCount) {
    tv::OStream out("-0", 100);
    out.Seteol("\n");
    makeSet(5, {0, 2})->Dump(out);
    BitVector(0, false).Dump(out);
    EXPECT_EQ(out.GetString(true), "00101: 2\n: 0\n");
}

TEST_F(BitVectorCount, ComplementOfAnEmptySetCountsEveryItem) {
    auto c = BitVector(65, false).COMPLEMENT();
    EXPECT_EQ(c->Count(), 65);
    // Two of the 10 items are members, so the complementing copy counts 8.
    EXPECT_EQ(BitVector(*makeSet(10, {0, 1}), true).Count(), 8);
}

} // namespace
