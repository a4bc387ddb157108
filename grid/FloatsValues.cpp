// Real-number constructs: value lists, categories of a value, truth values and
// range labels.
#include "grid/Floats.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "grid/RatingsShared.h"

namespace tv {

fw::Array<QString> Floats::GetCategories(double x) { return kinds::namesHolding(Ranges, x, false); }

void Floats::GetValues(fw::Array<QString>& list) {
    auto entry = [&](double v) { return kinds::valueEntry(fmt(v), GetCategories(v)); };
    const double lo = scale().Min;
    const double hi = scale().Max;
    // About fifty values at a round step, never finer than one unit of the
    // last decimal place.
    const double g = (hi - lo) / 50;
    double step = mDPInv();
    if (g > 0) {
        const double p = std::pow(10.0, std::floor(std::log10(g)));
        const double r = g / p;
        const double m = r > 5 ? 10 : r > 2 ? 5 : r > 1 ? 2 : 1;
        step = std::max(m * p, mDPInv());
    }
    double o = std::ceil(lo / step) * step;
    bool any = false;
    double last = 0;
    if (lo != o) {
        list.append(entry(lo));
        any = true;
        last = lo;
    }
    while (hi >= o) {
        list.append(entry(o));
        any = true;
        last = o;
        const double next = RoundF(o + step);
        // Rounding to the decimal places must not hold the walk in place.
        o = next > o ? next : o + step;
        if (!(o > last))
            break;
    }
    if (!any || last != hi)
        list.append(entry(hi));
}

fw::Ref<fw::Array<QString>> Floats::GetTruthValA(std::int64_t i, const QString& negationPrefix) {
    const fw::Variant value = Value(i);
    if (value.isString() || value.isNil())
        return fw::Ref<fw::Array<QString>>::make();
    return kinds::truthValues(Ranges, scale().Min + value.toDouble(), negationPrefix);
}

fw::Array<QString> Floats::GetLabels(const QString& separator) {
    fw::Array<QString> labels;
    for (qsizetype j = 1; j <= Ranges.ubound(); ++j) {
        const cRange& r = *Ranges[j];
        if (r.Computed())
            labels.append(r.Name);
        else if (r.Min != r.Max)
            labels.append(fmt(r.Min) + separator + fmt(r.Max) + separator + r.Name);
        else
            labels.append(fmt(r.Min) + separator + r.Name);
    }
    return labels;
}

} // namespace tv
