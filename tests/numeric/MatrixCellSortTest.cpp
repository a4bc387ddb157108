/*
 * Pins how a ranked list of matrix cells is filled, sorted, counted, printed and turned into a
 * chain or a layout matrix. Cells enter either through the Populate calls or, by way of ranked, by
 * hand in a chosen order. The helper entries reads the row and column pairs back in list order for
 * comparison. Table-driven cases name themselves through SCOPED_TRACE, so a failure tells which
 * row broke.
 */
#include <gtest/gtest.h>

#include "MatrixTestKit.h"
#include "numeric/DoubleMatrixSortVector.h"
#include "numeric/DoubleMatrixSquareEigen.h"
#include "util/IntegerPair.h"
#include "util/OStream.h"

namespace {

using Cells = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Bound is the last index, not the count, so the loop includes it; an empty list has a bound below
// 0 and gives no cells.
Cells entries(const tv::DoubleMatrixSortVector& v) {
    Cells out;
    for (std::int64_t k = 0; k <= v.Bound(); ++k) {
        std::int64_t r = 0, c = 0;
        v.GetSort(k, r, c);
        out.push_back({r, c});
    }
    return out;
}

// A list over an n x n matrix of zeros holding the given entries in order.
tv::DoubleMatrixSortVector ranked(int n, const Cells& cells, std::initializer_list<double> values = {}) {
    // The constructor takes upper bounds, so n = 3 passes 2 and 2.
    tv::DoubleMatrixSortVector v(fw::Array2D<double>(n - 1, n - 1), false);
    auto value = values.begin();
    for (const auto& [r, c] : cells) {
        // Nothing sorts afterwards: the order of the pushes is the ranking under test.
        v.Push(fw::Variant(fw::Ref<tv::IntegerPair>::make(r, c)));
        // Fewer values than cells is allowed; the remaining cells keep their 0.
        if (value != values.end())
            v.itsMatrix->Data(r, c) = *value++;
    }
    return v;
}

TEST(MatrixCellSort, Populate) {
    struct Row {
        const char* name;
        mtk::Rows matrix;
        bool absolute;
        std::function<void(tv::DoubleMatrixSortVector&)> populate;
        Cells cells;
    };
    // Limits are inclusive: a minimum of 0 lists the 0 at (1, 1) but not the -0.2. Half takes one
    // cell of a mirrored pair and skips the diagonal, so of 0.4 at (0, 1) and 0.6 at (1, 0) only
    // (1, 0) is listed, and a 1 x 1 matrix gives nothing.
    const Row rows[] = {
        {"at least 0", {{0.5, -0.2}, {0.3, 0}}, false, [](auto& v) { v.PopulateFull(0); }, {{0, 0}, {1, 0}, {1, 1}}},
        {"between, equal bounds", {{0.5, -0.2}, {0.5, 0}}, false, [](auto& v) { v.PopulateFull(0.5, 0.5); },
         {{0, 0}, {1, 0}}},
        {"between, bounds crossed", {{0.5, -0.2}, {0.5, 0}}, false, [](auto& v) { v.PopulateFull(0.6, 0.4); }, {}},
        {"half: the larger mirror", {{0, 0.4}, {0.6, 0}}, false, [](auto& v) { v.PopulateHalf(0.5); }, {{1, 0}}},
        {"half: a tie lists the upper", {{0, 0.6}, {0.6, 0}}, false, [](auto& v) { v.PopulateHalf(0.5); }, {{0, 1}}},
        {"half by magnitude", {{0, -0.9}, {0.5, 0}}, true, [](auto& v) { v.PopulateHalf(0.8); }, {{0, 1}}},
        {"half of one cell", {{1}}, false, [](auto& v) { v.PopulateHalf(0); }, {}},
        {"row with its diagonal", {{1, 2}, {3, 4}}, false, [](auto& v) { v.PopulateRow(1); }, {{1, 0}, {1, 1}}},
        {"column", {{1, 2}, {3, 4}}, false, [](auto& v) { v.PopulateCol(0); }, {{0, 0}, {1, 0}}},
        {"no rows", {}, false, [](auto& v) { v.PopulateFull(-1e9); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::DoubleMatrixSortVector v(mtk::cells(row.matrix), row.absolute);
        row.populate(v);
        EXPECT_EQ(entries(v), row.cells);
    }
}

TEST(MatrixCellSort, OrderAndReading) {
    struct Row {
        const char* name;
        bool absolute, ascending;
        std::vector<double> values;
    };
    // With absolute set, -0.5 ranks as 0.5 and so falls between 0.2 and 0.9 in both directions.
    const Row rows[] = {
        {"ascending", false, true, {-0.5, 0.2, 0.9}},
        {"ascending by magnitude", true, true, {0.2, -0.5, 0.9}},
        {"descending", false, false, {0.9, 0.2, -0.5}},
        {"descending by magnitude", true, false, {0.9, -0.5, 0.2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::DoubleMatrixSortVector v(fw::Array2D<double>{{0.2, -0.5, 0.9}}, row.absolute);
        v.PopulateRow(0);
        v.Sort(row.ascending);
        std::vector<double> got;
        std::int64_t r = 0, c = 0;
        for (std::int64_t k = 0; k <= v.Bound(); ++k)
            got.push_back(v.GetSort(k, r, c));   // signed, whatever absolute says
        EXPECT_EQ(got, row.values);
    }

    // A cell equal to the limit counts, so 0.9, 0.7 and 0.5 make 3.
    auto falling = ranked(4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {0.9, 0.7, 0.5, 0.3});
    EXPECT_EQ(falling.CountAbove(0.5), 3);
    // Three cells reach 0.5 here too, yet the answer is 0 because the list opens with 0.3:
    // CountAbove needs a descending list.
    auto rising = ranked(4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {0.3, 0.5, 0.7, 0.9});
    EXPECT_EQ(rising.CountAbove(0.5), 0);
    // Entry 3 is cell (0, 3); slot 1 of its line holds the column.
    EXPECT_EQ(falling.GetSortArray()(3, 1), 3);

    // The row maxima are 0.8, 0.8 and 0.5, and the smallest of them is the answer. The matrix is
    // symmetric, so columns agree.
    tv::DoubleMatrixSortVector linked(
        fw::Array2D<double>{{0, 0.8, 0.2}, {0.8, 0, 0.5}, {0.2, 0.5, 0}}, false);
    EXPECT_EQ(linked.LinkedValRow(), 0.5);
    EXPECT_EQ(linked.LinkedValCol(), 0.5);
    tv::DoubleMatrixSortVector negative(fw::Array2D<double>{{0, -1}, {-2, 0}}, false);
    EXPECT_EQ(negative.LinkedValRow(), 0);
    // Without rows the answer is 1e21, which a caller must not take for a cell value.
    tv::DoubleMatrixSortVector empty(fw::Array2D<double>(), false);
    EXPECT_EQ(empty.LinkedValRow(), 1e21);
    EXPECT_EQ(empty.CountAbove(0), 0);
}

TEST(MatrixCellSort, Listings) {
    tv::OStream out(QStringLiteral("-0.00"), 1000);
    // A fixed line end keeps the expected strings the same on every platform.
    out.Seteol(QStringLiteral("\n"));
    // Positions are printed from 1, so cell (2, 4) appears as 3:5.
    ranked(5, {{2, 4}, {0, 1}}, {0.85, -12.5}).Dump(out);
    EXPECT_EQ(out.GetString(true), "  1:   0.85 3:5\n  2: -12.50 1:2\n");

    // The listing ends at 0.4, the first entry below 0.5, so the later 0.8 is not printed. The
    // limit is held against the magnitude, which lets -0.6 through.
    auto v = ranked(4, {{0, 1}, {1, 2}, {2, 3}, {0, 3}}, {0.9, -0.6, 0.4, 0.8});
    v.WriteSort(out, fw::Array<QString>{"a", "b", "c", "d"}, 0.5);
    EXPECT_EQ(out.GetString(true), "   1:  0.90 [1] a [2] b\n   2: -0.60 [2] b [3] c\n");
}

TEST(MatrixCellSort, CoverageAndChains) {
    // The odd start value shows whether the call writes k at all.
    std::int64_t k = -7;
    EXPECT_EQ(ranked(3, {{0, 1}, {1, 2}, {0, 2}}, {0.9, 0.7, 0.5}).AllAtLeastOneLink(k), 0.7);
    EXPECT_EQ(k, 1);
    k = -7;
    // Item 3 is in no link, so the value is 0, yet k still holds 1, the last entry that brought in
    // a new item.
    EXPECT_EQ(ranked(4, {{0, 1}, {1, 2}, {0, 2}}, {0.9, 0.7, 0.5}).AllAtLeastOneLink(k), 0);
    EXPECT_EQ(k, 1);
    k = -7;
    EXPECT_EQ(ranked(3, {}).AllAtLeastOneLink(k), 0);
    EXPECT_EQ(k, -7);

    struct Row {
        const char* name;
        int n;
        Cells links;
        std::optional<std::vector<std::int64_t>> chain;
    };
    // A link extends the chain only at an end. In the third case (1, 3) is passed over because 1
    // is already inside, and (2, 3) then appends 3. In the fourth, (2, 3) touches no end of 0, 1
    // and is dropped; (1, 2) appends 2, item 3 stays out, and there is no chain.
    const Row rows[] = {
        {"in order", 3, {{0, 1}, {1, 2}, {0, 2}}, std::vector<std::int64_t>{0, 1, 2}},
        {"entering at the front", 3, {{1, 2}, {0, 1}}, std::vector<std::int64_t>{0, 1, 2}},
        {"inner item skipped", 4, {{0, 1}, {1, 2}, {1, 3}, {2, 3}}, std::vector<std::int64_t>{0, 1, 2, 3}},
        {"two new items never start a chain", 4, {{0, 1}, {2, 3}, {1, 2}}, std::nullopt},
        {"one link", 2, {{0, 1}}, std::vector<std::int64_t>{0, 1}},
        {"one item", 1, {{0, 0}}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto chain = ranked(row.n, row.links).MakeChain();
        // Must stop the test on a mismatch, since both optionals are dereferenced below.
        ASSERT_EQ(chain.has_value(), row.chain.has_value());
        if (chain) {
            std::vector<std::int64_t> got;
            for (qsizetype i = 0; i < chain->count(); ++i)
                got.push_back((*chain)[i]);
            EXPECT_EQ(got, *row.chain);
        }
    }
    // Bounds 1 and 2 make a 2 x 3 matrix; the list is filled so that only the shape can refuse the
    // chain.
    tv::DoubleMatrixSortVector wide(fw::Array2D<double>(1, 2), false);
    wide.PopulateRow(0);
    EXPECT_FALSE(wide.MakeChain().has_value());
}

TEST(MatrixCellSort, LayoutMatrix) {
    tv::OStream out(QStringLiteral("0.00"), 1000);
    // The mirror entry (1, 0) leaves the 1 already set by (0, 1) alone, and the later link (1, 2)
    // gets the larger 1.25 on both sides.
    const auto l = ranked(3, {{0, 1}, {1, 0}, {1, 2}}).MakeLayoutMatrix(out);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Data, mtk::cells({{0, 1, 0}, {1, 0, 1.25}, {0, 1.25, 0}}));
    EXPECT_FALSE(out.GetString(true).isEmpty());   // the table comes before the decomposition
    EXPECT_EQ(l->EigenVec->Data.rows(), 3);

    const auto diagonal = ranked(2, {{1, 1}, {0, 1}}).MakeLayoutMatrix(out);
    EXPECT_EQ(diagonal->Data, mtk::cells({{0, 1.5}, {1.5, 1}}));

    tv::DoubleMatrixSortVector wide(fw::Array2D<double>(1, 2), false);
    EXPECT_FALSE(wide.MakeLayoutMatrix(out));
}

} // namespace
