// The match measure between the elements and between the constructs of one
// grid: the FOCUS match matrices, the 16-bit match tables and their arrays.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/MatchMatrix.h"
#include "analysis/MatchSums.h"
#include "analysis/SortsGuard.h"
#include "framework/core/Exceptions.h"
#include "grid/Grid.h"
#include "grid/OrderFlags.h"
#include "numeric/Int16MatrixT.h"
#include "util/WorkStop.h"

namespace tv {

namespace {

using matchsums::constructPair;
using matchsums::constructsInOrder;
using matchsums::elementPair;
using matchsums::elementWeights;
using matchsums::match;
using matchsums::Sums;

void requirePower(double power) {
    // Written as a negated comparison so that a power that is not a number is refused too;
    // isfinite then catches infinity.
    if (!(power > 0) || !std::isfinite(power))
        throw fw::InvalidArgumentException(
            QStringLiteral("The match power must be a number above 0, not %1").arg(power));
}

// Hundredths of a per cent as 16 bits: a value that is not a number is 0,
// values beyond the range are clamped.
std::int16_t hundredths(double percent) {
    // 87.654 becomes 8765, and -50 becomes -5000. The test for not a number must precede the cast,
    // whose result would otherwise be undefined; 400 per cent would be 40000 and is held at 32767.
    const double v = std::round(percent * 100);
    if (!(v == v))
        return 0;
    return std::int16_t(std::clamp(v, double(std::numeric_limits<std::int16_t>::min()),
                                   double(std::numeric_limits<std::int16_t>::max())));
}

// Each construct's weight, or 1 for every one.
std::vector<double> constructWeights(const std::vector<fw::Ref<Construct>>& constructs, bool weighted) {
    // Weights come out in the order of the constructs passed in, so index k means the same
    // construct here and in the columns that elementPair reads.
    std::vector<double> w;
    w.reserve(constructs.size());
    for (const auto& c : constructs)
        w.push_back(weighted ? c->Weight : 1.0);
    return w;
}

// A match table over n items; with none it is empty (the table's own
// constructor keeps its 1 x 1 default for a negative bound).
fw::Ref<Int16MatrixT> matchTable(std::int64_t n) {
    // 10000 hundredths is 100 per cent, the unit that hundredths() produces and 0.01 turns back.
    // The bound passed is the last index, hence n - 1.
    auto t = fw::Ref<Int16MatrixT>::make(n - 1, std::int16_t(10000), 0.01);
    if (n == 0)
        t->mBound = -1;
    return t;
}

// The cell type picks the table's own conversion. Only float and double have a definition, so
// another cell type needs its own specialization.
template <class Cell>
fw::Array2D<Cell> expanded(const Int16MatrixT& t);
template <>
fw::Array2D<float> expanded(const Int16MatrixT& t) { return t.A2S(); }
template <>
fw::Array2D<double> expanded(const Int16MatrixT& t) { return t.A2D(); }

} // namespace

// Reads the construct directly from the list by its plain number, whereas GetSConstruct takes its
// reversal into account. The position must lie within the current construct order, from 0 to
// Getnc() - 1.
fw::Ref<Construct> Grid::PeekSConstruct(std::int64_t position) {
    return Constructs->data->at(GetCSortNum(position)).toRef<Construct>();
}

fw::Ref<MatchMatrix> Grid::MakeEMatchMatrix(double power, bool weighted) {
    requirePower(power);
    const std::int64_t n = Getne();
    const auto constructs = constructsInOrder(*this);
    const auto columns = matchsums::shownColumns(constructs);
    const auto cw = constructWeights(constructs, weighted);
    auto m = fw::Ref<MatchMatrix>::make(n, ESort, true);
    for (std::int64_t i = 0; i < n; ++i) {
        WorkStop::Poll();
        m->Data(i, i) = 100;
        // The element match is the same both ways, so each pair is worked out once and written to
        // both halves; the diagonal is set to 100 without summing.
        for (std::int64_t j = i + 1; j < n; ++j) {
            const Sums s = elementPair(columns, cw, size_t(i), size_t(j), power);
            const float v = float(match(s.direct, s.weights, power));
            m->Data(i, j) = v;
            m->Data(j, i) = v;
        }
    }
    return m;
}

// The matrix is not symmetric: cells above the diagonal hold direct matches, those on and below it
// reversed ones. If positions 1 and 3 match at 80 directly and 40 reversed, Data(1, 3) is 80 and
// Data(3, 1) is 40. Code that reads it must not swap the indexes.
fw::Ref<MatchMatrix> Grid::MakeCMatchMatrix(double power, bool weighted) {
    requirePower(power);
    const std::int64_t n = Getnc();
    const auto constructs = constructsInOrder(*this);
    const auto weights = elementWeights(*this, weighted);
    const auto columns = matchsums::shownColumns(constructs);
    auto m = fw::Ref<MatchMatrix>::make(n, CSort, false);
    for (std::int64_t i = 0; i < n; ++i) {
        WorkStop::Poll();
        // Starts at i, unlike the element loop, because the diagonal holds each construct's match
        // with its own mirror image.
        for (std::int64_t j = i; j < n; ++j) {
            const Sums s = constructPair(columns[size_t(i)], columns[size_t(j)], weights, power);
            // Without this test the direct match of a construct with itself would be written to
            // the diagonal, only to be replaced by the next statement.
            if (i != j)
                m->Data(i, j) = float(match(s.direct, s.weights, power));
            m->Data(j, i) = float(match(s.reversed, s.weights, power));
        }
    }
    return m;
}

fw::Ref<MatchMatrix> Grid::MakeEMatchMatrix(bool weighted) { return MakeEMatchMatrix(1.0, weighted); }

fw::Ref<MatchMatrix> Grid::MakeCMatchMatrix(bool weighted) { return MakeCMatchMatrix(1.0, weighted); }

// Same measure as MakeEMatchMatrix, but rounded to hundredths, and set is called only for pairs
// with i below j.
fw::Ref<Int16MatrixT> Grid::MakeEMatchMatrixT(double power, bool weighted) {
    requirePower(power);
    const std::int64_t n = Getne();
    const auto constructs = constructsInOrder(*this);
    const auto columns = matchsums::shownColumns(constructs);
    const auto cw = constructWeights(constructs, weighted);
    auto t = matchTable(n);
    for (std::int64_t i = 0; i < n; ++i) {
        WorkStop::Poll();
        for (std::int64_t j = i + 1; j < n; ++j) {
            const Sums s = elementPair(columns, cw, size_t(i), size_t(j), power);
            t->set(i, j, hundredths(match(s.direct, s.weights, power)));
        }
    }
    return t;
}

// Folds the two matches that MakeCMatchMatrix keeps apart into one signed value per pair.
fw::Ref<Int16MatrixT> Grid::MakeCMatchMatrixT(double power, bool weighted) {
    requirePower(power);
    const std::int64_t n = Getnc();
    const auto constructs = constructsInOrder(*this);
    const auto weights = elementWeights(*this, weighted);
    const auto columns = matchsums::shownColumns(constructs);
    auto t = matchTable(n);
    for (std::int64_t i = 0; i < n; ++i) {
        WorkStop::Poll();
        for (std::int64_t j = i + 1; j < n; ++j) {
            const Sums s = constructPair(columns[size_t(i)], columns[size_t(j)], weights, power);
            // The reversed pairing only when strictly closer; negative marks it.
            const double v = s.direct > s.reversed ? -match(s.reversed, s.weights, power)
                                                   : match(s.direct, s.weights, power);
            t->set(i, j, hundredths(v));
        }
    }
    return t;
}

namespace {

template <class Cell>
fw::Array2D<Cell> matchArray(Grid& grid, bool elements, bool selectedOnly, bool weighted, double power) {
    // Checked before the orders are touched, so a bad power throws with the grid unchanged.
    requirePower(power);
    // Restores the orders that SetSelectedSorts changes, also when the calculation throws.
    const SortsGuard keep(grid);
    // The table covers every item; the selection narrows what is summed over.
    grid.SetSelectedSorts(!elements && selectedOnly, elements && selectedOnly);
    const auto table = elements ? grid.MakeEMatchMatrixT(power, weighted) : grid.MakeCMatchMatrixT(power, weighted);
    return expanded<Cell>(*table);
}

} // namespace

fw::Array2D<float> Grid::GetEMatchesS(bool selectedOnly, bool weighted, double power) {
    return matchArray<float>(*this, true, selectedOnly, weighted, power);
}

fw::Array2D<double> Grid::GetEMatchesD(bool selectedOnly, bool weighted, double power) {
    return matchArray<double>(*this, true, selectedOnly, weighted, power);
}

// The cells keep the sign from MakeCMatchMatrixT: a negative one is a match with the reversed
// pairing, so compare sizes by absolute value.
fw::Array2D<float> Grid::GetCMatchesS(bool selectedOnly, bool weighted, double power) {
    return matchArray<float>(*this, false, selectedOnly, weighted, power);
}

fw::Array2D<double> Grid::GetCMatchesD(bool selectedOnly, bool weighted, double power) {
    return matchArray<double>(*this, false, selectedOnly, weighted, power);
}

} // namespace tv
