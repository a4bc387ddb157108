// Rating scales: distributions over scale points or categories.
#include "grid/Ratings.h"

#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/RatingsShared.h"

namespace tv {

fw::Ref<fw::Array<QString>> Ratings::GetDistribLab() {
    auto labels = fw::Ref<fw::Array<QString>>::make();
    if (PlotCat()) {
        for (qsizetype j = 1; j <= Ranges.ubound(); ++j)
            labels->append(Ranges[j]->Name);
    } else {
        for (std::int64_t v = kinds::truncated(scale().Min); double(v) <= scale().Max; ++v)
            labels->append(fw::str(v));
    }
    return labels;
}

void Ratings::GetDistrib(const fw::Array<double>& weights, double factor, fw::Array<double>& bins,
                         fw::Array<double>& metaCounts) {
    auto grid = itsGrid();
    const std::int64_t ne = grid->Getne();
    for (std::int64_t pos = 0; pos < ne; ++pos) {
        const double b = weights[pos] * factor;
        const fw::Variant& v = (*data)[grid->GetESort(pos)];
        if (v.isString()) {
            metaCounts[GridU::MetaIndex(v.toString())] += b;
        } else if (!PlotCat()) {
            bins[v.toInt64()] += b;
        } else {
            const double u = double(kinds::truncated(scale().Min + v.toDouble()));
            bool counted = false;
            for (qsizetype j = 1; j <= Ranges.ubound(); ++j) {
                if (Ranges[j]->InRange(u)) {
                    bins[j - 1] += b;
                    counted = true;
                }
            }
            if (!counted)
                metaCounts[0] += b;
        }
    }
}

} // namespace tv
