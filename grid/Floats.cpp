// Real-number constructs: constructors, record form, decimal places, value
// texts, copies and identity.
#include "grid/Floats.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/RatingsShared.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Each call makes a new range, so constructs that fall back on the default do not share one
// object.
fw::Ref<cRange> defaultScale() { return fw::Ref<cRange>::make(0.0, 100.0, QString(), false); }

} // namespace

QString Floats::fmt(double x) const { return fw::format(x, mDPForm()); }

void Floats::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, std::int64_t places, double minimum,
                         double maximum, const QString& name, const QString& note_) {
    Construct::Constructor(grid, count, 1.0, 0u);
    RangesN.clear();
    setmDP(places);
    Ranges.clear();
    Ranges.append(fw::Ref<cRange>::make(minimum, maximum, kinds::cleanLabel(name), false));
    note = kinds::cleanNote(note_);
}

void Floats::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, std::int64_t places,
                         const fw::Array<fw::Ref<cRange>>& ranges) {
    Construct::Constructor(grid, count, 1.0, 0u);
    RangesN.clear();
    Ranges.clear();
    // Copies keep this construct apart from the one whose ranges are passed in, as in
    // CopyConstructType. The argument must not be this construct's own Ranges, which were emptied
    // just above.
    for (const auto& r : ranges)
        Ranges.append(cRange::Copy(r));
    if (Ranges.isEmpty())
        Ranges.append(defaultScale());
    setmDP(places);
}

void Floats::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const fw::Ref<fw::Dictionary>& dictionary,
                         const QString& suffix) {
    // Here the default range is set before the base constructor runs, the reverse of the other
    // constructors, so clearing the lists cannot wipe out what the base takes from the dictionary.
    RangesN.clear();
    Ranges.clear();
    Ranges.append(defaultScale());
    Construct::Constructor(grid, count, dictionary, suffix);
}

void Floats::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                         const QString& delimiter) {
    Construct::Constructor(grid, count, record, delimiter);
    RangesN.clear();
    Ranges.clear();
    // Split once: a record may hold thousands of ranges.
    const fw::Fields fields(record, delimiter);
    auto at = [&](std::int64_t k) { return fields.text(qsizetype(k)); };
    // c is the index of the field with the range count; the ranges follow it, three fields each,
    // and then the note.
    std::int64_t c = 6;
    if (grid->mForm >= 7) {
        const QString places = at(4);
        const QString bins = fw::nthField(fw::trim(places), QStringLiteral(" "), 2);
        const std::int64_t dp = kinds::truncated(fw::val(places));
        // The check uses the number as read, because setmDP may bring it within bounds and the
        // excess could then no longer be seen. WithinBounds reports the result later.
        placesRead_ = dp >= -StringU::MaxDecimalPlaces && dp <= StringU::MaxDecimalPlaces;
        setmDP(dp);
        mBins = bins.isEmpty() ? 4 : kinds::truncated(fw::val(bins));
        c = 5;
    } else {
        placesRead_ = true;
        setmDP(2);
        mBins = 4;
    }
    // The count cannot exceed the ranges the record holds.
    const std::int64_t n = fields.count();
    // With 13 fields and c at 5, (13 - 5) / 3 allows 2 ranges, so a stated count of 900 becomes 2
    // and the note is read from field 12. The inner max keeps the upper limit from going below 0
    // in a short record, which std::clamp does not allow.
    const std::int64_t r =
        std::clamp<std::int64_t>(kinds::intField(fields, c), 0, std::max<std::int64_t>(0, (n - c) / 3));
    Ranges.list().reserve(qsizetype(std::max<std::int64_t>(r, 1)));
    kinds::appendListedRanges(Ranges, fields, c + 1, r);
    if (Ranges.isEmpty())
        Ranges.append(defaultScale());   // every operation needs range 0
    note = kinds::cleanNote(at(c + 3 * r + 1));
}

QString Floats::GetTypeCodeStr() { return QStringLiteral("F"); }

QString Floats::GetTypeStr() { return fmt(scale().Min) + QStringLiteral(" to ") + fmt(scale().Max); }

void Floats::EncodeRangesInPieces(const RecordPieces& put) { put(EncodeRanges(), RecordPiece::AsItStands); }

QString Floats::EncodeRanges() {
    // The constructor from a record reads this back as its field 4: "1 8" means 1 decimal place
    // and 8 bins.
    return fw::str(mDP()) + u' ' + fw::str(mBins) + u'\t' + Construct::EncodeRanges();
}

void Floats::DecodeValStrs(std::int64_t first, std::span<const QStringView> texts) {
    StoreDecoded(first, texts, false);
}

void Floats::SetValStr(std::int64_t i, const QString& text) {
    const fw::Variant d = itsGrid()->DecodeVal(text, false);
    // A string result is stored as it is; only numbers are turned into offsets from the low end.
    if (d.isString()) {
        SetValue(i, d);
        return;
    }
    // A number past what a double holds is refused, not stored as open:
    // typed, pasted or read from a file, it says why.
    if (!std::isfinite(d.toDouble()))
        throw fw::InvalidArgumentException(QStringLiteral("\"%1\" is not a finite number").arg(text.trimmed()));
    // Rounding comes before the range test: with 1 place on a scale from 10 to 20, 20.04 becomes
    // 20 and is stored as 10, while 20.06 becomes 20.1 and is left to the base.
    const double y = RoundF(d.toDouble());
    if (scale().Min <= y && y <= scale().Max) {
        const fw::Variant offset(y - scale().Min);
        SetValue(i, offset);
    } else {
        Construct::SetValStr(i, text);
    }
}

// Raw text holds the stored offset, not the value on the scale: with a low end of 10, "2.5" is
// stored as 2.5 and GetVStr shows it as 12.5. Of a text that starts with a meta code only the
// first character is kept.
void Floats::SetRawValStr(std::int64_t i, const QString& text) {
    // An empty text is an open value, not the number 0.
    if (text.isEmpty())
        SetValue(i, fw::Variant(QStringLiteral("?")));
    else if (kinds::startsWithMetaCode(text))
        SetValue(i, fw::Variant(text.left(1)));
    else
        SetValue(i, fw::Variant(RoundF(fw::val(text))));
}

QString Floats::GetVStr(const fw::Variant& value, bool numeric) {
    if (PlotCat() && !numeric)
        return GetVCat(value);
    return fmt(scale().Min + value.toDouble());
}

// The counterpart of SetRawValStr: the offset is written without adding the low end.
QString Floats::GetRawValStrxx(std::int64_t i) {
    const fw::Variant v = Value(i);
    return v.isString() ? v.toString() : fmt(v.toDouble());
}

// With rev false the right end is Max; with rev true the ends change sides and it is Min.
QString Floats::GetEndValueStr(bool right) { return fmt(right == rev ? scale().Min : scale().Max); }

void Floats::SetValToEnd(std::int64_t i, bool right) {
    // Only the high end needs the distance Max - Min, so only then can the scale be refused; the
    // low end is always offset 0.
    if (const QString why = ScaleRefusal(scale().Min, scale().Max); !why.isEmpty() && right != rev)
        throw fw::InvalidArgumentException(QStringLiteral("Construct \"%1\": %2").arg(GetName(), why));
    SetValue(i, fw::Variant(right == rev ? 0.0 : scale().Max - scale().Min));
}

std::int64_t Floats::GetFieldWidthNum() {
    // Both ends are measured because the low one can be the wider, as in -100 to 5.
    return std::max(StringU::StringWidth(fmt(scale().Min)), StringU::StringWidth(fmt(scale().Max)));
}

// std::round takes halves away from zero. With 1 place, 12.47 is scaled to 124.7, rounded to 125
// and brought back to 12.5.
double Floats::RoundF(double x) { return std::round(x * mDPPow()) * mDPInv(); }

void Floats::SetDP(const QString& low, const QString& high) {
    setmDP(std::max(GeneralU::GetDecPlace(low), GeneralU::GetDecPlace(high)));
}

fw::Ref<Construct> Floats::CopyConstructType(const fw::Ref<Grid>& grid) {
    auto copy = fw::Ref<Floats>::make();
    // The count of 0 asks for no values. RangesN starts empty in the copy, so GetRanges builds its
    // bins when they are first needed.
    copy->Constructor(grid, 0, mDP(), Ranges);
    return copy;
}

fw::Ref<Construct> Floats::Copy(const fw::Ref<Grid>& grid) { return copyOf(*this, grid); }

void Floats::ownParts(const fw::Ref<Grid>& grid) {
    Construct::ownParts(grid);
    // Each bin is replaced by a copy with an empty mCover, so later changes to it do not reach the
    // construct this one was copied from.
    for (qsizetype i = 0; i < RangesN.count(); ++i) {
        RangesN[i] = cRange::Copy(RangesN[i]);
        RangesN[i]->mCover = {};
    }
}

bool Floats::SameConstructID(const fw::Ref<Construct>& other) {
    auto o = other.as<Floats>();
    if (!o)
        return false;
    // The ends are compared exactly, without tolerance. Explicit ranges, bins, notes and values
    // play no part, so constructs that differ only in those count as the same.
    return fw::sameText(scale().Name, o->scale().Name) && scale().Min == o->scale().Min &&
           scale().Max == o->scale().Max && mDP() == o->mDP();
}

} // namespace tv
