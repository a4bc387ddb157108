// Matrix cells listed, ordered by value and read as ranked links.
#include <cmath>
#include <vector>

#include "framework/core/Numbers.h"
#include "numeric/DoubleMatrix.h"
#include "numeric/DoubleMatrixSortVector.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "util/IntegerPair.h"
#include "util/OStream.h"
#include "util/StringU.h"

namespace tv {

// Keeps a list of matrix cells, each entry holding only a row and column, and reads the list as a
// ranking of links between items. The Populate methods choose which cells enter, and Compare puts
// the largest value first, by magnitude when `absolute` is set. The readers, from CountAbove to
// MakeLayoutMatrix, take position 0 as the strongest link, so they rely on the list already being
// in Compare's order. Values are looked up in itsMatrix at each use, so changing its cells after
// ordering can leave the ranking stale.
DoubleMatrixSortVector::DoubleMatrixSortVector(const fw::Ref<DoubleMatrix>& matrix, bool absolute)
    : itsMatrix(matrix), absolute(absolute) {}

DoubleMatrixSortVector::DoubleMatrixSortVector(const fw::Array2D<double>& values, bool absolute)
    : itsMatrix(fw::Ref<DoubleMatrix>::make(values)), absolute(absolute) {}

void DoubleMatrixSortVector::push_(std::int64_t row, std::int64_t column) {
    Push(fw::Variant(fw::Ref<IntegerPair>::make(row, column)));
}

double DoubleMatrixSortVector::value_(const fw::Variant& entry) const {
    const auto p = entry.toRef<IntegerPair>();
    return itsMatrix->Data(p->a, p->b);
}

// Compares cells with their sign even when `absolute` is set, and takes the diagonal too.
void DoubleMatrixSortVector::PopulateFull(double x) {
    const auto& d = itsMatrix->Data;
    for (qsizetype i = 0; i < d.rows(); ++i)
        for (qsizetype j = 0; j < d.columns(); ++j)
            if (d(i, j) >= x)
                push_(i, j);
}

void DoubleMatrixSortVector::PopulateFull(double low, double high) {
    const auto& d = itsMatrix->Data;
    for (qsizetype i = 0; i < d.rows(); ++i)
        for (qsizetype j = 0; j < d.columns(); ++j)
            if (low <= d(i, j) && d(i, j) <= high)
                push_(i, j);
}

// Lists at most one cell of each mirrored pair, the larger, and never the diagonal. With -3 above
// the diagonal and 2 below, the lower cell is listed, but under `absolute` 3 beats 2 and the upper
// one is. Each column index is also used as a row, so the matrix needs at least as many rows as
// columns.
void DoubleMatrixSortVector::PopulateHalf(double x) {
    const auto& d = itsMatrix->Data;
    const std::int64_t rows = itsMatrix->RowBound(), columns = itsMatrix->ColBound();
    for (std::int64_t i = 0; i <= rows; ++i)
        for (std::int64_t j = i + 1; j <= columns; ++j) {
            double u = d(i, j), l = d(j, i);
            if (absolute) {
                u = std::fabs(u);
                l = std::fabs(l);
            }
            // A tie keeps the upper cell, so a symmetric matrix lists only cells with row <
            // column.
            if (std::max(u, l) >= x) {
                if (l > u)
                    push_(j, i);
                else
                    push_(i, j);
            }
        }
}

void DoubleMatrixSortVector::PopulateRow(std::int64_t row) {
    for (std::int64_t j = 0; j <= itsMatrix->ColBound(); ++j)
        push_(row, j);
}

void DoubleMatrixSortVector::PopulateCol(std::int64_t column) {
    for (std::int64_t i = 0; i <= itsMatrix->RowBound(); ++i)
        push_(i, column);
}

std::int64_t DoubleMatrixSortVector::Compare(const fw::Variant& a, const fw::Variant& b) {
    double x = value_(a), y = value_(b);
    if (absolute) {
        x = std::fabs(x);
        y = std::fabs(y);
    }
    if (x > y)
        return -1;
    if (x < y)
        return 1;
    return 0;
}

// Returns the stored value with its sign, even when the order is by magnitude.
double DoubleMatrixSortVector::GetSort(std::int64_t k, std::int64_t& row, std::int64_t& column) const {
    const auto p = (*this)[k].toRef<IntegerPair>();
    row = p->a;
    column = p->b;
    return itsMatrix->Data(row, column);
}

fw::Array2D<std::int64_t> DoubleMatrixSortVector::GetSortArray() { return GetArrayIP(); }

// Stops at the first value below x, which is the full count only in descending order: 5, 3, 1 with
// x = 3 gives 2.
std::int64_t DoubleMatrixSortVector::CountAbove(double x) const {
    for (std::int64_t k = 0; k <= Bound(); ++k)
        if (value_((*this)[k]) < x)
            return k;
    return Bound() + 1;
}

namespace {
// The weakest of the lines' largest off-diagonal values (never below 0).
template <class Cell>
double weakestLineMaximum(qsizetype lines, qsizetype across, Cell cell) {
    // Starts above expected cell values; with no lines at all this 1e21 is the answer.
    double result = 1e21;
    for (qsizetype i = 0; i < lines; ++i) {
        double m = 0;
        for (qsizetype j = 0; j < across; ++j)
            if (j != i)
                m = std::max(m, cell(i, j));
        result = std::min(result, m);
    }
    return result;
}
} // namespace

double DoubleMatrixSortVector::LinkedValRow() const {
    const auto& d = itsMatrix->Data;
    return weakestLineMaximum(d.rows(), d.columns(), [&](qsizetype i, qsizetype j) { return d(i, j); });
}

double DoubleMatrixSortVector::LinkedValCol() const {
    const auto& d = itsMatrix->Data;
    // The indices are swapped so that each line is a column and `j` runs down its rows.
    return weakestLineMaximum(d.columns(), d.rows(), [&](qsizetype i, qsizetype j) { return d(j, i); });
}

void DoubleMatrixSortVector::Dump(OStream& stream) const {
    for (std::int64_t k = 0; k <= Bound(); ++k) {
        std::int64_t r = 0, c = 0;
        const double v = GetSort(k, r, c);
        // The value in six places, its sign included (-12.50 fills them).
        const QString value = fw::format(v, QStringLiteral("-##0.00")).rightJustified(6, QLatin1Char(' '));
        stream.Writeln(StringU::NStr(double(k + 1), QStringLiteral("##0")) + QStringLiteral(": ") + value +
                       QStringLiteral(" ") + QString::number(r + 1) +
                       QStringLiteral(":") + QString::number(c + 1));
    }
}

void DoubleMatrixSortVector::WriteSort(OStream& stream, const fw::Array<QString>& names, double x) const {
    for (std::int64_t k = 0; k <= Bound(); ++k) {
        std::int64_t r = 0, c = 0;
        const double v = GetSort(k, r, c);
        // Ends the listing at the first magnitude below x; later entries are not looked at.
        if (std::fabs(v) < x)
            return;
        stream.Write(StringU::NStr(double(k + 1), QStringLiteral("###0")) + QStringLiteral(": "));
        stream.Write(v);
        stream.Writeln(QStringLiteral(" [%1] %2 [%3] %4").arg(r + 1).arg(names[r]).arg(c + 1).arg(names[c]));
    }
}

// ----- ranked links -----

double DoubleMatrixSortVector::AllAtLeastOneLink(std::int64_t& k) const {
    const std::int64_t items = itsMatrix->RowBound() + 1;
    std::vector<bool> seen;
    std::int64_t count = 0;
    double v = 0;
    auto see = [&](std::int64_t item, std::int64_t i) {
        if (item >= std::int64_t(seen.size()))
            seen.resize(size_t(item + 1), false);
        if (!seen[size_t(item)]) {
            seen[size_t(item)] = true;
            // Only a first appearance moves k, so k ends at the entry that brought in the last new
            // item. With three items and links 0-1, 1-0, 0-2, k ends at 2 and that link's value is
            // returned. An empty list leaves k untouched.
            k = i;
            ++count;
        }
    };
    for (std::int64_t i = 0; i <= Bound(); ++i) {
        if (count == items)
            return v;
        std::int64_t a = 0, b = 0;
        v = GetSort(i, a, b);
        see(a, i);
        see(b, i);
    }
    // Covers completion on the very last entry, which the check at the loop's top never sees.
    return count == items ? v : 0;
}

// Builds an ordering of all items greedily from the strongest link, in one pass down the ranking.
// Links 0-1, 2-3, 1-2, 3-2 give 0, 1, 2, 3: the second is passed over because neither item has
// joined yet, and is not revisited.
std::optional<fw::Array<std::int64_t>> DoubleMatrixSortVector::MakeChain() const {
    const std::int64_t n = itsMatrix->RowBound();
    if (!itsMatrix->IsSquare() || n < 1 || Bound() < 0)
        return std::nullopt;
    std::vector<bool> joined(size_t(n + 1), false);
    fw::Array<std::int64_t> chain;
    std::int64_t a = 0, b = 0;
    GetSort(0, a, b);
    // Both ends go in unconditionally, so the first entry must be an off-diagonal cell.
    chain.append(a);
    chain.append(b);
    joined[size_t(a)] = true;
    joined[size_t(b)] = true;
    // Grows the chain with `item` at whichever end holds `at`.
    auto grow = [&](std::int64_t at, std::int64_t item) {
        // An item inside the chain has both neighbours already, so a link to it adds nothing and
        // the new item stays unjoined.
        if (chain[0] == at)
            chain.insert(0, item);
        else if (chain[chain.ubound()] == at)
            chain.append(item);
        else
            return;
        joined[size_t(item)] = true;
    };
    for (std::int64_t i = 1; chain.count() < n + 1 && i <= Bound(); ++i) {
        GetSort(i, a, b);
        if (joined[size_t(a)] && !joined[size_t(b)])
            grow(a, b);
        else if (!joined[size_t(a)] && joined[size_t(b)])
            grow(b, a);
    }
    if (chain.count() < n + 1)
        return std::nullopt;
    return chain;
}

// Turns rank order into a symmetric weight matrix; the links' own values are not used.
fw::Ref<DoubleMatrixSquareEigen> DoubleMatrixSortVector::MakeLayoutMatrix(OStream& stream) const {
    if (!itsMatrix->IsSquare())
        return fw::Ref<DoubleMatrixSquareEigen>();
    const std::int64_t n = itsMatrix->RowBound();
    std::vector<double> weight(size_t(n + 1), 1.0);
    auto layout = fw::Ref<DoubleMatrixSquareEigen>::make(n + 1);
    auto& l = layout->Data;
    for (std::int64_t i = 0; i <= Bound(); ++i) {
        std::int64_t a = 0, b = 0;
        GetSort(i, a, b);
        // Stored weights are at least 1, so a positive cell means the pair was handled by a
        // stronger entry, perhaps its mirror.
        if (l(a, b) > 0)
            continue;
        // Taken before the increase. Links 0-1, 1-2, 0-2 get 1, 1.25 and 1.25, so later links of
        // much-linked items weigh more.
        const double m = std::max(weight[size_t(a)], weight[size_t(b)]);
        weight[size_t(a)] += 0.25;
        weight[size_t(b)] += 0.25;
        l(a, b) = m;
        l(b, a) = m;
    }
    layout->WriteMatrix(stream, 1000000);
    layout->CalcEigen(0.0001);
    return layout;
}

} // namespace tv
