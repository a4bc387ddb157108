// The Mann-Whitney U test.
#include "numeric/cMannWhitney.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Exceptions.h"
#include "util/StringU.h"

namespace tv {

// During construction this virtual call runs cMannWhitney's own override, so the flags are sized
// together with the values.
cMannWhitney::cMannWhitney(std::int64_t count) { Constructor(count); }

cMannWhitney::cMannWhitney(const std::vector<double>& values, const std::vector<bool>& flags) {
    // The base class call fills only the values, so InitType has to follow to give each one its
    // flag.
    DoubleVector::Constructor(values);
    InitType(flags);
}

cMannWhitney::cMannWhitney(const std::vector<std::int64_t>& values, const std::vector<bool>& flags) {
    DoubleVector::Constructor(values);
    InitType(flags);
}

cMannWhitney::cMannWhitney(const std::vector<double>& sample1, const std::vector<double>& sample2) {
    std::vector<double> pooled(sample1);
    pooled.insert(pooled.end(), sample2.begin(), sample2.end());
    DoubleVector::Constructor(pooled);
    std::vector<bool> flags(sample1.size(), true);
    // resize keeps the leading true flags and fills only the added places, those of sample2, with
    // false.
    flags.resize(pooled.size(), false);
    InitType(flags);
}

cMannWhitney::cMannWhitney(const std::vector<std::int64_t>& sample1, const std::vector<std::int64_t>& sample2) {
    std::vector<std::int64_t> pooled(sample1);
    pooled.insert(pooled.end(), sample2.begin(), sample2.end());
    DoubleVector::Constructor(pooled);
    std::vector<bool> flags(sample1.size(), true);
    flags.resize(pooled.size(), false);
    InitType(flags);
}

void cMannWhitney::Constructor(std::int64_t count) {
    DoubleVector::Constructor(count);
    mType = fw::Array<bool>(qsizetype(count), false);
}

// The count is not compared with Data here; MWU does that before it sorts.
void cMannWhitney::InitType(const std::vector<bool>& flags) {
    mType = fw::Array<bool>(QList<bool>(flags.begin(), flags.end()));
}

void cMannWhitney::MWU() {
    const std::int64_t n = Data.count();
    if (n == 1) {
        m1 = m2 = 0;
        mU = mZ = 0;
        return;
    }
    if (mType.count() != n)
        throw fw::InvalidArgumentException(
            QStringLiteral("The Mann-Whitney test has %1 but %2")
                .arg(StringU::CountStr(n, QStringLiteral("value"), QStringLiteral("values")),
                     StringU::CountStr(mType.count(), QStringLiteral("group flag"), QStringLiteral("group flags"))));
    // Sorting brings equal values together, which the run search below relies on, and the flags
    // must move along to stay with their values.
    fw::sortWith(Data, mType);
    // Ranks from 1; the members of a run of equal values share the mean of
    // the ranks the run spans.
    std::int64_t k = 0;
    double r = 0;
    for (std::int64_t i = 0; i < n;) {
        std::int64_t j = i + 1;
        while (j < n && !(Data[j] < Data[i]) && !(Data[j] > Data[i]))
            ++j;
        // Positions i to j - 1 hold ranks i + 1 to j, whose mean is half the sum of both ends: i =
        // 1, j = 3 gives ranks 2 and 3, so 2.5.
        const double rank = double(i + 1 + j) * 0.5;
        for (std::int64_t m = j - 1; m >= i; --m)
            if (mType[m]) {
                ++k;
                r += rank;
            }
        i = j;
    }
    m1 = k;
    m2 = n - k;
    const double p = double(m1 * m2);
    const double t = double(m1 * (m1 + 1));
    // With first-group ranks 1 and 2 in a pool of four, p = 4, t = 6, r = 3 and u = 4.
    const double u = (p + t * 0.5) - r;
    // Taken from u before the smaller side is chosen, so the sign still tells which group tends to
    // be larger.
    mD = 2 * u / p - 1;
    mU = std::min(u, p - u);
    // Without a group difference U has mean p / 2 and variance p (m1 + m2 + 1) / 12; here |0 - 2|
    // / sqrt(20 / 12) = 1.549.
    mZ = std::fabs(mU - p * 0.5) / std::sqrt(p * double(m1 + m2 + 1) / 12);
}

} // namespace tv
