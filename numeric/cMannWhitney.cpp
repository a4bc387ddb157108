// The Mann-Whitney U test.
#include "numeric/cMannWhitney.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tv {

namespace {

std::vector<double> asDoubles(const std::vector<std::int64_t>& v) { return std::vector<double>(v.begin(), v.end()); }

} // namespace

cMannWhitney::cMannWhitney(const std::vector<double>& values, const std::vector<bool>& firstGroup)
    : first_(firstGroup) {
    Constructor(values);
    first_.resize(std::size_t(Data.count()), false);
}

cMannWhitney::cMannWhitney(const std::vector<std::int64_t>& values, const std::vector<bool>& firstGroup)
    : cMannWhitney(asDoubles(values), firstGroup) {}

cMannWhitney::cMannWhitney(const std::vector<double>& first, const std::vector<double>& second) {
    std::vector<double> pooled(first);
    pooled.insert(pooled.end(), second.begin(), second.end());
    Constructor(pooled);
    first_.assign(first.size(), true);
    first_.resize(pooled.size(), false);
}

cMannWhitney::cMannWhitney(const std::vector<std::int64_t>& first, const std::vector<std::int64_t>& second)
    : cMannWhitney(asDoubles(first), asDoubles(second)) {}

void cMannWhitney::MWU() {
    const std::size_t n = std::size_t(Data.count());
    const QList<double>& values = Data.list();
    if (n == 1) {
        m1 = m2 = 0;
        mU = mZ = mD = 0;
        return;
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&values](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    // Ranks from 1; a run of equal values shares the mean of its ranks.
    std::vector<double> rank(n, 0);
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j + 1 < n && values[order[j + 1]] == values[order[i]])
            ++j;
        const double shared = (double(i + 1) + double(j + 1)) / 2.0;
        for (std::size_t k = i; k <= j; ++k)
            rank[order[k]] = shared;
        i = j + 1;
    }
    m1 = 0;
    double r1 = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (first_[i]) {
            ++m1;
            r1 += rank[i];
        }
    m2 = std::int64_t(n) - m1;
    const double a = double(m1), b = double(m2);
    const double u1 = a * b + a * (a + 1) / 2.0 - r1;
    mU = std::min(u1, a * b - u1);
    mZ = std::fabs(mU - a * b / 2.0) / std::sqrt(a * b * (a + b + 1) / 12.0);
    mD = 2.0 * u1 / (a * b) - 1.0;
}

} // namespace tv
