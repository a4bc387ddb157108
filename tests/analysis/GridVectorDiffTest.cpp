// The difference grid of two grids: pairing, distances, per cent matches and
// the order lists sorted in step.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/GridVector.h"
#include "grid/Construct.h"
#include "analysis/AnalysisFixtures.h"
#include "grid/Element.h"
#include "grid/OrderFlags.h"
#include "util/VariantVector.h"

namespace {

// The rating grid of the analysis fixtures with its elements named.
fw::Ref<tv::Grid> diffGrid(const QList<QList<int>>& rows, const QStringList& elements = {"Ann", "Ben", "Cara", "Dan"}) {
    auto g = tvtest::ratingsGrid(rows);
    for (qsizetype i = 0; i < elements.size(); ++i)
        g->Elements->GetElement(i)->name = elements[i];
    return g;
}

QList<double> matchValues(const tv::VariantVector& v) {
    QList<double> out;
    for (std::int64_t i = 0; i < v.Count(); ++i)
        out << v[i].toDouble();
    return out;
}

struct DiffPair {
    fw::Ref<tv::Grid> a, b;
    tv::GridVector set;
    DiffPair(const fw::Ref<tv::Grid>& first, const fw::Ref<tv::Grid>& second) : a(first), b(second) {
        set.Push(a);
        set.Push(b);
    }
};

TEST(GridVectorDiff, IdenticalGridsMatchFully) {
    const QList<QList<int>> rows{{0, 1, 2, 3}, {4, 3, 2, 1}, {2, 2, 0, 4}};
    DiffPair p(diffGrid(rows), diffGrid(rows));
    fw::Ref<tv::VariantVector> em, cm;
    double overall = 0;
    auto d = p.set.MakeDiffGrid(0, 1, true, true, true, 1, em, cm, overall);
    ASSERT_TRUE(d);
    EXPECT_EQ(overall, 100);
    EXPECT_EQ(matchValues(*em), (QList<double>{100, 100, 100, 100}));
    EXPECT_EQ(matchValues(*cm), (QList<double>{100, 100, 100}));
    for (std::int64_t c = 0; c < d->Getnc(); ++c)
        for (std::int64_t e = 0; e < d->Getne(); ++e)
            EXPECT_EQ(d->GetSConstruct(c)->GetNum(e), -1);
    EXPECT_EQ(d->GetSElement(0)->name, QStringLiteral("Ann"));
}

// One construct at opposite ends for every element, the other four equal.
TEST(GridVectorDiff, ConsensusOfOneOppositeConstruct) {
    struct Row {
        const char* name;
        double power;
        double element;
    } rows[] = {{"power 1", 1, 80}, {"power 2", 2, 100 * (1 - std::sqrt(0.2))}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QList<QList<int>> same{{1, 2, 3, 1}, {0, 0, 0, 0}, {2, 2, 2, 2}, {3, 1, 0, 4}, {1, 1, 1, 1}};
        QList<QList<int>> other = same;
        other[1] = {4, 4, 4, 4};
        DiffPair p(diffGrid(same), diffGrid(other));
        fw::Ref<tv::VariantVector> em, cm;
        double overall = 0;
        auto d = p.set.MakeDiffGrid(0, 1, true, true, true, row.power, em, cm, overall);
        ASSERT_TRUE(d);
        EXPECT_NEAR(overall, row.element, 1e-9);
        ASSERT_EQ(em->Count(), 4);
        for (std::int64_t e = 0; e < 4; ++e)
            EXPECT_NEAR((*em)[e].toDouble(), row.element, 1e-9);
        // Construct rows: constructs sorted best first, the opposite one last,
        // with all three order lists following.
        ASSERT_EQ(cm->Count(), 5);
        EXPECT_EQ((*cm)[4].toDouble(), 0);
        EXPECT_EQ((*cm)[0].toDouble(), 100);
        EXPECT_EQ(p.a->GetCSort(4), 1);
        EXPECT_EQ(p.b->GetCSort(4), 1);
        EXPECT_EQ(d->GetCSort(4), 1);
        EXPECT_EQ(d->GetSConstruct(4)->GetNum(0), 1);
    }
    EXPECT_EQ(QString::number(100 * (1 - std::sqrt(0.2)), 'f', 2), QStringLiteral("55.28"));
}

TEST(GridVectorDiff, BestMatchesPairTheRowItems) {
    // B holds A's elements under other names and in another order, Dan twice.
    auto a = diffGrid({{0, 1, 2, 4}, {0, 2, 4, 1}});
    auto b = diffGrid({{4, 2, 1, 0, 4}, {1, 4, 2, 0, 1}}, {"Dan2", "Cara2", "Ben2", "Ann2", "Dan3"});
    DiffPair p(a, b);
    fw::Ref<tv::VariantVector> em, cm;
    double overall = 0;
    auto d = p.set.MakeDiffGrid(0, 1, false, true, false, 1, em, cm, overall);
    ASSERT_TRUE(d);
    EXPECT_EQ(matchValues(*em), (QList<double>{100, 100, 100, 100}));
    EXPECT_EQ(matchValues(*cm), (QList<double>{100, 100}));
    EXPECT_EQ(overall, 100);
    // Each of A's elements has its twin in B (Dan the first of two equal ones).
    for (std::int64_t k = 0; k < 4; ++k)
        EXPECT_EQ(p.b->GetESort(k), (QList<std::int64_t>{3, 2, 1, 0}[p.a->GetESort(k)]));
}

TEST(GridVectorDiff, ConstructMatchingBetterReversedIsTakenReversed) {
    // B's second construct is A's second mirrored; B's elements are A's in
    // another order, with one more.
    auto a = diffGrid({{0, 1, 2, 4}, {0, 2, 4, 1}});
    auto b = diffGrid({{4, 2, 1, 0, 4}, {3, 0, 2, 4, 0}}, {"Dan", "Cara", "Ben", "Ann", "Eve"});
    DiffPair p(a, b);
    fw::Ref<tv::VariantVector> em, cm;
    double overall = 0;
    auto d = p.set.MakeDiffGrid(0, 1, true, false, true, 1, em, cm, overall);
    ASSERT_TRUE(d);
    EXPECT_EQ(matchValues(*cm), (QList<double>{100, 100}));
    EXPECT_EQ(overall, 100);   // compared reversed: no difference anywhere
    for (std::int64_t k = 0; k < 2; ++k)
        EXPECT_EQ(p.b->GetCSort(k), p.a->GetCSort(k) == 1 ? 1 + tv::kReversedFlag : 0);
}

TEST(GridVectorDiff, NoCellToCompareGivesNoGrid) {
    // No element in common: nothing to average over, no grid.
    DiffPair p(diffGrid({{0, 1, 2, 3}}), diffGrid({{0, 1}}, {"Xena", "Yuri"}));
    fw::Ref<tv::VariantVector> em, cm;
    double overall = -1;
    EXPECT_TRUE(p.set.MakeDiffGrid(0, 1, true, true, true, 1, em, cm, overall).isNil());
    EXPECT_EQ(overall, 0);
    EXPECT_EQ(em->Count(), 0);
}

} // namespace
