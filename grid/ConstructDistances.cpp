// Distances between values of a construct: two elements on this construct, one
// element on two constructs (of one grid or two), and a whole construct against
// another. Every construct scales its stored numbers by 1/R, R its numeric
// range, and values are read through each construct's own grid order.
#include "grid/Construct.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/Floats.h"
#include "grid/Integers.h"
#include "grid/Ratings.h"

namespace tv {

namespace {

fw::Variant shownValue(Construct& c, const fw::Ref<Grid>& grid, std::int64_t position) {
    return c.Value(grid->GetESort(position));
}

} // namespace

double Construct::GetDistance(std::int64_t i, std::int64_t j) {
    auto grid = itsGrid();
    const double s = 1 / GetNumRange();
    return GridU::Dist(shownValue(*this, grid, i), shownValue(*this, grid, j), s, s, Ordered());
}

double Construct::GetDistances(const fw::Ref<Construct>& other, std::int64_t i, double& reversed) {
    return GridU::Dist(shownValue(*this, itsGrid(), i), shownValue(*other, other->itsGrid(), i), 1 / GetNumRange(),
                       1 / other->GetNumRange(), reversed);
}

double Construct::GetConstructDistances(const fw::Ref<Construct>& other, std::int64_t n, double power,
                                        double& reversedSum) {
    double sum = 0;
    reversedSum = 0;
    for (std::int64_t i = 0; i <= n; ++i) {
        double r = 0;
        const double d = GetDistances(other, i, r);
        sum += std::pow(d, power);
        reversedSum += std::pow(r, power);
    }
    return sum;
}

fw::Ref<Construct> Construct::MakeDiffConstruct(const fw::Ref<Grid>& grid, const fw::Ref<Construct>& other) {
    auto own = itsGrid();
    auto otherGrid = other->itsGrid();
    const std::int64_t n = own->Getne();
    const double ra = GetNumRange();
    const double rb = other->GetNumRange();
    const std::int64_t dp = std::max(mDP(), other->mDP());
    double s = std::max(ra, rb);

    // The kind follows the scale: ratings up to 100 points, integers beyond,
    // real numbers when either construct has decimals.
    fw::Ref<Construct> diff;
    if (dp == 0) {
        s = std::round(s);
        if (s < 101) {
            auto r = fw::Ref<Ratings>::make();
            r->Constructor(grid, 0, 0, fw::toInt64(s), GetEndStr(false, true), GetEndStr(true, true), GetNameStr(),
                           note);
            diff = r;
        } else {
            auto r = fw::Ref<Integers>::make();
            r->Constructor(grid, 0, 0, fw::toInt64(s), GetNameStr(), QString());
            r->SetEndRangeStr(GetEndStr(false, true), GetEndStr(true, true));
            diff = r;
        }
    } else {
        auto r = fw::Ref<Floats>::make();
        r->Constructor(grid, 0, dp, 0.0, s, GetNameStr(), note);
        r->SetEndRangeStr(GetEndStr(false, true), GetEndStr(true, true));
        diff = r;
    }

    for (std::int64_t j = 0; j < n; ++j) {
        double r = 0;
        double d = GridU::Dist(shownValue(*this, own, j), shownValue(*other, otherGrid, j), 1 / ra, 1 / rb, r);
        // Exactly one of the two shown reversed: compare with the mirror image.
        if (other->rev != rev)
            d = r;
        const double x = d * s;
        diff->Push(dp == 0 ? fw::Variant(std::round(x)) : fw::Variant(x));
    }
    return diff;
}

} // namespace tv
