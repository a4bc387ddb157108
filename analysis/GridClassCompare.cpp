// The group comparison: the set's ratings and labels, the test of every
// cell, and the rating buckets of a cell.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/GridClassCompare.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "numeric/cMannWhitney.h"
#include "util/NumU.h"

namespace tv {

GridClassCompare::GridClassCompare(const fw::Ref<GridVector>& set) : mGV(set) {
    // This call supplies both the ratings and mGrid, the grid whose constructs and elements label
    // the cells; without a grid there is nothing to read labels or scale ends from.
    Data = mGV->GetGridData(meta, mGrid);
    if (!mGrid)
        return;
    // Row 0 holds the low end and row 1 the high end of each construct's scale, the layout the
    // bucket methods rely on.
    mEndValues = mGrid->Constructs->GetEndValues();
    mLabRows = mGrid->Constructs->GetNames(true);
    mLabRowsL = mGrid->Constructs->GetEndStr(false);
    mLabRowsR = mGrid->Constructs->GetEndStr(true);
    mLabCols = mGrid->Elements->GetNames();
}

fw::Array<double> GridClassCompare::BuildData(const fw::Array<std::int64_t>& group, std::int64_t c,
                                              std::int64_t e) const {
    // An index listed twice contributes its rating twice, and an empty group gives an empty array.
    fw::Array<double> x(group.count());
    for (qsizetype k = 0; k < group.count(); ++k)
        x[k] = Data(group[k], c, e);
    return x;
}

void GridClassCompare::Compare(const fw::Array<std::int64_t>& group1, const fw::Array<std::int64_t>& group2,
                               bool twoSided) {
    // Both groups are checked before any member is touched, so a refused call leaves the results
    // of the previous comparison intact.
    const std::int64_t grids = Data.count(1);
    for (const auto* group : {&group1, &group2})
        for (const std::int64_t g : group->list())
            if (g < 0 || g >= grids)
                throw fw::OutOfBoundsException(
                    QStringLiteral("Grid %1 is not in the compared set of %2 grids").arg(g).arg(grids));
    // Copies: the caller's arrays may change after the comparison.
    mG1 = fw::Array<std::int64_t>(group1.list());
    mG2 = fw::Array<std::int64_t>(group2.list());
    mTwoSided = twoSided;
    // These are the last valid indices, not counts: redim takes them as such and the loops below
    // include them.
    const std::int64_t bc = Data.ubound(2), be = Data.ubound(3);
    for (auto* m : {&mMWSig, &mMWd, &mMeanG1, &mMeanG2, &mSDG1, &mSDG2})
        m->redim(bc, be);
    for (std::int64_t i = 0; i <= bc; ++i)
        for (std::int64_t j = 0; j <= be; ++j) {
            const fw::Array<double> a = BuildData(mG1, i, j);
            const fw::Array<double> b = BuildData(mG2, i, j);
            cMannWhitney test(std::vector<double>(a.list().begin(), a.list().end()),
                              std::vector<double>(b.list().begin(), b.list().end()));
            test.MWU();
            // The test's z becomes a one-sided probability in per cent, and a two-sided test
            // doubles it: 4.16 would become 8.32.
            double p = 100 * NumU::ZToP(test.mZ);
            if (twoSided)
                p *= 2;
            mMWSig(i, j) = p;
            mMWd(i, j) = 100 * test.mD;
            double sd = 0;
            // MeanSD returns the mean and writes the deviation into sd, so the mean must be
            // assigned before sd is read, and group 1 stored before sd is reused for group 2. An
            // empty group is stored as 0, which a reader can tell from a real mean only by the
            // group's size.
            mMeanG1(i, j) = a.isEmpty() ? 0 : NumU::MeanSD(a, sd, false);
            mSDG1(i, j) = a.isEmpty() ? 0 : sd;
            mMeanG2(i, j) = b.isEmpty() ? 0 : NumU::MeanSD(b, sd, false);
            mSDG2(i, j) = b.isEmpty() ? 0 : sd;
        }
}

std::int64_t GridClassCompare::Bucket(double rating, std::int64_t c) const {
    const double lo = mEndValues(0, c);
    const std::int64_t last = fw::toInt64(fw::roundHalfAway(mEndValues(1, c) - lo));
    const std::int64_t q = fw::toInt64(fw::roundHalfAway(rating - lo));
    // On a scale from 1 to 5 `last` is 4: a rating of 3.5 gives 2.5, rounded away from zero to
    // bucket 3, and a rating of 7 gives 6, clamped to 4. Raising `last` to at least 0 keeps the
    // clamp's bounds in order when the high end lies below the low one.
    return std::clamp<std::int64_t>(q, 0, std::max<std::int64_t>(last, 0));
}

std::int64_t GridClassCompare::OutsideScale(std::int64_t c, std::int64_t e) const {
    const double lo = mEndValues(0, c);
    const std::int64_t last = fw::toInt64(fw::roundHalfAway(mEndValues(1, c) - lo));
    std::int64_t n = 0;
    for (std::int64_t g = 0; g <= Data.ubound(1); ++g) {
        // The same rounding as Bucket but without the clamp, so on a 1 to 5 scale 5.4 still counts
        // as inside and 5.5 as outside. The loop covers grids in neither group too.
        const std::int64_t q = fw::toInt64(fw::roundHalfAway(Data(g, c, e) - lo));
        if (q < 0 || q > last)
            ++n;
    }
    return n;
}

fw::Array2D<double> GridClassCompare::BuildHistoData(const fw::Array<std::int64_t>& a,
                                                     const fw::Array<std::int64_t>& b, std::int64_t c,
                                                     std::int64_t e, fw::Array<QString>& labels) const {
    const std::int64_t nb = fw::toInt64(fw::roundHalfAway(mEndValues(1, c) - mEndValues(0, c)));
    // The arguments are upper bounds: two rows, and nb + 1 buckets, so a scale from 1 to 5 gets
    // five. At least one bucket exists, matching the lowest index Bucket can return.
    fw::Array2D<double> counts(1, std::max<std::int64_t>(nb, 0));
    for (const std::int64_t g : a.list())
        counts(0, Bucket(Data(g, c, e), c)) += 1;
    for (const std::int64_t g : b.list())
        counts(1, Bucket(Data(g, c, e), c)) += 1;
    labels.clear();
    const fw::Array<std::int64_t> values = BuildBuckets(c);
    for (const std::int64_t k : values.list())
        labels.append(QString::number(k));
    return counts;
}

fw::Array<std::int64_t> GridClassCompare::BuildBuckets(std::int64_t c) const {
    fw::Array<std::int64_t> values;
    const std::int64_t hi = fw::toInt64(fw::roundHalfAway(mEndValues(1, c)));
    // Both ends are included; a high end below the low one gives an empty list.
    for (std::int64_t k = fw::toInt64(fw::roundHalfAway(mEndValues(0, c))); k <= hi; ++k)
        values.append(k);
    return values;
}

fw::Array<std::int64_t> GridClassCompare::BuildGridsFromHistoData(const fw::Array<std::int64_t>& group,
                                                                  std::int64_t c, std::int64_t e,
                                                                  std::int64_t q) const {
    fw::Array<std::int64_t> grids;
    // Sorting with the same Bucket as BuildHistoData makes the list as long as the bar is high,
    // including ratings clamped into an end bucket. Group order and repeated entries are kept.
    for (const std::int64_t g : group.list())
        if (Bucket(Data(g, c, e), c) == q)
            grids.append(g);
    return grids;
}

} // namespace tv
