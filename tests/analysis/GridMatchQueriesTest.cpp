#include <gtest/gtest.h>

#include "AnalysisFixtures.h"
#include "framework/core/Random.h"
#include "util/GeneralUConstants.h"

namespace {

// Elements E0.., rating constructs 1..5 with the given stored offsets.
fw::Ref<tv::Grid> grid(const QList<QList<int>>& rows) { return tvtest::ratingsGrid(rows, 0); }

std::vector<QString> texts(const tv::VariantVector& v) {
    std::vector<QString> out;
    for (std::int64_t i = 0; i <= v.Bound(); ++i)
        out.push_back(v[i].toString());
    return out;
}

TEST(GridMatchQueries, PairsAboveAThreshold) {
    auto g = grid({{0, 4, 1, 3}, {4, 0, 3, 1}});
    auto pairs = fw::Ref<tv::VariantVector>::make();
    auto values = fw::Ref<tv::VariantVector>::make();
    EXPECT_EQ(g->GetMatches(90, true, -2, 0, pairs, values).toInt64(), 1);
    EXPECT_EQ(texts(*pairs), std::vector<QString>{"0\t16385"});
    EXPECT_EQ((*values)[0].toDouble(), 100);

    pairs->Push(fw::Variant("kept"));
    EXPECT_EQ(g->GetMatches(101, true, -2, 0, pairs, values).toInt64(), 0);
    EXPECT_EQ(texts(*pairs), (std::vector<QString>{"0\t16385", "kept"}));
    EXPECT_EQ(g->GetMatches(101, true, -2, 0, {}, {}).toString(), "");

    // Every pair at threshold 0: both pairings of each construct pair, half
    // the element pairs; one item meets each other item once.
    struct Row {
        const char* name;
        bool constructs;
        std::int64_t item;
        std::int64_t count;
    };
    auto three = grid({{0, 4, 1, 3}, {4, 0, 3, 1}, {2, 2, 2, 2}});
    const Row rows[] = {
        {"all construct pairs", true, -2, 6},
        {"all element pairs", false, -2, 6},
        {"one construct", true, 0, 2},
        {"the construct before the last", true, -1, 2},
        {"the last element", false, -1, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto list = fw::Ref<tv::VariantVector>::make();
        EXPECT_EQ(three->GetMatches(0, row.constructs, row.item, 0, list, {}).toInt64(), row.count);
        EXPECT_EQ(list->Bound() + 1, row.count);
    }
    auto list = fw::Ref<tv::VariantVector>::make();
    three->GetMatches(0, false, -1, 0, list, {});
    EXPECT_TRUE(list->data->at(0).toString().contains("3"));   // pairs of element 3

    // One pair drawn at random, repeatably once the generator is seeded.
    tv::GeneralU::gRandom->setSeed(7);
    const QString drawn = g->GetMatches(90, true, -2, 0, {}, {}).toString();
    EXPECT_EQ(drawn, "0\t16385\t100");
}

TEST(GridMatchQueries, OrderListsAndReversalsStay) {
    auto g = grid({{0, 4, 1, 3}, {4, 0, 3, 1}, {2, 2, 2, 2}});
    g->ESort->data->at(0) = fw::Variant::fromInt64(3);
    g->ESort->data->at(3) = fw::Variant::fromInt64(0);
    g->CSort->data->at(2) = fw::Variant::fromInt64(2 + tv::kReversedFlag);
    g->GetSConstruct(2);   // the window reads it reversed
    auto list = fw::Ref<tv::VariantVector>::make();
    g->GetMatches(0, true, -2, 1, list, {});
    g->GetMatches(0, false, 1, 2, list, {});
    EXPECT_EQ(g->GetESort(0), 3);
    EXPECT_EQ(g->GetESort(3), 0);
    EXPECT_EQ(g->GetCSort(2), 2 + tv::kReversedFlag);
    EXPECT_TRUE(g->Constructs->data->at(2).toRef<tv::Construct>()->rev);
}

TEST(GridMatchQueries, ExchangeMatch) {
    struct Row {
        const char* name;
        fw::Ref<tv::Grid> a, b;
        double match;
    };
    const Row rows[] = {
        {"itself", grid({{0, 4, 1}, {1, 1, 2}}), grid({{0, 4, 1}, {1, 1, 2}}), 100},
        {"a full scale apart", grid({{0, 0}, {4, 4}}), grid({{4, 4}, {0, 0}}), 0},
        {"a quarter apart", grid({{0, 0}}), grid({{1, 1}}), 75},
        {"other shape", grid({{0, 0}}), grid({{1, 1, 1}}), 0},
        {"no elements", grid({{}}), grid({{}}), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(row.a->GetExchangeMatch(row.b, 1), row.match);
    }
    fw::Array<double> v{-1, -1};
    grid({{0, 4}, {1, 2}})->GetExchangeMatchVector(grid({{4, 4}, {1, 2}}), 2, v);
    EXPECT_DOUBLE_EQ(v[0], 0.5);
    EXPECT_DOUBLE_EQ(v[1], 0);
    fw::Array<double> untouched{-1};
    grid({{0}})->GetExchangeMatchVector(grid({{0, 1}}), 1, untouched);
    EXPECT_EQ(untouched[0], -1);
}

TEST(GridMatchQueries, OneItemAndBestMatches) {
    auto g = grid({{0, 4, 1, 3}, {4, 0, 3, 1}, {2, 2, 2, 2}});
    const auto e = g->GetEMatchA(0, 1, false);
    EXPECT_EQ(e[0], 100);
    fw::Array<bool> flags{true};
    const auto c = g->GetCMatchA(flags, 0, 1, false);
    ASSERT_EQ(flags.count(), 3);
    EXPECT_EQ(c[0], 100);
    EXPECT_FALSE(flags[0]);
    EXPECT_EQ(c[1], 100);   // the mirror image, reversed
    EXPECT_TRUE(flags[1]);
    const auto listed = g->GetCMatchA(flags, 0, fw::Array<std::int64_t>{1}, 1, false);
    EXPECT_EQ(listed.count(), 1);

    for (std::int64_t i = 0; i < g->Elements->Count(); ++i)
        g->Elements->GetElement(i)->Weight = 0;
    fw::Array<bool> kept{true, true, true};
    const auto none = g->GetCMatchA(kept, 0, 1, true);
    EXPECT_EQ(none[1], 0);
    EXPECT_TRUE(kept[1]);   // nothing weighed: the flag stays

    // The best element of this grid for element 1 of the other (values 4, 0, 2).
    auto other = grid({{0, 4}, {4, 0}, {2, 2}});
    double best = 0;
    EXPECT_EQ(g->GetBestEMatch(other, 1, best, 1), 1);
    EXPECT_EQ(best, 100);
    // Under a selection only the selected elements are candidates.
    g->ESort->Empty();
    g->ESort->Push(fw::Variant::fromInt64(3));
    g->ESort->Push(fw::Variant::fromInt64(2));
    EXPECT_EQ(g->GetBestEMatch(other, 1, best, 1), 3);
    EXPECT_EQ(grid({{}})->GetBestEMatch(other, 0, best, 1), 0);
    EXPECT_EQ(best, -1);

    g->ResetSorts(true, true);
    auto mirror = grid({{4, 0, 3, 1}, {2, 2, 2, 2}});
    // Construct 0 reversed reaches 100 first; its direct twin 1 only ties.
    EXPECT_EQ(g->GetBestCMatch(mirror->Constructs->GetConstruct(0), best, 1), tv::kReversedFlag);
    EXPECT_EQ(best, 100);
    EXPECT_EQ(g->GetBestCMatch(mirror->Constructs->GetConstruct(1), best, 1), 2);
}

} // namespace
