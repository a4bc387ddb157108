// The grid's array queries: names, identifiers, items and truth values as
// texts, selections as positions, match and value tables as reals.
#include <gtest/gtest.h>

#include "grid/Element.h"
#include "grid/GridException.h"
#include "grid/Ratings.h"
#include "grid/GridKeysKit.h"

namespace {

using tvtest::texts;

TEST(GridQueryArrays, TextLists) {
    auto g = tvtest::smallGrid();
    EXPECT_EQ(g->gGetA(texts({"E"})), (fw::Array<QString>{"Ann", "Ben", "Cara", "Dan"}));
    // The lower-case key works too; a construct's name is its two poles joined by a dash.
    EXPECT_EQ(g->gGetA(texts({"c"})).at(0), QStringLiteral("kind\u2014cruel"));
    EXPECT_TRUE(g->gGetA(texts({"Items"})).isEmpty());
    EXPECT_TRUE(g->gGetA(texts({"E", "1", "2", "3"})).isEmpty()) << "four or more: no list, no error";
    EXPECT_TRUE(tv::Grid::New()->gGetA(texts({"C"})).isEmpty());
    EXPECT_FALSE(g->gGetA(texts({"V", "0", "1"})).isEmpty()) << "the poles are labelled ranges";
    g->Constructs->GetConstruct(0)->SetValue(1, fw::Variant(QStringLiteral("?")));
    EXPECT_TRUE(g->gGetA(texts({"V", "0", "1"})).isEmpty()) << "a meta code has no truth values";
    // Calls of one, two and three keys that name no list. E with an index is a good call for gGet
    // but not here, as it gives one name and no array.
    for (const QStringList& call : {QStringList{"X"}, QStringList{"E", "1"}, QStringList{"W", "0", "0"}}) {
        SCOPED_TRACE(call.join(' ').toStdString());
        EXPECT_EQ(tvtest::failure([&] { g->gGetA(texts(call)); }),
                  "GridException: gGet(" + call.join(", ") + ")");
    }
    EXPECT_EQ(tvtest::failure([&] { g->gGetA({}); }), "GridException: gGet()");
}

TEST(GridQueryArrays, ItemsLeaveOutTheGridsOwnKeys) {
    tvtest::KeyedGrid k(tvtest::smallGrid());
    k.set({"I", "Mood", "calm"});
    k.set({"I", "Focus", "1,2"});
    // Focus is also a key of the grid's own, so the script's item is kept apart from it and listed
    // with a leading underscore. The setData below therefore does not overwrite it: the list shows
    // 1,2 and not 9,9.
    k.g->setData("Focus", "9,9");
    k.g->setData("UID", "u");
    EXPECT_EQ(k.g->gGetA(texts({"Items"})), (fw::Array<QString>{"Mood\tcalm", "_Focus\t1,2"}));
}

TEST(GridQueryArrays, Selections) {
    auto g = tvtest::smallGrid();
    g->Elements->GetElement(1)->setSelected(true);
    g->Elements->GetElement(3)->setSelected(true);
    EXPECT_EQ(g->gGetAI(texts({"SelectE", "true"})), (fw::Array<std::int64_t>{1, 3}));
    EXPECT_EQ(g->gGetAI(texts({"SelectE", "false"})), (fw::Array<std::int64_t>{0, 2}));
    EXPECT_TRUE(g->gGetAI(texts({"SelectC", "true"})).isEmpty());
    EXPECT_EQ(tvtest::failure([&] { g->gGetAI(texts({"SelectE"})); }), "GridException: gGet(SelectE)");
}

TEST(GridQueryArrays, MatchTablesAreSymmetricAndLeaveTheirOrderLists) {
    auto g = tvtest::smallGrid();
    g->Elements->GetElement(0)->setSelected(true);
    // Leaves one element and no construct in the order lists, so the counts of 4 and 3 read after
    // the query show that the query rebuilt both.
    g->SetSelectedSorts(true, true);
    const auto e = g->gGetA2D(texts({"MatchE", "false", "false", "1"}));
    ASSERT_EQ(e.rows(), 4);
    ASSERT_EQ(e.columns(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e(i, i), 100);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(e(i, j), e(j, i));
    }
    EXPECT_EQ(g->Getne(), 4);
    EXPECT_EQ(g->Getnc(), 3);
    const auto s = g->gGetA2S(texts({"MatchC", "true", "false", "1"}));
    EXPECT_EQ(s.rows(), 3);
    EXPECT_EQ(g->Getne(), 1) << "selected elements only";
    EXPECT_EQ(tvtest::failure([&] { g->gGetA2S(texts({"MatchX", "true", "false", "1"})); }),
              "GridException: gGet(MatchX, true, false, 1)");
}

TEST(GridQueryArrays, AConstructThatAgreesReversedMatchesNegatively) {
    auto g = tvtest::smallGrid();
    auto mirror = fw::Ref<tv::Ratings>::make();
    mirror->Constructor(g, 4, 1, 5, "a", "b", QString(), QString());
    // Stored values on a 1..5 scale run from 0 to 4, so 4 - v mirrors them: a stored 1 becomes 3.
    for (int i = 0; i < 4; ++i)
        mirror->SetValue(i, fw::Variant::fromInt64(4 - g->Constructs->GetConstruct(0)->Value(i).toInt64()));
    g->Constructs->Push(mirror);
    // The mirror is construct 3. No ResetSorts is needed after the push, because the query
    // rebuilds the order lists before it fills the table.
    const auto c = g->gGetA2D(texts({"MatchC", "false", "false", "1"}));
    EXPECT_LT(c(0, 3), 0);
}

TEST(GridQueryArrays, ValueTables) {
    auto g = tvtest::smallGrid({"a", "b", "c", "d", "e"});
    // An empty call gives the whole grid here, whereas gGetA refuses one. Rows are constructs and
    // columns are elements, with values scaled to -1..1.
    const auto all = g->gGetA2D({});
    EXPECT_EQ(all.rows(), 3);
    EXPECT_EQ(all.columns(), 5);
    EXPECT_EQ(all(0, 0), -1) << "stored 0 on 1..5";
    g->Elements->GetElement(4)->setSelected(true);
    // The first flag keeps selected elements only. Columns then count positions in the order list,
    // so column 0 is element 4.
    const auto some = g->gGetA2D(texts({"Grid", "true", "false"}));
    EXPECT_EQ(some.columns(), 1);
    EXPECT_EQ(some(0, 0), 1) << "stored 4 on 1..5";
    EXPECT_EQ(tvtest::failure([&] { g->gGetA2D(texts({"Grid", "true"})); }), "GridException: gGet(Grid, true)");
}

} // namespace
