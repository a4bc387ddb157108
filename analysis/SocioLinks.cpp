// SOCIO links between grids and mode scores of items, condensed from the
// nearest-item table, and the summaries the SOCIO pane shows.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "analysis/GridSOCIO.h"
#include "framework/core/Numbers.h"
#include "numeric/UMatrix.h"
#include "util/StringU.h"

namespace tv {

double GridSOCIO::rootOf(double mean) const {
    if (power == 1)
        return mean;
    if (power == 2)
        return std::sqrt(mean);
    return std::pow(mean, powerinv);
}

std::int32_t GridSOCIO::hundredthsOf(double root, bool truncate, std::int32_t lo, std::int32_t hi) {
    double v = 10000 * (1 - root);
    if (std::isnan(v))
        return 0;
    // A mean that is exactly a whole number of hundredths comes out of its
    // sum and root a few units of the last binary place off: 0.64 as
    // 6399.999999999999. Within that noise of a whole number the value is
    // taken as that number, so that truncation drops only a real fraction.
    if (truncate) {
        const double whole = std::round(v);
        const double noise = 10000 * 8 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(root));
        if (std::fabs(whole - v) <= noise)
            v = whole;
    }
    // Clamped in double first: a distance far above 1 (the unreached mark)
    // must not wrap round in 16 bits.
    const double bounded = std::clamp(truncate ? v : fw::roundHalfAway(v), double(lo), double(hi));
    return fw::toInt32(bounded);
}

void GridSOCIO::sortScores_(const fw::Array<std::uint16_t>& scores, const fw::Array<std::uint64_t>& pairs) {
    std::vector<qsizetype> order(std::size_t(scores.count()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) { return scores[x] < scores[y]; });
    MatchISort.redim(scores.count() - 1);
    SortI.redim(scores.count() - 1);
    for (std::size_t n = 0; n < order.size(); ++n) {
        MatchISort[qsizetype(n)] = scores[order[n]];
        SortI[qsizetype(n)] = pairs[order[n]];
    }
}

namespace {

// Every cell off the diagonal as a packed pair, ascending by link value and,
// among equal values, row by row: what UMatrix::Sort(copy, "nodiag") gives,
// made in the result's own storage (a key of value, row and column sorted in
// place) instead of through a copy of the matrix in doubles and its sort
// arrays, several times the table's size for many grids.
fw::Array<std::uint64_t> sortedLinks(const Int16Matrix& m, std::int64_t grids) {
    fw::Array<std::uint64_t> out;
    const std::int64_t cells = grids * (grids - 1);
    if (cells == 0)
        return out;
    // Rows and columns fit 22 bits each: far more grids than a run may hold.
    constexpr int kBits = 22;
    out.redim(cells - 1);
    std::uint64_t* keys = &out[0];
    std::int64_t k = 0;
    for (std::int64_t r = 0; r < grids; ++r)
        for (std::int64_t c = 0; c < grids; ++c)
            if (c != r)
                keys[k++] = (std::uint64_t(std::int64_t(m.at(r, c)) + 32768) << (2 * kBits)) |
                            (std::uint64_t(r) << kBits) | std::uint64_t(c);
    std::sort(keys, keys + cells);
    const std::uint64_t mask = (std::uint64_t(1) << kBits) - 1;
    for (std::int64_t n = 0; n < cells; ++n)
        keys[n] = UMatrix::Pack(std::int64_t((keys[n] >> kBits) & mask), std::int64_t(keys[n] & mask));
    return out;
}

} // namespace

void GridSOCIO::CalcSocioLinks(const std::vector<double>& nearest) {
    const std::int64_t grids = bndG + 1;
    auto m = fw::Ref<Int16Matrix>::make(grids, grids, 0.01);
    for (std::int64_t i = 0; i <= bndG; ++i)
        for (std::int64_t j = 0; j <= bndG; ++j) {
            if (j == i) {
                m->set(i, i, 10000);
                continue;
            }
            double sum = 0;
            for (std::int64_t x = offI[i]; x <= offI[i] + bndI[i]; ++x)
                sum += nearest[std::size_t(x * grids + j)];
            m->set(j, i, std::int16_t(hundredthsOf(rootOf(sum / double(bndI[i] + 1)))));
        }
    MatchG = m;
    MatchGSort = sortedLinks(*m, grids);
}

void GridSOCIO::CalcSocioMode(const std::vector<double>& nearest) {
    const std::int64_t grids = bndG + 1;
    MatchI.redim(bndGI);
    UnSortI.redim(bndGI);
    for (std::int64_t x = 0; x <= bndGI; ++x) {
        const std::int64_t g = UMatrix::a(idx[x]);
        double sum = 0;
        for (std::int64_t h = 0; h <= bndG; ++h)
            if (h != g)
                sum += nearest[std::size_t(x * grids + h)];
        MatchI[x] = std::uint16_t(hundredthsOf(rootOf(sum / double(bndG)), false, 0, 10000));
        UnSortI[x] = idx[x];
    }
    sortScores_(MatchI, UnSortI);
}

std::int64_t GridSOCIO::CountModeAbove(double cutoff) const {
    std::int64_t count = 0;
    for (qsizetype n = MatchISort.count() - 1; n >= 0; --n) {
        if (MatchISort[n] * 0.01 < cutoff)
            break;
        ++count;
    }
    return count;
}

std::int64_t GridSOCIO::GetSocioLinksVal(double cutoff, std::int64_t& linked, std::int64_t& atCutoff, double& lowest,
                                         double& allLinked, double& highest) const {
    if (!MatchG)
        throw fw::NilObjectException(QStringLiteral("GridSOCIO::GetSocioLinksVal: no analysis has run"));
    const std::int64_t n = MatchG->RowBound();
    linked = 0;
    atCutoff = 0;
    lowest = 100;
    allLinked = 100;
    highest = 0;
    for (std::int64_t i = 0; i <= n; ++i) {
        double strongest = 0;
        for (std::int64_t j = 0; j <= (mExchange ? i - 1 : n); ++j) {
            if (j == i)
                continue;
            const double e = MatchG->GetData(j, i);
            strongest = std::max(strongest, e);
            if (e >= 0)
                lowest = std::min(lowest, e);
            highest = std::max(highest, e);
            if (e >= cutoff)
                ++atCutoff;
            if (e >= 0)
                ++linked;
        }
        for (std::int64_t k = mExchange ? i + 1 : 0; k <= n; ++k)
            if (k != i)
                strongest = std::max(strongest, MatchG->GetData(i, k));
        allLinked = std::min(allLinked, strongest);
    }
    return n + 1;
}

fw::Array<QString> GridSOCIO::GetSocioLinksValA(float cutoff) const {
    std::int64_t linked = 0, atCutoff = 0;
    double lowest = 0, allLinked = 0, highest = 0;
    const std::int64_t grids = GetSocioLinksVal(double(cutoff), linked, atCutoff, lowest, allLinked, highest);
    const QString f = QStringLiteral("0.00");
    return {QString::number(grids),
            QString::number(linked),
            QString::number(atCutoff),
            StringU::NStr(lowest, f),
            StringU::NStr(allLinked, f),
            StringU::NStr(highest + 0.01, f),
            StringU::NStr(double(cutoff), f)};
}

double GridSOCIO::GetSOCIOLinkedVal() const {
    if (!MatchG)
        throw fw::NilObjectException(QStringLiteral("GridSOCIO::GetSOCIOLinkedVal: no analysis has run"));
    const std::int64_t n = MatchG->RowBound();
    double level = 1e21;
    for (std::int64_t i = 0; i <= n; ++i) {
        double strongest = 0;
        for (std::int64_t k = 0; k <= n; ++k)
            if (k != i)
                strongest = std::max({strongest, MatchG->GetData(k, i), MatchG->GetData(i, k)});
        level = std::min(level, strongest);
    }
    return level;
}

} // namespace tv
