// Covers: for every range entry, the three-valued set of the values it holds
// (first set: may lie inside; second set: may lie outside). And the way back:
// a value that represents a case range.
#include "grid/Construct.h"

#include <cmath>
#include <functional>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "util/BitVectorCompPair.h"
#include "grid/Floats.h"
#include "grid/Ratings.h"

namespace tv {

void Construct::SetupCoverInit(std::int64_t n) {
    for (auto& r : Ranges)
        r->mCover = fw::Ref<BitVectorCompPair>::make(n);
}

void Construct::SetupCover(const QString& metaList) {
    const double minimum = Ranges[0]->Min;
    const std::int64_t last = Bound();
    SetupCoverInit(last + 1);
    for (std::int64_t i = 0; i <= last; ++i) {
        const fw::Variant v = Value(i);
        if (!v.isString()) {
            const double x = v.toDouble() + minimum;
            for (auto& r : Ranges)
                r->SetupCover(i, x);
            continue;
        }
        const QString code = v.toString();
        if (!code.isEmpty() && fw::inStr(metaList, code) > 0) {
            // Listed codes count either way.
            for (auto& r : Ranges)
                r->SetupCover(i, true, true);
        } else if (code == QLatin1String("!") || code == QLatin1String("^")) {
            // The construct applies, but the element lies in none of the ranges.
            Ranges[0]->SetupCover(i, true, false);
            for (qsizetype j = 1; j < Ranges.count(); ++j)
                Ranges[j]->SetupCover(i, false, true);
        } else if (code == QLatin1String("~")) {
            Ranges[0]->SetupCover(i, false, true);
        }
    }
}

namespace {

// A representative real value stored as the kind stores a typed value: rating
// and category constructs hold whole numbers (as 64-bit integers), real-number
// and integer constructs numbers rounded to their decimal places. Without the
// rounding a case value such as 3.5 on a rating scale would read back as 4
// once the grid is saved and loaded again.
fw::Variant storedFromReal(Construct& c, double u) {
    const double minimum = c.Ranges[0]->Min;
    if (dynamic_cast<Ratings*>(&c))
        return fw::Variant::fromInt64(fw::toInt64(std::round(u)) - fw::toInt64(std::round(minimum)));
    if (auto* f = dynamic_cast<Floats*>(&c))
        return f->RoundF(u) - minimum;
    return u - minimum;
}

// The end of the case range that lies wholly on one side of the scale's
// middle (its upper end above the middle, its lower end below), or
// `straddling` when the range holds the middle inside it.
double towardEnd(double lo, double hi, double mid, double straddling) {
    if (lo >= mid)
        return hi;
    if (hi <= mid)
        return lo;
    return straddling;
}

// Stores the value that stands for a case range: "^" for an empty range, else
// the value `pick` chooses from its ends and the scale's middle.
void setFromCase(Construct& c, std::int64_t i, const cRange& range,
                 const std::function<double(double lo, double hi, double mid)>& pick) {
    const double lo = range.Min;
    const double hi = range.Max;
    if (lo > hi) {
        c.SetValue(i, fw::Variant(QStringLiteral("^")));
        return;
    }
    const double mid = (c.Ranges[0]->Min + c.Ranges[0]->Max) / 2;
    c.SetValue(i, storedFromReal(c, pick(lo, hi, mid)));
}

} // namespace

void Construct::SetValFromCase(std::int64_t i, const fw::Ref<cRange>& range) {
    setFromCase(*this, i, *range, [](double lo, double hi, double mid) { return towardEnd(lo, hi, mid, (lo + hi) / 2); });
}

void Construct::SetValFromCase1(std::int64_t i, const fw::Ref<cRange>& range) {
    setFromCase(*this, i, *range, [](double lo, double hi, double mid) { return towardEnd(lo, hi, mid, mid); });
}

void Construct::SetValFromCase2(std::int64_t i, const fw::Ref<cRange>& range) {
    setFromCase(*this, i, *range, [](double lo, double hi, double) { return (lo + hi) / 2; });
}

fw::Ref<cAttribute> Construct::MakeAttMatrix() {
    return {};
}

} // namespace tv
