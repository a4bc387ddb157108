#pragma once
// A set over a fixed number of items numbered from 0, one bit per item in
// unsigned 64-bit words: word k holds items 64k to 64k+63, item i at bit
// (i AND 63), bit 0 the least significant. The length never changes.
//
// Spare bits (positions rbits..63 of the last word when rbits > 0) belong to
// no item. Nothing keeps them at 0: setBits(true), the complementing
// constructor, COMPLEMENT and the operations that complement an operand set
// them. Item-wise operations, the counts, Str and TestZero ignore them; HStr
// shows them, the word-wise operations carry them along, Includes compares them.
//
// Text forms: Str has one digit per item, the highest item first; HStr has 16
// upper-case hexadecimal digits per word, the last word first; the text
// constructor reads HStr back.
//
//   tv::BitVector b(5, false);  b.setBit(0, true);  b.setBit(2, true);
//   b.Str();    // "00101"
//   b.HStr();   // "0000000000000005"
//
// An item number at or past the length, and two sets of different lengths
// combined, raise DataException with no message; a negative item number the
// word array's OutOfBoundsException. A missing (nil) other set is allowed
// everywhere but CountAND and CountANDNOT (see each operation).
#include <cstdint>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"

namespace tv {

class OStream;

class BitVector : public fw::Object {
public:
    // n items, all clear; with fill, every word all ones, spare bits included.
    // A negative length raises InvalidArgumentException.
    BitVector(std::int64_t n, bool fill);
    // A copy of the source, word for word, or its complement (the members are
    // the source's non-members; the spare bits are complemented too).
    BitVector(const BitVector& source, bool complement);
    BitVector(const BitVector& source) : BitVector(source, false) {}
    // n items read from the HStr form: the rightmost 16 characters are word 0,
    // the 16 before them word 1, and so on; missing words stay 0, characters
    // beyond the last word are ignored, bits past the length stay as spare
    // bits. Text that is not hexadecimal reads as StringU::HexToUInt64 reads it.
    BitVector(std::int64_t n, const QString& text);
    BitVector(std::int64_t n, const char* text) : BitVector(n, QString::fromUtf8(text)) {}
    BitVector& operator=(const BitVector&) = delete;
    ~BitVector() override;

    QString className() const override { return QStringLiteral("BitVector"); }

    // A new copy of the set; nil for nil.
    static fw::Ref<BitVector> Copy(const fw::Ref<BitVector>& set);
    virtual fw::Ref<BitVector> Clone() const;

    // --- items ---------------------------------------------------------------
    virtual bool Bit(std::int64_t i) const;
    // Sets or clears item i; no other bit changes. DataException when i is not
    // below the length (the set is then unchanged).
    virtual void setBit(std::int64_t i, bool value);
    // Every word all ones or all zeros, spare bits included.
    virtual void setBits(bool value);
    virtual std::int64_t Getnbits() const { return nbits; }
    // The number of members; spare bits never count.
    virtual std::int64_t Count() const;
    explicit operator std::int64_t() const { return Count(); }
    // Advances i to the next member after it: true when one is found; false
    // with i at the length (or one past where it started, when it started at or
    // past the length). Walk the members from i = -1.
    virtual bool NextBitSet(std::int64_t& i) const;
    // The numbers of the items whose membership equals `value`, ascending.
    virtual fw::Array<std::uint64_t> List(bool value) const;
    // `value` when the set has a member, !value when it has none:
    // TestZero(false) tells whether the set is empty.
    virtual bool TestZero(bool value) const;

    // --- text ------------------------------------------------------------------
    virtual QString Str() const;
    virtual QString HStr() const;
    explicit operator QString() const { return Str(); }
    // One line: Str, ": ", Count ("00101: 2").
    virtual void Dump(OStream& stream) const;

    // --- new sets (the operands are left alone) ---------------------------------
    // Word by word: s AND o, s OR o, s XOR o, s AND NOT o, s OR NOT o; with no
    // other set, a copy of this set.
    virtual fw::Ref<BitVector> ANDD(const fw::Ref<BitVector>& other) const;
    virtual fw::Ref<BitVector> ORR(const fw::Ref<BitVector>& other) const;
    virtual fw::Ref<BitVector> XORR(const fw::Ref<BitVector>& other) const;
    virtual fw::Ref<BitVector> ANDNOT(const fw::Ref<BitVector>& other) const;
    virtual fw::Ref<BitVector> ORNOT(const fw::Ref<BitVector>& other) const;
    // NOT (s OR o) and NOT (s AND o); with no other set, the complement.
    virtual fw::Ref<BitVector> NOTANDNOT(const fw::Ref<BitVector>& other) const;
    virtual fw::Ref<BitVector> NOTORNOT(const fw::Ref<BitVector>& other) const;
    virtual fw::Ref<BitVector> COMPLEMENT() const;
    // Named methods, not operators: Addx is ANDD, Multiplyx is ORR.
    virtual fw::Ref<BitVector> Operator_Addx(const fw::Ref<BitVector>& other) const { return ANDD(other); }
    virtual fw::Ref<BitVector> Operator_Multiplyx(const fw::Ref<BitVector>& other) const { return ORR(other); }
    // Unary minus: the complement.
    virtual fw::Ref<BitVector> Operator_Negate() const { return COMPLEMENT(); }
    fw::Ref<BitVector> operator-() const { return Operator_Negate(); }

    // --- in place (no other set: no change) --------------------------------------
    virtual void ANDin(const fw::Ref<BitVector>& other);
    virtual void ORin(const fw::Ref<BitVector>& other);
    virtual void XORin(const fw::Ref<BitVector>& other);
    virtual void ANDNOTin(const fw::Ref<BitVector>& other);
    // (NOT s) AND o.
    virtual void NOTANDin(const fw::Ref<BitVector>& other);

    // Every member of the other is a member of this set, the whole last word
    // compared (spare bits too); false with no other set.
    virtual bool Includes(const fw::Ref<BitVector>& other) const;

    // Members of both sets / of this set and not the other, counted without
    // building the set. The other set must be given (nil raises
    // NilObjectException).
    virtual std::int64_t CountAND(const fw::Ref<BitVector>& other) const;
    virtual std::int64_t CountANDNOT(const fw::Ref<BitVector>& other) const;

    // --- fields ------------------------------------------------------------------
    fw::Array<std::uint64_t> Data;   // the words; bnd + 1 of them
    std::int64_t nbits = 0;          // the length
    std::int64_t rbits = 0;          // nbits AND 63: items in the last word, 0 when it is full
    std::int64_t bnd = -1;           // index of the last word; -1 for length 0

private:
    template <class Op>
    fw::Ref<BitVector> combined(const fw::Ref<BitVector>& other, bool complementWhenNil, Op op) const;
    template <class Op>
    void combineIn(const fw::Ref<BitVector>& other, Op op);
    void checkLength(const BitVector& other) const;
    // Set bits of word k, the spare bits of the last word left out.
    std::int64_t countWord(std::int64_t k, std::uint64_t w) const;
};

} // namespace tv
