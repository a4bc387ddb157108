// SOCIO item matching: every item of every grid compared with every later
// item over the common ground, filling the item-by-item match table and the
// nearest-item table from which links and mode scores come.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "analysis/GridSOCIO.h"
#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/GridU.h"
#include "numeric/UMatrix.h"
#include "util/NumU.h"

namespace tv {

namespace {

constexpr double kUnreached = 1e11;
const double kMeta = std::numeric_limits<double>::quiet_NaN();

// Powers 1 and 2 are the common ones: no pow for them.
enum class PowerKind { One, Two, Other };

template <PowerKind K>
inline double raise(double d, double p) {
    if constexpr (K == PowerKind::One)
        return d;
    else if constexpr (K == PowerKind::Two)
        return d * d;
    else
        return std::pow(d, p);
}

// A cell as the distance of meta codes reads it: the stored code of a meta
// item's cell, else the scaled number with the factor 1 (what GridU::Dist
// reads of a number is only its scaled value).
inline fw::Variant cellOf(const double* scaled, const fw::Variant* raw, std::int64_t k, double& factor) {
    if (raw && std::isnan(scaled[k])) {
        factor = 0;
        return raw[k];
    }
    factor = 1;
    return fw::Variant(scaled[k]);
}

// Plain and reversed powered sums of two items' n scaled values; a meta code
// (NaN) on either side goes through GridU::Dist. `ra` and `rb` hold the
// stored values of an item with a meta code, nil for a plain item.
template <PowerKind K>
inline void sums(const double* a, const double* b, const fw::Variant* ra, const fw::Variant* rb, std::int64_t n,
                 double p, bool withReversed, double& S, double& R) {
    double s = 0, r = 0;
    if (!ra && !rb) {
        // Neither item holds a meta code: the common case, without branches.
        for (std::int64_t k = 0; k < n; ++k) {
            s += raise<K>(std::fabs(a[k] - b[k]), p);
            if (withReversed)
                r += raise<K>(std::fabs(a[k] + b[k] - 1), p);
        }
        S = s;
        R = r;
        return;
    }
    for (std::int64_t k = 0; k < n; ++k) {
        const double x = a[k], y = b[k];
        double d, e;
        if (std::isnan(x) || std::isnan(y)) [[unlikely]] {
            double fa = 1, fb = 1;
            d = GridU::Dist(cellOf(a, ra, k, fa), cellOf(b, rb, k, fb), fa, fb, e);
        } else {
            d = std::fabs(x - y);
            e = std::fabs(x + y - 1);
        }
        s += raise<K>(d, p);
        if (withReversed)
            r += raise<K>(e, p);
    }
    S = s;
    R = r;
}

PowerKind kindOf(double p) { return p == 1 ? PowerKind::One : (p == 2 ? PowerKind::Two : PowerKind::Other); }

} // namespace

void GridSOCIO::CalcEsame() { matchOver_(true); }

void GridSOCIO::CalcCsame() { matchOver_(false); }

// Items are constructs over the common elements, or elements over the
// common constructs.
void GridSOCIO::matchOver_(bool elements) {
    fw::Array<std::int64_t> bounds;
    bounds.redim(bndG);
    for (std::int64_t g = 0; g <= bndG; ++g)
        bounds[g] = (elements ? GetGrid(g)->Constructs->Count() : GetGrid(g)->Elements->Count()) - 1;
    Init(bounds);
    match_(lineUp_(elements));
}

// Each item's n values on the common positions, scaled by 1 / the numeric
// range of their construct, into one array made once per run. Only an item
// holding a meta code keeps its stored values (mRawMeta, n per such item):
// the distance of a meta code reads the code, and of a number only its
// scaled value.
void GridSOCIO::scaleItems_(std::int64_t n) {
    mN = n;
    const std::int64_t cells = fw::checkedCount({bndGI, n - 1}, fw::maxElements<double>());
    mScaled.assign(std::size_t(cells), 0.0);
    mRawMeta.clear();
    mMetaSlot.assign(std::size_t(bndGI + 1), -1);
    std::vector<fw::Variant> row(std::size_t(std::max<std::int64_t>(n, 0)));
    for (std::int64_t i = 0; i <= bndGI; ++i) {
        const std::int64_t g = UMatrix::a(idx[i]), k = UMatrix::b(idx[i]);
        auto grid = GetGrid(g);
        const std::size_t base = std::size_t(i * n);
        bool meta = false;
        for (std::int64_t p = 0; p < n; ++p) {
            fw::Ref<Construct> c;
            std::int64_t element;
            if (esame) {
                c = grid->Constructs->GetConstruct(k);
                element = mEMap[g][p];
            } else {
                c = grid->Constructs->GetConstruct(mCMap[g][p]);
                element = k;
            }
            const fw::Variant v = c->Value(element);
            double scaled = 0;
            if (GridU::ScaledNumber(v, 1 / c->GetNumRange(), scaled)) {
                mScaled[base + p] = scaled;
            } else {
                mScaled[base + p] = kMeta;
                meta = true;
            }
            row[std::size_t(p)] = v;
        }
        if (meta) {
            mMetaSlot[std::size_t(i)] = std::int64_t(mRawMeta.size());
            mRawMeta.insert(mRawMeta.end(), row.begin(), row.end());
        }
    }
}

const fw::Variant* GridSOCIO::rawOf_(std::int64_t i) const {
    const std::int64_t slot = mMetaSlot[std::size_t(i)];
    return slot < 0 ? nullptr : &mRawMeta[std::size_t(slot)];
}

double GridSOCIO::DistC(std::int64_t i, std::int64_t j, bool& reversed) const {
    double S = 0, R = 0;
    const std::size_t a = std::size_t(i * mN), b = std::size_t(j * mN);
    sums<PowerKind::Other>(&mScaled[a], &mScaled[b], rawOf_(i), rawOf_(j), mN, power, true, S, R);
    reversed = S > R;
    return reversed ? R : S;
}

double GridSOCIO::DistE(std::int64_t i, std::int64_t j) const {
    double S = 0, R = 0;
    const std::size_t a = std::size_t(i * mN), b = std::size_t(j * mN);
    sums<PowerKind::Other>(&mScaled[a], &mScaled[b], rawOf_(i), rawOf_(j), mN, power, false, S, R);
    return S;
}

namespace {

// The mean distance's root and its hundredths as GridSOCIO::rootOf and
// hundredthsOf give them, inline for the pair loop.
template <PowerKind K>
inline std::int16_t pairValue(double D, double powerinv) {
    double root;
    if constexpr (K == PowerKind::One)
        root = D;
    else if constexpr (K == PowerKind::Two)
        root = std::sqrt(D);
    else
        root = std::pow(D, powerinv);
    const double v = 10000 * (1 - root);
    if (std::isnan(v))
        return 0;
    // Rounded half away from zero as std::round does, without its call:
    // the fraction v - trunc(v) is exact. Clamping first to the integer
    // bounds gives the same result.
    const double c = std::min(std::max(v, -10000.0), 10000.0);
    const int t = int(c);
    const double frac = c - double(t);
    return std::int16_t(t + int(frac >= 0.5) - int(frac <= -0.5));
}

// Rows of items are taken a block at a time: for each later item j the
// block's pairs (i, j) lie side by side in the packed triangle (slot
// i + j(j − 1)/2) and the block's values stay in the cache, so the table is
// written in order instead of one cell per cache line. A stop seen at row k
// leaves rows k and later untouched, as row by row would.
constexpr std::int64_t kRowBlock = 64;

// The plain case of sums (no meta code on either side), with the reversed
// sum taken only for constructs: the pair loop's innermost work. The sums
// come back by value so that they stay in registers.
struct PairSums {
    double s = 0, r = 0;
};

// Two positions at a time: their differences and powers as one pair of
// lanes, the sums still taken one position after the other in order, so
// that every sum is the one the plain loop gives, bit for bit.
using Lanes = double __attribute__((vector_size(16)));
using LaneBits = std::int64_t __attribute__((vector_size(16)));

inline Lanes absLanes(Lanes v) {
    const LaneBits magnitude = {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()};
    return Lanes(LaneBits(v) & magnitude);
}

template <PowerKind K, bool Reversed>
inline PairSums plainSums(const double* __restrict a, const double* __restrict b, std::int64_t n, double p) {
    double s = 0, r = 0;
    std::int64_t k = 0;
    if constexpr (K != PowerKind::Other) {
        const Lanes one = {1.0, 1.0};
        for (; k + 2 <= n; k += 2) {
            Lanes x, y;
            std::memcpy(&x, a + k, sizeof x);
            std::memcpy(&y, b + k, sizeof y);
            Lanes d = absLanes(x - y);
            if constexpr (K == PowerKind::Two)
                d = d * d;
            s += d[0];
            s += d[1];
            if constexpr (Reversed) {
                Lanes e = absLanes(x + y - one);
                if constexpr (K == PowerKind::Two)
                    e = e * e;
                r += e[0];
                r += e[1];
            }
        }
    }
    for (; k < n; ++k) {
        const double x = a[k], y = b[k];
        s += raise<K>(std::fabs(x - y), p);
        if constexpr (Reversed)
            r += raise<K>(std::fabs(x + y - 1), p);
    }
    return {s, r};
}

// A pair with a meta code on either side: through GridU::Dist.
template <PowerKind K>
[[gnu::noinline]] PairSums metaSums(const double* a, const double* b, const fw::Variant* ra, const fw::Variant* rb,
                                    std::int64_t n, double p, bool reversed) {
    PairSums out;
    sums<K>(a, b, ra, rb, n, p, reversed, out.s, out.r);
    return out;
}

template <PowerKind K, bool Reversed>
void pairLoop(GridSOCIO& s, std::int64_t n, const std::vector<double>& scaled,
              const std::function<const fw::Variant*(std::int64_t)>& raw, const std::vector<std::int64_t>& meta,
              std::vector<double>& nearest, const std::function<bool(std::int64_t)>& step) {
    const std::int64_t items = s.bndGI + 1, grids = s.bndG + 1;
    const double f = 1.0 / double(n), p = s.power, powerinv = s.powerinv;
    constexpr bool constructs = Reversed;
    std::vector<std::int64_t> gridOf(static_cast<std::size_t>(items));
    for (std::int64_t i = 0; i < items; ++i)
        gridOf[std::size_t(i)] = UMatrix::a(s.idx[i]);
    // Written straight into the triangle's slots (every index is in range
    // here): the pair loop's one store per pair.
    std::int16_t* cells = items > 1 ? &s.MatchAll->Data[0] : nullptr;
    for (std::int64_t i0 = 0; i0 < items; i0 += kRowBlock) {
        std::int64_t i1 = std::min(items, i0 + kRowBlock);
        bool stop = false;
        for (std::int64_t k = i0; k < i1; ++k)
            if (!step(k)) {
                i1 = k;
                stop = true;
                break;
            }
        for (std::int64_t j = i0 + 1; j < items; ++j) {
            const std::int64_t iEnd = std::min(i1, j);
            const std::int64_t g2 = gridOf[std::size_t(j)];
            const std::size_t b = std::size_t(j * n);
            const bool plainJ = meta[std::size_t(j)] < 0;
            std::int16_t* column = cells + NumU::MatTIdx(0, j, items);
            double* nearestJ = &nearest[std::size_t(j * grids)];
            for (std::int64_t i = i0; i < iEnd; ++i) {
                const std::size_t a = std::size_t(i * n);
                const PairSums sr =
                    plainJ && meta[std::size_t(i)] < 0
                        ? plainSums<K, Reversed>(&scaled[a], &scaled[b], n, p)
                        : metaSums<K>(&scaled[a], &scaled[b], raw(i), raw(j), n, p, constructs);
                // Which way round matches better is as good as a coin toss
                // on real data: chosen without branches (min and a sign), as
                // are the nearest distances, so that no guess goes wrong.
                const double S = sr.s, R = sr.r;
                const bool reversed = constructs && S > R;
                const double D = (constructs ? std::min(S, R) : S) * f;
                const int v = pairValue<K>(D, powerinv);
                column[i] = std::int16_t(v - 2 * v * int(reversed));
                double& toJ = nearest[std::size_t(i * grids + g2)];
                toJ = std::min(toJ, D);
                double& fromJ = nearestJ[gridOf[std::size_t(i)]];
                fromJ = std::min(fromJ, D);
            }
        }
        if (stop)
            return;
    }
}

} // namespace

void GridSOCIO::match_(std::int64_t n) {
    const std::int64_t items = bndGI + 1, grids = bndG + 1;
    std::vector<double> nearest(std::size_t(fw::checkedCount({bndGI, bndG}, fw::maxElements<double>())), kUnreached);
    scaleItems_(n);
    const std::int64_t total = items * (items - 1) / 2;
    auto step = [&](std::int64_t i) {
        progress_(i * (items - 1) - i * (i - 1) / 2, total);
        return !stopped_();
    };
    const std::function<const fw::Variant*(std::int64_t)> raw = [this](std::int64_t i) { return rawOf_(i); };
    const auto loop = [&]<PowerKind K>() {
        if (esame)
            pairLoop<K, true>(*this, n, mScaled, raw, mMetaSlot, nearest, step);
        else
            pairLoop<K, false>(*this, n, mScaled, raw, mMetaSlot, nearest, step);
    };
    switch (kindOf(power)) {
    case PowerKind::One: loop.template operator()<PowerKind::One>(); break;
    case PowerKind::Two: loop.template operator()<PowerKind::Two>(); break;
    default: loop.template operator()<PowerKind::Other>(); break;
    }
    (void)grids;
    if (!mStopped) {
        CalcSocioLinks(nearest);
        CalcSocioMode(nearest);
        mTitle = QString::number(n) + (esame ? QStringLiteral(" elements in common") : QStringLiteral(" constructs in common"));
    }
}

} // namespace tv
