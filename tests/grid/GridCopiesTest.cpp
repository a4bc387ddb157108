/*
 * Checks the ways a grid is copied or filled: sorted copies and frames, single appended items, a
 * copy through the native text, a copy in memory, contents moved from another grid, and reading
 * broken text. ordered() gives a grid whose order lists differ from its storage order, so a copy
 * that follows the wrong one is noticed. The order lists are separate from the element and
 * construct lists, and several checks tell the two counts apart. The last test covers the name map
 * and the question whether all constructs are ratings.
 */
#include <gtest/gtest.h>

#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "util/cText.h"

namespace {

using tvtest::column;

// Five elements e0..e4 (weights 1, 0.5, 2.7, 1, 1, notes "n"), element order
// 4 0 2, construct order 2 then 0 marked reversed, and own "C"/"Cs" words.
fw::Ref<tv::Grid> ordered() {
    auto g = tvtest::smallGrid({"e0", "e1", "e2", "e3", "e4"});
    g->Elements->GetElement(1)->Weight = 0.5;
    g->Elements->GetElement(2)->Weight = 2.7;
    g->Elements->SetNote("n");
    g->Constructs->SetNote("cn");
    g->setData("C", "item");
    g->setData("Cs", "items");
    g->setData("Focus", "1,2");
    tv::VariantVector eorder, corder;
    for (int e : {4, 0, 2})
        eorder.Push(fw::Variant::fromInt64(e));
    // An entry is a construct index with the flag added when it is reversed, so the flag alone
    // means construct 0 reversed. Construct 1 is left out of the order, as are elements 1 and 3.
    for (std::int64_t c : {std::int64_t(2), tv::kReversedFlag})
        corder.Push(fw::Variant::fromInt64(c));
    g->InitESort(eorder);
    g->InitCSort(corder);
    return g;
}

TEST(GridCopies, SortedCloneAndFramesFollowTheOrderLists) {
    auto g = ordered();
    auto clone = g->CloneSortedGrid();
    auto withElements = g->MakeGrid(true);
    auto withConstructs = g->MakeGrid(false);

    for (auto* copy : {&clone, &withElements}) {
        const auto n = (*copy)->Elements->GetNames();
        EXPECT_EQ(QStringList(n.begin(), n.end()), (QStringList{"e4", "e0", "e2"}));
        EXPECT_EQ((*copy)->Elements->GetElement(2)->Weight, 2.7);
        // Sorted copies drop the notes but keep the weights with their fractions.
        EXPECT_EQ((*copy)->Elements->GetElement(0)->note, QString());
        EXPECT_EQ((*copy)->Data("Cs").toString(), QStringLiteral("items"));
        // The grid's own words travel with the copy, its own Focus text does not: the copy answers
        // with the default instead of "1,2".
        EXPECT_EQ((*copy)->Data("Focus").toString(), QStringLiteral("567,25,25,100,62,1.0"));
        EXPECT_EQ((*copy)->Classes->Count(), 0);
    }
    ASSERT_EQ(clone->Constructs->Count(), 2);
    // The expected column is picked by hand in element order 4, 0, 2. The clone's construct 0 is
    // construct 2 of g, as the construct order says.
    EXPECT_EQ(column(clone, 0), column(g, 2).mid(4, 1) + column(g, 2).mid(0, 1) + column(g, 2).mid(2, 1));
    EXPECT_EQ(column(clone, 1), column(g, 0).mid(4, 1) + column(g, 0).mid(0, 1) + column(g, 0).mid(2, 1));
    EXPECT_EQ(clone->Constructs->GetConstruct(0)->note, QString());
    EXPECT_EQ(clone->Getne(), 3);
    // The clone has a fresh order: entry 1 is a plain 1, without the reversed flag the source had
    // there.
    EXPECT_EQ(clone->GetCSort(1), 1);

    EXPECT_EQ(withElements->Constructs->Count(), 0);
    EXPECT_EQ(withConstructs->Elements->Count(), 0);
    ASSERT_EQ(withConstructs->Constructs->Count(), 2);
    // A frame of constructs has no elements, so its constructs hold no values.
    EXPECT_EQ(withConstructs->Constructs->GetConstruct(0)->Count(), 0);
    EXPECT_EQ(withConstructs->Constructs->GetConstruct(0)->LHP(), QStringLiteral("slow"));
    // The frames contain items, but their order lists are empty. Getne and Getnc count those
    // lists, not the items.
    EXPECT_EQ(withElements->Getne() + withElements->Getnc() + withConstructs->Getnc(), 0);
}

TEST(GridCopies, AppendedItemsTakeTheSourceOrder) {
    auto g = ordered();
    auto frame = g->MakeGrid(true);
    // The 0 is a storage index, not a place in the construct order, where construct 2 comes first.
    // The order lists only three elements, so the new construct gets three values.
    g->CloneSortedConstruct(g, 0, "from g");   // appended to g itself: values in g's element order
    auto appended = g->Constructs->GetConstruct(3);
    EXPECT_EQ(appended->note, QStringLiteral("from g"));
    // The order list marks construct 0 as reversed, but that mark does not become rev on the copy.
    EXPECT_FALSE(appended->rev);
    EXPECT_EQ(column(g, 3), column(g, 0).mid(4, 1) + column(g, 0).mid(0, 1) + column(g, 0).mid(2, 1));

    auto target = g->MakeGrid(false);   // constructs 2 and 0, no elements
    // These are storage indexes as well: element 1 is copied although the element order leaves it
    // out.
    for (std::int64_t i : {1, 2})
        target->CloneSortedElement(g, i, "src");
    const auto n = target->Elements->GetNames();
    EXPECT_EQ(QStringList(n.begin(), n.end()), (QStringList{"e1", "e2"}));
    // Appending a single element cuts its weight to a whole number, 0.5 to 0 and 2.7 to 2, unlike
    // the sorted copies above, which keep 2.7.
    EXPECT_EQ(target->Elements->GetElement(0)->Weight, 0.0);
    EXPECT_EQ(target->Elements->GetElement(1)->Weight, 2.0);
    EXPECT_EQ(target->Elements->GetElement(1)->note, QStringLiteral("src"));
    // The element brings its values in g's construct order, 2 then 0, which is also how the
    // target's constructs were made, so each value lands in the matching construct.
    EXPECT_EQ(column(target, 0), (QStringList{column(g, 2)[1], column(g, 2)[2]}));
    EXPECT_EQ(column(target, 1), (QStringList{column(g, 0)[1], column(g, 0)[2]}));
    EXPECT_EQ(target->Getne(), 0);
}

TEST(GridCopies, CloneGoesThroughTheNativeText) {
    auto g = tvtest::smallGrid({"Ann", "Ben"});
    g->setData("Name", "Study");
    g->setData("Note", "two\r\nlines");
    g->setData("XList", "a\tb\tc");
    // Assigning the field directly leaves the tab in the note. The text form cannot hold it there,
    // so the copy ends up with a space.
    g->Elements->GetElement(1)->note = "late\tnote";
    g->Constructs->GetConstruct(1)->SetValue(0, "?");
    auto f = fw::Ref<tv::Floats>::make();
    f->Constructor(g, 2, 1, 10.0, 20.0, "length", "");
    f->SetValue(1, 2.5);
    g->Constructs->Push(f);
    // Rebuilds both order lists so that they cover the construct just added.
    g->ResetSorts(true, true);

    auto copy = g->Clone();
    // Only the text after the first line is compared here.
    EXPECT_EQ(copy->Encode(QString()).section(QLatin1Char('\n'), 1),
              g->Encode(QString()).section(QLatin1Char('\n'), 1));
    EXPECT_EQ(copy->Getnc(), 4);
    EXPECT_EQ(copy->Getne(), 2);
    EXPECT_EQ(column(copy, 1), column(g, 1));
    EXPECT_EQ(column(copy, 3), column(g, 3));
    EXPECT_EQ(copy->Constructs->GetConstruct(3)->GetTypeCodeStr(), QStringLiteral("F"));
    EXPECT_EQ(copy->Data("Note").toString(), QStringLiteral("two\r\nlines"));
    EXPECT_EQ(copy->Data("XList").toString(), QStringLiteral("a\tb\tc"));
    EXPECT_EQ(copy->Elements->GetElement(1)->note, QStringLiteral("late note"));
    EXPECT_EQ(copy->Data("UID").toString(), g->Data("UID").toString());
    // The copy keeps the UID of its source but is tied to no file and no window.
    EXPECT_TRUE(copy->itsFile().isNull());
    EXPECT_TRUE(copy->ItsWindow().isNil());
}

// The copy made in memory holds what the text copy holds (its text is the
// same, and so are its kinds and values), and shares nothing: changing the
// grid afterwards leaves the copy as it was.
TEST(GridCopies, ACopyInMemoryHoldsWhatTheTextCopyHoldsAndSharesNothing) {
    auto g = ordered();
    g->setData("Name", "Study");
    auto f = fw::Ref<tv::Floats>::make();
    f->Constructor(g, 5, 1, 10.0, 20.0, "length", "");
    f->SetValue(1, 12.5);
    g->Constructs->Push(f);
    g->Constructs->GetConstruct(0)->setSelected(true);
    const auto copy = g->Copy();
    const auto text = g->Clone();
    EXPECT_EQ(copy->Encode(QString()).section(QLatin1Char('\n'), 1),
              text->Encode(QString()).section(QLatin1Char('\n'), 1));
    ASSERT_EQ(copy->Constructs->Count(), g->Constructs->Count());
    for (std::int64_t k = 0; k < g->Constructs->Count(); ++k) {
        EXPECT_EQ(copy->Constructs->GetConstruct(k)->className(), g->Constructs->GetConstruct(k)->className());
        // Each item refers back to the grid that holds it, and this must be the copy and not the
        // source.
        EXPECT_EQ(copy->Constructs->GetConstruct(k)->itsGrid().get(), copy.get());
    }
    EXPECT_EQ(copy->Elements->GetElement(2)->itsGrid().get(), copy.get());
    EXPECT_EQ(copy->Getne(), 5);   // fresh order lists, as a read grid has
    EXPECT_EQ(copy->GetESort(0), 0);

    const QString before = copy->Encode(QString());
    // The changes reach a value, a range object, a construct's note, an element's name and a grid
    // setting. If the copy shared one of these, its text would differ from the one taken before.
    g->Constructs->GetConstruct(3)->SetValue(1, 19.0);
    g->Constructs->GetConstruct(0)->Ranges[0]->Name = "renamed";
    g->Constructs->GetConstruct(0)->note = "changed";
    g->Elements->GetElement(0)->name = "other";
    g->setData("Name", "Changed");
    EXPECT_EQ(copy->Encode(QString()), before);
    EXPECT_EQ(copy->Constructs->GetConstruct(3)->Value(1).toDouble(), 12.5);
}

TEST(GridCopies, TakenContentsKeepTheGridsOwnSettings) {
    auto into = tvtest::smallGrid({"a", "b"});
    into->SetLimitE(50);
    into->SetLimitC(40);
    into->setitsFile(fw::FolderItem::fromNativePath(QStringLiteral("/tmp/kept.grid")));
    into->Classes->Push(fw::Ref<tv::cClass>::make(QStringLiteral("old")));
    // Kept from before the call, so that the checks can tell the same object from one with equal
    // contents.
    const auto classes = into->Classes;
    const auto typeNames = into->mTypeNames, defaults = into->mDefData;

    auto from = ordered();
    // An own text for a meta code, which the receiving grid's map has to pick up afterwards.
    from->setData("?", "n/a");
    from->mForm = 3;
    from->mClassRecords = {QStringLiteral("record")};
    from->Classes->Push(fw::Ref<tv::cClass>::make(QStringLiteral("new")));
    const auto constructs = from->Constructs;
    const auto elements = from->Elements;
    const auto corder = from->CSort, eorder = from->ESort;
    const auto data = from->mData;
    // A marker that takeContents must overwrite; if the covers were not worked out again it would
    // still be there.
    into->mCoverMeta = QStringLiteral("set up");

    into->takeContents(*from);
    // Taken: the lists, the values, the records and the form.
    EXPECT_EQ(into->Constructs.get(), constructs.get());
    EXPECT_EQ(into->Elements.get(), elements.get());
    EXPECT_EQ(into->CSort.get(), corder.get());
    EXPECT_EQ(into->ESort.get(), eorder.get());
    EXPECT_EQ(into->mData.get(), data.get());
    EXPECT_EQ(into->mForm, 3);
    EXPECT_EQ(into->mClassRecords, (fw::Array<QString>{QStringLiteral("record")}));
    EXPECT_EQ(into->GetCSort(1), tv::kReversedFlag);
    // The classes arrive in the grid's own list.
    EXPECT_EQ(into->Classes.get(), classes.get());
    // The list object stays while its contents are replaced: "old" is gone, so anyone holding this
    // list sees the new class.
    ASSERT_EQ(into->Classes->Count(), 1);
    EXPECT_EQ(into->Classes->GetClass(0)->name, QStringLiteral("new"));
    // The moved items belong to their new grid, whose meta maps and covers
    // follow what it now holds.
    for (std::int64_t k = 0; k < into->Constructs->Count(); ++k)
        EXPECT_EQ(into->Constructs->GetConstruct(k)->itsGrid().get(), into.get());
    for (std::int64_t k = 0; k < into->Elements->Count(); ++k)
        EXPECT_EQ(into->Elements->GetElement(k)->itsGrid().get(), into.get());
    EXPECT_EQ(into->xMapFromMeta->value(QStringLiteral("?")).toString(), QStringLiteral("n/a"));
    EXPECT_EQ(into->mCoverMeta, QStringLiteral("XYZXYZXYZ"));
    // Kept: the grid's own file, limits, type names and defaults.
    EXPECT_EQ(into->itsFile(), fw::FolderItem::fromNativePath(QStringLiteral("/tmp/kept.grid")));
    EXPECT_EQ(into->mLimitE, 50);
    EXPECT_EQ(into->mLimitC, 40);
    EXPECT_EQ(into->mTypeNames.get(), typeNames.get());
    EXPECT_EQ(into->mDefData.get(), defaults.get());
}

TEST(GridCopies, NativeReaderRefusesBrokenTexts) {
    const QString good = tvtest::smallGrid({"a"})->Encode(QString());
    struct Row {
        const char* name;
        QString text;
        // 0 means the text was read, 1 that it is broken and 2 that it exceeds a limit of the
        // grid.
        std::int64_t code;
        // A failed read leaves what came before the bad record. Records count from 0, so a spoilt
        // C2 leaves two constructs and an unknown kind in C1 leaves one.
        std::int64_t constructsRead;
    } rows[] = {
        {"good", good, 0, 3},
        {"missing construct record", QString(good).replace(QStringLiteral("C2\t"), QStringLiteral("X2\t")), 1, 2},
        {"unknown construct kind", QString(good).replace(QStringLiteral("C1\tR"), QStringLiteral("C1\tX")), 1, 1},
        {"not a grid", QStringLiteral("just some words"), 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = tv::Grid::New();
        EXPECT_EQ(g->Decode(fw::Ref<tv::cText>::make(row.text)), row.code);
        EXPECT_EQ(g->Constructs->Count(), row.constructsRead);
    }
    auto over = tv::Grid::New();
    // With a limit of 0 the single element of the good text is already too many.
    over->SetLimitE(0);
    EXPECT_EQ(over->Decode(fw::Ref<tv::cText>::make(good)), 2);
}

TEST(GridMenus, MapListsAndTheAllRatingsTest) {
    auto g = tvtest::smallGrid({"Anna", "Ben", "anna"});
    auto map = g->MakeEMap();
    EXPECT_EQ(map->count(), 2);
    // "Anna" and "anna" share a key, and the later index 2 replaces 0.
    EXPECT_EQ(map->value("Anna").toInt64(), 2);
    EXPECT_EQ(map->value("Ben").toInt64(), 1);

    struct Row {
        const char* name;
        std::function<void(const fw::Ref<tv::Grid>&)> setup;
        bool any;
        // Asks for one common scale on top of all constructs being ratings. Changing one maximum
        // to 7 fails only this test, and a grid without constructs passes both.
        bool same;
    } rows[] = {
        {"no constructs", [](auto g) { g->RemoveConstructs(); }, true, true},
        {"default scales", [](auto) {}, true, true},
        {"another scale", [](auto g) { g->Constructs->GetConstruct(1)->Ranges[0]->Max = 7; }, true, false},
        {"a number construct", [](auto g) { g->AddConstruct(QStringLiteral("N")); }, false, false},
        {"a categories construct", [](auto g) { g->AddConstruct(QStringLiteral("C")); }, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto h = tvtest::smallGrid({"a"});
        row.setup(h);
        // AllRatings is called with an empty construct order and has to fill it again, as the
        // count below shows.
        h->CSort->Empty();
        EXPECT_EQ(h->AllRatings(false), row.any);
        EXPECT_EQ(h->AllRatings(true), row.same);
        EXPECT_EQ(h->Getnc(), h->Constructs->Count());   // reset to every construct
    }
}

} // namespace
