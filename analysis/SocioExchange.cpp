// SOCIO exchange analysis: grids that share both elements and constructs
// compared cell by cell, giving a symmetric link per pair of grids and a
// score per grid and common construct; and the mean ratings of the grids
// scoring at or above a cut-off.
#include "analysis/GridSOCIO.h"
#include "framework/core/MemoryBudget.h"
#include "grid/Construct.h"
#include "numeric/UMatrix.h"
#include "util/StringU.h"

namespace tv {

void GridSOCIO::CalcExchange() {
    esame = true;
    ne = lineUp_(true);
    nc = lineUp_(false);
    mTitle = StringU::CountStr(ne, QStringLiteral("element"), QStringLiteral("elements")) + QStringLiteral(" and ") +
             StringU::CountStr(nc, QStringLiteral("construct"), QStringLiteral("constructs")) + QStringLiteral(" in common");
    const std::int64_t grids = bndG + 1;
    // D(a, b, c) at (a·G + b)·nc + c: the mean powered distance of construct
    // position c of grids a and b. Symmetric, so each unordered pair (and
    // each grid with itself) is computed once.
    std::vector<double> table(std::size_t(fw::checkedCount({grids * grids - 1, nc - 1}, fw::maxElements<double>())),
                              0.0);
    auto cell = [&](std::int64_t a, std::int64_t b, std::int64_t c) -> double& {
        return table[std::size_t((a * grids + b) * nc + c)];
    };
    const std::int64_t total = grids * (grids + 1) / 2;
    fw::Array<double> row;
    row.redim(nc - 1);
    for (std::int64_t a = 0; a <= bndG; ++a) {
        progress_(a * grids - a * (a - 1) / 2, total);
        if (stopped_())
            break;
        auto gridA = GetGrid(a);
        for (std::int64_t b = a; b <= bndG; ++b) {
            gridA->GetExchangeMatchVector(GetGrid(b), power, row);
            for (std::int64_t c = 0; c < nc; ++c)
                cell(a, b, c) = cell(b, a, c) = row[c];
        }
    }
    if (!mStopped) {
        auto m = fw::Ref<Int16Matrix>::make(grids, grids, 0.01);
        for (std::int64_t a = 0; a <= bndG; ++a) {
            m->set(a, a, 10000);
            for (std::int64_t b = a + 1; b <= bndG; ++b) {
                double sum = 0;
                for (std::int64_t c = 0; c < nc; ++c)
                    sum += cell(a, b, c);
                const auto v = std::int16_t(hundredthsOf(rootOf(sum / double(nc)), true));
                m->set(a, b, v);
                m->set(b, a, v);
            }
        }
        MatchG = m;
        MatchGSort = UMatrix::Sort(MatchG->GetMatrixCopyD(), QStringLiteral("upper"));
        fw::Array<std::uint16_t> scores;
        fw::Array<std::uint64_t> pairs;
        scores.redim(grids * nc - 1);
        pairs.redim(grids * nc - 1);
        std::int64_t k = 0;
        for (std::int64_t g = 0; g <= bndG; ++g)
            for (std::int64_t c = 0; c < nc; ++c, ++k) {
                double sum = 0;
                for (std::int64_t h = 0; h <= bndG; ++h)
                    sum += cell(g, h, c);
                scores[k] = std::uint16_t(hundredthsOf(rootOf(sum / double(bndG)), false, 0, 10000));
                pairs[k] = UMatrix::Pack(g, c);
            }
        sortScores_(scores, pairs);
    }
}

std::int64_t GridSOCIO::CommonConstruct(std::int64_t g, std::int64_t c) const { return mCMap[g][c]; }

fw::Ref<DoubleMatrix> GridSOCIO::CalcModeMeans(double cutoff, fw::Array<std::int64_t>& counts) {
    auto means = fw::Ref<DoubleMatrix>::make(nc, ne);
    counts = fw::Array<std::int64_t>(nc, 0);
    // The grids' orders may have been reset since the run: the maps from
    // common position to stored index say where each value is.
    for (qsizetype n = MatchISort.count() - 1; n >= 0; --n) {
        if (MatchISort[n] * 0.01 < cutoff)
            break;
        const std::int64_t g = UMatrix::a(SortI[n]), c = UMatrix::b(SortI[n]);
        ++counts[c];
        auto construct = GetGrid(g)->Constructs->GetConstruct(CommonConstruct(g, c));
        for (std::int64_t e = 0; e < ne; ++e)
            means->Data(c, e) += construct->GetRawVal(mEMap[g][e]);
    }
    for (std::int64_t c = 0; c < nc; ++c)
        if (counts[c] > 0)
            for (std::int64_t e = 0; e < ne; ++e)
                means->Data(c, e) /= double(counts[c]);
    return means;
}

} // namespace tv
