// Real-number constructs: new ends of the scale, explicit ranges and the
// automatic bins.
#include "grid/Floats.h"

#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"

namespace tv {

QString Floats::ScaleRefusal(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high))
        return QStringLiteral("The ends of a scale must be finite numbers, not %1 and %2").arg(fw::str(low), fw::str(high));
    if (!std::isfinite(high - low))
        return QStringLiteral("A scale from %1 to %2 is too wide: its values could not be stored")
            .arg(fw::str(low), fw::str(high));
    return {};
}

void Floats::SetRange(const QString& low, const QString& high) {
    const double lowEnd = fw::val(low), highEnd = fw::val(high);
    if (const QString why = ScaleRefusal(lowEnd, highEnd); !why.isEmpty())
        throw fw::InvalidArgumentException(why);
    SetDP(low, high);
    const double a = RoundF(lowEnd);
    const double b = RoundF(highEnd);
    // Ends that rounding to the decimal places took past what a double
    // holds change nothing, as ends in the wrong order do.
    if (!ScaleRefusal(a, b).isEmpty() || a >= b || (a == scale().Min && b == scale().Max))
        return;
    const double oldMin = scale().Min;
    for (std::int64_t i = 0; i < Count(); ++i) {
        const fw::Variant cell = Value(i);
        if (cell.isString() || cell.isNil())
            continue;
        const double x = cell.toDouble() + oldMin;
        SetValue(i, (x < a || x > b) ? fw::Variant(QStringLiteral("?")) : fw::Variant(x - a));
    }
    scale().Min = a;
    scale().Max = b;
}

fw::Array<fw::Ref<cRange>>& Floats::GetRanges() {
    if (PlotCat())
        return Ranges;
    if (RangesN.isEmpty())
        ComputeRangesN();
    return RangesN;
}

void Floats::ClearRangesN() { RangesN.clear(); }

bool Floats::WithinBounds() {
    return std::isfinite(scale().Min) && std::isfinite(scale().Max) && mBins <= MaxBins && placesRead_;
}

void Floats::ComputeRangesN() { computeBins(1, 4); }

void Floats::ComputeRangesNx() { computeBins(2, 2); }

void Floats::computeBins(std::int64_t smallest, std::int64_t fallback) {
    const double lo0 = scale().Min;
    const double hi0 = scale().Max;
    if (mBins < smallest)
        mBins = fallback;
    if (mBins > MaxBins)
        throw fw::InvalidArgumentException(QStringLiteral("A construct cannot be shown in %1 bins; at most %2.")
                                               .arg(mBins)
                                               .arg(MaxBins));
    const double step = (hi0 - lo0) / double(mBins);
    RangesN.clear();
    RangesN.append(Ranges[0]);
    // Upper ends are accumulated, not computed as lo0 + i * step, and each bin
    // starts one unit of the last decimal place above the end of the one before.
    double acc = lo0;
    double low = lo0;
    for (std::int64_t i = 1; i <= mBins; ++i) {
        acc += step;
        const double high = i == mBins ? hi0 : acc;
        RangesN.append(fw::Ref<cRange>::make(low, high, fmt(low) + u'-' + fmt(high), false));
        low = high + mDPInv();
    }
}

} // namespace tv
