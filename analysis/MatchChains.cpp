// Match matrices and the two ways of chaining their items: the greedy one
// that marks used cells, and the one that walks all pairs best first and
// moves joins to the better chain end.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/MatchMatrix.h"
#include "analysis/MatchVector.h"
#include "util/SignedQuickSort.h"
#include "util/WorkStop.h"

namespace tv {

// ----- MatchVector: entries and links -----

MatchVector::MatchVector(const fw::Ref<VariantVector>& items) : VariantVector(*items), NewSort(items) {}

// Gives the first entry holding the item as row or column. An item no entry names yet, or a
// negative one, gives -1, which the chain builders read as "not chained".
std::int64_t MatchVector::FindItem(std::int64_t item) const {
    return item >= 0 && size_t(item) < firstEntry_.size() ? firstEntry_[size_t(item)] : -1;
}

// Only an item's first entry is kept; later ones do not replace it. The table grows to the highest
// position seen, with -1 in the new slots: item 7 in an empty table makes 8 slots.
void MatchVector::noteEntry_(std::int64_t item, std::int64_t entry) {
    if (item < 0)
        return;
    if (size_t(item) >= firstEntry_.size())
        firstEntry_.resize(size_t(item) + 1, -1);
    if (firstEntry_[size_t(item)] == -1)
        firstEntry_[size_t(item)] = entry;
}

void MatchVector::Add(std::int64_t row, std::int64_t col, float match, std::int64_t aux, std::int64_t rowLink,
                      std::int64_t colLink) {
    Aux.append(aux);
    Col.append(col);
    RowLink.append(rowLink);
    Match.append(match);
    ColLink.append(colLink);
    Row.append(row);
    // Has to follow the appends, since Bound() then names the entry just added.
    noteEntry_(row, Bound());
    noteEntry_(col, Bound());
}

// Relabels a whole chain, so that after a join the cycle test need only compare two Aux values.
void MatchVector::ChangeAux(std::int64_t from, std::int64_t to) {
    for (qsizetype i = 0; i < Aux.count(); ++i)
        if (Aux[i] == from)
            Aux[i] = to;
}

void MatchVector::SetLink(std::int64_t i) { SetLink(i, Bound()); }

// Fills the row link first, whichever item the entries share, and the column link once the row
// link is taken. NextLink does not mind the side, but GetBestEnd does, so CalcFOCUSInterior uses
// SetTheLink instead.
void MatchVector::SetLink(std::int64_t i, std::int64_t j) {
    if (RowLink[i] == -1)
        RowLink[i] = j;
    else
        ColLink[i] = j;
}

// Links entry i to the newest entry on the side where the item stands, and only if that side is
// free; otherwise nothing changes.
void MatchVector::SetTheLink(std::int64_t i, std::int64_t item) {
    if (Row[i] == item && RowLink[i] == -1)
        RowLink[i] = Bound();
    else if (Col[i] == item && ColLink[i] == -1)
        ColLink[i] = Bound();
}

// Here a comes from the column and b from the row, both as values of the item list rather than
// positions in it.
float MatchVector::GetMatch(std::int64_t i, std::int64_t& a, std::int64_t& b) const {
    a = (*data)[Col[i]].toInt64();
    b = (*data)[Row[i]].toInt64();
    return Match[i];
}

// ----- MatchVector: walks -----

std::int64_t MatchVector::FirstLink() const {
    for (qsizetype i = 0; i < Row.count(); ++i)
        if (ColLink[i] == -1 || RowLink[i] == -1)
            return i;
    return -1;
}

// Leaves entry i by the link that does not lead back to prev, then moves prev on to i. From an end
// entry with links 4 and -1, prev -1 goes inward to 4, while prev 4 gives -1: the chain stops
// here.
std::int64_t MatchVector::NextLink(std::int64_t i, std::int64_t& prev) const {
    const std::int64_t next = RowLink[i] == prev ? ColLink[i] : RowLink[i];
    prev = i;
    return next;
}

std::int64_t MatchVector::FindEnd(std::int64_t i, std::int64_t prev) const {
    for (;;) {
        const std::int64_t next = NextLink(i, prev);
        if (next == -1)
            return i;
        i = next;
    }
}

// Turns rev once for each reversed entry on the path, i and the end included, so two of them
// cancel out. With prev -1 the answer is i itself and rev stays as it was.
std::int64_t MatchVector::FindEnd(std::int64_t i, std::int64_t prev, bool& rev) const {
    if (prev == -1)
        return i;
    rev = rev != reversed_(i);
    for (;;) {
        const std::int64_t next = NextLink(i, prev);
        if (next == -1)
            return i;
        i = next;
        rev = rev != reversed_(i);
    }
}

void MatchVector::GetBestEnd(std::int64_t& pos, std::int64_t& item, std::int64_t other, bool& rev,
                             const MatchMatrix& matrix) const {
    // A free link on the item's own side means the item is already a chain end, so position, item
    // and rev stay as they are.
    const std::int64_t nb = Row[pos] == item ? RowLink[pos] : ColLink[pos];
    if (nb == -1)
        return;
    const std::int64_t back = Row[nb] == item ? RowLink[nb] : ColLink[nb];
    auto score = [&](std::int64_t end) {
        return std::max(matrix.Data(other, end), matrix.Data(end, other));
    };
    // The item lies between pos and nb, so one walk leaves pos away from nb and the other leaves
    // nb away from the item. Each collects the reversals on its own way.
    bool t1 = false, t2 = false;
    const std::int64_t e1 = FindEnd(pos, nb, t1);
    const std::int64_t e2 = FindEnd(nb, back, t2);
    const std::int64_t i1 = endItem_(e1), i2 = endItem_(e2);
    // On equal scores the end beyond nb wins. The reversals met on the way to the chosen end are
    // folded into rev, because the new link now hangs on that end and not on the item first asked
    // for.
    if (score(i1) > score(i2)) {
        pos = e1;
        item = i1;
        rev = rev != t1;
    } else {
        pos = e2;
        item = i2;
        rev = rev != t2;
    }
}

// ----- MatchMatrix -----

void MatchMatrix::Constructor(std::int64_t n, const fw::Ref<VariantVector>& items, bool upper) {
    SingleMatrixSquare::Constructor(n, n);
    // The list has to be filled before Links is made, since MatchVector builds its own items from
    // it.
    if (items->Bound() < 0) {
        items->Constructor(n);
        for (std::int64_t i = 0; i < n; ++i)
            (*items)[i] = fw::Variant::fromInt64(i);
    }
    Links = fw::Ref<MatchVector>::make(items);
    Upper = upper;
}

float MatchMatrix::FindMax(std::int64_t& row, std::int64_t& column) {
    return Upper ? FindMaxUpper(row, column) : SingleMatrix::FindMax(row, column);
}

void MatchMatrix::clampMatches_() {
    for (qsizetype i = 0; i < Data.rows(); ++i)
        for (qsizetype j = 0; j < Data.columns(); ++j) {
            float& v = Data(i, j);
            if (!(v >= 0))
                v = 0;   // negatives and values that are not numbers
            else if (v > 100)
                v = 100;
        }
}

void MatchMatrix::CalcFOCUSOriginal() {
    clampMatches_();
    // Joining n items into one chain takes n - 1 links, which is RowBound(); chain numbers start
    // at 1.
    std::int64_t remaining = RowBound(), row = 0, col = 0, chains = 0;
    MatchVector& links = *Links;
    while (remaining > 0) {
        // Each link searches the whole matrix.
        WorkStop::Poll();
        const float m = FindMax(row, col);
        if (m < 0)
            break;
        // An item still open to matches stands in at most one entry, because its second use marks
        // out its row and column. The entry found is therefore its only one and still has a free
        // link.
        const std::int64_t a = links.FindItem(row), b = links.FindItem(col);
        bool counts = true;
        if (a == -1 && b == -1) {
            links.Add(row, col, m, ++chains, -1, -1);
            MarkPosItem(row, col);
        } else if (a >= 0 && b >= 0) {
            if (links.Aux[a] == links.Aux[b]) {
                MarkPosItem(row, col);   // would close a cycle
                counts = false;
            } else {
                const std::int64_t chainA = links.Aux[a], chainB = links.Aux[b];
                // Both chain numbers are read before this call, which gives all of chain B's
                // entries the number of chain A.
                links.ChangeAux(chainB, chainA);
                links.Add(row, col, m, chainA, a, b);
                links.SetLink(a);
                links.SetLink(b);
                // Both items now have two neighbours, so no further match may use them.
                MarkRowCol(row, row);
                MarkRowCol(col, col);
            }
        } else if (a >= 0) {
            links.Add(row, col, m, links.Aux[a], a, -1);
            links.SetLink(a);
            MarkRowCol(row, row);
        } else {
            links.Add(row, col, m, links.Aux[b], b, -1);
            links.SetLink(b);
            MarkRowCol(col, col);
        }
        if (counts)
            --remaining;
    }
    UnmarkAll();
}

namespace {

// One cell of a match matrix as the chains take it: its match and its row
// and column.
struct MatchCell {
    // Positions are held in 32 bits, which keeps a cell at 12 bytes; a construct matrix of 2000
    // items yields 3,998,000 of them.
    float m;
    std::int32_t row, col;
};

} // namespace

// Every cell at or above 0 in the order MatchPairVector::Populate appends
// them, sorted best match first by the vector's own quicksort, so that cells
// of equal match come in the order that sort leaves them (the chains depend
// on it); as plain values, not one pair object a cell compared through its
// Variant.
static std::vector<MatchCell> sortedMatchCells(const MatchMatrix& matrix) {
    const auto& d = matrix.Data;
    const std::int64_t n = matrix.RowBound() + 1;
    std::vector<MatchCell> cells;
    cells.reserve(std::size_t(matrix.Upper ? n * (n - 1) / 2 : n * (n - 1)));
    for (std::int64_t i = 0; i < n; ++i) {
        WorkStop::Poll();
        // Cells right of the diagonal come first, then those left of it. For n = 3 without Upper:
        // (0,1), (0,2), (1,2), (1,0), (2,0), (2,1). Another order could change the chains where
        // matches are equal.
        for (std::int64_t j = i + 1; j < n; ++j)
            if (d(i, j) >= 0.0f)
                cells.push_back({d(i, j), std::int32_t(i), std::int32_t(j)});
        if (!matrix.Upper)
            for (std::int64_t k = 0; k < i; ++k)
                if (d(i, k) >= 0.0f)
                    cells.push_back({d(i, k), std::int32_t(i), std::int32_t(k)});
    }
    // MatchPairVector::Compare: -1 when the first match is the greater.
    signedQuickSort<MatchCell>(
        0, std::int64_t(cells.size()) - 1, -1, [&cells](std::int64_t i) -> const MatchCell& { return cells[size_t(i)]; },
        [](const MatchCell& p, const MatchCell& q) { return p.m > q.m ? -1 : q.m > p.m ? 1 : 0; },
        [&cells](std::int64_t i, std::int64_t j) { std::swap(cells[size_t(i)], cells[size_t(j)]); });
    return cells;
}

// After clamping, every pair of different items is in the list, so the walk can go on until all
// items hang in one chain.
void MatchMatrix::CalcFOCUSInterior() {
    clampMatches_();
    const std::vector<MatchCell> pairs = sortedMatchCells(*this);
    MatchVector& links = *Links;
    std::int64_t remaining = RowBound(), chains = 0;
    for (std::size_t k = 0; k < pairs.size() && remaining > 0; ++k) {
        if (k % 4096 == 0)
            WorkStop::Poll();
        std::int64_t row = pairs[k].row, col = pairs[k].col;
        const float m = pairs[k].m;
        std::int64_t a = links.FindItem(row), b = links.FindItem(col);
        // A cell below the diagonal stands for a match with one construct reversed. GetBestEnd may
        // replace row, col and rev, while m stays the match of the pair first taken.
        bool rev = col < row;
        std::int64_t chain = 0;
        if (a == -1 && b == -1) {
            links.Add(row, col, m, ++chains, -1, -1);
            --remaining;
            continue;
        }
        if (a >= 0 && b >= 0) {
            const std::int64_t chainA = links.Aux[a], chainB = links.Aux[b];
            if (chainA == chainB)
                continue;   // would close a cycle
            links.ChangeAux(chainB, chainA);
            // The order counts: the second call scores its ends against the row item the first may
            // have moved.
            links.GetBestEnd(a, row, col, rev, *this);
            links.GetBestEnd(b, col, row, rev, *this);
            chain = chainA;
        } else if (a >= 0) {
            links.GetBestEnd(a, row, col, rev, *this);
            chain = links.Aux[a];
        } else {
            links.GetBestEnd(b, col, row, rev, *this);
            chain = links.Aux[b];
        }
        // The entry's orientation carries rev; each link field lies on the
        // side of the item it belongs to.
        if (rev == (col < row))
            links.Add(row, col, m, chain, a, b);
        else
            links.Add(col, row, m, chain, b, a);
        // SetTheLink points at the newest entry, so it has to come after Add. By now a and b are
        // end entries, with row and col as their free items.
        if (a >= 0)
            links.SetTheLink(a, row);
        if (b >= 0)
            links.SetTheLink(b, col);
        --remaining;
    }
}

float MatchMatrix::GetMaxData(std::int64_t& i, std::int64_t& j) const {
    if (Upper)
        return Data(i, j);
    // With 60 at (2, 5) and 75 at (5, 2), the answer is 75 and i, j become 5, 2, an order that
    // itself says "reversed".
    const float m1 = Data(i, j), m2 = Data(j, i);
    if (m1 > m2)
        return m1;
    std::swap(i, j);
    return m2;
}

void MatchMatrix::EnsureRev(std::int64_t& a, std::int64_t& b, std::int64_t& c, std::int64_t& d,
                            bool reversed) const {
    // For a = 2, b = 5 and reversed true, the pair becomes 5, 2 and c, d change places with it; 5,
    // 2 would stay.
    if (reversed != (b < a)) {
        std::swap(a, b);
        std::swap(c, d);
    }
}

} // namespace tv
