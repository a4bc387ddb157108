/*
 * Checks a numeric span whose two ends both belong to it: containment, overlap, merging,
 * mirroring, the text record, and the pair of bit vectors that notes which cases fall inside.
 * Tables of rows supply the numbers, and SCOPED_TRACE names the row that fails. Identity matters
 * as much as value: some calls hand back a fresh span, others the very one they were given, and
 * nil references end in an exception. The cover has to be assigned before it can be filled or
 * read.
 */
#include "grid/cRange.h"

#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "util/DataException.h"

namespace {

using tv::cRange;
using RangeRef = fw::Ref<cRange>;

// Ranges made in one block are values of their own, and whichever of them
// is still held keeps the block: for the counts of a fixed block and beyond.
TEST(Range, BlockRangesAreIndependentAndOutliveTheirBlock) {
    for (const std::size_t count : {std::size_t(1), std::size_t(3), std::size_t(4), std::size_t(7)}) {
        SCOPED_TRACE(count);
        std::vector<RangeRef> held;
        {
            const auto block = cRange::MakeBlock(count);
            for (std::size_t i = 0; i < count; ++i) {
                block[i].Min = double(i);
                block[i].Max = double(i) + 0.5;
                block[i].Name = QStringLiteral("range %1").arg(i);
                held.push_back(cRange::At(block, i));
            }
        }
        // With a count of 1, front and back are the same object, so the new name is the one read
        // at the end; with larger counts the last range must still have its own.
        held.front()->Name = QStringLiteral("changed");
        const RangeRef last = held.back();
        // From here on last is the only reference left: the block handle went out of scope above
        // and the others are dropped now. The reads that follow would touch released storage if
        // one range did not keep the whole block.
        held.clear();
        EXPECT_EQ(last->Min, double(count - 1));
        EXPECT_EQ(last->Max, double(count - 1) + 0.5);
        EXPECT_EQ(last->Name, count == 1 ? QStringLiteral("changed") : QStringLiteral("range %1").arg(count - 1));
        EXPECT_FALSE(last->Computed());
        EXPECT_TRUE(last->mCover.isNil());
    }
}

TEST(Range, InRangeAndWidth) {
    struct Row {
        const char* name;
        double min, max, x;
        bool inside;
    };
    const Row rows[] = {
        {"at Min", 1, 3, 1, true},       {"at Max", 1, 3, 3, true},     {"inside", 1, 3, 2.5, true},
        {"below", 1, 3, 0.999, false},   {"above", 1, 3, 3.001, false}, {"point range holds its value", 2, 2, 2, true},
        {"point range holds nothing else", 2, 2, 2.0001, false},        {"empty span holds nothing", 3, 1, 2, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cRange r(row.min, row.max, "r", false);
        EXPECT_EQ(r.InRange(row.x), row.inside);
        // The width is a plain subtraction and keeps its sign: the span 3 to 1 gives -2 and holds
        // nothing, since no x is both at least 3 and at most 1.
        EXPECT_DOUBLE_EQ(r.GetRange(), row.max - row.min);
    }
}

TEST(Range, ConstructorsCopiesAndTextForm) {
    cRange given(1, 5, "Low", false);
    // The order of the arguments decides the mark: name first makes a computed range, numbers
    // first takes the mark from the last argument. In the text form the mark is a star directly
    // behind the minimum.
    cRange computed("Low", 1, 5);
    EXPECT_FALSE(given.Computed());
    EXPECT_TRUE(computed.Computed());
    EXPECT_EQ(given.Encode(), "1\t5\tLow");
    EXPECT_EQ(computed.Encode(), "1*\t5\tLow");
    EXPECT_EQ(cRange(-2.5, 0.1, "x", true).Encode(), "-2.5*\t0.1\tx");

    auto src = RangeRef::make(1.5, 4, "mid", true);
    // The source needs a cover for the nil check on the copy to mean anything: Copy takes over
    // name, ends and mark but leaves the cover behind.
    src->mCover = fw::Ref<tv::BitVectorCompPair>::make(3);
    auto copy = cRange::Copy(src);
    EXPECT_EQ(copy->Name, "mid");
    EXPECT_EQ(copy->Min, 1.5);
    EXPECT_EQ(copy->Max, 4);
    EXPECT_TRUE(copy->Computed());
    EXPECT_TRUE(copy->mCover.isNil());
    EXPECT_THROW(cRange::Copy(RangeRef()), fw::NilObjectException);
}

// A TAB or a line end in a name would shift the fields of the record or start
// a new line of the file.
TEST(Range, EncodeKeepsTheNameInOneField) {
    struct Row {
        const char* name;
        QString label, written;
    };
    const Row rows[] = {
        {"tab", "a\tb", "a b"},
        {"line feed", "a\nb", "a b"},
        {"carriage return and line feed", "a\r\nb", "a  b"},
        {"line-end placeholder", QStringLiteral(u"a\uFFFDb"), "a b"},
        {"plain text untouched", "plain", "plain"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cRange r(1, 2, row.label, false);
        // Each unwanted character becomes one blank, so a carriage return with its line feed
        // leaves two.
        EXPECT_EQ(r.Encode(), "1\t2\t" + row.written);
        EXPECT_EQ(r.Encode().count(u'\t'), 2);
        EXPECT_EQ(cRange::CleanName(row.label), row.written);
    }
}

TEST(Range, ReverseAndMerge) {
    cRange r(2, 3, "r", true);
    // Both ends are subtracted from the given sum and change roles, so Min stays the lower one: 8
    // - 3 = 5 and 8 - 2 = 6.
    r.Reverse(8);
    EXPECT_EQ(r.Min, 5);
    EXPECT_EQ(r.Max, 6);
    // This check also does work: the second call mirrors the range back to 2 and 3, and it returns
    // the range itself rather than a copy.
    EXPECT_EQ(&r.Reverse(8), &r);
    EXPECT_EQ(r.Min, 2);
    EXPECT_EQ(r.Max, 3);

    struct Row {
        const char* name;
        double aMin, aMax, bMin, bMax, min, max;
    };
    const Row rows[] = {
        {"overlap", 1, 5, 3, 8, 3, 5},
        {"inside", 1, 9, 3, 4, 3, 4},
        {"apart gives an empty range", 1, 2, 4, 6, 4, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto a = RangeRef::make(row.aMin, row.aMax, "a", false);
        auto b = RangeRef::make(row.bMin, row.bMax, "b", true);
        // The merge is the intersection, the higher minimum with the lower maximum. 1-2 with 4-6
        // gives 4-2, a span that holds nothing, and not nil or an exception. Name and mark come
        // from the second range.
        auto m = tv::cRange::GetMerged(a, b);
        EXPECT_FALSE(m == a);
        EXPECT_FALSE(m == b);
        EXPECT_EQ(m->Min, row.min);
        EXPECT_EQ(m->Max, row.max);
        EXPECT_EQ(m->Name, "b");
        EXPECT_TRUE(m->Computed());
    }
    auto a = RangeRef::make(1, 2, "a", false);
    // With no second range the first comes back as the same object, so a write through the result
    // reaches the original. Code that wants to change the result has to copy it first.
    auto same = tv::cRange::GetMerged(a, RangeRef());
    EXPECT_TRUE(same == a);
    same->Max = 7;
    EXPECT_EQ(a->Max, 7);
    EXPECT_THROW(tv::cRange::GetMerged(RangeRef(), a), fw::NilObjectException);
}

TEST(Range, Comparisons) {
    struct Row {
        const char* name;
        double aMin, aMax, bMin, bMax;
        bool same, disjoint, includes;
    };
    const Row rows[] = {
        {"equal spans", 1, 2, 1, 2, true, false, true},
        {"touching ends", 1, 2, 2, 3, false, false, false},
        {"apart", 1, 2, 3, 4, false, true, false},
        {"apart the other way", 3, 4, 1, 2, false, true, false},
        {"other inside", 1, 5, 2, 3, false, false, true},
        {"sticks out below", 1, 5, 0, 3, false, false, false},
        {"sticks out above", 1, 5, 2, 6, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cRange a(row.aMin, row.aMax, "a", false);
        cRange b(row.bMin, row.bMax, "other name", true);
        // Name and mark differ in each row, so equality rests on the ends alone. The spans 1-2 and
        // 2-3 share the point 2: they are not disjoint, although neither includes the other.
        EXPECT_EQ(a.SameRange(b), row.same);
        EXPECT_EQ(a.Disjoint(b), row.disjoint);
        EXPECT_EQ(b.Disjoint(a), row.disjoint);
        EXPECT_EQ(a.Includes(b), row.includes);
        EXPECT_FALSE(a.Disjoint(a));
        EXPECT_TRUE(a.Includes(a));
    }
    cRange a(1, 2, "a", false);
    RangeRef none;
    EXPECT_THROW(a.SameRange(*none), fw::NilObjectException);
    EXPECT_THROW(a.Includes(*none), fw::NilObjectException);
}

TEST(Range, Covers) {
    cRange r(2, 4, "r", false);
    // The cover is not created on demand, neither by filling nor by reading.
    EXPECT_THROW(r.SetupCover(0, 3.0), fw::NilObjectException);
    EXPECT_THROW(r.GetPosCover(), fw::NilObjectException);

    r.mCover = fw::Ref<tv::BitVectorCompPair>::make(4);
    // Cases 1 and 2 hold 2 and 4, which lie on the bounds and so inside; their bits go to a. Cases
    // 0 and 3 hold 1 and 5, outside, and their bits go to c.
    const double values[] = {1, 2, 4, 5};
    for (int i = 0; i < 4; ++i)
        r.SetupCover(i, values[i]);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(r.mCover->a->Bit(i), r.mCover->c->Bit(i));
    }
    EXPECT_EQ(r.mCover->a->Str(), "0110");
    // Two truth values in place of a number set the bits directly, so a case can stand in both
    // vectors at once; a number put each case above in just one of them.
    r.SetupCover(0, true, true);
    EXPECT_TRUE(r.mCover->a->Bit(0));
    EXPECT_TRUE(r.mCover->c->Bit(0));
    // The cover was made for four cases, 0 to 3, so index 4 is refused.
    EXPECT_THROW(r.SetupCover(4, 1.0), tv::DataException);

    auto pos = r.GetPosCover();
    // The text starts with the highest case and ends with case 0: a now has cases 0, 1 and 2 set,
    // hence 0111. The result is a copy, so setting case 3 in it does not reach the cover.
    EXPECT_EQ(pos->Str(), "0111");
    pos->setBit(3, true);
    EXPECT_FALSE(r.mCover->a->Bit(3));
}

// The Computed mark and the cover share one word of the range: setting,
// replacing or clearing either leaves the other as it was, and the cover
// reads as the reference that was set, the same object.
TEST(Range, ComputedMarkAndCoverStayApart) {
    for (const bool computed : {false, true}) {
        SCOPED_TRACE(computed);
        cRange r(1, 3, "r", computed);
        const auto first = fw::Ref<tv::BitVectorCompPair>::make(2, true);
        r.mCover = first;
        EXPECT_EQ(r.Computed(), computed);
        EXPECT_TRUE(r.mCover.ref() == first);
        EXPECT_EQ(r.mCover->GetVal(1).toInt64(), 1);

        r.SetComputed(!computed);
        EXPECT_EQ(r.Computed(), !computed);
        EXPECT_TRUE(r.mCover.ref() == first);

        const auto second = fw::Ref<tv::BitVectorCompPair>::make(3, false);
        r.mCover = second;
        EXPECT_EQ(r.Computed(), !computed);
        EXPECT_TRUE(r.mCover.ref() == second);
        EXPECT_EQ((*r.mCover).a->Getnbits(), 3);

        r.mCover = fw::Ref<tv::BitVectorCompPair>();
        EXPECT_TRUE(r.mCover.isNil());
        EXPECT_FALSE(r.mCover);
        EXPECT_EQ(r.Computed(), !computed);
        // With no cover, the nil and truth tests above still answer, while reaching through it by
        // arrow or star throws.
        EXPECT_THROW((void)r.mCover->a, fw::NilObjectException);
        EXPECT_THROW((void)*r.mCover, fw::NilObjectException);

        r.mCover = second;
        r.mCover = {};
        EXPECT_TRUE(r.mCover.isNil());
        r.SetComputed(computed);
        EXPECT_EQ(r.Computed(), computed);
        EXPECT_TRUE(r.mCover.isNil());
    }
}

} // namespace
