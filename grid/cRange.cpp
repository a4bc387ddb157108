/*
 * Builds, compares, mirrors and intersects closed spans, and writes them as record fields. One
 * word, mCover, carries both an owned cover reference and the Computed mark, so every constructor
 * here sets the mark through SetComputed and a cover assignment must leave it alone. A cover has
 * to be assigned before SetupCover or GetPosCover, which otherwise throw. Reverse changes its
 * range in place, while GetMerged works on a copy.
 */
#include "grid/cRange.h"

#include <array>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"

namespace tv {

// A grid may hold millions of ranges: its name, its two ends and the word of
// the cover and the mark, nothing more.
static_assert(sizeof(void*) != 8 || sizeof(cRange) == 48);

cRange::cRange(double min, double max, const QString& name, bool computed) : Name(name), Min(min), Max(max) {
    SetComputed(computed);
}

cRange::cRange(const QString& name, double min, double max) : Name(name), Min(min), Max(max) { SetComputed(true); }

cRange::cRange(const cRange& other) : Name(other.Name), Min(other.Min), Max(other.Max) {
    SetComputed(other.Computed());
}

namespace {

// A block of a fixed count takes the ranges alone beside the shared count;
// one of any count takes room for more.
template <std::size_t N>
std::shared_ptr<cRange[]> fixedBlock() {
    const auto block = std::make_shared<std::array<cRange, N>>();
    // Shares ownership with the array but points at its first range, so both kinds of block look
    // alike to At.
    return std::shared_ptr<cRange[]>(block, block->data());
}

} // namespace

std::shared_ptr<cRange[]> cRange::MakeBlock(std::size_t count) {
    switch (count) {
    case 1: return fixedBlock<1>();
    case 2: return fixedBlock<2>();
    case 3: return fixedBlock<3>();
    case 4: return fixedBlock<4>();
    default: return std::make_shared<cRange[]>(count);
    }
}

fw::Ref<cRange> cRange::At(const std::shared_ptr<cRange[]>& block, std::size_t i) {
    // Points at one range but owns the whole block; i is not checked and must be below the block's
    // count.
    return fw::Ref<cRange>(std::shared_ptr<cRange>(block, &block[i]));
}

cRange::Cover::~Cover() { delete held(); }

cRange::Cover& cRange::Cover::operator=(const fw::Ref<BitVectorCompPair>& cover) {
    if (cover.isNil())
        return *this = nullptr;
    // An existing holder is reused, so replacing a cover allocates nothing.
    if (Held* h = held())
        *h = cover;
    else
        setHeld(new Held(cover));
    return *this;
}

cRange::Cover& cRange::Cover::operator=(std::nullptr_t) {
    delete held();
    // setHeld keeps bit 0, so dropping the cover does not lose Computed.
    setHeld(nullptr);
    return *this;
}

const fw::Ref<BitVectorCompPair>& cRange::Cover::ref() const {
    // Static because the nil reference is returned by reference and must outlive the call.
    static const Held none;
    const Held* h = held();
    return h ? *h : none;
}

fw::Ref<cRange> cRange::Copy(const fw::Ref<cRange>& other) { return fw::Ref<cRange>::make(*other); }

QString cRange::CleanName(const QString& text) {
    QString out = text;
    for (QChar& ch : out)
        ch = QChar(CleanChar(ch.unicode()));
    return out;
}

QString cRange::Encode() const { return EncodeBounds() + CleanName(Name); }

QString cRange::EncodeBounds() const {
    QString s = fw::str(Min);
    if (Computed())
        s += u'*';
    return s + u'\t' + fw::str(Max) + u'\t';
}

bool cRange::InRange(double x) const { return Min <= x && x <= Max; }

double cRange::GetRange() const { return Max - Min; }

bool cRange::Includes(const cRange& other) const { return other.Min >= Min && other.Max <= Max; }

// Spans that touch share a value: 1 to 3 and 3 to 5 are not disjoint.
bool cRange::Disjoint(const cRange& other) const { return other.Min > Max || other.Max < Min; }

void cRange::SetupCover(std::int64_t i, double x) {
    // A NaN fails both comparisons in InRange and so counts as outside.
    const bool inside = InRange(x);
    SetupCover(i, inside, !inside);
}

void cRange::SetupCover(std::int64_t i, bool first, bool second) {
    if (!mCover)
        throw fw::NilObjectException(QStringLiteral("The range \"%1\" has no cover").arg(Name));
    mCover->a->setBit(i, first);
    mCover->c->setBit(i, second);
}

cRange& cRange::Reverse(double x) {
    // Min is overwritten before Max is worked out from it: 1 to 3 with x = 6 becomes 3 to 5.
    const double oldMin = Min;
    Min = x - Max;
    Max = x - oldMin;
    return *this;
}

fw::Ref<cRange> cRange::GetMerged(const fw::Ref<cRange>& range, const fw::Ref<cRange>& other) {
    if (!range)
        throw fw::NilObjectException(QStringLiteral("There is no range to merge with"));
    // No copy here: a change to the result changes the caller's range.
    if (!other)
        return range;
    auto merged = Copy(other);
    // 1 to 5 with 3 to 9 gives 3 to 5; 1 to 2 with 4 to 6 gives the empty span 4 to 2.
    merged->Min = std::max(range->Min, other->Min);
    merged->Max = std::min(range->Max, other->Max);
    return merged;
}

bool cRange::SameRange(const cRange& other) const { return Min == other.Min && Max == other.Max; }

fw::Ref<BitVector> cRange::GetPosCover() const {
    if (!mCover)
        throw fw::NilObjectException(QStringLiteral("The range \"%1\" has no cover").arg(Name));
    return mCover->a->Clone();
}

} // namespace tv
