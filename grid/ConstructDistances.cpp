// Distances between values of a construct: two elements on this construct, one
// element on two constructs (of one grid or two), and a whole construct against
// another. Every construct scales its stored numbers by 1/R, R its numeric
// range, and values are read through each construct's own grid order.
#include "grid/Construct.h"

#include <cmath>

#include "grid/Grid.h"
#include "grid/GridU.h"

namespace tv {

namespace {

const fw::Variant& shownValue(Construct& c, const fw::Ref<Grid>& grid, std::int64_t position) {
    return (*c.data)[grid->GetESort(position)];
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

fw::Ref<Construct> Construct::MakeDiffConstruct(const fw::Ref<Grid>&, const fw::Ref<Construct>&) {
    return {};
}

} // namespace tv
