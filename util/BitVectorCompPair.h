#pragma once
// Four truth values over a fixed number of items, held in two bit sets of one
// length: `a`, the items for which a condition holds, and `c`, those for which
// it fails. In `a` only: true (GetVal 1); in `c` only: false (0); in both:
// both, undecided ("*"); in neither: neither ("^"). Item by item ANDin and ORIn
// are Belnap's conjunction and disjunction; negation swaps the two sets.
//
//   tv::BitVectorCompPair p(3, true);   // every item true
//   p.GetVal(0);                        // Int64 1
//   auto n = -p;                        // false everywhere, sharing p's sets crosswise
//
// Item numbers at or past the length raise DataException; ANDin and ORIn with a
// pair of another length raise it from the set operation (a changed `a` stays
// changed when only `c` fails).
#include <cstdint>

#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "util/BitVector.h"

namespace tv {

class BitVectorCompPair : public fw::Object {
public:
    // Every item true (value true) or false (value false).
    BitVectorCompPair(std::int64_t n, bool value);
    // Every item neither: two empty sets.
    explicit BitVectorCompPair(std::int64_t n);
    // Copies of the other's sets; with swap, crosswise (the negation).
    BitVectorCompPair(const BitVectorCompPair& other, bool swap);
    // Holds the two sets themselves, not copies.
    BitVectorCompPair(fw::Ref<BitVector> a, fw::Ref<BitVector> c);
    BitVectorCompPair(const BitVectorCompPair&) = delete;
    BitVectorCompPair& operator=(const BitVectorCompPair&) = delete;
    ~BitVectorCompPair() override;

    QString className() const override { return QStringLiteral("BitVectorCompPair"); }

    // Three-valued AND / OR in place, `a` first, then `c`.
    virtual void ANDin(const BitVectorCompPair& other);
    virtual void ORIn(const BitVectorCompPair& other);
    // The negation sharing this pair's sets crosswise: an in-place change of
    // either pair's sets shows in the other.
    virtual fw::Ref<BitVectorCompPair> Operator_Negate() const;
    fw::Ref<BitVectorCompPair> operator-() const { return Operator_Negate(); }
    // The negation with copies of the sets.
    virtual fw::Ref<BitVectorCompPair> COMPLEMENT() const;

    // Int64 1 (true), Int64 0 (false), "*" (both) or "^" (neither).
    virtual fw::Variant GetVal(std::int64_t i) const;
    virtual bool B(std::int64_t i) const;
    virtual bool N(std::int64_t i) const;
    virtual bool T(std::int64_t i) const;
    virtual bool F(std::int64_t i) const;

    fw::Ref<BitVector> a;
    fw::Ref<BitVector> c;
};

} // namespace tv
