// Rating scales: constructors, record and dictionary readers, value texts.
#include "grid/Ratings.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/RatingsShared.h"

namespace tv {

using kinds::cleanLabel;
using kinds::cleanNote;

namespace {

// Range 0 of a scale from the grid's default ends.
fw::Ref<cRange> defaultRatingScale(const fw::Ref<Grid>& grid, const QString& name) {
    return fw::Ref<cRange>::make(grid->Data(QStringLiteral("MinR")).toDouble(),
                                 grid->Data(QStringLiteral("MaxR")).toDouble(), name, false);
}

} // namespace

void Ratings::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, std::int64_t minimum, std::int64_t maximum,
                          const QString& left, const QString& right, const QString& name, const QString& note_) {
    Construct::Constructor(grid, count, 1.0, 0u);
    Ranges.clear();
    if (minimum == -10000)
        minimum = grid->Data(QStringLiteral("MinR")).toInt64();
    if (maximum == -10000)
        maximum = grid->Data(QStringLiteral("MaxR")).toInt64();
    Ranges.append(fw::Ref<cRange>::make(double(minimum), double(maximum), cleanLabel(name), false));
    AddPoles(QStringLiteral("LHP"), QStringLiteral("RHP"));
    setLHP(cleanLabel(left));
    setRHP(cleanLabel(right));
    note = cleanNote(note_);
}

void Ratings::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const QString& record,
                          const QString& delimiter) {
    Construct::Constructor(grid, count, record, delimiter);
    Ranges.clear();
    const std::int64_t version = grid->mForm;
    // Split once: a record may hold thousands of ranges.
    const fw::Fields fields(record, delimiter);
    const std::int64_t n = fields.count();
    auto at = [&](std::int64_t k) { return fields.text(qsizetype(k)); };

    if (version <= 7 || (version == 8 && n < 10)) {
        const std::int64_t s = version < 7 ? 6 : 4;
        Ranges.append(fw::Ref<cRange>::make(fw::val(at(s)), fw::val(at(s + 1)), cleanLabel(at(s + 2)), false));
        AddPoles(cleanLabel(at(s + 3)), cleanLabel(at(s + 4)));
        note = cleanNote(at(s + 5));
        return;
    }

    // The count cannot exceed the ranges the record holds: a damaged count
    // would otherwise make ranges out of missing fields.
    std::int64_t c = kinds::intField(fields, 4);
    c = std::min(c, std::max<std::int64_t>(0, (n - 4) / 3));
    const std::int64_t k = 5 + 3 * c;
    // Room for the ranges, and for the two poles when the record adds them
    // after its ranges, at once: a grid of many constructs keeps no list
    // grown past what it holds.
    Ranges.list().reserve(qsizetype(std::max<std::int64_t>(c, 1) + (k < n ? 2 : 0)));
    kinds::appendListedRanges(Ranges, fields, 5, c);
    if (c <= 0) {
        // No range 0: every operation needs the scale, so take the grid's.
        Ranges.append(defaultRatingScale(grid, QString()));
    }
    if (k < n) {
        AddPoles(cleanLabel(at(k)), cleanLabel(at(k + 1)));
        note = cleanNote(at(k + 2));
    } else {
        note = cleanNote(at(k));
    }
}

void Ratings::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const fw::Ref<fw::Dictionary>& dictionary,
                          const QString& suffix) {
    Ranges.clear();
    Ranges.append(defaultRatingScale(grid, QString()));
    Construct::Constructor(grid, count, dictionary, suffix);
    const QString lhp = QStringLiteral("LHP");
    const QString rhp = QStringLiteral("RHP");
    if (dictionary->hasKey(lhp) && dictionary->hasKey(rhp)) {
        const QString left = fw::trim(dictionary->value(lhp).toString());
        const QString right = fw::trim(dictionary->value(rhp).toString());
        if (!left.isEmpty() && !right.isEmpty())
            AddPoles(cleanLabel(left), cleanLabel(right));
    }
}

QString Ratings::GetTypeCodeStr() { return QStringLiteral("R"); }

QString Ratings::GetTypeStr() { return fw::str(scale().Min) + QStringLiteral(" to ") + fw::str(scale().Max); }

QString Ratings::GetPoleStr(bool right) { return right ? RHP() : LHP(); }

void Ratings::DecodeValStrs(std::int64_t first, std::span<const QStringView> texts) {
    StoreDecoded(first, texts, true);
}

void Ratings::SetValStr(std::int64_t i, const QString& text) {
    const fw::Variant d = itsGrid()->DecodeVal(text, true);
    if (d.isString()) {
        SetValue(i, d);
        return;
    }
    const double p = double(d.toInt64());
    if (scale().Min <= p && p <= scale().Max)
        SetValue(i, fw::Variant::fromInt64(fw::toInt64(p - scale().Min)));
    else
        Construct::SetValStr(i, text);
}

QString Ratings::GetVStr(const fw::Variant& value, bool numeric) {
    if (PlotCat() && !numeric)
        return GetVCat(value);
    const double v = value.toDouble();
    return fw::str(rev ? scale().Max - v : scale().Min + v);
}

} // namespace tv
