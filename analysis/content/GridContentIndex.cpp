// Relevance indices (each grid's items graded H, I or L by their match with
// the grid's index target), the Match and Mode columns from a finished SOCIO
// analysis, and the order of rows when the user sorts by one of them.
#include <algorithm>
#include <numeric>

#include "analysis/GridSOCIO.h"
#include "analysis/GridVector.h"
#include "analysis/content/ContentHost.h"
#include "analysis/content/ContentView.h"
#include "analysis/content/GridContent.h"
#include "analysis/content/cContentGroup.h"
#include "framework/core/Numbers.h"
#include "grid/GridU.h"
#include "util/BitVector.h"
#include "util/StringU.h"

namespace tv {

// Makes the row's item the index target of its grid. A group, or a row without an object, is
// passed over before the list is marked as changed. With all set, each row that GetSameID finds
// for the item becomes a target in its own grid as well.
void GridContent::IndexSet(int row, bool all) {
    const auto cc = GetCC(row);
    if (!cc || cc->IsGroup())
        return;
    host_.markChanged();
    bool changed = false;
    if (!all) {
        IndexSet(cc, row, changed);
    } else {
        std::vector<int> rows;
        const auto items = GetSameID(*cc, rows);
        for (std::size_t i = 0; i < items.size(); ++i)
            IndexSet(items[i], rows[i], changed);
    }
    // FillMatch walks the whole list, so it waits until the last item is done and runs only if one
    // of the calls set changed.
    if (changed)
        FillMatch();
}

// Stores the target mark, then hands the other rows of the same grid to the item's own IndexSet
// override. A negative row means there is no cell to write; mIndex is stored all the same. changed
// is only passed through, so it can gather the outcome of several calls.
void GridContent::IndexSet(const std::shared_ptr<cContent>& item, int row, bool& changed) {
    item->mIndex = kTarget;
    item->Touch();
    if (row >= 0)
        itsLB.setCell(row, mColIndex, kTarget);
    std::vector<int> rows;
    auto items = GetSameGrid(item->mGN, rows);
    std::vector<std::shared_ptr<cContent>> others;
    std::vector<int> otherRows;
    std::vector<std::int64_t> numbers;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The target is not graded against itself. Skipping it for all three vectors at once keeps
        // them parallel: others[i], otherRows[i] and numbers[i] speak of the same row.
        if (items[i] == item)
            continue;
        others.push_back(items[i]);
        otherRows.push_back(rows[i]);
        numbers.push_back(items[i]->mIN);
    }
    if (!others.empty())
        item->IndexSet(itsLB, others, numbers, otherRows, changed);
    // The grid counts as indexed even when the target is its only item. The range test keeps
    // setBit within the vector.
    if (item->mGN >= 0 && item->mGN < mGIndexed->Getnbits())
        mGIndexed->setBit(item->mGN, true);
    SetIndexCount();
}

// Returns one label per value, in the order of the input. For 0.9, 0.2, 0.9 the order becomes 1,
// 0, 2; the two equal values form a run at sorted places 1 and 2, share the label found at place
// 2, and hand it back to input places 0 and 2.
QStringList GridContent::IndexCalc(const std::vector<float>& values) {
    const qsizetype n = qsizetype(values.size());
    if (n == 0)
        return {};
    std::vector<qsizetype> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // The values must not hold NaN, which would leave the comparison without a strict weak order.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return values[a] < values[b]; });
    fw::Array<float> sorted;
    for (const qsizetype i : order)
        sorted.append(values[std::size_t(i)]);
    fw::Array<std::int64_t> counts;
    GridU::SetupCounts(sorted, counts);
    fw::Array<float> ranks;
    fw::Array<QString> labels;
    GridU::SetupIndices(sorted, counts, ranks, labels, n);
    // Each run's letter stands at its highest index: give it to the whole run.
    QStringList bySorted(n);
    for (qsizetype i = n - 1; i >= 0;) {
        // The floor of 1 keeps the loop moving down even where a count is 0.
        const qsizetype run = std::max<std::int64_t>(counts[i], 1);
        for (qsizetype k = 0; k < run && i - k >= 0; ++k)
            bySorted[i - k] = labels[i];
        i -= run;
    }
    QStringList result(n);
    for (qsizetype k = 0; k < n; ++k)
        result[order[std::size_t(k)]] = bySorted[k];
    return result;
}

void GridContent::SetIndexCount() {
    host_.setIndexText(QString::number(mGIndexed ? mGIndexed->Count() : 0) + QStringLiteral("/") +
                       QString::number(itsGrids ? itsGrids->Count() : 0));
}

// Each row appends to items and rows together. rows is not cleared here, so it must come in empty
// to stay in step with the returned vector.
std::vector<std::shared_ptr<cContent>> GridContent::GetSameGrid(std::int64_t grid, std::vector<int>& rows) const {
    std::vector<std::shared_ptr<cContent>> items;
    for (int r = 0; r < itsLB.rowCount(); ++r)
        if (const auto cc = GetCC(r))
            cc->GetSameGrid(grid, items, rows, r);
    return items;
}

std::vector<std::shared_ptr<cContent>> GridContent::GetSameID(const cContent& item, std::vector<int>& rows) const {
    std::vector<std::shared_ptr<cContent>> items;
    for (int r = 0; r < itsLB.rowCount(); ++r)
        if (const auto cc = GetCC(r))
            cc->GetSameID(item, items, rows, r);
    return items;
}

// Gives an empty text without an analysis, without a live target, or when GetMatch throws. The
// target is recognised by its address, so another row holding the same item still gets a number.
QString GridContent::GetMatchStr(const cContent& item) const {
    const auto target = mCCMatch.lock();
    if (!itsSocio || !target)
        return {};
    if (target.get() == &item)
        return kTarget;
    double m = 0;
    try {
        m = itsSocio->GetMatch(target->mGN, target->mIN, item.mGN, item.mIN);
    } catch (const fw::RuntimeException&) {
        return {};
    }
    // GetMatchPrefix takes m by reference and may change it, so it has to run in a statement of
    // its own before m is formatted.
    const QString prefix = item.GetMatchPrefix(m, *target);
    return prefix + StringU::NStr(m, QStringLiteral("##0.00"));
}

QString GridContent::GetModeStr(const cContent& item) const {
    if (!itsSocio)
        return {};
    try {
        return StringU::NStr(itsSocio->GetModeScore(item.mGN, item.mIN), QStringLiteral("0.00"));
    } catch (const fw::RuntimeException&) {
        return {};
    }
}

// Empty results are written too, which clears the scores of a target that is gone.
void GridContent::FillMatch() {
    for (int r = 0; r < itsLB.rowCount(); ++r) {
        const auto cc = GetCC(r);
        if (cc && !cc->IsGroup())
            itsLB.setCell(r, mColMatch, GetMatchStr(*cc));
    }
}

void GridContent::SocioHasRun(const fw::Ref<GridSOCIO>& socio) {
    itsSocio = socio;
    for (int r = 0; r < itsLB.rowCount(); ++r) {
        const auto cc = GetCC(r);
        if (cc && !cc->IsGroup())
            cc->InitRow(itsLB, r);
    }
}

namespace {

double leadingNumber(QStringView text) { return fw::val(text.trimmed()); }

// Larger first: -1 when a is larger.
int largerFirst(double a, double b) { return a > b ? -1 : (a < b ? 1 : 0); }

} // namespace

// Returns false, with result untouched, for columns before mColDat; the caller must order those
// itself. Otherwise a negative result puts row1 first. Groups come before items.
bool GridContent::CompareRows(int row1, int row2, int column, int& result) const {
    if (column < mColDat)
        return false;
    const bool g1 = GetCCG(row1) != nullptr, g2 = GetCCG(row2) != nullptr;
    const QString t1 = itsLB.cell(row1, column), t2 = itsLB.cell(row2, column);
    if (g1 != g2) {
        result = g1 ? -1 : 1;
        return true;
    }
    if (g1) {
        result = column >= mColPercent ? largerFirst(leadingNumber(t1), leadingNumber(t2)) : 0;
        return true;
    }
    if (column == mColIndex) {
        const QChar c1 = t1.isEmpty() ? QChar() : t1[0], c2 = t2.isEmpty() ? QChar() : t2[0];
        if (c1 != c2)
            result = c1 < c2 ? -1 : 1;
        else
            result = largerFirst(leadingNumber(QStringView(t1).mid(1)), leadingNumber(QStringView(t2).mid(1)));
    } else if (column == mColMatch) {
        const bool m1 = t1 == kTarget, m2 = t2 == kTarget;
        if (m1 != m2) {
            result = m1 ? -1 : 1;
        } else {
            // The mark stands in front of the digits and has to go before the number can be read.
            const auto strip = [](const QString& t) {
                return t.startsWith(kMark) ? QStringView(t).mid(kMark.size()) : QStringView(t);
            };
            result = largerFirst(leadingNumber(strip(t1)), leadingNumber(strip(t2)));
        }
    } else if (column == mColMode || column == mColPercent) {
        result = largerFirst(leadingNumber(t1), leadingNumber(t2));
    } else {
        result = 0;
    }
    return true;
}

} // namespace tv
