#pragma once
// A sub-map that lays its items out in levels: the items of one level in a
// row, the rows one under the other by increasing level, each row spread
// across the width of the widest.
#include <cstdint>
#include <vector>

#include "analysis/charts/SubMap.h"

namespace tv {

class SubMaps : public SubMap {
public:
    using SubMap::SubMap;
    QString className() const override { return QStringLiteral("SubMaps"); }

    // The level layout; the level list is cut or padded (with 0) to the
    // items and sorted along with them.
    void LayoutHierarchy(std::vector<std::int64_t>& levels, std::int64_t hGap, std::int64_t vGap);
    // Sorts the items by level; the first index of each run of equal
    // levels, then the item count.
    std::vector<std::int64_t> SetupIndex(std::vector<std::int64_t>& levels);
    std::vector<fw::Ref<SubMaps>> CreateLevels(const std::vector<std::int64_t>& starts);
    void SetupLevelsV(const std::vector<fw::Ref<SubMaps>>& levels, std::int64_t vGap);
    // The items centred on one line whose top is y; the row's bottom.
    std::int64_t SetupLocationsV(std::int64_t y);
    void SetupLevelsH(const std::vector<fw::Ref<SubMaps>>& levels, std::int64_t hGap);
    // The items from left to right with the slack shared out evenly.
    void SetupLocationsH(std::int64_t gap, double slack);
};

} // namespace tv
