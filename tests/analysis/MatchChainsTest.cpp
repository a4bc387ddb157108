/*
 * Checks how match matrices are turned into FOCUS chains and how pairs of items are collected and
 * sorted by match. A test fills a matrix from a few cells, runs one of the two chain calculations,
 * then compares the links it left and, after MakeNewSort, the order list. That list is shared
 * between test and matrix, so the new order is read back through the test's own reference. The
 * last test rebuilds chains from the sorted pair vector and demands the same links, link by link,
 * on random tables full of ties.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <limits>

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "analysis/MatchMatrix.h"
#include "analysis/MatchPairVector.h"
#include "analysis/MatchVector.h"
#include "grid/OrderFlags.h"
#include "util/IntegerPair.h"
#include "util/OStream.h"

namespace {

struct Cell {
    int row, col;
    float value;
};

// Matches are compared exactly, with no tolerance: the expected values are whole numbers or simple
// fractions that a float holds without rounding.
struct Link {
    std::int64_t row, col;
    float match;
    bool operator==(const Link& o) const { return row == o.row && col == o.col && match == o.match; }
};

std::ostream& operator<<(std::ostream& os, const Link& l) {
    return os << "(" << l.row << "," << l.col << "," << l.match << ")";
}

// Builds an order list: each entry is an item number, with kReversedFlag added when a construct is
// shown turned over. Links hold positions in the matrix, so an entry need not equal its position,
// as with the single item 5 below.
fw::Ref<tv::VariantVector> order(std::initializer_list<std::int64_t> values) {
    auto v = fw::Ref<tv::VariantVector>::make();
    for (auto x : values)
        v->Push(fw::Variant::fromInt64(x));
    return v;
}

std::vector<std::int64_t> values(const tv::VariantVector& v) {
    std::vector<std::int64_t> out;
    // Bound() is the last index, not the count, hence the <= here and in the other loops; three
    // links give a Bound of 2.
    for (std::int64_t i = 0; i <= v.Bound(); ++i)
        out.push_back(v[i].toInt64());
    return out;
}

// A matrix of n items whose cells are `fill` but for the listed ones; an
// element matrix gets each cell on both sides and 100 on the diagonal.
tv::MatchMatrix matrix(int n, bool upper, std::initializer_list<Cell> cells, float fill = 0,
                       fw::Ref<tv::VariantVector> items = fw::Ref<tv::VariantVector>::make()) {
    tv::MatchMatrix m(n, items, upper);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m.Data(i, j) = upper && i == j ? 100 : fill;
    for (const Cell& c : cells) {
        // For constructs (upper false) the two cells of a pair differ in meaning: row below col is
        // the match as shown, row above col the match with one of them reversed. Only an element
        // matrix is mirrored.
        m.Data(c.row, c.col) = c.value;
        if (upper)
            m.Data(c.col, c.row) = c.value;
    }
    return m;
}

std::vector<Link> links(const tv::MatchMatrix& m) {
    std::vector<Link> out;
    for (std::int64_t i = 0; i <= m.Links->Bound(); ++i)
        out.push_back({m.Links->Row[i], m.Links->Col[i], m.Links->Match[i]});
    return out;
}

// No two pairs tie, so the order in which they are taken is fixed by the values alone: 90, 85, 80,
// 70, 60, 40.
const std::initializer_list<Cell> kElements = {{0, 1, 90}, {1, 2, 85}, {1, 3, 80}, {0, 2, 70}, {0, 3, 60}, {2, 3, 40}};

TEST(FocusChains, BothVariantsOnOneTable) {
    struct Row {
        const char* name;
        bool interior;
        std::vector<Link> links;
        std::vector<std::int64_t> order;
    };
    // After 90 and 85 the chain is 0-1-2, with 1 inside it. The pair (1, 3) at 80 comes next: the
    // interior variant moves 3 to the better end, 0 (60 against 40 at 2), and keeps 80 as the
    // link's match. The original variant passes it over, skips (0, 2) as both are in the chain,
    // and links (0, 3) at 60.
    const Row rows[] = {
        {"interior", true, {{0, 1, 90}, {1, 2, 85}, {0, 3, 80}}, {2, 1, 0, 3}},
        {"original", false, {{0, 1, 90}, {1, 2, 85}, {0, 3, 60}}, {2, 1, 0, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto items = fw::Ref<tv::VariantVector>::make();
        auto m = matrix(4, true, kElements, 0, items);
        EXPECT_EQ(values(*items), (std::vector<std::int64_t>{0, 1, 2, 3}));   // an empty list is filled
        // A copy taken before the run, as the calculation marks used cells in Data itself and has
        // to restore them.
        const auto before = m.Data;
        row.interior ? m.CalcFOCUSInterior() : m.CalcFOCUSOriginal();
        EXPECT_EQ(links(m), row.links);
        EXPECT_EQ(m.Data, before);   // no cell stays marked
        m.Links->MakeNewSort();
        EXPECT_EQ(values(*items), row.order);
        // Every entry of the one chain carries one chain number.
        EXPECT_EQ(m.Links->Aux[0], m.Links->Aux[2]);
    }
}

TEST(FocusChains, ReversedConstructs) {
    struct Row {
        const char* name;
        bool interior;
        std::initializer_list<Cell> cells;
        std::vector<Link> links;
        std::vector<std::int64_t> order;
    };
    // A link whose row is above its col stands for a reversed match. With 50 direct and 70
    // reversed the link is (1, 0, 70), and item 1 gets the flag in the new order; at 70 against 70
    // the direct cell is kept.
    const Row rows[] = {
        {"interior pair", true, {{0, 1, 50}, {1, 0, 70}}, {{1, 0, 70}}, {tv::kReversedFlag + 1, 0}},
        {"original pair", false, {{0, 1, 50}, {1, 0, 70}}, {{1, 0, 70}}, {tv::kReversedFlag + 1, 0}},
        {"direct wins a tie", false, {{0, 1, 70}, {1, 0, 70}}, {{0, 1, 70}}, {0, 1}},
        // 0 lies inside the chain 1-0-2 when (0, 3) comes up: 3 goes to the
        // better end, 1, across the reversed link, so the new link turns over.
        {"attached across a reversal",
         true,
         {{1, 0, 90}, {0, 2, 80}, {0, 3, 78}, {1, 3, 75}},
         {{1, 0, 90}, {0, 2, 80}, {3, 1, 78}},
         {2, 0, tv::kReversedFlag + 1, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int n = int(row.order.size());
        auto items = fw::Ref<tv::VariantVector>::make();
        // The fill of 10 lies below the listed matches, so the listed pairs are the ones taken
        // first.
        auto m = matrix(n, false, row.cells, 10, items);
        row.interior ? m.CalcFOCUSInterior() : m.CalcFOCUSOriginal();
        EXPECT_EQ(links(m), row.links);
        m.Links->MakeNewSort();
        EXPECT_EQ(values(*items), row.order);
    }
}

TEST(FocusChains, OrdersThatCannotGoWrong) {
    // A construct shown reversed when the matrix was made is turned over
    // again, never given a second flag (0x8000).
    auto reversedItems = order({0, tv::kReversedFlag + 1});
    // The reversed match of 70 beats the direct 50, so item 1 has to be turned over; its entry
    // already carries the flag, and the two reversals cancel to a plain 1.
    auto m = matrix(2, false, {{0, 1, 50}, {1, 0, 70}}, 0, reversedItems);
    m.CalcFOCUSInterior();
    m.Links->MakeNewSort();
    EXPECT_EQ(values(*reversedItems), (std::vector<std::int64_t>{1, 0}));

    // With one item there is no link, and the order stays.
    auto single = order({5});
    auto one = matrix(1, true, {}, 0, single);
    one.CalcFOCUSOriginal();
    one.Links->MakeNewSort();
    EXPECT_EQ(values(*single), (std::vector<std::int64_t>{5}));

    // Negative and not-a-number matches are taken as 0: used cells are
    // marked by their sign, which such a cell would fool.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (bool interior : {false, true}) {
        SCOPED_TRACE(interior ? "interior" : "original");
        auto items = order({0, 1, 2, 3});
        auto bad = matrix(4, true, {{0, 1, -30}, {1, 2, nan}, {2, 3, 60}, {0, 3, 250}}, 5, items);
        interior ? bad.CalcFOCUSInterior() : bad.CalcFOCUSOriginal();
        // Four items need three links, so the bad cells must not cost the chain a link.
        EXPECT_EQ(bad.Links->Bound(), 2);
        EXPECT_EQ(bad.Data(0, 3), 100);
        EXPECT_EQ(bad.Data(1, 2), 0);
        bad.Links->MakeNewSort();
        auto sorted = values(*items);
        // Sorted before comparing: the point is that no item is lost, doubled or flagged, not
        // which order the matches give.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::int64_t>{0, 1, 2, 3}));
    }
}

// 90 links 0 and 1, then 70 links 1 and 2, which makes the n - 1 = 2 links needed, so 50 is not
// used. RowLink[0] is 1 although the shared item 1 is link 0's Col: RowLink is not tied to the
// row's side. The second link takes over chain number 1.
TEST(FocusChains, WorkedGreedyExample) {
    auto m = matrix(3, true, {{0, 1, 90}, {0, 2, 50}, {1, 2, 70}});
    m.CalcFOCUSOriginal();
    ASSERT_EQ(m.Links->Bound(), 1);
    EXPECT_EQ(m.Links->RowLink[0], 1);
    EXPECT_EQ(m.Links->ColLink[0], -1);
    EXPECT_EQ(m.Links->RowLink[1], 0);
    EXPECT_EQ(m.Links->Aux[1], 1);
}

TEST(FocusChains, LinkOperations) {
    tv::MatchVector v(order({0, 1, 2, tv::kReversedFlag + 3}));
    EXPECT_EQ(v.FindItem(1), -1);
    EXPECT_EQ(v.FirstLink(), -1);
    // The arguments are row, col, match, chain number, then the neighbouring links on either side,
    // -1 for none.
    v.Add(0, 1, 90, 1, -1, -1);
    v.Add(3, 1, 80, 2, -1, -1);
    // Item 1 is in both links; the first one is returned.
    EXPECT_EQ(v.FindItem(1), 0);
    v.SetLink(0, 5);
    v.SetLink(0, 6);
    v.SetLink(0, 7);   // both set: ColLink is overwritten
    EXPECT_EQ(v.RowLink[0], 5);
    EXPECT_EQ(v.ColLink[0], 7);
    v.SetTheLink(1, 2);   // no side holds 2: nothing
    EXPECT_EQ(v.RowLink[1], -1);
    EXPECT_EQ(v.ColLink[1], -1);
    v.ChangeAux(9, 1);
    v.ChangeAux(2, 2);
    EXPECT_EQ(v.Aux[1], 2);
    std::int64_t a = 0, b = 0;
    // Link 1 was added as 3 to 1, yet the pair comes back with 1 first and the flag on 3.
    EXPECT_EQ(v.GetMatch(1, a, b), 80);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, tv::kReversedFlag + 3);
    // Link 0 has neighbours 5 and 7. Coming from 7, the walk goes on to the other one, 5, and prev
    // moves up to link 0, ready for the next step.
    std::int64_t prev = 7;
    EXPECT_EQ(v.NextLink(0, prev), 5);
    EXPECT_EQ(prev, 0);
}

TEST(FocusChains, Listings) {
    auto items = order({0, 1, 2});
    // The pair (1, 2) at 100 becomes link 0 and the reversed (2, 0) at 87.5 link 1. Listings count
    // items from 1, so these print as 2 3 and 3 1 R, while the dump's link numbers and neighbours
    // count from 0.
    auto m = matrix(3, false, {{2, 0, 87.5f}, {1, 2, 100}}, 0, items);
    m.CalcFOCUSOriginal();
    tv::OStream out(QStringLiteral("0"), 1000);
    out.Seteol(QStringLiteral("\n"));
    m.Links->WriteLinks(out);
    // GetString(true) also empties the stream, so each expectation below sees only what was
    // written since the last one.
    EXPECT_EQ(out.GetString(true), "   2   3  100.0\n   3   1 R 87.5\n");
    m.Links->MakeNewSort();
    m.Links->WriteSort(out);
    EXPECT_EQ(out.GetString(true), "  2   3   1R \n");
    m.Links->DumpLinks(&out);
    EXPECT_EQ(out.GetString(true), "   0:    2   3  100.0   1  -1\n   1:    3   1 R 87.5   0  -1\n");
}

TEST(MatchPairs, PopulateAndOrder) {
    auto elements = matrix(4, true, kElements);
    tv::MatchPairVector all(elements);
    all.Populate(0.0f);
    EXPECT_EQ(all.Bound(), 5);
    tv::MatchPairVector above(elements);
    above.Populate(80.0f);   // a cell equal to the threshold is taken
    EXPECT_EQ(above.Bound(), 2);
    above.Sort(false);
    std::int64_t a = 0, b = 0;
    EXPECT_EQ(above.GetMatchRaw(0, a, b), 90);
    EXPECT_EQ(above.GetMatchRaw(2, a, b), 80);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);

    // Both cells of a construct pair count as entries of their own, so four items give 12 pairs
    // against 6 for elements.
    auto constructs = matrix(4, false, {{3, 1, 60}, {1, 3, 40}, {0, 2, 30}, {2, 0, 30}}, 5);
    tv::MatchPairVector every(constructs);
    every.Populate(0.0f);
    EXPECT_EQ(every.Bound(), 11);   // n(n - 1), never the diagonal

    struct Row {
        const char* name;
        std::initializer_list<std::int64_t> list1, list2;
        float threshold;
        std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    };
    // With lists {1} and {0, 2, 3} and threshold 20, only items 1 and 3 pass: 60 at (3, 1) beats
    // 40 at (1, 3). Items 0 and 2 tie at 30 both ways, and naming both in each list still gives
    // one pair.
    const Row rows[] = {
        {"better cell of each pair", {1}, {0, 2, 3}, 20, {{3, 1}}},
        {"a tie gives the order met, swapped", {0}, {2}, 0, {{2, 0}}},
        {"each pair once", {0, 2}, {0, 2}, 0, {{2, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::MatchPairVector v(constructs);
        v.Populate(*order(row.list1), *order(row.list2), row.threshold);
        std::vector<std::pair<std::int64_t, std::int64_t>> got;
        for (std::int64_t i = 0; i <= v.Bound(); ++i) {
            v.GetMatchRaw(i, a, b);
            got.push_back({a, b});
        }
        EXPECT_EQ(got, row.pairs);
    }

    tv::MatchPairVector both(constructs);
    // Unlike Populate with two lists, this keeps both directions: 40 and 60 each pass 20, so there
    // are two pairs.
    both.Populate1(*order({1}), *order({3}), 20);
    EXPECT_EQ(both.Bound(), 1);

    std::int64_t first = 0, second = 0;
    tv::MatchPairVector one(constructs);
    one.Push(fw::Variant(fw::Ref<tv::IntegerPair>::make(3, 1)));
    one.Push(fw::Variant(fw::Ref<tv::IntegerPair>::make(1, 3)));
    // GetMatch puts the lower item first and shows the reversal by the flag on the second, so (3,
    // 1) reads as 1 and flagged 3; GetMatchRaw gives the pair as stored.
    EXPECT_EQ(one.GetMatch(0, first, second), 60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, tv::kReversedFlag + 3);
    one.GetMatch(1, first, second);
    EXPECT_EQ(second, 3);
}

// The chains as they were built from the match pair vector: every pair an
// IntegerPair in a Variant, put in order by the vector's own sort. The
// chains now sort plain cells; wherever matches tie, the order they take
// must still be the one this leaves, so every link field comes out the same.
void chainsThroughThePairVector(tv::MatchMatrix& m) {
    // Puts the cells into 0 to 100 before any pair is read, so values outside it tie at the limits
    // as they do in the chains under test. std::clamp passes a NaN through, so the cells must be
    // numbers.
    for (qsizetype i = 0; i < m.Data.rows(); ++i)
        for (qsizetype j = 0; j < m.Data.columns(); ++j)
            m.Data(i, j) = std::clamp(m.Data(i, j), 0.0f, 100.0f);
    tv::MatchPairVector pairs(m);
    pairs.Populate(0.0f);
    pairs.Sort(false);
    tv::MatchVector& links = *m.Links;
    // Counts the links still to make: n items are joined after n - 1, and pairs left over then are
    // not looked at.
    std::int64_t remaining = m.RowBound(), chains = 0;
    for (std::int64_t k = 0; k <= pairs.Bound() && remaining > 0; ++k) {
        std::int64_t row = 0, col = 0;
        const float match = float(pairs.GetMatchRaw(k, row, col));
        std::int64_t a = links.FindItem(row), b = links.FindItem(col);
        bool rev = col < row;
        std::int64_t chain = 0;
        if (a == -1 && b == -1) {
            links.Add(row, col, match, ++chains, -1, -1);
            --remaining;
            continue;
        }
        if (a >= 0 && b >= 0) {
            const std::int64_t chainA = links.Aux[a], chainB = links.Aux[b];
            // Both items are in one chain already; a link between them would close it into a ring.
            if (chainA == chainB)
                continue;
            // Chain B takes A's number, so that later pairs within the joined chain are recognised
            // as such.
            links.ChangeAux(chainB, chainA);
            // GetBestEnd works on its arguments: the link index, the item and rev may all move to
            // the better end. The second call therefore already sees the row chosen by the first.
            links.GetBestEnd(a, row, col, rev, m);
            links.GetBestEnd(b, col, row, rev, m);
            chain = chainA;
        } else if (a >= 0) {
            links.GetBestEnd(a, row, col, rev, m);
            chain = links.Aux[a];
        } else {
            links.GetBestEnd(b, col, row, rev, m);
            chain = links.Aux[b];
        }
        // Row above col must go on meaning reversed after an end has moved. With row 0 and col 3
        // moved to end 1 across a reversed link, rev is true but 3 < 1 is false, so the link is
        // stored as (3, 1), with a and b swapped too.
        if (rev == (col < row))
            links.Add(row, col, match, chain, a, b);
        else
            links.Add(col, row, match, chain, b, a);
        if (a >= 0)
            links.SetTheLink(a, row);
        if (b >= 0)
            links.SetTheLink(b, col);
        --remaining;
    }
}

QString chainDump(const tv::MatchMatrix& m) {
    const tv::MatchVector& l = *m.Links;
    QString out;
    for (std::int64_t i = 0; i <= l.Bound(); ++i)
        out += QStringLiteral("%1 %2 %3 aux %4 links %5 %6\n")
                   .arg(l.Row[i])
                   .arg(l.Col[i])
                   .arg(double(l.Match[i]))
                   .arg(l.Aux[i])
                   .arg(l.RowLink[i])
                   .arg(l.ColLink[i]);
    return out;
}

// Random element and construct matrices whose cells take a few values only,
// so that most matches tie, some below 0 or above 100.
TEST(FocusChains, TiesComeInTheOrderOfThePairVectorsSort) {
    // A fixed seed, so a failing round comes up again in the next run.
    std::mt19937_64 rng(7);
    for (int round = 0; round < 120; ++round) {
        const bool upper = round % 2 == 0;
        const int n = 2 + int(rng() % 40);
        const int levels = 1 + int(rng() % 5);
        SCOPED_TRACE(QStringLiteral("round %1, %2 items, %3 values").arg(round).arg(n).arg(levels).toStdString());
        tv::MatchMatrix now(n, fw::Ref<tv::VariantVector>::make(), upper);
        tv::MatchMatrix before(n, fw::Ref<tv::VariantVector>::make(), upper);
        for (int i = 0; i < n; ++i)
            for (int j = upper ? i : 0; j < n; ++j) {
                // Steps of 30 from -10: with levels at 2 the cells are -10, 20 or 50, and only 4
                // and 5 go beyond 100, to 110 and 140.
                const float v = i == j && upper ? 100.0f : -10.0f + 30.0f * float(rng() % std::uint64_t(levels + 1));
                now.Data(i, j) = v;
                if (upper)
                    now.Data(j, i) = v;
            }
        // Copied before the calculation, which changes cells out of range; both ways must start
        // from the same table.
        before.Data = now.Data;
        now.CalcFOCUSInterior();
        chainsThroughThePairVector(before);
        EXPECT_EQ(chainDump(now), chainDump(before));
        now.Links->MakeNewSort();
        before.Links->MakeNewSort();
        EXPECT_EQ(values(*now.Links->NewSort), values(*before.Links->NewSort));
    }
}

} // namespace
