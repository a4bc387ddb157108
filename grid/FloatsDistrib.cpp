// Real-number constructs: distributions over ranges or bins, and thirds.
#include "grid/Floats.h"

#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/RatingsShared.h"

namespace tv {

fw::Ref<fw::Array<QString>> Floats::GetDistribLab() {
    auto labels = fw::Ref<fw::Array<QString>>::make();
    const auto& ranges = GetRanges();
    for (qsizetype j = 1; j <= ranges.ubound(); ++j)
        labels->append(ranges[j]->Name);
    return labels;
}

void Floats::GetDistrib(const fw::Array<double>& weights, double factor, fw::Array<double>& bins,
                        fw::Array<double>& metaCounts) {
    auto grid = itsGrid();
    const auto& ranges = GetRanges();
    const std::int64_t ne = grid->Getne();
    for (std::int64_t pos = 0; pos < ne; ++pos) {
        const double b = weights[pos] * factor;
        const fw::Variant& v = (*data)[grid->GetESort(pos)];
        if (v.isString()) {
            metaCounts[GridU::MetaIndex(v.toString())] += b;
            continue;
        }
        const double y = ranges[0]->Min + v.toDouble();
        bool counted = false;
        for (qsizetype j = 1; j <= ranges.ubound(); ++j) {
            if (ranges[j]->InRange(y)) {
                bins[j - 1] += b;
                counted = true;
            }
        }
        if (!counted)
            metaCounts[0] += b;
    }
}

void Floats::GetDistribTern(fw::Array<std::int64_t>& thirds, fw::Array<std::int64_t>& metaCounts) {
    auto grid = itsGrid();
    const std::int64_t ne = grid->Getne();
    for (std::int64_t pos = 0; pos < ne; ++pos) {
        const fw::Variant& v = (*data)[grid->GetESort(pos)];
        if (v.isString())
            metaCounts[GridU::MetaIndex(v.toString())] += 1;
        else
            thirds[GetTernary(pos)] += 1;
    }
}

} // namespace tv
