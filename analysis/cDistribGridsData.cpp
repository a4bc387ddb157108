// Rating distributions: the ratings of the common cells, their means and
// deviations, the cells by deviation, and per-cell histograms.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/cDistribGrids.h"
#include "framework/core/Numbers.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "numeric/UMatrix.h"
#include "util/NumU.h"
#include "util/StringU.h"

namespace tv {

cDistribGrids::cDistribGrids(const fw::Ref<GridVector>& set, const QString& title) : GridVector(set), mTitle(title) {
    Init();
}

cDistribGrids::~cDistribGrids() = default;

// The order matters: GetGridData fills Data, meta and mGrid, the bounds come from Data, and
// CalcMeanSD loops by those bounds. Without mGrid the matrices, end values and labels stay unset,
// while mDatStr is still built.
void cDistribGrids::Init() {
    Data = GetGridData(meta, mGrid);
    // Bounds are last indices, not counts: three grids give bndg = 2, and −1 means none, so the
    // loops below simply do not run.
    bndg = Data.ubound(1);
    bndc = Data.ubound(2);
    bnde = Data.ubound(3);
    mMetaCount = 0;
    for (std::int64_t g = 0; g <= bndg; ++g)
        for (std::int64_t c = 0; c <= bndc; ++c) {
            const std::uint8_t* codes = meta.row(g, c);
            mMetaCount += std::count_if(codes, codes + bnde + 1, [](std::uint8_t code) { return code != 0; });
        }
    if (mGrid) {
        CalcMeanSD();
        mEndValues = mGrid->Constructs->GetEndValues();
        mLabRows = mGrid->Constructs->GetNames(true);
        mLabRowsL = mGrid->Constructs->GetEndStr(false);
        mLabRowsR = mGrid->Constructs->GetEndStr(true);
        mLabCols = mGrid->Elements->GetNames();
    }
    mDatStr = StringU::CountStr(bndg + 1, QStringLiteral("grid"), QStringLiteral("grids")) + QStringLiteral(" with ") +
              StringU::CountStr(bnde + 1, QStringLiteral("element"), QStringLiteral("elements")) + QStringLiteral(" and ") +
              StringU::CountStr(bndc + 1, QStringLiteral("construct"), QStringLiteral("constructs")) + QStringLiteral(" in common");
}

fw::Array<double> cDistribGrids::BuildData(std::int64_t c, std::int64_t e) const {
    fw::Array<double> x;
    for (std::int64_t g = 0; g <= bndg; ++g)
        x.append(Data(g, c, e));
    return x;
}

// Two passes over the cube, since the squared differences need the finished means. Ratings 2, 4
// and 6 sum to 12, mean 4, squares 8: the deviation is √(8/3) ≈ 1.63, or √(8/2) = 2 when `sample`.
// Each call replaces mMeans, mSD and mSDSort together, so later reports and queries follow
// whichever divisor ran last.
void cDistribGrids::calc_(bool sample) {
    mMeans = fw::Ref<DoubleMatrix>::make(bndc + 1, bnde + 1);
    mSD = fw::Ref<DoubleMatrix>::make(bndc + 1, bnde + 1);
    // Every cell's sums at once, the cube read in its own order (grid by
    // grid, each construct's row of elements): per cell the same sums in
    // the same grid order as NumU::MeanSD takes them, so the same bits.
    const std::int64_t cells = (bndc + 1) * (bnde + 1);
    std::vector<double> sums(std::size_t(std::max<std::int64_t>(cells, 0)), 0.0);
    std::vector<double> squares(sums.size(), 0.0);
    // Hands f one grid's row for a construct and that construct's offset in the flat arrays. With
    // 8 elements, construct 2 starts at 16 and its element 3 is entry 19.
    const auto eachRow = [&](auto f) {
        for (std::int64_t g = 0; g <= bndg; ++g)
            for (std::int64_t c = 0; c <= bndc; ++c)
                f(Data.row(g, c), std::size_t(c * (bnde + 1)));
    };
    eachRow([&](const double* x, std::size_t at) {
        for (std::int64_t e = 0; e <= bnde; ++e)
            sums[at + std::size_t(e)] += x[e];
    });
    const double n = double(bndg + 1);
    std::vector<double> means(sums.size(), 0.0);
    // Without grids 1.0 / n would divide by zero, and 0 times infinity is not a number.
    for (std::size_t k = 0; k < sums.size(); ++k)
        means[k] = bndg < 0 ? 0 : sums[k] * (1.0 / n);
    eachRow([&](const double* x, std::size_t at) {
        for (std::int64_t e = 0; e <= bnde; ++e) {
            const double d = x[e] - means[at + std::size_t(e)];
            squares[at + std::size_t(e)] += d * d;
        }
    });
    for (std::int64_t c = 0; c <= bndc; ++c)
        for (std::int64_t e = 0; e <= bnde; ++e) {
            const std::size_t k = std::size_t(c * (bnde + 1) + e);
            const double s = squares[k];
            const double sd = bndg < 0 ? 0 : (sample ? std::sqrt(s / (n - 1.0)) : std::sqrt(s * (1.0 / n)));
            mMeans->Data(c, e) = means[k];
            // One grid has no sample deviation: 0 rather than 0 / 0.
            mSD->Data(c, e) = std::isfinite(sd) ? sd : 0;
        }
    // Must come after mSD is filled. Each entry holds a cell's construct and element, read back by
    // UMatrix::a and UMatrix::b.
    mSDSort = UMatrix::Sort(mSD->Data, QStringLiteral("all"));
}

void cDistribGrids::CalcMeanSD() { calc_(false); }

void cDistribGrids::CalcMeanSDy() { calc_(true); }

void cDistribGrids::CalcMeanSDMIUN() { calc_(true); }

fw::Array2D<double> cDistribGrids::GetMeansMatrix() const { return mMeans ? mMeans->Data : fw::Array2D<double>(); }

fw::Array2D<double> cDistribGrids::GetSDMatrix() const { return mSD ? mSD->Data : fw::Array2D<double>(); }

fw::Array2D<std::int64_t> cDistribGrids::GetSDSort() const { return UMatrix::A2I(mSDSort); }

// k is not checked here: it must lie from 0 to mSDSort.count() − 1, so callers test for an empty
// mSDSort first, as PaneLine and SDBound do.
double cDistribGrids::GetSDfromSort(std::int64_t k) const {
    const std::uint64_t pair = mSDSort[k];
    return mSD->Data(UMatrix::a(pair), UMatrix::b(pair));
}

QString cDistribGrids::PaneLine() const {
    QString line = StringU::CountStr(mSDSort.count(), QStringLiteral("distribution"), QStringLiteral("distributions"));
    // The deviations as they are, to the two decimals shown; the range the
    // page's fields offer is SDBound's, rounded outward.
    const auto shown = [this](qsizetype k) { return fw::format(GetSDfromSort(k), QStringLiteral("0.00")); };
    if (!mSDSort.isEmpty())
        line += QStringLiteral("  \u03c3 ") + shown(0) + QStringLiteral(" to ") + shown(mSDSort.count() - 1);
    if (mMetaCount > 0)
        line += QStringLiteral(", ") +
                StringU::CountStr(mMetaCount, QStringLiteral("meta-coded rating taken at its scale midpoint"),
                                  QStringLiteral("meta-coded ratings taken at scale midpoints"));
    return line;
}

QString cDistribGrids::SDBound(bool upper) const {
    if (mSDSort.isEmpty())
        return QString();
    const double sd = GetSDfromSort(upper ? mSDSort.count() - 1 : 0);
    const QString mask = QStringLiteral("0.00");
    // The nearest text when it still holds the deviation, else one step out.
    const double nearest = std::round(sd * 100);
    const QString text = fw::format(nearest / 100, mask);
    // The text itself is read back, because OutputMap parses its range with the same fw::val and
    // compares it with the unrounded deviations.
    if (upper ? fw::val(text) >= sd : fw::val(text) <= sd)
        return text;
    return fw::format((nearest + (upper ? 1 : -1)) / 100, mask);
}

// Rounds the distance from the scale's minimum to a whole point. On a scale from 1 to 5 the last
// bin is 4: a rating of 3.4 gives bin 2, 0.6 still rounds to bin 0, and 7 gives 6, which is
// outside. The histogram, the grid lists and OutsideScale all decide through this method, so they
// agree on every rating.
std::int64_t cDistribGrids::bin_(std::int64_t g, std::int64_t c, std::int64_t e) const {
    const double low = mEndValues(0, c);
    const std::int64_t last = fw::toInt64(fw::roundHalfAway(mEndValues(1, c) - low));
    const std::int64_t bin = fw::toInt64(fw::roundHalfAway(Data(g, c, e) - low));
    return bin < 0 || bin > last ? -1 : bin;
}

fw::Array2D<double> cDistribGrids::BuildHistoData(std::int64_t c, std::int64_t e, fw::Array<QString>& labels) const {
    const double low = mEndValues(0, c);
    const double high = mEndValues(1, c);
    // The second argument is the last bin's index, not a count: a scale from 1 to 5 gives columns
    // 0 to 4, the range bin_ can return.
    fw::Array2D<double> counts(0, fw::toInt64(fw::roundHalfAway(high - low)));
    for (std::int64_t g = 0; g <= bndg; ++g) {
        const std::int64_t bin = bin_(g, c, e);
        if (bin >= 0)
            counts(0, bin) += 1;
    }
    labels.clear();
    // Labels are scale points, not bin numbers: on a scale from 1 to 5, bin 0 is labelled "1".
    for (std::int64_t k = fw::toInt64(fw::roundHalfAway(low)); k <= fw::toInt64(fw::roundHalfAway(high)); ++k)
        labels.append(QString::number(k));
    return counts;
}

fw::Array<std::int64_t> cDistribGrids::BuildGridsFromHistoData(std::int64_t c, std::int64_t e,
                                                               std::int64_t bin) const {
    fw::Array<std::int64_t> grids;
    // Without the test on bin, asking for −1 would match the grids that bin_ puts outside the
    // scale.
    for (std::int64_t g = 0; g <= bndg; ++g)
        if (bin >= 0 && bin_(g, c, e) == bin)
            grids.append(g);
    return grids;
}

// Together with the counts of BuildHistoData this adds up to the number of grids, bndg + 1.
std::int64_t cDistribGrids::OutsideScale(std::int64_t c, std::int64_t e) const {
    std::int64_t n = 0;
    for (std::int64_t g = 0; g <= bndg; ++g)
        if (bin_(g, c, e) < 0)
            ++n;
    return n;
}

fw::Array<QString> cDistribGrids::GetGridItems(std::int64_t c, std::int64_t e, std::int64_t reserved,
                                               std::int64_t bin, const QString& key, bool numbered,
                                               const QString& separator) const {
    (void)reserved;
    // A bin that no grid falls in passes on an empty list.
    return GridVector::GetGridItems(BuildGridsFromHistoData(c, e, bin), key, numbered, separator);
}

} // namespace tv
