/*
 * Keeps an item's truth value as two independent bits, one in each set, and works it out afresh at
 * each read. The in-place operations pair AND on one set with OR on the other. Whether a pair is
 * independent depends on the constructor used: Operator_Negate passes on the references it holds,
 * while COMPLEMENT has new sets made.
 */
#include "util/BitVectorCompPair.h"

namespace tv {

BitVectorCompPair::BitVectorCompPair(std::int64_t n, bool value)
    : a(fw::Ref<BitVector>::make(n, value)), c(fw::Ref<BitVector>::make(n, !value)) {}

BitVectorCompPair::BitVectorCompPair(std::int64_t n)
    : a(fw::Ref<BitVector>::make(n, false)), c(fw::Ref<BitVector>::make(n, false)) {}

BitVectorCompPair::BitVectorCompPair(const BitVectorCompPair& other, bool swap)
    : fw::Object(other),
      a(fw::Ref<BitVector>::make(swap ? *other.c : *other.a, false)),
      c(fw::Ref<BitVector>::make(swap ? *other.a : *other.c, false)) {}

BitVectorCompPair::BitVectorCompPair(fw::Ref<BitVector> a, fw::Ref<BitVector> c) : a(std::move(a)), c(std::move(c)) {}

BitVectorCompPair::~BitVectorCompPair() = default;

void BitVectorCompPair::ANDin(const BitVectorCompPair& other) {
    // AND on the holding bits, OR on the failing ones: neither (0,0) with both (1,1) gives 0 and
    // 1, which is false.
    a->ANDin(other.a);
    c->ORin(other.c);
}

void BitVectorCompPair::ORIn(const BitVectorCompPair& other) {
    a->ORin(other.a);
    c->ANDin(other.c);
}

fw::Ref<BitVectorCompPair> BitVectorCompPair::Operator_Negate() const {
    return fw::Ref<BitVectorCompPair>::make(c, a);
}

fw::Ref<BitVectorCompPair> BitVectorCompPair::COMPLEMENT() const {
    return fw::Ref<BitVectorCompPair>::make(*this, true);
}

fw::Variant BitVectorCompPair::GetVal(std::int64_t i) const {
    const bool inA = a->Bit(i);
    const bool inC = c->Bit(i);
    if (inA && !inC)
        return fw::Variant::fromInt64(1);
    if (!inA && inC)
        return fw::Variant::fromInt64(0);
    // The bits are equal here, so inA alone tells both from neither.
    return fw::Variant(inA ? QStringLiteral("*") : QStringLiteral("^"));
}

bool BitVectorCompPair::B(std::int64_t i) const { return a->Bit(i) && c->Bit(i); }

bool BitVectorCompPair::N(std::int64_t i) const { return !a->Bit(i) && !c->Bit(i); }

bool BitVectorCompPair::T(std::int64_t i) const {
    const bool inA = a->Bit(i);
    const bool inC = c->Bit(i);
    return inA && !inC;
}

bool BitVectorCompPair::F(std::int64_t i) const { return !a->Bit(i) && c->Bit(i); }

} // namespace tv
