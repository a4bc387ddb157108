/*
 * Exercises the reference types, the resizable array with its parallel sort, and the
 * three-dimensional array through their public calls. The small structs give the casts their
 * cases: plain inheritance, no relation, and a second base placed before or after the Object part.
 * Tests build their own objects and share no state, so they can run in any order. Failures are
 * checked by exception type and, for array indexes, by the exact message as well.
 */
#include "framework/core/Array.h"
#include "framework/core/Array3D.h"
#include "framework/core/Ref.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exceptions.h"
#include "framework/core/KnownCast.h"
#include "framework/core/Variant.h"

namespace {

struct Base : fw::Object {
    int n = 1;
};
// Overwrites the 1 that Base gives n, so reading n after a cast tells a Derived (2) from a plain
// Base (1).
struct Derived : Base {
    Derived() { n = 2; }
};
struct Unrelated : fw::Object {};
// Not an fw::Object, yet polymorphic and with data of its own, so a class with both bases holds
// the two parts at different addresses.
struct Mixin {
    virtual ~Mixin() = default;
    int m = 0;
};
struct Both : fw::Object, Mixin {};
// Its Base part, so its Object part, sits after the Mixin.
struct MixinFirst : Mixin, Base {};

// ---- Ref ------------------------------------------------------------------------

TEST(Ref, NilDereferenceRaisesNilObject) {
    fw::Ref<Base> nil;
    EXPECT_TRUE(nil.isNil());
    EXPECT_THROW((void)nil->n, fw::NilObjectException);
    EXPECT_THROW((void)*nil, fw::NilObjectException);
    EXPECT_EQ(nil.get(), nullptr);
}

TEST(Ref, ComparesByIdentity) {
    auto a = fw::Ref<Base>::make();
    auto b = fw::Ref<Base>::make();
    fw::Ref<fw::Object> a2 = a;
    EXPECT_TRUE(a == a2);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(fw::Ref<Base>() == nullptr);
    a2.reset();
    EXPECT_EQ(a->n, 1); // the object lives on through a

    // One object seen through two different base classes is one object.
    auto both = fw::Ref<Both>::make();
    // The two references point at different addresses inside one object, so comparing raw pointers
    // would call them unequal. The hashes must agree as well, or an unordered container could hold
    // the same object twice.
    fw::Ref<Mixin> asMixin = both;
    fw::Ref<fw::Object> asObject = both;
    EXPECT_TRUE(asMixin == asObject);
    EXPECT_EQ(std::hash<fw::Ref<Mixin>>()(asMixin), std::hash<fw::Ref<fw::Object>>()(asObject));
}

TEST(Ref, Casts) {
    fw::Ref<Base> d = fw::Ref<Derived>::make();
    EXPECT_EQ(d.as<Derived>()->n, 2);
    EXPECT_TRUE(d.is<Derived>());
    // A mismatch gives nil from as() but an exception from cast(), so callers of as() have to test
    // the result.
    EXPECT_TRUE(d.as<Unrelated>().isNil());
    EXPECT_EQ(d.cast<Derived>()->n, 2);
    EXPECT_THROW(d.cast<Unrelated>(), fw::IllegalCastException);
    // A nil reference casts to nil without complaint.
    EXPECT_TRUE(fw::Ref<Base>().cast<Derived>().isNil());
}

// Each object, met first and met again (its type remembered), casts as
// Ref::cast casts it: the same object, nil for nil, or IllegalCastException.
TEST(Ref, KnownCastAnswersAsCastDoes) {
    // The last three repeat the types of the first, third and fifth in fresh objects, so what is
    // remembered for a type must hold for another object of it.
    const fw::Ref<fw::Object> objects[] = {
        fw::Ref<Derived>::make(), fw::Ref<Base>::make(),     fw::Ref<Unrelated>::make(),
        fw::Ref<Both>::make(),    fw::Ref<MixinFirst>::make(), fw::Ref<fw::Object>(),
        fw::Ref<Derived>::make(), fw::Ref<Unrelated>::make(), fw::Ref<MixinFirst>::make(),
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& o : objects) {
            // typeid needs a real object to name its dynamic type; on a null pointer it would
            // throw, hence the nil branch.
            SCOPED_TRACE(o ? typeid(*o.get()).name() : "nil");
            bool castThrows = false;
            fw::Ref<Base> expected;
            try {
                expected = o.cast<Base>();
            } catch (const fw::IllegalCastException&) {
                castThrows = true;
            }
            // Unrelated and Both have no Base part and end here. The second round shows that a
            // remembered refusal still throws rather than giving nil.
            if (castThrows) {
                EXPECT_THROW(fw::knownCast<Base>(o), fw::IllegalCastException);
                continue;
            }
            const fw::Ref<Base> got = fw::knownCast<Base>(o);
            EXPECT_EQ(got.get(), expected.get());
            if (got) {
                EXPECT_EQ(got->n, expected->n);
            }
        }
}

TEST(WeakRef, DoesNotKeepItsObjectAlive) {
    auto strong = fw::Ref<Base>::make();
    fw::WeakRef<Base> weak = strong;
    // The reference from lock() is a temporary that ends with this statement, so the reset below
    // drops the last owner.
    EXPECT_TRUE(weak.lock() == strong);
    strong.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(weak.lock().isNil());
    EXPECT_THROW((void)weak.lock()->n, fw::NilObjectException);
}

// An object aligned beyond a plain allocation's 16 bytes is made at its
// alignment, every time (the plain block's place varies), its whole width
// usable, and torn down once, with its weak references outliving it.
// (The blocks themselves are the leak checker's to follow.)
template <std::size_t Align>
struct alignas(Align) OverAligned : fw::Object {
    explicit OverAligned(int* destroyed) : destroyed(destroyed) {}
    ~OverAligned() override { ++*destroyed; }
    int* destroyed;
    // Eight bytes more than the alignment, so filling the array crosses an alignment boundary:
    // with 32 it is 40 bytes long.
    unsigned char bytes[Align + 8] = {};
};

template <std::size_t Align>
void makeOverAligned() {
    SCOPED_TRACE(Align);
    int destroyed = 0;
    std::vector<fw::Ref<OverAligned<Align>>> made;
    std::vector<fw::WeakRef<OverAligned<Align>>> weak;
    // All sixteen stay alive together and so have distinct addresses; a single block could meet
    // the alignment by luck.
    for (int i = 0; i < 16; ++i) {
        made.push_back(fw::Ref<OverAligned<Align>>::make(&destroyed));
        weak.push_back(made.back());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made.back().get()) % Align, 0u);
        std::memset(made.back()->bytes, 0xA5, sizeof made.back()->bytes);
        // Its Object part knows the reference that owns it.
        EXPECT_TRUE(fw::Ref<fw::Object>(made.back()->shared_from_this()) == made.back());
#ifdef FW_OVER_ALIGNED_POISON
        // A write just past it is still caught.
        EXPECT_TRUE(__asan_address_is_poisoned(reinterpret_cast<const char*>(made.back().get() + 1)));
#endif
    }
    // The vector holds the only owning references. A count of exactly 16 rules out both a missed
    // and a repeated destructor call.
    made.clear();
    EXPECT_EQ(destroyed, 16);
    for (const auto& w : weak)
        EXPECT_TRUE(w.expired());
}

TEST(Ref, MakesOverAlignedObjectsAtTheirAlignment) {
    makeOverAligned<32>();
    makeOverAligned<64>();
    makeOverAligned<256>();
}

// ---- Array ----------------------------------------------------------------------

TEST(Array, UboundIsCountMinusOne) {
    fw::Array<int> a;
    EXPECT_EQ(a.ubound(), -1);
    // redim takes the last index, not the count: 2 gives elements 0 to 2, 0 leaves one, and -1
    // empties the array.
    a.redim(2);
    EXPECT_EQ(a.count(), 3);
    EXPECT_EQ(a[2], 0);
    a.redim(0);
    EXPECT_EQ(a.count(), 1);
    a.redim(-1);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_THROW(a.redim(-2), fw::OutOfBoundsException);
}

TEST(Array, BadIndexesRaiseWithTheIndexInTheMessage) {
    fw::Array<int> a{1, 2, 3, 4, 5};
    struct Row {
        const char* name;
        std::function<void()> op;
        QString message;
    };
    // insert accepts an index equal to the count, which appends, so its range ends at 5 where
    // reading and removing end at 4. pop on an empty array reports -1, its count minus one.
    const Row rows[] = {
        {"read past end", [&] { (void)a[7]; }, "Index 7 is out of bounds (0 to 4)"},
        {"negative", [&] { (void)a.at(-1); }, "Index -1 is out of bounds (0 to 4)"},
        {"remove", [&] { a.remove(5); }, "Index 5 is out of bounds (0 to 4)"},
        {"insert past count", [&] { a.insert(6, 0); }, "Index 6 is out of bounds (0 to 5)"},
        {"empty", [] { fw::Array<QString> e; (void)e[0]; }, "Index 0 is out of bounds (the array is empty)"},
        {"pop empty", [] { fw::Array<QString> e; e.pop(); }, "Index -1 is out of bounds (the array is empty)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.op();
            ADD_FAILURE() << "no exception";
        } catch (const fw::OutOfBoundsException& e) {
            EXPECT_EQ(e.message(), row.message);
        }
    }
    // None of the refused calls may have changed the array they share.
    EXPECT_EQ(a.count(), 5);
}

TEST(Array, EditsAndSearches) {
    fw::Array<QString> a{"b", "C"};
    a.insert(0, "a");
    // Index 3 equals the count at this point, so the insert appends: a, b, C, d.
    a.insert(3, "d");
    a.append("c");
    EXPECT_EQ(a.list(), (QList<QString>{"a", "b", "C", "d", "c"}));
    EXPECT_EQ(a.indexOf("c"), 2); // texts ignoring case
    // Starting at 3 skips the "C" at 2 and finds the "c" at 4.
    EXPECT_EQ(a.indexOf("c", 3), 4);
    EXPECT_EQ(a.indexOf("z"), -1);
    a.remove(1);
    EXPECT_EQ(a.pop(), QStringLiteral("c"));
    EXPECT_EQ(a.list(), (QList<QString>{"a", "C", "d"}));
    fw::Array<bool> flags(2, true);
    flags[1] = false;
    EXPECT_FALSE(flags[1]);
}

TEST(SortWith, CarriesParallelArraysStably) {
    fw::Array<QString> keys{"pear", "Apple", "fig", "apple"};
    fw::Array<int> ids{1, 2, 3, 4};
    fw::Array<double> weights{0.1, 0.2, 0.3, 0.4};
    fw::sortWith(keys, ids, weights);
    EXPECT_EQ(keys.list(), (QList<QString>{"Apple", "apple", "fig", "pear"}));
    // "Apple" (2) and "apple" (4) tie when case is ignored and keep their order, then come fig (3)
    // and pear (1).
    EXPECT_EQ(ids.list(), (QList<int>{2, 4, 3, 1}));
    EXPECT_EQ(weights.list(), (QList<double>{0.2, 0.4, 0.3, 0.1}));
}

TEST(SortWith, VariantKeysFollowTheSystemOrder) {
    fw::Array<fw::Variant> keys{fw::Variant(9.5), fw::Variant(10), fw::Variant(2)};
    fw::Array<int> tags{0, 1, 2};
    fw::sortWith(keys, tags);
    // 2 before 10 by value (both Int32); 10 before 9.5 (Double) by text.
    EXPECT_EQ(tags.list(), (QList<int>{2, 1, 0}));
}

TEST(SortWith, UnequalLengthsRaiseAndChangeNothing) {
    fw::Array<int> keys{3, 1};
    fw::Array<int> other{1, 2, 3};
    // The lengths have to be compared before anything moves, or keys would be left partly sorted.
    EXPECT_THROW(fw::sortWith(keys, other), fw::InvalidArgumentException);
    EXPECT_EQ(keys.list(), (QList<int>{3, 1}));
}

} // namespace

// A row of a three-dimensional array: its cells side by side in the last
// dimension, the place checked once.
TEST(Array3D, ARowIsItsLastDimensionSideBySide) {
    // The sizes are last indexes too, so a(1, 2, 3) is the final cell and a row has four.
    fw::Array3D<int> a(1, 2, 3);
    a(1, 2, 0) = 7;
    a(1, 2, 3) = 9;
    // A plain pointer into the array's own storage: writes through it show in the array, but
    // indexes past 3 are not checked.
    int* row = a.row(1, 2);
    EXPECT_EQ(row[0], 7);
    EXPECT_EQ(row[3], 9);
    row[1] = 5;
    EXPECT_EQ(a(1, 2, 1), 5);
    EXPECT_THROW(a.row(2, 0), fw::OutOfBoundsException);
    EXPECT_THROW(a.row(0, -1), fw::OutOfBoundsException);
}
