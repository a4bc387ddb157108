// Sets of grids: the container, the common items with and without lining
// the order lists up, and the texts about the grids.
#include <gtest/gtest.h>

#include "analysis/GridVector.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "grid/Construct.h"
#include "analysis/AnalysisFixtures.h"
#include "grid/OrderFlags.h"
#include "util/VariantVector.h"

namespace {

using tvtest::addRatings;
using tvtest::smallGrid;

// Copies an order list into a plain list of numbers, so that one EXPECT_EQ compares length, order
// and marks together. A reversed construct shows up as its index plus kReversedFlag, and so never
// equals the plain index.
QList<std::int64_t> setOrder(const tv::VariantVector& v) {
    QList<std::int64_t> out;
    for (std::int64_t i = 0; i < v.Count(); ++i)
        out << v[i].toInt64();
    return out;
}

// With no grids the counts are 0, the texts and item lists are empty and a failed search gives a
// nil reference. Only access by index throws, because 0 already lies beyond the Bound of -1.
TEST(GridVector, EmptySet) {
    tv::GridVector set;
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.Bound(), -1);
    EXPECT_EQ(set.CSame(true), 0);
    EXPECT_EQ(set.ESame(true), 0);
    EXPECT_EQ(set.CompoundName(2, ", "), QString());
    EXPECT_EQ(set.GetGridItems("Name", true, "@").count(), 0);
    EXPECT_TRUE(set.FindGridByItem("Name", "x", false).isNil());
    EXPECT_EQ(set.GetDescriptor(true), QStringLiteral("0  grids, 0 constructs, 0 elements in common"));
    EXPECT_THROW(set.GetGrid(0), fw::OutOfBoundsException);
    EXPECT_THROW(set.Remove(0), fw::OutOfBoundsException);
}

// A lone grid has nothing to be compared with, so the count is simply the length of its order
// list: 2 here, although smallGrid has three constructs. CSame(true) must leave both the chosen
// order and the reversed mark as they were.
TEST(GridVector, OneGridKeepsItsSelection) {
    auto g = smallGrid();
    g->CSort->Empty();
    g->CSort->Push(fw::Variant::fromInt64(2));
    g->CSort->Push(fw::Variant::fromInt64(0 + tv::kReversedFlag));
    auto set = tvtest::gridSet({g});
    EXPECT_EQ(set->CSame(true), 2);
    EXPECT_EQ(setOrder(*g->CSort), (QList<std::int64_t>{2, tv::kReversedFlag}));
}

// Traces the rewriting of both order lists. Ann and Dan are a's elements 0 and 3 and b's elements
// 2 and 0, so a keeps {0, 3} and b becomes {2, 0}. Ben, Cara and Eve have no partner and leave the
// lists, though the elements themselves stay in their grids.
TEST(GridVector, LinesUpCommonItemsInTheFirstGridsOrder) {
    auto a = smallGrid({"Ann", "Ben", "Cara", "Dan"});
    auto b = smallGrid({"dan", "Eve", "ann"});   // names match ignoring case
    addRatings(b, "big", "small", QString(), {0, 0, 0});
    // b: constructs kind/cruel, calm/tense, slow/quick, big/small; a lists
    // them in reverse.
    a->CSort->Reverse();
    auto set = tvtest::gridSet({a, b});
    EXPECT_EQ(set->ESame(false), 2);
    EXPECT_EQ(setOrder(*b->ESort), (QList<std::int64_t>{0, 1, 2}));   // counting changes nothing
    EXPECT_EQ(set->ESame(true), 2);
    EXPECT_EQ(setOrder(*a->ESort), (QList<std::int64_t>{0, 3}));
    EXPECT_EQ(setOrder(*b->ESort), (QList<std::int64_t>{2, 0}));
    // The first grid's order rules here too: a lists 2, 1, 0, so b follows with 2, 1, 0. Its extra
    // construct big/small, index 3, has no partner and is left out.
    EXPECT_EQ(set->CSame(true), 3);
    EXPECT_EQ(setOrder(*a->CSort), (QList<std::int64_t>{2, 1, 0}));
    EXPECT_EQ(setOrder(*b->CSort), (QList<std::int64_t>{2, 1, 0}));
    // The first flag resets the element order and the second the construct order, each on its own.
    // Eve is therefore back in b's element list while the lined-up constructs stay as they are.
    set->ResetSorts(true, false);
    EXPECT_EQ(setOrder(*b->ESort), (QList<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(setOrder(*b->CSort), (QList<std::int64_t>{2, 1, 0}));
}

// The mark in the first grid's order list changes how its construct reads: kind/cruel taken
// reversed is cruel/kind. That is b's construct 1, not 0. It already stands that way round in b,
// so its entry carries no mark, while a's entry keeps its own.
TEST(GridVector, ReversedConstructMatchesItsMirrorOnly) {
    auto a = smallGrid();
    auto b = tv::Grid::New();
    b->AddElement1("Ann", QString(), 1);
    addRatings(b, "kind", "cruel", QString(), {0});
    addRatings(b, "cruel", "kind", QString(), {0});
    b->ResetSorts(true, true);
    a->CSort->Empty();
    a->CSort->Push(fw::Variant::fromInt64(0 + tv::kReversedFlag));
    auto set = tvtest::gridSet({a, b});
    EXPECT_EQ(set->CSame(true), 1);
    EXPECT_EQ(setOrder(*a->CSort), (QList<std::int64_t>{tv::kReversedFlag}));
    EXPECT_EQ(setOrder(*b->CSort), (QList<std::int64_t>{1}));   // listed plain
}

// With both poles empty the construct's name has to decide. Both grids start from smallGrid and
// get the same ratings, so the name is the only difference between the two rows.
TEST(GridVector, UnlabelledConstructsMatchByScaleAndName) {
    struct Row {
        const char* name;
        const char* first;
        const char* second;
        std::int64_t common;
    } rows[] = {{"same name", "size", "size", 1}, {"other name", "size", "weight", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto a = smallGrid();
        a->Constructs->Empty();
        addRatings(a, QString(), QString(), row.first, {0, 1, 2, 3});
        // The order list holds indices into the constructs, so it is rebuilt once the three old
        // constructs have given way to a single one.
        a->ResetSorts(true, true);
        auto b = smallGrid();
        b->Constructs->Empty();
        addRatings(b, QString(), QString(), row.second, {0, 1, 2, 3});
        b->ResetSorts(true, true);
        EXPECT_EQ(tvtest::gridSet({a, b})->CSame(false), row.common);
    }
}

// A match is not used up once it is taken. Ann and ann both find b's element 1, the first of its
// two equal names, so ESame counts 2 and b's list names element 1 twice. Code that walks a
// lined-up order list can't take its entries to be distinct.
TEST(GridVector, TwoEqualNamesShareOneMatch) {
    auto a = smallGrid({"Ann", "Ben", "ann"});
    auto b = smallGrid({"Cara", "Ann", "Ann"});
    auto set = tvtest::gridSet({a, b});
    EXPECT_EQ(set->ESame(true), 2);
    EXPECT_EQ(setOrder(*b->ESort), (QList<std::int64_t>{1, 1}));
}

// Grids made from one template list their items in the same order; the
// first match still decides when a grid repeats an item before its place
// or lacks one.
TEST(GridVector, ItemsInTheSameOrderMatchInPlaceUnlessAnEarlierOneMatches) {
    // otherOrder holds the index of the first match for each element of the first grid. In "repeat
    // before its place" Ben is found at 0 and not at 2, giving {1, 0}; in "earlier equal text" ann
    // at 0 wins over the exact Ann at 1, giving {0, 2}.
    struct Row {
        const char* name;
        QStringList first;
        QStringList other;
        std::int64_t common;
        QList<std::int64_t> otherOrder;
    } rows[] = {
        {"same order", {"Ann", "Ben"}, {"Ann", "Ben"}, 2, {0, 1}},
        {"more items after", {"Ann", "Ben"}, {"ann", "BEN", "Ann"}, 2, {0, 1}},
        {"repeat before its place", {"Ann", "Ben"}, {"Ben", "Ann", "Ben"}, 2, {1, 0}},
        {"earlier equal text", {"Ann", "Ben"}, {"ann", "Ann", "Ben"}, 2, {0, 2}},
        {"fewer items", {"Ann", "Ben", "Cara"}, {"Ann", "Ben"}, 2, {0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto a = smallGrid(row.first);
        auto b = smallGrid(row.other);
        auto set = tvtest::gridSet({a, b});
        EXPECT_EQ(set->ESame(true), row.common);
        EXPECT_EQ(setOrder(*b->ESort), row.otherOrder);
        EXPECT_EQ(set->CSame(true), 3);   // the same constructs in the same order
        EXPECT_EQ(setOrder(*b->CSort), (QList<std::int64_t>{0, 1, 2}));
    }
}

// Lining constructs up gives each first-grid construct the match the other
// grid's own lookup finds for it, whether the texts are the same as they
// stand, differ in letter case, carry the construct's name or show a
// pole's value.
TEST(GridVector, LinedUpConstructsAreTheMatchesEachFindsOnItsOwn) {
    struct Poles {
        QString left, right, name;
    };
    // common and otherOrder are written out by hand, and the loop also works out the matches
    // through SameConstruct. The two checks together catch a lookup and a lining up that agree
    // with each other on a wrong answer.
    struct Row {
        const char* name;
        QList<Poles> first;
        bool firstReversed;
        QList<Poles> other;
        std::int64_t common;
        QList<std::int64_t> otherOrder;
    } rows[] = {
        {"same texts", {{"kind", "cruel", ""}, {"calm", "tense", ""}}, false,
         {{"kind", "cruel", ""}, {"calm", "tense", ""}}, 2, {0, 1}},
        {"letter case", {{"kind", "cruel", ""}, {"calm", "tense", ""}}, false,
         {{"Kind", "CRUEL", ""}, {"calm", "Tense", ""}}, 2, {0, 1}},
        {"an earlier text in other letters", {{"kind", "cruel", ""}, {"calm", "tense", ""}}, false,
         {{"KIND", "cruel", ""}, {"kind", "cruel", ""}, {"calm", "tense", ""}}, 2, {0, 2}},
        {"with the construct's name", {{"kind", "cruel", "mood"}}, false, {{"kind", "cruel", "MOOD"}}, 1, {0}},
        {"name on one side only", {{"kind", "cruel", "mood"}}, false, {{"kind", "cruel", ""}}, 0, {}},
        {"a pole shown by its value", {{"", "cruel", ""}}, false, {{"1", "cruel", ""}}, 1, {0}},
        {"shown reversed", {{"kind", "cruel", ""}}, true, {{"kind", "cruel", ""}, {"cruel", "kind", ""}}, 1, {1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto make = [](const QList<Poles>& poles) {
            auto g = smallGrid();
            g->Constructs->Empty();
            for (const Poles& p : poles)
                addRatings(g, p.left, p.right, p.name, {0, 1, 2, 3});
            g->ResetSorts(true, true);
            return g;
        };
        auto a = make(row.first);
        auto b = make(row.other);
        // Set after make has reset the order lists, since a reset would put the plain index back.
        // The construct now reads cruel/kind and has to find the other grid's construct 1.
        if (row.firstReversed)
            (*a->CSort)[0] = fw::Variant::fromInt64(0 + tv::kReversedFlag);
        // Gathered before CSame(true) runs, because that call drops unmatched constructs from a's
        // order list, and GetSConstruct reads through this list. Done afterwards, the loop would
        // pass over the very constructs that found no match. A negative result from SameConstruct
        // means none was found.
        QList<std::int64_t> ownMatches;
        for (std::int64_t i = 0; i < a->Getnc(); ++i) {
            const std::int64_t m = b->SameConstruct(a->GetSConstruct(i));
            if (m >= 0)
                ownMatches << m;
        }
        EXPECT_EQ(tvtest::gridSet({a, b})->CSame(true), row.common);
        EXPECT_EQ(setOrder(*b->CSort), row.otherOrder);
        EXPECT_EQ(setOrder(*b->CSort), ownMatches);
    }
}

// The grid is pushed after the second set has been built, so a copy taken at construction would
// still be empty here. Sharing works both ways: emptying one set empties the other.
TEST(GridVector, SharingConstructorSharesTheEntries) {
    auto a = smallGrid();
    auto set = fw::Ref<tv::GridVector>::make();
    tv::GridVector shared(set);
    set->Push(a);
    EXPECT_EQ(shared.Count(), 1);
    EXPECT_EQ(shared.GetGrid(0).get(), a.get());
    EXPECT_EQ(shared[0].get(), a.get());
    shared.Empty();
    EXPECT_EQ(set->Count(), 0);
}

// The map leads from a grid's path to its index in the set. In the order a, c, b the first grid
// enters as 0; c at index 1 has no file and b at index 2 repeats a's path, so both go to the list
// instead. The first grid with a path keeps the entry.
TEST(GridVector, GridMapListsDuplicatesAndGridsWithoutFile) {
    auto a = smallGrid();
    auto b = smallGrid();
    auto c = smallGrid();
    a->setitsFile(fw::FolderItem::fromNativePath("/tmp/sets/one.tgrid"));
    b->setitsFile(fw::FolderItem::fromNativePath("/tmp/sets/one.tgrid"));
    auto set = tvtest::gridSet({a, c, b});
    fw::Array<std::int64_t> listed;
    const auto map = set->GetGridMap(listed, {});
    EXPECT_EQ(map->count(), 1);
    EXPECT_EQ(map->value(a->Path()).toInt64(), 0);
    EXPECT_EQ(listed, (fw::Array<std::int64_t>{1, 2}));
}

TEST(GridVector, ItemsNamesAndDescriptor) {
    auto a = smallGrid({"Ann", "Ben", "Cara", "Dan", "Eve"});
    auto b = smallGrid({"Ann", "Ben", "Cara", "Dan", "Eve"});
    auto c = smallGrid({"Ann", "Ben", "Cara", "Dan", "Eve", "Fay"});
    a->setData("Name", "First");
    b->setData("Name", "Second");
    c->setData("Name", "Third");
    auto set = tvtest::gridSet({a, b, c});
    EXPECT_EQ(set->GetGridItems("Name", true, "@"), (fw::Array<QString>{"First@0", "Second@1", "Third@2"}));
    // Given indices, the items come in the order asked for, not in the order of the set, and
    // without the flag no "@" and index are added.
    EXPECT_EQ(set->GetGridItems(fw::Array<std::int64_t>{2, 0}, "Name", false, "@"),
              (fw::Array<QString>{"Third", "First"}));
    EXPECT_EQ(set->CompoundName(2, ", "), QStringLiteral("First, Second, Third"));
    EXPECT_EQ(set->FindGridByItem("Name", "second", false).get(), b.get());
    // The last argument lets part of the text suffice: "th" finds Third with it and nothing
    // without it. Letter case is ignored either way.
    EXPECT_EQ(set->FindGridByItem("Name", "th", true).get(), c.get());
    EXPECT_TRUE(set->FindGridByItem("Name", "th", false).isNil());
    // 3 + 3 + 3 constructs, but 3 × 4 wanted: give each grid one more.
    for (const auto& g : {a, b, c}) {
        // The grid's own name serves as the second pole, so the three new constructs differ from
        // each other. They raise the total to 12 but leave the constructs in common at 3.
        addRatings(g, "new", g->Data("Name").toString(), QString(), {});
        g->ResetSorts(true, true);
    }
    // The flag chooses which items are totalled; the other kind is counted as common. True gives 3
    // × 4 constructs and the 5 shared elements, since Fay is in c alone; false gives 5 + 5 + 6
    // elements and 3 shared constructs.
    EXPECT_EQ(set->GetDescriptor(true), QStringLiteral("3  grids, 12 constructs, 5 elements in common"));
    EXPECT_EQ(set->GetDescriptor(false), QStringLiteral("3  grids, 16 elements, 3 constructs in common"));
}

} // namespace
