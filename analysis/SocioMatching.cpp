// SOCIO item matching: every item of every grid compared with every later
// item over the common ground, filling the item-by-item match table and the
// nearest-item table from which links and mode scores come.
#include <cmath>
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

// Plain and reversed powered sums of two items' n scaled values; a meta code
// (NaN) on either side goes through GridU::Dist with the stored values.
template <PowerKind K>
inline void sums(const double* a, const double* b, const fw::Variant* ra, const fw::Variant* rb, const double* fa,
                 const double* fb, std::int64_t n, double p, bool withReversed, bool plain, double& S, double& R) {
    double s = 0, r = 0;
    if (plain) {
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
            d = GridU::Dist(ra[k], rb[k], fa[k], fb[k], e);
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
// range of their construct, into one array made once per run.
void GridSOCIO::scaleItems_(std::int64_t n) {
    mN = n;
    const std::int64_t cells = fw::checkedCount({bndGI, n - 1}, fw::maxElements<fw::Variant>());
    mScaled.assign(std::size_t(cells), 0.0);
    mRaw.assign(std::size_t(cells), fw::Variant());
    mFactor.assign(std::size_t(cells), 0.0);
    mMeta.assign(std::size_t(bndGI + 1), 0);
    auto factorOf = [](Construct& c) { return 1 / c.GetNumRange(); };
    for (std::int64_t i = 0; i <= bndGI; ++i) {
        const std::int64_t g = UMatrix::a(idx[i]), k = UMatrix::b(idx[i]);
        auto grid = GetGrid(g);
        const std::size_t base = std::size_t(i * n);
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
            const fw::Variant& v = (*c->data)[element];
            const double f = factorOf(*c);
            double scaled = 0;
            mRaw[base + p] = v;
            mFactor[base + p] = f;
            if (GridU::ScaledNumber(v, f, scaled)) {
                mScaled[base + p] = scaled;
            } else {
                mScaled[base + p] = kMeta;
                mMeta[std::size_t(i)] = 1;
            }
        }
    }
}

double GridSOCIO::DistC(std::int64_t i, std::int64_t j, bool& reversed) const {
    double S = 0, R = 0;
    const std::size_t a = std::size_t(i * mN), b = std::size_t(j * mN);
    sums<PowerKind::Other>(&mScaled[a], &mScaled[b], &mRaw[a], &mRaw[b], &mFactor[a], &mFactor[b], mN, power, true,
                           !mMeta[std::size_t(i)] && !mMeta[std::size_t(j)], S, R);
    reversed = S > R;
    return reversed ? R : S;
}

double GridSOCIO::DistE(std::int64_t i, std::int64_t j) const {
    double S = 0, R = 0;
    const std::size_t a = std::size_t(i * mN), b = std::size_t(j * mN);
    sums<PowerKind::Other>(&mScaled[a], &mScaled[b], &mRaw[a], &mRaw[b], &mFactor[a], &mFactor[b], mN, power, false,
                           !mMeta[std::size_t(i)] && !mMeta[std::size_t(j)], S, R);
    return S;
}

namespace {

template <PowerKind K>
void pairLoop(GridSOCIO& s, std::int64_t n, const std::vector<double>& scaled, const std::vector<fw::Variant>& raw,
              const std::vector<double>& factor, const std::vector<char>& meta, std::vector<double>& nearest, const std::function<bool(std::int64_t)>& step) {
    const std::int64_t items = s.bndGI + 1, grids = s.bndG + 1;
    const double f = 1.0 / double(n), p = s.power;
    const bool constructs = s.esame;
    std::vector<std::int64_t> gridOf(static_cast<std::size_t>(items));
    for (std::int64_t i = 0; i < items; ++i)
        gridOf[std::size_t(i)] = UMatrix::a(s.idx[i]);
    // Written straight into the triangle's slots (every index is in range
    // here): the pair loop's one store per pair.
    std::int16_t* cells = items > 1 ? &s.MatchAll->Data[0] : nullptr;
    for (std::int64_t i = 0; i < items; ++i) {
        if (!step(i))
            return;
        const std::int64_t g1 = gridOf[std::size_t(i)];
        const std::size_t a = std::size_t(i * n);
        double* rowI = &nearest[std::size_t(i * grids)];
        for (std::int64_t j = i + 1; j < items; ++j) {
            const std::int64_t g2 = gridOf[std::size_t(j)];
            const std::size_t b = std::size_t(j * n);
            double S = 0, R = 0;
            sums<K>(&scaled[a], &scaled[b], &raw[a], &raw[b], &factor[a], &factor[b], n, p, constructs,
                    !meta[std::size_t(i)] && !meta[std::size_t(j)], S, R);
            const bool reversed = constructs && S > R;
            const double D = (reversed ? R : S) * f;
            std::int32_t v = GridSOCIO::hundredthsOf(s.rootOf(D));
            cells[NumU::MatTIdx(i, j, items)] = std::int16_t(reversed ? -v : v);
            double& toJ = rowI[g2];
            if (D < toJ)
                toJ = D;
            double& fromJ = nearest[std::size_t(j * grids + g1)];
            if (D < fromJ)
                fromJ = D;
        }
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
    switch (kindOf(power)) {
    case PowerKind::One:
        pairLoop<PowerKind::One>(*this, n, mScaled, mRaw, mFactor, mMeta, nearest, step);
        break;
    case PowerKind::Two:
        pairLoop<PowerKind::Two>(*this, n, mScaled, mRaw, mFactor, mMeta, nearest, step);
        break;
    default:
        pairLoop<PowerKind::Other>(*this, n, mScaled, mRaw, mFactor, mMeta, nearest, step);
        break;
    }
    (void)grids;
    if (!mStopped) {
        CalcSocioLinks(nearest);
        CalcSocioMode(nearest);
        mTitle = QString::number(n) + (esame ? QStringLiteral(" elements in common") : QStringLiteral(" constructs in common"));
    }
}

} // namespace tv
