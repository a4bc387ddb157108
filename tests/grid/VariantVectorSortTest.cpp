/*
 * Checks how a vector of mixed values is put in order, down to the exact exchanges its quicksort
 * makes. A comparison answers +1 when its first value belongs earlier; sorting combines that
 * answer with a direction and repeats each exchange on the attached companion vectors, which keeps
 * them in step. A recording subclass is held against a plain recursive quicksort, so the sequence
 * of exchanges is part of what must not change. Sorting by a list of indexes takes another path
 * that leaves companions alone.
 */
#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "grid/GIObject.h"
#include "util/VariantVector.h"
#include "support/TestSupport.h"
#include "util/cNamed.h"

namespace {

using tv::VariantVector;

// The two helpers cover both cases of object comparison: this object brings an order of its own
// through its number, the next one brings none.
fw::Variant gi(double d) { return fw::Variant(fw::Ref<tv::GIObject>::make(d)); }
fw::Variant named() { return fw::Variant(fw::Ref<tv::cNamed>::make("n")); }

VariantVector vec(std::initializer_list<fw::Variant> items) {
    VariantVector v;
    for (const auto& x : items)
        v.Push(x);
    return v;
}

// Each element as "kind:text", so kinds and letter case show.
QStringList shown(const VariantVector& v) {
    QStringList out;
    // Bound is the last index and not the size, hence the comparison with <=.
    for (std::int64_t i = 0; i <= v.Bound(); ++i) {
        const auto& x = v[i];
        // Objects are read as GIObject here, so the helper suits only vectors whose objects are of
        // that class.
        if (x.isObject())
            out << QStringLiteral("gi:%1").arg(x.toRef<tv::GIObject>()->sortval);
        else
            out << QStringLiteral("%1:%2").arg(x.typeCode()).arg(x.toString());
    }
    return out;
}

TEST(VariantVectorOrder, CompareAnswersPlusOneWhenTheFirstOrdersFirst) {
    struct Row {
        const char* name;
        fw::Variant a, b;
        std::int64_t sortType;
        std::int64_t expected;
    };
    const Row rows[] = {
        {"smaller integer first", 9, 10, 0, 1},
        {"larger integer after", 10, 9, 0, -1},
        {"equal doubles", 2.5, 2.5, 0, 0},
        {"texts ignore case", "abc", "ABC", 0, 0},
        {"text a before b", "a", "b", 0, 1},
        {"texts of numbers compare as texts", "10", "9", 0, 1},
        {"Int32 and Double compare as texts", 10, 9.5, 0, 1},
        {"Int32 and text compare as texts", 10, "9", 0, 1},
        {"nil and nil", fw::Variant(), fw::Variant(), 0, 0},
        {"higher kind first with sort type 0", "x", fw::Variant(), 0, 1},
        {"lower kind after with sort type 0", fw::Variant(), 3, 0, -1},
        {"negative sort type puts nil first", fw::Variant(), 3, -1, 1},
        {"boolean above text", true, "x", 0, 1},
        {"object above number", gi(1), 5, 0, 1},
        {"object items by their own order", gi(1), gi(2), 0, 1},
        {"object against nil by kind", gi(1), fw::Variant(), 0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VariantVector v;
        v.sorttype = row.sortType;
        // Two integers go by value, but numbers of different kinds, or a number and a text, go by
        // their texts: 10 against 9.5 compares "10" with "9.5", and "1" sorts before "9", so the
        // answer is +1. Two objects use their own order. Other mixes go by kind, with the higher
        // code first; sort type -1 turns this round, so nil comes before 3.
        EXPECT_EQ(v.Compare(row.a, row.b), row.expected);
    }
}

TEST(VariantVectorOrder, Compare1OrdersInt32AndDoubleByValueAndOtherMixesByKind) {
    struct Row {
        const char* name;
        fw::Variant a, b;
        std::int64_t expected;
    };
    const Row rows[] = {
        {"Int32 10 after Double 9.5", 10, 9.5, -1},
        {"Double 9.5 before Int32 10", 9.5, 10, 1},
        {"Int32 and text by kind code", 10, "9", -1},
        {"Int64 and Double by kind code", fw::Variant::fromInt64(1), 2.0, -1},
        {"same kind as Compare", "a", "B", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VariantVector v;
        // Compare1 differs from Compare in the mixes: 10 against 9.5 goes by value here and gives
        // -1. For Int64 against Double the kind decides: 1 and 2.0 taken as numbers would give +1,
        // but the answer is -1.
        EXPECT_EQ(v.Compare1(row.a, row.b), row.expected);
    }
}

TEST(VariantVectorOrder, Sorts) {
    struct Row {
        const char* name;
        VariantVector input;
        bool ascending;
        std::int64_t sortType;
        QStringList expected;
    };
    const Row rows[] = {
        {"equal texts keep the exchange's order", vec({"b", "A", "a"}), true, 0, {"8:a", "8:A", "8:b"}},
        {"texts of numbers", vec({"10", "9", "100"}), true, 0, {"8:10", "8:100", "8:9"}},
        {"integers by value", vec({10, 9, 100}), true, 0, {"2:9", "2:10", "2:100"}},
        {"Int32 and Double as texts", vec({9.5, 10}), true, 0, {"2:10", "5:9.5"}},
        {"nil last with sort type 0", vec({fw::Variant(), 3, "x"}), true, 0, {"2:3", "8:x", "0:"}},
        {"nil first with sort type -1", vec({fw::Variant(), 3, "x"}), true, -1, {"0:", "2:3", "8:x"}},
        {"descending with sort type 0", vec({fw::Variant(), 3, "x"}), false, 0, {"0:", "8:x", "2:3"}},
        {"items first, by their numbers", vec({gi(28.7), gi(-123.456), "dog"}), true, 0,
         {"gi:-123.456", "gi:28.7", "8:dog"}},
        {"items before numbers", vec({3, gi(5), 1}), true, 0, {"gi:5", "2:1", "2:3"}},
        {"descending integers", vec({1, 3, 2, 3}), false, 0, {"2:3", "2:3", "2:2", "2:1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VariantVector v(row.input);
        // The first row shows that equal values may change their order: the pivot is "A", the
        // outer "b" and "a" are exchanged, and the result "a", "A", "b" stands because "a" and "A"
        // compare equal. The table is constant, so the sort works on a copy of its input.
        v.Sort(row.ascending, row.sortType);
        EXPECT_EQ(shown(v), row.expected);
        // The direction and the sort type remain set on the vector after the sort.
        EXPECT_EQ(v.sortdirection, row.ascending ? 1 : -1);
        EXPECT_EQ(v.sorttype, row.sortType);
    }
}

// Counts comparisons and records every exchange it receives.
struct Watched : VariantVector {
    using VariantVector::VariantVector;
    // Both overrides pass the call on to the base, so the sort runs as usual. The counts depend on
    // Sort reaching Compare and Swap through virtual calls.
    int compares = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> swaps;
    std::int64_t Compare(const fw::Variant& a, const fw::Variant& b) override {
        ++compares;
        return VariantVector::Compare(a, b);
    }
    void Swap(std::int64_t i, std::int64_t j) override {
        swaps.emplace_back(i, j);
        VariantVector::Swap(i, j);
    }
};

TEST(VariantVectorOrder, ShortVectorsCallNoComparisonButSetTheDirection) {
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        Watched v(n, 4);
        // Fewer than two elements leave nothing to compare, yet the direction is still recorded.
        v.Sort(false);
        EXPECT_EQ(v.compares, 0);
        EXPECT_EQ(v.sortdirection, -1);
    }
}

TEST(VariantVectorOrder, CompanionFollowsTheKeys) {
    VariantVector keys(fw::Array<std::int64_t>{30, 10, 20});
    auto companion = VariantVector::Indexes(3, true);
    keys.AddSwapVector(companion);
    keys.Sort(true);
    EXPECT_TRUE(keys.SameIntegers(VariantVector(fw::Array<std::int64_t>{10, 20, 30})));
    // Sorting 30, 10, 20 exchanges places 1 and 0, then 2 and 1. The same steps turn 0, 1, 2 into
    // 1, 0, 2 and then 1, 2, 0, so each entry tells where the key now in that place came from.
    EXPECT_TRUE(companion->SameIntegers(VariantVector(fw::Array<std::int64_t>{1, 2, 0})));

    VariantVector again(fw::Array<std::int64_t>{30, 10, 20});
    auto twice = VariantVector::Indexes(3, true);
    again.AddSwapVector(twice);
    // A vector attached twice is not filtered out: it gets each exchange two times, the second
    // undoes the first, and it ends as it began.
    again.AddSwapVector(twice);
    again.Sort(true);
    EXPECT_TRUE(twice->SameIntegers(*VariantVector::Indexes(3, true)));   // every exchange twice
}

TEST(VariantVectorOrder, CompanionSeesTheExactExchanges) {
    VariantVector keys(fw::Array<std::int64_t>{3, 1, 2});
    auto companion = fw::Ref<Watched>::make(3);
    keys.AddSwapVector(companion);
    keys.Sort(true);
    using P = std::pair<std::int64_t, std::int64_t>;
    // The higher index is the first argument of each exchange. Once 3 and 1 have changed places,
    // the front part is a single element and only 3, 2 behind it remains to be sorted.
    EXPECT_EQ(companion->swaps, (std::vector<P>{{1, 0}, {2, 1}}));
}

// The quicksort exactly as the recursive form runs, as a reference for the
// order of exchanges.
void referenceQSort(std::vector<int>& d, std::int64_t first, std::int64_t last, int dir,
                    std::vector<std::pair<std::int64_t, std::int64_t>>& swaps) {
    // The answer has the same sense as Compare, +1 when a belongs first, so dir can be 1 for
    // ascending and -1 for descending without a second version of the loop.
    const auto cmp = [](int a, int b) { return a < b ? 1 : a > b ? -1 : 0; };
    std::int64_t lo = first;
    std::int64_t hi = last;
    // The pivot is kept as a value and not as a place, since an exchange may move the element it
    // was read from. The read needs at least one element.
    const int pivot = d[(first + last) / 2];
    while (lo <= hi) {
        // Both scans stop at elements equal to the pivot. That keeps them inside the part being
        // sorted, and it makes long runs of equal keys split near the middle.
        while (cmp(pivot, d[lo]) == -dir)
            ++lo;
        while (cmp(pivot, d[hi]) == dir)
            --hi;
        // When the cursors meet, the element there equals the pivot and is already in place. Both
        // step past it, which ends the loop and leaves it out of both parts.
        if (lo == hi) {
            ++lo;
            --hi;
        } else if (lo < hi) {
            // Equal elements are neither exchanged nor recorded, but the cursors still move on;
            // without that step the loop would not end.
            if (cmp(d[hi], d[lo]) != 0) {
                std::swap(d[hi], d[lo]);
                swaps.emplace_back(hi, lo);
            }
            ++lo;
            --hi;
        }
    }
    // The front part runs before the back part. The other order would sort just as well but would
    // change the recorded sequence.
    if (first < hi)
        referenceQSort(d, first, hi, dir, swaps);
    if (lo < last)
        referenceQSort(d, lo, last, dir, swaps);
}

TEST(VariantVectorOrder, ExchangeSequenceMatchesTheRecursiveForm) {
    // The fixed seed gives the same inputs in each run, so a failing round can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        const int n = 1 + int(rng() % 40);
        const int range = 1 + int(rng() % 12);   // small ranges give many equal keys
        const bool ascending = rng() % 2;
        std::vector<int> ref(n);
        fw::Array<std::int64_t> keys;
        for (auto& x : ref) {
            x = int(rng() % range);
            keys.append(x);
        }
        std::vector<std::pair<std::int64_t, std::int64_t>> expected;
        // This also sorts ref in place, so ref later serves as the expected order of the keys.
        referenceQSort(ref, 0, n - 1, ascending ? 1 : -1, expected);

        Watched v(keys);
        auto companion = fw::Ref<Watched>::make(n);
        v.AddSwapVector(companion);
        v.Sort(ascending);
        SCOPED_TRACE(round);
        EXPECT_EQ(v.swaps, expected);
        EXPECT_EQ(companion->swaps, expected);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(v[i].toInt64(), ref[i]);
    }
}

TEST(VariantVectorOrder, LongSortedAndEqualRunsSort) {
    for (const bool equal : {false, true}) {
        SCOPED_TRACE(equal);
        // Descending and all-equal inputs can drive a quicksort with a poorly chosen pivot to a
        // depth near n. A middle pivot halves the descending run, and scans that stop on equal
        // keys halve the equal one, which makes about 18 levels for 200000 elements.
        const int n = 200000;
        VariantVector v;
        for (int i = 0; i < n; ++i)
            v.Push(equal ? 1 : n - i);
        v.Sort(true);
        EXPECT_EQ(v[0].toInt64(), 1);
        EXPECT_EQ(v[n - 1].toInt64(), equal ? 1 : n);
    }
}

TEST(VariantVectorOrder, NonTransitiveMixLosesNothing) {
    // Integers compare by value, so 5 comes before 30; mixed pairs compare by text, so "30" comes
    // before "40" and "40" before "5". That is a cycle with no right order, so the test asks only
    // that all six values survive and sorts their texts before comparing.
    VariantVector v = vec({5, 30, 40.0, 5, 40.0, 30});
    v.Sort(true);
    QStringList got = shown(v);
    got.sort();
    EXPECT_EQ(got, QStringList({"2:30", "2:30", "2:5", "2:5", "5:40", "5:40"}));
}

TEST(VariantVectorOrder, AnObjectWithoutOrderComesBeforeOrderedOnes) {
    const fw::Variant plain = named();
    VariantVector v = vec({gi(1), plain, gi(0), 3});
    // This answer comes from the vector: a GIObject asked directly answers 0 for an object without
    // an order.
    EXPECT_EQ(v.Compare(gi(1), plain), -1);
    EXPECT_EQ(v.Compare(plain, gi(1)), 1);
    EXPECT_EQ(v.Compare(plain, named()), 0);
    v.Sort(true);
    EXPECT_TRUE(v[0].isObject() && v[0].toObject() == plain.toObject());
    EXPECT_EQ(v[1].toRef<tv::GIObject>()->sortval, 0);
    EXPECT_EQ(v[2].toRef<tv::GIObject>()->sortval, 1);
    // A value that is no object still has no interface to ask.
    EXPECT_THROW(v.GetCompareInterface(fw::Variant(3)), fw::IllegalCastException);
}

TEST(VariantVectorOrder, SortByIndexes) {
    VariantVector v = vec({"A", "B", "C"});
    // Entry i of the list names the old place of the new element i, so 2, 0, 1 turns A, B, C into
    // C, A, B. The second call applies the same list to that result, which gives B, C, A.
    v.Sort(VariantVector(fw::Array<std::int64_t>{2, 0, 1}));
    EXPECT_EQ(shown(v), QStringList({"8:C", "8:A", "8:B"}));
    v.Sort(fw::Array<std::int64_t>{2, 0, 1});
    EXPECT_EQ(shown(v), QStringList({"8:B", "8:C", "8:A"}));

    struct Row {
        const char* name;
        fw::Array<std::int64_t> p;
    };
    const Row bad[] = {{"index past the end", {0, 3, 1}}, {"negative index", {0, -1, 1}}, {"list too short", {0, 1}}};
    for (const auto& row : bad) {
        SCOPED_TRACE(row.name);
        VariantVector w = vec({"A", "B", "C"});
        EXPECT_THROW(w.Sort(VariantVector(row.p)), fw::OutOfBoundsException);
        EXPECT_THROW(w.Sort(row.p), fw::OutOfBoundsException);
        // A refused list must leave the vector as it was, with no elements already moved.
        EXPECT_EQ(shown(w), QStringList({"8:A", "8:B", "8:C"}));
    }

    VariantVector keys = vec({"b", "a"});
    auto companion = VariantVector::Indexes(2, true);
    keys.AddSwapVector(companion);
    keys.Sort(fw::Array<std::int64_t>{1, 0});
    EXPECT_EQ(companion->GetArrayI(), (fw::Array<std::int64_t>{0, 1}));   // index sorts leave companions alone
}

TEST(GIObject, CompareCloneAndErrors) {
    struct Row {
        double mine, theirs;
        std::int64_t sortType, expected;
    };
    const Row rows[] = {{28.7, -123.456, 0, -1}, {-123.456, 28.7, 0, 1}, {5, 5, 0, 0}, {5, 5, 3, 0}, {5, 5, -1, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mine);
        tv::GIObject item(row.mine);
        // The sign means the same as in the vector: 28.7 belongs after -123.456, hence -1. Equal
        // numbers give 0 with each sort type in the table.
        EXPECT_EQ(item.Compare(gi(row.theirs), row.sortType), row.expected);
    }

    auto item = fw::Ref<tv::GIObject>::make(28.7);
    auto copy = item->Clone().toRef<tv::GIObject>();
    EXPECT_EQ(copy->sortval, 28.7);
    // The clone has a number of its own, so this change must not show in the original.
    copy->sortval = 1;
    EXPECT_EQ(item->sortval, 28.7);

    // Three kinds of unsuitable partner get three answers: nil throws, an object without an order
    // counts as equal, and a text fails the cast even though it reads as the same number.
    EXPECT_THROW(item->Compare(fw::Variant(), 0), fw::NilObjectException);
    EXPECT_EQ(item->Compare(named(), 0), 0);
    EXPECT_THROW(item->Compare("28.7", 0), fw::IllegalCastException);
}

} // namespace
