// Data arrays, statistics and composite grids over a set of grids.
#include <gtest/gtest.h>

#include "analysis/AnalysisFixtures.h"
#include "analysis/GridVector.h"
#include "framework/core/Exceptions.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/OrderFlags.h"
#include "grid/Ratings.h"

namespace {

TEST(GridVectorData, ValuesWithAndWithoutCodesAreTheSame) {
    // One construct 1..5: "?", offset 4, offset 0 on three elements.
    auto a = tvtest::ratingsGrid({{0, 4, 0}});
    a->Constructs->GetConstruct(0)->SetValue(0, fw::Variant(QStringLiteral("?")));
    struct Row {
        const char* name;
        bool reversed;
        QList<double> coded;
    } rows[] = {
        {"as stored", false, {3, 5, 1}},
        // A construct shown reversed gives the values shown.
        {"shown reversed", true, {3, 1, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int form = 0; form < 2; ++form) {
            a->CSort->Empty();
            a->CSort->Push(fw::Variant::fromInt64(row.reversed ? tv::kReversedFlag : 0));
            auto set = tvtest::gridSet({a});
            fw::Ref<tv::Grid> first;
            fw::Array3D<std::uint8_t> codes;
            const fw::Array3D<double> v = form == 0 ? set->GetGridData(codes, first) : set->GetGridData(first);
            ASSERT_EQ(v.count(1), 1);
            ASSERT_EQ(v.count(2), 1);
            ASSERT_EQ(v.count(3), 3);
            for (int j = 0; j < 3; ++j)
                // The form without codes once gave the values scaled −1 … 1
                // (a script's "Data" cube differed by the command asking).
                EXPECT_EQ(v(0, 0, j), row.coded[j]) << j;
            if (form == 0) {
                EXPECT_EQ((QList<int>{codes(0, 0, 0), codes(0, 0, 1), codes(0, 0, 2)}), (QList<int>{1, 0, 0}));
            }
            ASSERT_TRUE(first);
            EXPECT_EQ(first->Elements->Count(), 3);
            // The copy names the poles the way round its values run.
            EXPECT_EQ(first->Constructs->GetConstruct(0)->GetEndStr(false, true),
                      row.reversed ? QStringLiteral("r0") : QStringLiteral("l0"));
            EXPECT_EQ(a->GetCSort(0), 0) << "order lists reset afterwards";
        }
    }
}

// The values of the coded form are each construct's own reading of the
// lined-up cell: as stored, shown reversed, a meta code at the midpoint,
// elements and constructs in another order in the second grid.
TEST(GridVectorData, CodedValuesAreEachConstructsOwnReading) {
    auto a = tvtest::ratingsGrid({{0, 4, 1}, {2, 3, 4}, {1, 1, 0}});
    auto b = tvtest::ratingsGrid({{3, 0, 2}, {4, 4, 1}, {0, 2, 3}});
    b->Constructs->GetConstruct(1)->SetValue(2, fw::Variant(QStringLiteral("*")));
    // b lists its elements and constructs the other way round.
    b->Elements->Reverse();
    b->Constructs->Reverse();
    // b stores as r0/l0 the construct a shows reversed.
    b->Constructs->GetConstruct(2)->Flip();
    b->ResetSorts(true, true);
    a->CSort->Empty();
    for (std::int64_t c : {std::int64_t(2), std::int64_t(0) + tv::kReversedFlag, std::int64_t(1)})
        a->CSort->Push(fw::Variant::fromInt64(c));
    auto set = tvtest::gridSet({a, b});
    // Each cell as the construct reads it, with the set lined up as the
    // data arrays line it up.
    ASSERT_EQ(set->ESame(true), 3);
    ASSERT_EQ(set->CSame(true), 3);
    QList<double> own;
    QList<int> ownCodes;
    for (const auto& g : {a, b})
        for (std::int64_t i = 0; i < 3; ++i) {
            const auto c = g->GetSConstruct(i);
            for (std::int64_t j = 0; j < 3; ++j) {
                std::uint8_t code = 0;
                const double v = c->GetVal(j, code);
                const double low = c->Ranges[0]->Min;
                const double high = c->Ranges[0]->Max;
                own << (code != 0 || !c->rev ? v : high + low - v);
                ownCodes << code;
            }
        }
    fw::Ref<tv::Grid> first;
    fw::Array3D<std::uint8_t> codes;
    const fw::Array3D<double> v = set->GetGridData(codes, first);
    QList<double> values;
    QList<int> valueCodes;
    for (std::int64_t k = 0; k < 2; ++k)
        for (std::int64_t i = 0; i < 3; ++i)
            for (std::int64_t j = 0; j < 3; ++j) {
                values << v(k, i, j);
                valueCodes << codes(k, i, j);
            }
    EXPECT_EQ(values, own);
    EXPECT_EQ(valueCodes, ownCodes);
    EXPECT_EQ(valueCodes.count(3), 1);   // the "*"
}

TEST(GridVectorData, CommonItemsOnlyAndEmptySets) {
    auto a = tvtest::ratingsGrid({{0, 1, 2}, {2, 2, 2}});
    auto b = tvtest::ratingsGrid({{4, 3, 2, 1}});
    b->Elements->GetElement(1)->name = QStringLiteral("Other");
    auto set = tvtest::gridSet({a, b});
    fw::Ref<tv::Grid> first;
    fw::Array3D<std::uint8_t> codes;
    const auto v = set->GetGridData(codes, first);
    EXPECT_EQ(v.count(1), 2);
    EXPECT_EQ(v.count(2), 1);   // l0/r0
    EXPECT_EQ(v.count(3), 2);   // E0, E2
    EXPECT_EQ(v(1, 0, 1), 3);   // b's E2: offset 2 on 1..5
    EXPECT_EQ(first->Elements->Count(), 2);
    EXPECT_EQ(first->Constructs->Count(), 1);

    tv::GridVector empty;
    fw::Ref<tv::Grid> untouched = a;
    fw::Array3D<std::uint8_t> none(1, 1, 1);
    const auto e = empty.GetGridData(none, untouched);
    EXPECT_EQ(e.count(1), 0);
    EXPECT_EQ(none.count(1), 0);
    EXPECT_EQ(none.count(3), 0);
    EXPECT_EQ(untouched.get(), a.get());
}

TEST(GridVectorData, Statistics) {
    auto set = tvtest::gridSet({tvtest::ratingsGrid({}, 10), tvtest::ratingsGrid({{0}, {0}}, 1),
                           tvtest::ratingsGrid({}, 14)});
    set->GetGrid(1)->Elements->Empty();
    for (int i = 0; i < 12; ++i)
        set->GetGrid(1)->AddElement1(QStringLiteral("X%1").arg(i), QString(), 1);
    std::int64_t minE = -1, maxE = -1, minC = -1, maxC = -1;
    double meanE = -1, meanC = -1;
    EXPECT_EQ(set->Statistics(minE, maxE, meanE, minC, maxC, meanC), 3);
    EXPECT_EQ(minE, 10);
    EXPECT_EQ(maxE, 14);
    EXPECT_EQ(meanE, 12);
    EXPECT_EQ(minC, 0);
    EXPECT_EQ(maxC, 2);
    EXPECT_NEAR(meanC, 2.0 / 3, 1e-12);
    tv::GridVector empty;
    EXPECT_EQ(empty.Statistics(minE, maxE, meanE, minC, maxC, meanC), 0);
    EXPECT_EQ(maxE + minC + maxC, 0);
    EXPECT_EQ(meanE + meanC, 0);
}

TEST(GridVectorComposite, AllElementsOverTheCommonConstructs) {
    // 5 + 7 elements, 3 common constructs (b has one more of its own).
    auto a = tvtest::ratingsGrid({{0, 1, 2, 3, 4}, {1, 1, 1, 1, 1}, {4, 4, 4, 4, 4}});
    auto b = tvtest::ratingsGrid({{0, 0, 0, 0, 0, 0, 0}, {2, 2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3, 3},
                                  {1, 1, 1, 1, 1, 1, 1}});
    a->setData(QStringLiteral("Name"), QStringLiteral("A"));
    b->setData(QStringLiteral("Name"), QStringLiteral("B"));
    a->Elements->GetElement(3)->Weight = 2.7;
    a->ESort->Empty();   // a selection in a window limits nothing
    auto set = tvtest::gridSet({a, b});
    auto c = set->MakeCompositeCSame(2 + 256);
    EXPECT_EQ(c->Elements->Count(), 12);
    EXPECT_EQ(c->Constructs->Count(), 3);
    EXPECT_EQ(c->Elements->GetElement(3)->note, QStringLiteral("A 4"));
    EXPECT_EQ(c->Elements->GetElement(3)->Weight, 2);
    EXPECT_EQ(c->Elements->GetElement(5)->note, QStringLiteral("B 1"));
    EXPECT_EQ(tvtest::column(c, 1), (QStringList{"1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2", "2"}));
    EXPECT_EQ(b->Getnc(), 4) << "construct lists reset";
    EXPECT_EQ(a->Getne(), 0) << "the element list as it was";
    EXPECT_THROW(tv::GridVector().MakeCompositeCSame(2), fw::OutOfBoundsException);
    EXPECT_THROW(tv::GridVector().MakeCompositeESame(2), fw::OutOfBoundsException);
}

// The mend: a rating from a construct matched with its poles the
// other way round is mirrored, and one on another scale rescaled.
TEST(GridVectorComposite, RatingsComeOntoTheCompositeScale) {
    auto a = tvtest::ratingsGrid({{0, 4}});
    auto b = tvtest::ratingsGrid({}, 2);
    tvtest::addRatings(b, QStringLiteral("r0"), QStringLiteral("l0"), QString(), {0, 1});   // poles swapped
    auto wide = tv::Grid::New();
    for (const char* n : {"E0", "E1"})
        wide->AddElement1(QLatin1String(n), QString(), 1);
    auto r = fw::Ref<tv::Ratings>::make();
    r->Constructor(wide, 2, 1, 9, QStringLiteral("r0"), QStringLiteral("l0"), QString(), QString());
    r->SetValue(0, fw::Variant::fromInt64(2));   // a quarter of 1..9
    r->SetValue(1, fw::Variant(QStringLiteral("?")));
    wide->Constructs->Push(r);
    for (const auto& g : {b, wide})
        g->ResetSorts(true, true);
    // a shows its construct reversed, so it matches b's and the wide grid's
    // swapped ones, whose ratings face the other way on the composite (a's
    // construct as stored).
    a->CSort->Empty();
    a->CSort->Push(fw::Variant::fromInt64(tv::kReversedFlag));
    auto set = tvtest::gridSet({a, b, wide});
    auto c = set->MakeCompositeCSame(2);
    ASSERT_EQ(c->Constructs->Count(), 1);
    EXPECT_EQ(tvtest::column(c, 0), (QStringList{"0", "4", "4", "3", "3", "?"}));
}

TEST(GridVectorComposite, ClassFlagsOnlyWhenAllAgree) {
    const struct Row {
        const char* name;
        int first, second;   // 0: not held
        bool set;
    } rows[] = {{"both hold 5", 5, 5, true}, {"one differs", 5, 4, false}, {"the second holds none", 5, 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto a = tvtest::ratingsGrid({{0, 1}});
        auto b = tvtest::ratingsGrid({{2, 3}});
        if (row.first)
            a->setData(QStringLiteral("ClassFlags"), fw::Variant::fromInt64(row.first));
        if (row.second)
            b->setData(QStringLiteral("ClassFlags"), fw::Variant::fromInt64(row.second));
        auto c = tvtest::gridSet({a, b})->MakeCompositeCSame(2);
        EXPECT_EQ(c->DataExists(QStringLiteral("ClassFlags")), row.set);
    }
}

TEST(GridVectorComposite, AllConstructsOverTheCommonElements) {
    auto a = tvtest::ratingsGrid({{0, 1, 2}, {4, 4, 4}});
    auto b = tvtest::ratingsGrid({{3, 2, 1, 0}});
    b->Elements->GetElement(0)->name = QStringLiteral("Zed");
    a->setData(QStringLiteral("Name"), QStringLiteral("A"));
    b->setData(QStringLiteral("Name"), QStringLiteral("B"));
    auto c = tvtest::gridSet({a, b})->MakeCompositeESame(2 + 256);
    EXPECT_EQ(c->Elements->Count(), 2);   // E1, E2
    EXPECT_EQ(c->Constructs->Count(), 3);
    EXPECT_EQ(c->Constructs->GetConstruct(2)->note, QStringLiteral("B 1"));
    EXPECT_EQ(tvtest::column(c, 2), (QStringList{"2", "1"}));
    EXPECT_EQ(b->Getne(), 4) << "element lists reset";
}

} // namespace
