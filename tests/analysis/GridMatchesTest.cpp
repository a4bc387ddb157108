#include <gtest/gtest.h>

#include "AnalysisFixtures.h"
#include "analysis/MatchMatrix.h"
#include "framework/core/Exceptions.h"
#include "numeric/Int16MatrixT.h"

namespace {

// Four elements and two mirrored rating constructs: (1, 5, 2, 4) and (5, 1, 4, 2).
fw::Ref<tv::Grid> mirrorGrid() { return tvtest::ratingsGrid({{0, 4, 1, 3}, {4, 0, 3, 1}}); }

TEST(GridMatches, ConstructMatrixHoldsBothPairings) {
    auto g = mirrorGrid();
    const auto m = g->MakeCMatchMatrix(false);
    EXPECT_FALSE(m->Upper);
    EXPECT_FLOAT_EQ(m->Data(0, 1), 25);    // as they stand
    EXPECT_FLOAT_EQ(m->Data(1, 0), 100);   // one turned over
    EXPECT_FLOAT_EQ(m->Data(0, 0), 25);    // each against its own reversal
    EXPECT_FLOAT_EQ(m->Data(1, 1), 25);
    EXPECT_EQ(m->Links->NewSort, g->CSort);

    const auto t = g->MakeCMatchMatrixT(1, false);
    EXPECT_EQ(t->at(0, 1), -10000);
    EXPECT_EQ(g->GetCMatchesD(false, false, 1), (fw::Array2D<double>{{100, -100}, {-100, 100}}));

    // Power 2: the root mean square of the distances.
    const auto p2 = g->MakeCMatchMatrix(2, false);
    EXPECT_NEAR(p2->Data(0, 1), 100 * (1 - std::sqrt((1 + 1 + 0.25 + 0.25) / 4)), 1e-4);
}

TEST(GridMatches, ElementMatrixAndWeights) {
    auto g = mirrorGrid();
    const auto m = g->MakeEMatchMatrix(false);
    EXPECT_TRUE(m->Upper);
    EXPECT_EQ(m->Data(2, 2), 100);
    // A (0, 4) and B (4, 0): distance 1 on both constructs.
    EXPECT_FLOAT_EQ(m->Data(0, 1), 0);
    EXPECT_FLOAT_EQ(m->Data(1, 0), 0);
    // A (0, 4) and C (1, 3): a quarter on both.
    EXPECT_FLOAT_EQ(m->Data(0, 2), 75);
    EXPECT_EQ(g->MakeEMatchMatrixT(1, false)->at(0, 2), 7500);

    for (std::int64_t k = 0; k < 2; ++k)
        g->Constructs->GetConstruct(k)->Weight = 0;
    const auto unweighed = g->MakeEMatchMatrix(true);
    EXPECT_EQ(unweighed->Data(0, 2), 0);
    EXPECT_EQ(unweighed->Data(3, 3), 100);
}

TEST(GridMatches, ArraysLeaveTheWindowsOrder) {
    auto g = mirrorGrid();
    // The user shows the constructs the other way round, the second reversed.
    g->CSort->data->at(0) = fw::Variant::fromInt64(1 + tv::kReversedFlag);
    g->CSort->data->at(1) = fw::Variant::fromInt64(0);
    g->Constructs->GetConstruct(1)->rev = true;
    const auto a = g->GetCMatchesS(false, false, 1);
    EXPECT_EQ(a(0, 1), -100.0f);   // in index order
    EXPECT_EQ(g->GetCSort(0), 1 + tv::kReversedFlag);
    EXPECT_EQ(g->GetCSort(1), 0);
    EXPECT_TRUE(g->Constructs->data->at(1).toRef<tv::Construct>()->rev);
}

TEST(GridMatches, AConstructShownReversedChangesNoCell) {
    // Identical first two constructs: 100 direct, 25 with one turned over,
    // whichever way the window shows them.
    auto g = tvtest::ratingsGrid({{0, 4, 1, 3}, {0, 4, 1, 3}, {4, 0, 3, 1}});
    const auto plain = g->MakeCMatchMatrix(false);
    const auto plainTable = g->MakeCMatchMatrixT(1.0, false);
    EXPECT_FLOAT_EQ(plain->Data(0, 1), 100);
    EXPECT_FLOAT_EQ(plain->Data(1, 0), 25);
    for (const std::int64_t shown : {std::int64_t(1), std::int64_t(2)}) {
        SCOPED_TRACE(shown);
        g->ResetSorts(true, true);
        g->CSort->data->at(shown) = fw::Variant::fromInt64(shown + tv::kReversedFlag);
        const auto m = g->MakeCMatchMatrix(false);
        const auto t = g->MakeCMatchMatrixT(1.0, false);
        for (std::int64_t i = 0; i < 3; ++i)
            for (std::int64_t j = 0; j < 3; ++j) {
                EXPECT_FLOAT_EQ(m->Data(i, j), plain->Data(i, j)) << i << ", " << j;
                if (i < j) {
                    EXPECT_EQ(t->at(i, j), plainTable->at(i, j)) << i << ", " << j;
                }
            }
    }
}

TEST(GridMatches, TablesOverNoItemsAreEmpty) {
    struct Row {
        const char* name;
        fw::Ref<tv::Grid> grid;
        fw::Array2D<double> elements, constructs;
    };
    const Row rows[] = {
        {"no elements", tvtest::ratingsGrid({{}}), {}, {{100}}},
        {"no constructs", tvtest::ratingsGrid({}, 2), {{100, 0}, {0, 100}}, {}},
        {"nothing", tvtest::ratingsGrid({}, 0), {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.grid->GetEMatchesD(false, false, 1), row.elements);
        EXPECT_EQ(row.grid->GetCMatchesD(false, false, 1), row.constructs);
        EXPECT_EQ(row.grid->MakeEMatchMatrixT(1, false)->Bound(), row.elements.rows() - 1);
        EXPECT_EQ(row.grid->MakeCMatchMatrixT(1, false)->Bound(), row.constructs.rows() - 1);
    }
}

TEST(GridMatches, PowerMustBePositive) {
    auto g = mirrorGrid();
    for (double power : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(power);
        EXPECT_THROW(g->GetEMatchesD(false, false, power), fw::InvalidArgumentException);
        EXPECT_THROW(g->MakeCMatchMatrix(power, false), fw::InvalidArgumentException);
    }
}

TEST(GridMatches, OneConstructAgainstItsReversal) {
    struct Row {
        const char* name;
        QList<int> values;
        float diagonal;
    };
    const Row rows[] = {
        {"middle of the scale", {2, 2, 2}, 100},
        {"the ends", {0, 4, 0}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tvtest::ratingsGrid({row.values});
        EXPECT_FLOAT_EQ(g->MakeCMatchMatrix(false)->Data(0, 0), row.diagonal);
        EXPECT_EQ(g->GetCMatchesD(false, false, 1), (fw::Array2D<double>{{100}}));
    }
}

} // namespace
