/*
 * Stores set membership as bits in 64-bit words and does most of its work a whole word at a time.
 * The length fixes the word count and the number of items in the last word once, in the
 * constructor, and the loops rely on both afterwards. Operations on two sets first check that the
 * lengths agree, then pass matching words to a small function, either into a new set or in place.
 * Bits past the length may be set along the way, so the counts and the emptiness test mask them
 * out when they read the last word.
 */
#include "util/BitVector.h"

#include "util/OStream.h"
#include "util/DataException.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

BitVector::BitVector(std::int64_t n, bool fill) {
    if (n < 0)
        throw fw::InvalidArgumentException(QStringLiteral("A bit set cannot have the length %1").arg(n));
    nbits = n;
    rbits = n & 63;
    // Rounds up to whole words, then steps back to the last index: 5 items give 0, 64 give 0, 65
    // give 1. No items give -1, so loops up to bnd do not run.
    bnd = ((n + 63) >> 6) - 1;
    Data = fw::Array<std::uint64_t>(bnd + 1, 0);
    if (fill)
        setBits(true);
}

// Flips entire words: 5 items with 0 and 2 set hold 5, and the complement holds FFFFFFFFFFFFFFFA,
// which Str shows as 11010.
BitVector::BitVector(const BitVector& source, bool complement)
    : fw::Object(source), Data(source.Data), nbits(source.nbits), rbits(source.rbits), bnd(source.bnd) {
    if (complement)
        for (auto& w : Data)
            w = ~w;
}

BitVector::BitVector(std::int64_t n, const QString& text) : BitVector(n, false) {
    QString rest = text;
    // Eats the text from its right end, 16 digits a word. With 65 items and 17 digits, word 0
    // takes the last 16 and word 1 the single digit left over.
    for (std::int64_t k = 0; k <= bnd; ++k) {
        Data[k] = StringU::HexToUInt64(rest.right(16));
        if (rest.size() <= 16)
            break;
        rest.chop(16);
    }
}

BitVector::~BitVector() = default;

// Makes a plain BitVector through the constructor rather than through the virtual Clone, so an
// override of Clone has no effect here.
fw::Ref<BitVector> BitVector::Copy(const fw::Ref<BitVector>& set) {
    if (!set)
        return {};
    return fw::Ref<BitVector>::make(*set, false);
}

fw::Ref<BitVector> BitVector::Clone() const { return fw::Ref<BitVector>::make(*this, false); }

// --- items -----------------------------------------------------------------------

bool BitVector::Bit(std::int64_t i) const {
    // Needed even where the word exists: with 5 items, position 7 lies inside word 0 but belongs
    // to no item.
    if (i >= nbits)
        throw DataException();
    // The shift picks the word and the mask the bit: item 70 is bit 6 of word 1.
    return (Data[i >> 6] >> (i & 63)) & 1u;
}

void BitVector::setBit(std::int64_t i, bool value) {
    if (i >= nbits)
        throw DataException();
    auto& w = Data[i >> 6];
    const std::uint64_t mask = std::uint64_t(1) << (i & 63);
    if (value)
        w |= mask;
    else
        w &= ~mask;
}

void BitVector::setBits(bool value) {
    for (auto& w : Data)
        w = value ? ~std::uint64_t(0) : 0;
}

// An rbits of 0 means the last word is full, not empty, so it is then counted whole like the
// others. For 5 items with every bit of the word set, the result is 5.
std::int64_t BitVector::countWord(std::int64_t k, std::uint64_t w) const {
    if (k == bnd && rbits > 0)
        return GeneralU::CountBits(w, rbits);
    return GeneralU::CountBits(w);
}

std::int64_t BitVector::Count() const {
    std::int64_t n = 0;
    for (std::int64_t k = 0; k <= bnd; ++k)
        n += countWord(k, Data[k]);
    return n;
}

// Steps before it looks, which is why a walk starts at -1. With 0 and 2 set among 5 items, i
// becomes 0, then 2, then 5 with false. The length is tested before Bit, which would throw there.
bool BitVector::NextBitSet(std::int64_t& i) const {
    ++i;
    while (i < nbits && !Bit(i))
        ++i;
    return i < nbits;
}

fw::Array<std::uint64_t> BitVector::List(bool value) const {
    fw::Array<std::uint64_t> out;
    for (std::int64_t i = 0; i < nbits; ++i)
        if (Bit(i) == value)
            out.append(std::uint64_t(i));
    return out;
}

bool BitVector::TestZero(bool value) const {
    // Without items there is no last word to read below, and the set counts as empty.
    if (bnd < 0)
        return !value;
    for (std::int64_t k = 0; k < bnd; ++k)
        if (Data[k] != 0)
            return value;
    std::uint64_t last = Data[bnd];
    // Keeps the low rbits bits: for 5 the shift is 59 and the mask 1F. The test for 0 also avoids
    // a shift by 64, which C++ leaves undefined.
    if (rbits > 0)
        last &= ~std::uint64_t(0) >> (64 - rbits);
    return last != 0 ? value : !value;
}

// --- text ---------------------------------------------------------------------------

QString BitVector::Str() const {
    QString s;
    s.reserve(nbits);
    for (std::int64_t i = nbits - 1; i >= 0; --i)
        s.append((Data[i >> 6] >> (i & 63)) & 1u ? QLatin1Char('1') : QLatin1Char('0'));
    return s;
}

QString BitVector::HStr() const {
    QString s;
    s.reserve(16 * (bnd + 1));
    // Each word is padded with zeros to 16 digits, because the text constructor cuts the string at
    // that width.
    for (std::int64_t k = bnd; k >= 0; --k)
        s.append(QStringLiteral("%1").arg(Data[k], 16, 16, QLatin1Char('0')).toUpper());
    return s;
}

void BitVector::Dump(OStream& stream) const {
    stream.Writeln(Str() + QStringLiteral(": ") + QString::number(Count()));
}

// --- combining ------------------------------------------------------------------------

void BitVector::checkLength(const BitVector& other) const {
    // Equal lengths mean equal word counts, so callers can index both sets with one bound.
    if (other.nbits != nbits)
        throw DataException();
}

template <class Op>
fw::Ref<BitVector> BitVector::combined(const fw::Ref<BitVector>& other, bool complementWhenNil, Op op) const {
    // A nil set is not treated as an empty one: ANDD then returns a copy, where an empty set would
    // give no members.
    if (!other)
        return fw::Ref<BitVector>::make(*this, complementWhenNil);
    checkLength(*other);
    auto result = fw::Ref<BitVector>::make(nbits, false);
    for (std::int64_t k = 0; k <= bnd; ++k)
        result->Data[k] = op(Data[k], other->Data[k]);
    return result;
}

template <class Op>
void BitVector::combineIn(const fw::Ref<BitVector>& other, Op op) {
    if (!other)
        return;
    checkLength(*other);
    // Both words are read before the result is written, so a set may be combined with itself;
    // XORin then clears it.
    for (std::int64_t k = 0; k <= bnd; ++k)
        Data[k] = op(Data[k], other->Data[k]);
}

fw::Ref<BitVector> BitVector::ANDD(const fw::Ref<BitVector>& other) const {
    return combined(other, false, [](std::uint64_t s, std::uint64_t o) { return s & o; });
}

fw::Ref<BitVector> BitVector::ORR(const fw::Ref<BitVector>& other) const {
    return combined(other, false, [](std::uint64_t s, std::uint64_t o) { return s | o; });
}

fw::Ref<BitVector> BitVector::XORR(const fw::Ref<BitVector>& other) const {
    return combined(other, false, [](std::uint64_t s, std::uint64_t o) { return s ^ o; });
}

fw::Ref<BitVector> BitVector::ANDNOT(const fw::Ref<BitVector>& other) const {
    return combined(other, false, [](std::uint64_t s, std::uint64_t o) { return s & ~o; });
}

fw::Ref<BitVector> BitVector::ORNOT(const fw::Ref<BitVector>& other) const {
    return combined(other, false, [](std::uint64_t s, std::uint64_t o) { return s | ~o; });
}

// Neither set's members, by De Morgan's rule: 00101 and 00011 join to 00111, which gives 11000.
fw::Ref<BitVector> BitVector::NOTANDNOT(const fw::Ref<BitVector>& other) const {
    return combined(other, true, [](std::uint64_t s, std::uint64_t o) { return ~(s | o); });
}

// Items missing from at least one set: 00101 and 00011 share 00001, which gives 11110.
fw::Ref<BitVector> BitVector::NOTORNOT(const fw::Ref<BitVector>& other) const {
    return combined(other, true, [](std::uint64_t s, std::uint64_t o) { return ~(s & o); });
}

fw::Ref<BitVector> BitVector::COMPLEMENT() const {
    auto result = fw::Ref<BitVector>::make(nbits, false);
    for (std::int64_t k = 0; k <= bnd; ++k)
        result->Data[k] = ~Data[k];
    return result;
}

void BitVector::ANDin(const fw::Ref<BitVector>& other) {
    combineIn(other, [](std::uint64_t s, std::uint64_t o) { return s & o; });
}

void BitVector::ORin(const fw::Ref<BitVector>& other) {
    combineIn(other, [](std::uint64_t s, std::uint64_t o) { return s | o; });
}

void BitVector::XORin(const fw::Ref<BitVector>& other) {
    combineIn(other, [](std::uint64_t s, std::uint64_t o) { return s ^ o; });
}

void BitVector::ANDNOTin(const fw::Ref<BitVector>& other) {
    combineIn(other, [](std::uint64_t s, std::uint64_t o) { return s & ~o; });
}

// Leaves what the other set has and this one lacked: 00101 with 00011 becomes 00010, where
// ANDNOTin would leave 00100.
void BitVector::NOTANDin(const fw::Ref<BitVector>& other) {
    combineIn(other, [](std::uint64_t s, std::uint64_t o) { return ~s & o; });
}

// An empty other set with all words 0 is included in any set of its length, while nil gives false.
bool BitVector::Includes(const fw::Ref<BitVector>& other) const {
    if (!other)
        return false;
    checkLength(*other);
    for (std::int64_t k = 0; k <= bnd; ++k)
        if ((Data[k] & other->Data[k]) != other->Data[k])
            return false;
    return true;
}

std::int64_t BitVector::CountAND(const fw::Ref<BitVector>& other) const {
    checkLength(*other);
    std::int64_t n = 0;
    for (std::int64_t k = 0; k <= bnd; ++k)
        n += countWord(k, Data[k] & other->Data[k]);
    return n;
}

// Inverting the other's last word sets bits past the length, and countWord drops them again.
std::int64_t BitVector::CountANDNOT(const fw::Ref<BitVector>& other) const {
    checkLength(*other);
    std::int64_t n = 0;
    for (std::int64_t k = 0; k <= bnd; ++k)
        n += countWord(k, Data[k] & ~other->Data[k]);
    return n;
}

} // namespace tv
