// Rating scales: distributions over scale points or categories.
#include "grid/Ratings.h"

#include "framework/core/Numbers.h"
#include "grid/RatingsShared.h"

namespace tv {

// Labels run in step with the bins of GetDistrib: on a scale of 1 to 5, label 3 is "4", and bin 3
// counts the stored offset 3.
fw::Ref<fw::Array<QString>> Ratings::GetDistribLab() {
    if (PlotCat())
        return kinds::rangeNames(Ranges);
    auto labels = fw::Ref<fw::Array<QString>>::make();
    for (std::int64_t v = kinds::truncated(scale().Min); double(v) <= scale().Max; ++v)
        labels->append(fw::str(v));
    return labels;
}

void Ratings::GetDistrib(const fw::Array<double>& weights, double factor, fw::Array<double>& bins,
                         fw::Array<double>& metaCounts) {
    const bool byCategory = PlotCat();
    const double lo = scale().Min;
    kinds::distribute(*this, weights, factor, metaCounts, [&](const fw::Variant& v, double b) {
        // Ranges hold scale points while values are offsets, so Min is added first: offset 3 on 1
        // to 5 is tested as 4.
        if (byCategory)
            kinds::countInRanges(Ranges, double(kinds::truncated(lo + v.toDouble())), b, bins, metaCounts);
        else
            bins[v.toInt64()] += b;
    });
}

} // namespace tv
