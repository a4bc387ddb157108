/*
 * Runs the operations of tv::VariantVector on short vectors and compares the resulting contents,
 * mostly as one string. letters() builds a vector holding one single-character text per element
 * and joined() reads it back, so an expected order can be written as a word such as "AXBC".
 * Table-driven tests build a new vector for each row, because the operations change the vector in
 * place. Recording logs the overridden operations that a group move calls, and Faulty is an item
 * that throws while a listing is being written.
 */
#include "util/VariantVector.h"

#include <gtest/gtest.h>

#include "grid/GIObject.h"
#include "support/TestSupport.h"
#include "util/OStream.h"
#include "util/IntegerPair.h"
#include "util/cNamed.h"

namespace {

using tv::VariantVector;

// A vector of one-letter texts from "ABCD".
fw::Ref<VariantVector> letters(const QString& s) {
    auto v = fw::Ref<VariantVector>::make();
    for (const QChar ch : s)
        v->Push(QString(ch));
    return v;
}

// The elements' texts run together ("ABCD").
QString joined(const VariantVector& v) {
    QString s;
    // Bound() is the last index, -1 for an empty vector, hence the <= and an empty result when
    // there are no elements. A nil element adds no text, so callers that care about nils check
    // Count() or isNil() as well.
    for (std::int64_t i = 0; i <= v.Bound(); ++i)
        s += v[i].toString();
    return s;
}

// Pop, Extract and Remove need an existing element and throw without one. Reverse and SetAll
// accept an empty vector, and SetAll overwrites elements without adding any, so the count stays 0.
TEST(VariantVector, EmptyVector) {
    VariantVector v;
    EXPECT_EQ(v.Bound(), -1);
    EXPECT_EQ(v.Count(), 0);
    EXPECT_THROW(v.Pop(), fw::OutOfBoundsException);
    EXPECT_THROW(v.Extract(0), fw::OutOfBoundsException);
    EXPECT_THROW(v.Remove(0), fw::OutOfBoundsException);
    v.Reverse();
    v.SetAll(5);
    EXPECT_EQ(v.Count(), 0);
}

TEST(VariantVector, CountConstructorsAndIndexes) {
    VariantVector nils(3);
    EXPECT_EQ(nils.Bound(), 2);
    EXPECT_TRUE(nils[2].isNil());
    EXPECT_EQ(VariantVector(0).Count(), 0);

    auto shared = fw::Ref<tv::cNamed>::make("x");
    VariantVector same(2, fw::Variant(shared));
    EXPECT_TRUE(same[0].toObject() == same[1].toObject());   // one object, not clones

    // The count gives the values 0 to 3, and the flag chooses whether they run upwards (true) or
    // downwards (false).
    EXPECT_EQ(joined(*VariantVector::Indexes(4, false)), "3210");
    EXPECT_EQ(joined(*VariantVector::Indexes(4, true)), "0123");
    EXPECT_EQ(VariantVector::Indexes(4, true)->operator[](0).typeCode(), 3);
    EXPECT_EQ(VariantVector::Indexes(0, true)->Count(), 0);
}

TEST(VariantVector, ResizingAnExistingVectorKeepsItsFirstElements) {
    auto v = letters("ABCD");
    auto companion = letters("abcd");
    v->AddSwapVector(companion);
    v->sortdirection = -1;
    // Constructor is called here as an ordinary method on a live vector, where it sets the length:
    // 4 to 2 drops C and D.
    v->Constructor(2);
    EXPECT_EQ(joined(*v), "AB");
    // Growing from 2 to 3 adds a nil at the end, which joined() does not show; the text stays "AB"
    // and the next check looks at the element itself.
    v->Constructor(3);
    EXPECT_EQ(joined(*v), "AB");
    EXPECT_TRUE((*v)[2].isNil());
    // The swap vectors and the sort direction set before the resizing are still there after it.
    EXPECT_EQ(v->SwapList().count(), 1);
    EXPECT_EQ(v->sortdirection, -1);
    v->Constructor(0);
    EXPECT_EQ(v->Count(), 0);
}

TEST(VariantVector, Insert) {
    struct Row {
        const char* name;
        const char* start;
        std::int64_t at;
        const char* result;
    };
    // An index at or beyond Count appends, so 8 on three elements puts X at index 3 and leaves no
    // gap.
    const Row rows[] = {
        {"at 0 on empty appends", "", 0, "X"},
        {"before element 1", "ABC", 1, "AXBC"},
        {"at Count appends", "ABC", 3, "ABCX"},
        {"far past the end appends", "ABC", 8, "ABCX"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto v = letters(row.start);
        v->Insert(row.at, "X");
        EXPECT_EQ(joined(*v), row.result);
    }
    // A negative index is not clamped to the start; it throws.
    EXPECT_THROW(letters("AB")->Insert(-1, "X"), fw::OutOfBoundsException);
}

TEST(VariantVector, MoveOne) {
    struct Row {
        std::int64_t from, to;
        const char* result;
    };
    // The target is a gap in the order before the move: 0 to 3 puts A in front of D, which is
    // index 2 once A has left its old place. A target of Count (4) or more means the end, and a
    // move onto itself changes nothing.
    const Row rows[] = {{0, 3, "BCAD"}, {3, 0, "DABC"}, {0, 4, "BCDA"}, {2, 2, "ABCD"}, {1, 9, "ACDB"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(row.from).arg(row.to).toStdString());
        auto v = letters("ABCD");
        v->Move(row.from, row.to);
        EXPECT_EQ(joined(*v), row.result);
    }
    // Unlike the target, the source index must name an existing element.
    EXPECT_THROW(letters("AB")->Move(5, 0), fw::OutOfBoundsException);
}

TEST(VariantVector, MoveGroupWithVectorOrArray) {
    struct Row {
        const char* start;
        fw::Array<std::int64_t> list;
        std::int64_t at;
        const char* result;
    };
    // The target is again counted before anything moves, and the group keeps its own order. With
    // {1, 3} to 5, B and D land in front of F, giving ACEBDF; sources on both sides of the target,
    // as in {0, 4} to 2, end up side by side.
    const Row rows[] = {
        {"ABCDEF", {1, 3}, 5, "ACEBDF"},
        {"ABCDEF", {4, 5}, 1, "AEFBCD"},
        {"ABCDE", {0, 4}, 2, "BAECD"},
        {"ABCDE", {1, 2}, 5, "ADEBC"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.result);
        auto byArray = letters(row.start);
        byArray->Move(row.list, row.at);
        EXPECT_EQ(joined(*byArray), row.result);

        auto byVector = letters(row.start);
        // The same indexes held in a vector select the other overload, which must give the same
        // order.
        byVector->Move(VariantVector(row.list), row.at);
        EXPECT_EQ(joined(*byVector), row.result);
    }
}

// A vector that records which of its own operations ran, to show which calls go
// through the receiver's replaced operations.
struct Recording : VariantVector {
    using VariantVector::Insert;
    using VariantVector::Move;
    using VariantVector::Remove;
    // An override hides the base overloads of the same name, so without the using declarations
    // above, the Move that takes an array could not be called on a Recording.
    QStringList calls;
    // Each override logs before calling the base, so a Move is listed ahead of the Remove and
    // Insert it causes.
    void Remove(std::int64_t i) override {
        calls << QStringLiteral("Remove %1").arg(i);
        VariantVector::Remove(i);
    }
    void Insert(std::int64_t i, const fw::Variant& v) override {
        calls << QStringLiteral("Insert %1").arg(i);
        VariantVector::Insert(i, v);
    }
    void Move(std::int64_t from, std::int64_t to) override {
        calls << QStringLiteral("Move %1 %2").arg(from).arg(to);
        VariantVector::Move(from, to);
    }
};

TEST(VariantVector, MovesGoThroughTheReceiversOwnOperations) {
    Recording v;
    for (const char* s : {"A", "B", "C", "D", "E"})
        v.VariantVector::Push(s);
    v.Move(fw::Array<std::int64_t>{0, 4}, 2);
    // A moves first: taking it out at 0 shifts the gap at 2 down, so it is inserted at 1. E lies
    // behind the gap, so its removal shifts nothing and it goes in at 2, right after A. The order
    // becomes BAECD.
    EXPECT_EQ(v.calls, QStringList({"Move 0 2", "Remove 0", "Insert 1", "Move 4 2", "Remove 4", "Insert 2"}));
}

TEST(VariantVector, RemoveListSortsTheCallersArray) {
    auto v = letters("ABCDE");
    fw::Array<std::int64_t> list{3, 1};
    // Both indexes refer to the vector before the call, so B and D go whatever order the list has.
    // The list is sorted in place, which the caller sees afterwards.
    v->Remove(list);
    EXPECT_EQ(joined(*v), "ACE");
    EXPECT_EQ(list, (fw::Array<std::int64_t>{1, 3}));

    auto w = letters("ABC");
    fw::Array<std::int64_t> bad{0, 5};
    EXPECT_THROW(w->Remove(bad), fw::OutOfBoundsException);
}

TEST(VariantVector, ReverseExtractPopSetAll) {
    struct Row {
        const char* start;
        const char* reversed;
    };
    // Odd and even lengths are both covered, since an odd one has a middle element that stays put.
    for (const auto& row : {Row{"ABCDE", "EDCBA"}, Row{"ABCD", "DCBA"}, Row{"A", "A"}, Row{"AB", "BA"}}) {
        SCOPED_TRACE(row.start);
        auto v = letters(row.start);
        v->Reverse();
        EXPECT_EQ(joined(*v), row.reversed);
    }
    auto v = letters("ABC");
    // Extract returns the element and closes the gap, leaving A and C, so the Pop that follows
    // gives C.
    EXPECT_EQ(v->Extract(1).toString(), "B");
    EXPECT_EQ(v->Pop().toString(), "C");
    EXPECT_EQ(joined(*v), "A");
    v->SetAll("Z");
    EXPECT_EQ(joined(*v), "Z");
}

TEST(VariantVector, SwapReachesSwapVectorsAndTheirSwapVectors) {
    auto v = letters("ABC");
    auto w = letters("abc");
    auto x = letters("123");
    v->AddSwapVector(w);
    w->AddSwapVector(x);
    // The swap is passed along the chain from v to w and from w to x, though v does not list x
    // itself.
    v->Swap(0, 2);
    EXPECT_EQ(joined(*v), "CBA");
    EXPECT_EQ(joined(*w), "cba");
    EXPECT_EQ(joined(*x), "321");

    v->Move(0, 2);
    v->Reverse();
    v->Remove(0);
    v->Insert(0, "Q");
    v->Push("P");
    EXPECT_EQ(joined(*w), "cba");   // only Swap reaches them

    auto shorter = letters("ab");
    auto y = letters("ABC");
    y->AddSwapVector(shorter);
    // Index 2 exists in y but not in its swap vector, and that is enough to make the call throw.
    EXPECT_THROW(y->Swap(0, 2), fw::OutOfBoundsException);

    // Empty drops the swap vectors too, whereas resizing through Constructor keeps them.
    v->Empty();
    EXPECT_EQ(v->SwapList().count(), 0);
}

TEST(VariantVector, CopySharesObjectsButNotSwapVectorsOrSortFields) {
    auto obj = fw::Ref<tv::cNamed>::make("n");
    VariantVector v;
    v.Push(fw::Variant(obj));
    v.Push(2);
    v.AddSwapVector(letters("ab"));
    v.sortdirection = -1;
    v.sorttype = -1;
    VariantVector copy(v);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_TRUE(copy[0].toObject() == v[0].toObject());
    EXPECT_EQ(copy.SwapList().count(), 0);
    EXPECT_EQ(copy.sortdirection, 0);
    EXPECT_EQ(copy.sorttype, 0);
    copy[1] = 7;
    EXPECT_EQ(v[1].toInt64(), 2);   // separate arrays
}

TEST(VariantVector, AdoptedArrayIsSharedUntilAnIndexSortReplacesIt) {
    auto arr = fw::Ref<tv::VariantArray>::make(tv::VariantArray{"A", "B", "C"});
    // Given a reference to an array, the vector uses that array itself, so a write through arr
    // shows in v.
    VariantVector v(arr);
    (*arr)[1] = "X";
    EXPECT_EQ(v[1].toString(), "X");
    // Element i of the result is the old element at list[i]: A, X, C under {2, 1, 0} becomes C, X,
    // A.
    v.Sort(fw::Array<std::int64_t>{2, 1, 0});
    EXPECT_EQ(joined(v), "CXA");
    (*arr)[0] = "Y";
    EXPECT_EQ(v[2].toString(), "A");
}

TEST(VariantVector, ArrayConversions) {
    VariantVector v(fw::Array<double>{1.5, -2.75});
    // Elements keep the type of the array they came from: code 5 for double, 8 for text, 3 for
    // std::int64_t and 4 for float.
    EXPECT_EQ(v[0].typeCode(), 5);
    EXPECT_EQ(v.GetArray(), (fw::Array<QString>{"1.5", "-2.75"}));
    // Conversion to integers cuts off the fraction towards zero, so -2.75 gives -2 and not -3.
    EXPECT_EQ(v.GetArrayI(), (fw::Array<std::int64_t>{1, -2}));
    EXPECT_EQ(v.GetArrayS(), (fw::Array<float>{1.5f, -2.75f}));

    VariantVector texts(fw::Array<QString>{"7", "x"});
    EXPECT_EQ(texts[0].typeCode(), 8);
    // Text that is not a number reads as 0 instead of throwing.
    EXPECT_EQ(texts.GetArrayD(), (fw::Array<double>{7, 0}));
    EXPECT_EQ(VariantVector(fw::Array<std::int64_t>{4})[0].typeCode(), 3);
    EXPECT_EQ(VariantVector(fw::Array<float>{4})[0].typeCode(), 4);
}

TEST(VariantVector, IntegerPairsAndNamedObjects) {
    VariantVector v;
    v.Push(fw::Variant(fw::Ref<tv::IntegerPair>::make(3, 7)));
    v.Push(fw::Variant(fw::Ref<tv::IntegerPair>::make(-1, 0)));
    const auto ip = v.GetArrayIP();
    // The result has a row for each pair and two columns; ubound(1) is the last row, -1 for an
    // empty vector, and ubound(2) the last column.
    ASSERT_EQ(ip.ubound(1), 1);
    ASSERT_EQ(ip.ubound(2), 1);
    EXPECT_EQ(ip(0, 0), 3);
    EXPECT_EQ(ip(0, 1), 7);
    EXPECT_EQ(ip(1, 0), -1);
    EXPECT_EQ(VariantVector().GetArrayIP().ubound(1), -1);

    v.Push(fw::Variant());
    EXPECT_THROW(v.GetArrayIP(), fw::NilObjectException);
    v[2] = "text";
    EXPECT_THROW(v.GetArrayIP(), fw::IllegalCastException);

    VariantVector named;
    named.Push(fw::Variant(fw::Ref<tv::cNamed>::make("Warm")));
    named.Push(fw::Variant());
    named.Push(fw::Variant(fw::Ref<tv::IntegerPair>::make(1, 2)));
    named.Push(3);
    EXPECT_EQ(named.GetNamed(0)->name, "Warm");
    // A nil element comes back as a nil reference here, while GetArrayIP throws on one. Wrong
    // objects and plain values are refused alike.
    EXPECT_TRUE(named.GetNamed(1).isNil());
    EXPECT_THROW(named.GetNamed(2), fw::IllegalCastException);
    EXPECT_THROW(named.GetNamed(3), fw::IllegalCastException);
    EXPECT_THROW(named.GetNamed(4), fw::OutOfBoundsException);
}

TEST(VariantVector, SameIntegers) {
    VariantVector a(fw::Array<std::int64_t>{1, 2});
    VariantVector b(fw::Array<double>{1.0, 2.0});
    VariantVector c(fw::Array<std::int64_t>{1, 2, 3});
    VariantVector d(fw::Array<std::int64_t>{1, 3});
    // Values are compared across types, so 1 equals 1.0. The lengths must match too: a is a prefix
    // of c and still differs.
    EXPECT_TRUE(a.SameIntegers(b));
    EXPECT_FALSE(a.SameIntegers(c));
    EXPECT_FALSE(a.SameIntegers(d));
    EXPECT_TRUE(VariantVector().SameIntegers(VariantVector()));
}

TEST(VariantVector, Iteration) {
    auto v = letters("AB");
    v->IteratorInit();
    EXPECT_TRUE(v->Iterating());
    EXPECT_FALSE(v->IteratorDone());
    // IteratorValue returns the current element and steps on, so it is called once per turn, after
    // IteratorDone has said false. Past the end it repeats the last element.
    EXPECT_EQ(v->IteratorValue().toString(), "A");
    EXPECT_FALSE(v->IteratorDone());
    EXPECT_EQ(v->IteratorValue().toString(), "B");
    EXPECT_TRUE(v->IteratorDone());
    EXPECT_FALSE(v->Iterating());
    EXPECT_EQ(v->IteratorValue().toString(), "B");

    VariantVector empty;
    empty.IteratorInit();
    EXPECT_TRUE(empty.IteratorDone());
}

// An item whose Write fails after writing part of its text.
struct Faulty : fw::Object, tv::WriteInterface {
    void Write(tv::OStream& stream) override {
        stream.Write("half ");
        throw fw::OutOfBoundsException("broken");
    }
};

TEST(VariantVector, NumberedListing) {
    VariantVector v;
    v.Push(fw::Variant());
    v.Push(5);
    v.Push(2.5);
    v.Push("dog");
    v.Push(true);
    v.Push(fw::Variant::fromInt64(-12));
    // A float has no format of its own in the listing and appears as an unknown type with its
    // code, 4.
    v.Push(1.5f);
    v.Push(fw::Variant::fromColor(0x00123456));
    v.Push(fw::Variant(fw::Ref<tv::GIObject>::make(28.7)));
    v.Push(fw::Variant(fw::Ref<tv::GIObject>::make(-123.456)));
    v.Push(fw::Variant(fw::Ref<tv::cNamed>::make("n")));
    // "half " is already in the stream when Faulty throws. The listing absorbs the exception and
    // adds its placeholder after that text, so the line holds both.
    v.Push(fw::Variant(fw::Ref<Faulty>::make()));
    tv::OStream out("-0", 100);
    out.Seteol("\n");
    v.Write(out, true);
    // The stream is used again below and then holds the second listing alone, so GetString(true)
    // also empties it.
    EXPECT_EQ(out.GetString(true),
              "  0: nil\n"
              "  1:  5\n"
              "  2:  2.5000\n"
              "  3: dog\n"
              "  4: t\n"
              "  5: -12\n"
              "  6: Unknown type 4\n"
              "  7: 123456\n"
              "  8: GIObject   28.7\n"
              "  9: GIObject -123.456\n"
              " 10: Non-writeable object\n"
              " 11: half Non-writeable object\n");

    VariantVector two;
    two.Push("a");
    two.Push(fw::Variant());
    two.Write(out, false);
    EXPECT_EQ(out.GetString(true), "a\nnil\n");
}

TEST(VariantVector, DumpNumbersFromThreePlacesUp) {
    EXPECT_EQ(VariantVector().Dump(), "");
    // 1001 elements make the last index 1000. Numbers are padded to three places, and a longer one
    // is written in full.
    VariantVector big(1001, "x");
    const QString dump = big.Dump();
    EXPECT_TRUE(dump.startsWith("  0: x"));
    EXPECT_TRUE(dump.contains(" 99: x"));
    EXPECT_TRUE(dump.contains("1000: x"));
}

} // namespace
