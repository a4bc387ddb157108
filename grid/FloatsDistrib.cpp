// Real-number constructs: distributions over ranges or bins, and thirds.
#include "grid/Floats.h"

#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/RatingsShared.h"

namespace tv {

fw::Ref<fw::Array<QString>> Floats::GetDistribLab() { return kinds::rangeNames(GetRanges()); }

void Floats::GetDistrib(const fw::Array<double>& weights, double factor, fw::Array<double>& bins,
                        fw::Array<double>& metaCounts) {
    const auto& ranges = GetRanges();
    kinds::distribute(*this, weights, factor, metaCounts, [&](const fw::Variant& v, double b) {
        // Values are stored as offsets, so the low end is added before comparing with the ranges.
        // Both lists GetRanges can return have the scale itself at index 0.
        kinds::countInRanges(ranges, ranges[0]->Min + v.toDouble(), b, bins, metaCounts);
    });
}

void Floats::GetDistribTern(fw::Array<std::int64_t>& thirds, fw::Array<std::int64_t>& metaCounts) {
    auto grid = itsGrid();
    const std::int64_t ne = grid->Getne();
    for (std::int64_t pos = 0; pos < ne; ++pos) {
        // Value needs the element number found through GetESort, while GetTernary below takes the
        // sort position itself. Counts are added to what the caller's arrays already hold.
        const fw::Variant v = Value(grid->GetESort(pos));
        if (v.isString())
            metaCounts[GridU::MetaIndex(v.toString())] += 1;
        else
            thirds[GetTernary(pos)] += 1;
    }
}

} // namespace tv
