#pragma once
// The sums the match measure is made of, shared by the match matrices and
// the matches asked for one at a time (internal to analysis/).
//
//   const auto constructs = tv::matchsums::constructsInOrder(grid);
//   const auto s = tv::matchsums::elementPair(constructs, 0, 1, 1.0, false);
//   tv::matchsums::match(s.direct, s.weights, 1.0);   // 100 for equal ratings
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/core/Ref.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridU.h"

namespace tv::matchsums {

inline double raised(double d, double power) { return power == 1 ? d : std::pow(d, power); }

// 1 minus the mean distance (its power mean), in per cent.
inline double percent(double sum, double count, double power) {
    const double mean = sum / count;
    return 100 * (1 - (power == 1 ? mean : std::pow(mean, 1 / power)));
}

// The same; 0 when nothing weighs.
inline double match(double sum, double weights, double power) {
    return weights > 0 ? percent(sum, weights, power) : 0;
}

// Weighted sums of powered distances: the weights, the pairing as it stands
// and (for two constructs) the pairing with one of them turned over.
struct Sums {
    double weights = 0, direct = 0, reversed = 0;
};

// The constructs of the grid's order list, fetched once.
inline std::vector<fw::Ref<Construct>> constructsInOrder(Grid& grid) {
    std::vector<fw::Ref<Construct>> out;
    const std::int64_t nc = grid.Getnc();
    out.reserve(size_t(nc));
    for (std::int64_t k = 0; k < nc; ++k)
        out.push_back(grid.PeekSConstruct(k));
    return out;
}

// Each element position's weight, or 1 for every one.
inline std::vector<double> elementWeights(Grid& grid, bool weighted) {
    const std::int64_t ne = grid.Getne();
    std::vector<double> w(size_t(ne), 1.0);
    if (weighted)
        for (std::int64_t e = 0; e < ne; ++e)
            w[size_t(e)] = grid.GetSElement(e)->Weight;
    return w;
}

// Element positions a and b over the constructs, in order.
inline Sums elementPair(const std::vector<fw::Ref<Construct>>& constructs, std::int64_t a, std::int64_t b,
                        double power, bool weighted) {
    Sums s;
    for (const auto& c : constructs) {
        const double w = weighted ? c->Weight : 1.0;
        s.weights += w;
        s.direct += w * raised(c->GetDistance(a, b), power);
    }
    return s;
}

// Constructs a and b over the element positions 0 .. weights.size() - 1,
// each read through its own grid's element order.
inline Sums constructPair(const fw::Ref<Construct>& a, const fw::Ref<Construct>& b,
                          const std::vector<double>& weights, double power) {
    Sums s;
    for (size_t e = 0; e < weights.size(); ++e) {
        double r = 0;
        const double d = a->GetDistances(b, std::int64_t(e), r);
        s.weights += weights[e];
        s.direct += weights[e] * raised(d, power);
        s.reversed += weights[e] * raised(r, power);
    }
    return s;
}

// A construct's values in its own grid's element order, read once for the
// many pairs of a matrix: each value, and for a number its scaled form.
// The distances below are those of Construct::GetDistance and GetDistances,
// without looking the grid, the order and the range up again for every pair.
struct Column {
    std::vector<fw::Variant> values;
    std::vector<double> scaled;
    std::vector<char> number;
    double scale = 1;
    bool ordered = true;
};

inline Column shownColumn(Construct& c) {
    Column col;
    const fw::Ref<Grid> grid = c.itsGrid();
    const std::int64_t ne = grid->Getne();
    col.scale = 1 / c.GetNumRange();
    col.ordered = c.Ordered();
    col.values.reserve(size_t(ne));
    col.scaled.assign(size_t(ne), 0.0);
    col.number.assign(size_t(ne), 0);
    for (std::int64_t p = 0; p < ne; ++p) {
        const fw::Variant& v = col.values.emplace_back(c.Value(grid->GetESort(p)));
        col.number[size_t(p)] = GridU::ScaledNumber(v, col.scale, col.scaled[size_t(p)]) ? 1 : 0;
    }
    return col;
}

inline std::vector<Column> shownColumns(const std::vector<fw::Ref<Construct>>& constructs) {
    std::vector<Column> out;
    out.reserve(constructs.size());
    for (const auto& c : constructs)
        out.push_back(shownColumn(*c));
    return out;
}

// Construct::GetDistance of element positions a and b.
inline double distance(const Column& c, size_t a, size_t b) {
    if (c.ordered && c.number[a] && c.number[b])
        return std::fabs(c.scaled[a] - c.scaled[b]);
    return GridU::Dist(c.values[a], c.values[b], c.scale, c.scale, c.ordered);
}

// Construct::GetDistances of element position e on constructs a and b.
inline double distances(const Column& a, const Column& b, size_t e, double& reversed) {
    if (a.number[e] && b.number[e]) {
        const double x = a.scaled[e], y = b.scaled[e];
        reversed = std::fabs(x + y - 1);
        return std::fabs(x - y);
    }
    return GridU::Dist(a.values[e], b.values[e], a.scale, b.scale, reversed);
}

// elementPair over read columns; weights one per column.
inline Sums elementPair(const std::vector<Column>& columns, const std::vector<double>& weights, size_t a, size_t b,
                        double power) {
    Sums s;
    for (size_t k = 0; k < columns.size(); ++k) {
        s.weights += weights[k];
        s.direct += weights[k] * raised(distance(columns[k], a, b), power);
    }
    return s;
}

// constructPair over read columns.
inline Sums constructPair(const Column& a, const Column& b, const std::vector<double>& weights, double power) {
    Sums s;
    for (size_t e = 0; e < weights.size(); ++e) {
        double r = 0;
        const double d = distances(a, b, e, r);
        s.weights += weights[e];
        s.direct += weights[e] * raised(d, power);
        s.reversed += weights[e] * raised(r, power);
    }
    return s;
}

} // namespace tv::matchsums
