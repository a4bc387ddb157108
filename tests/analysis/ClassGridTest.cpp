// Class grids of a collection: the pairing of their elements with grid
// sets, queries by selection tag, labels, and the list of class grids.
#include <gtest/gtest.h>

#include "analysis/AnalysisFixtures.h"
#include "analysis/cClassGrid.h"
#include "analysis/cClassGrids.h"
#include "analysis/cClassMaps.h"
#include "framework/core/FolderItem.h"
#include "grid/Categories.h"
#include "util/BitVector.h"

namespace {

// Gives a grid that has a name and no elements or constructs, which is enough for a member of a
// registered set because pairing goes by name. The helpers are set up before the grid is made, so
// a test may start with this call.
fw::Ref<tv::Grid> cgNamed(const QString& name) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    g->setData(QStringLiteral("Name"), name);
    return g;
}

// A class grid over the given element names: one construct "Setting" with
// the categories home and clinic valued as given ("X" marks every category),
// and the class lines.
fw::Ref<tv::Grid> cgGrid(const QStringList& elements, const QStringList& values,
                            const QStringList& classLines = {}) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    g->setData(QStringLiteral("Name"), QStringLiteral("Groups"));
    g->setData(QStringLiteral("ClassFlags"), QStringLiteral("0"));
    for (const QString& e : elements)
        g->AddElement1(e, QString(), 1);
    auto c = fw::Ref<tv::Categories>::make();
    // The first entry of the array names the construct and the rest are its categories, so home is
    // category 0 and clinic is category 1 in the tags and class lines of the tests.
    c->Constructor(g, elements.size(),
                   fw::Ref<fw::Array<QString>>::make(QList<QString>{"Setting", "home", "clinic"}));
    for (qsizetype i = 0; i < values.size(); ++i)
        c->SetValStr(i, values[i]);
    g->Constructs->Push(c);
    // The lines are held as raw text here. They become classes only when the encoded text is
    // decoded below, which is why the helper returns the decoded grid and not the one it filled.
    for (const QString& line : classLines)
        g->mClassRecords.append(line);
    g->ResetSorts(true, true);
    auto read = tv::Grid::New();
    EXPECT_EQ(read->Decode(fw::Ref<tv::cText>::make(g->Encode(QStringLiteral("TavroGrid")))), 0);
    // The mark is stored as it stands, as a class grid's editor leaves it.
    auto setting = read->Constructs->GetConstruct(0);
    for (qsizetype i = 0; i < values.size(); ++i)
        if (values[i] == QLatin1String("X"))
            setting->SetValue(i, fw::Variant(QStringLiteral("X")));
    // The marks were set after decoding, so covers worked out before them are dropped. Otherwise a
    // marked element could still be placed by its old value.
    read->InvalidateCovers();
    return read;
}

// Turns a missing answer into the list {-99}, which no list of grid numbers can equal. A test can
// so tell "no answer" from an empty list, and never reads an empty optional.
QList<std::int64_t> cgList(const std::optional<fw::Array<std::int64_t>>& a) {
    return a ? a->list() : QList<std::int64_t>{-99};
}

// The set holds C as grid 0 and a as grid 1. Going through the elements, A pairs with grid 1 in
// spite of the letter case, B finds no grid and C pairs with grid 0, so the answer is {1, 0} and
// not {0, 1}.
TEST(ClassGrid, PairsElementsWithTheGridsOfARegisteredSetInElementOrder) {
    tv::cClassGrid cg(cgGrid({"A", "B", "C"}, {"home", "home", "home"}));
    cg.Register(QStringLiteral("All"), tvtest::gridSet({cgNamed("C"), cgNamed("a")}));
    // The fields are the class grid, the construct and the category, each counted from 0: here the
    // category home of Setting.
    const QString all = QStringLiteral("0\t0\t0");
    EXPECT_EQ(cgList(cg.Query(QStringLiteral("All"), all)), (QList<std::int64_t>{1, 0}));
    EXPECT_EQ(cg.QueryN(QStringLiteral("All"), all), 2);
    // The label gives the three elements, then the paired ones out of the grids in the set.
    EXPECT_EQ(cg.MakeCoverLabel(QStringLiteral("All")), QStringLiteral("3  2/2"));
    const auto bits = cg.QueryBV(QStringLiteral("All"), all);
    ASSERT_TRUE(bits);
    // The bits stand for the grids of the set, so there are two of them although the class grid
    // has three elements.
    EXPECT_EQ(bits->Getnbits(), 2);
    EXPECT_EQ(bits->Count(), 2);
    std::int64_t paired = -1, grids = -1;
    EXPECT_EQ(cg.GetCoverN(QStringLiteral("All"), paired, grids), 3);
    EXPECT_EQ(paired, 2);
    EXPECT_EQ(grids, 2);
}

TEST(ClassGrid, AnUnregisteredKeyAnswersNothing) {
    tv::cClassGrid cg(cgGrid({"A"}, {"home"}));
    const QString tag = QStringLiteral("0\t0\t0");
    EXPECT_FALSE(cg.Query(QStringLiteral("Other"), tag));
    EXPECT_EQ(cg.QueryN(QStringLiteral("Other"), tag), 0);
    EXPECT_FALSE(cg.QueryG(QStringLiteral("Other"), tag));
    EXPECT_FALSE(cg.QueryBV(QStringLiteral("Other"), tag));
    EXPECT_EQ(cg.QueryNI(QStringLiteral("Other"), tag, true), 0);
    EXPECT_EQ(cg.MakeCoverLabel(QStringLiteral("Other")), QString());
    // Values other than 0 show that an unknown key leaves both output arguments untouched, while
    // the returned count is 0.
    std::int64_t paired = 7, grids = 8;
    EXPECT_EQ(cg.GetCoverN(QStringLiteral("Other"), paired, grids), 0);
    EXPECT_EQ(paired, 7);
    EXPECT_EQ(grids, 8);
    EXPECT_FALSE(cg.IsRegistered(QStringLiteral("Other")));
    EXPECT_FALSE(cg.GetGV(QStringLiteral("Other")));
}

TEST(ClassGrid, AnXMarkPlacesItsGridInEveryCategory) {
    tv::cClassGrid cg(cgGrid({"A", "B", "C"}, {"X", "clinic", "X"}));
    cg.Register(QStringLiteral("All"), tvtest::gridSet({cgNamed("A"), cgNamed("B"), cgNamed("C")}));
    // Only A and C, both marked, answer for home. For clinic B joins them by its own value, which
    // gives all three grids.
    EXPECT_EQ(cgList(cg.Query(QStringLiteral("All"), QStringLiteral("0\t0\t0"))), (QList<std::int64_t>{0, 2}));
    EXPECT_EQ(cgList(cg.Query(QStringLiteral("All"), QStringLiteral("0\t0\t1"))), (QList<std::int64_t>{0, 1, 2}));
}

TEST(ClassGrid, LabelsOfCategoriesAndClasses) {
    // The class line reads: place 0, flags 0, one term, the term "construct 0 in category 1", the
    // name and an empty note.
    tv::cClassGrid cg(cgGrid({"A", "B"}, {"home", "clinic"}, {QStringLiteral("0\t0\t1\t0 1\tClinics\t")}));
    EXPECT_EQ(cg.MakeLabel(QStringLiteral("0\t0\t1")), QStringLiteral("Setting is clinic"));
    QString construct = QStringLiteral("unchanged");
    EXPECT_EQ(cg.GetValueName(QStringLiteral("0\t0\t1"), construct), QStringLiteral("clinic"));
    EXPECT_EQ(construct, QStringLiteral("Setting"));
    // An empty middle field makes the last field the number of a class instead of a category, so
    // the label is the class's own name.
    EXPECT_EQ(cg.MakeLabel(QStringLiteral("0\t\t0")), QStringLiteral("Clinics"));
    EXPECT_EQ(cg.GetValueName(QStringLiteral("0\t\t0"), construct), QStringLiteral("Clinics"));
    // A class belongs to no construct, so the output is emptied here and does not keep "Setting"
    // from the call before.
    EXPECT_EQ(construct, QString());
    cg.Register(QStringLiteral("All"), tvtest::gridSet({cgNamed("B"), cgNamed("A")}));
    // The class covers element B alone, and B is grid 0 of this set because the set lists it
    // first.
    EXPECT_EQ(cgList(cg.Query(QStringLiteral("All"), QStringLiteral("0\t\t0"))), (QList<std::int64_t>{0}));
}

TEST(ClassGrid, RegisteringAgainReplacesTheSetAndCountsItems) {
    tv::cClassGrid cg(cgGrid({"A", "B"}, {"home", "home"}));
    auto first = tvtest::gridSet({cgNamed("A")});
    auto a = tvtest::ratingsGrid({{0, 1, 2}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {4, 4, 4}});
    a->setData(QStringLiteral("Name"), QStringLiteral("A"));
    auto b = tvtest::ratingsGrid({{0, 1}, {1, 1}, {2, 2}, {0, 0}, {4, 4}, {1, 2}, {3, 3}});
    b->setData(QStringLiteral("Name"), QStringLiteral("B"));
    auto second = tvtest::gridSet({a, b});
    cg.Register(QStringLiteral("All"), first);
    cg.Register(QStringLiteral("All"), second);
    EXPECT_EQ(cg.GetGV(QStringLiteral("All")), second);
    // Both grids are in home, so their sizes add up: 5 + 7 rows of ratings with true, 3 + 2
    // ratings to a row with false. The first set's nameless sizes play no part once it is
    // replaced.
    EXPECT_EQ(cg.QueryNI(QStringLiteral("All"), QStringLiteral("0\t0\t0"), true), 12);
    EXPECT_EQ(cg.QueryNI(QStringLiteral("All"), QStringLiteral("0\t0\t0"), false), 5);
}

// The first A takes grid 0 and the third element stays unpaired. Clinic therefore answers {0} and
// not grid 0 twice, and the label counts two paired elements out of three.
TEST(ClassGrid, ElementsSharingANamePairTheFirstAndQueriesStillFit) {
    tv::cClassGrid cg(cgGrid({"A", "B", "A"}, {"clinic", "home", "clinic"}));
    EXPECT_EQ(cg.mSharedNames, QStringList{"A"});
    cg.Register(QStringLiteral("All"), tvtest::gridSet({cgNamed("A"), cgNamed("B")}));
    EXPECT_EQ(cgList(cg.Query(QStringLiteral("All"), QStringLiteral("0\t0\t1"))), (QList<std::int64_t>{0}));
    EXPECT_EQ(cg.MakeCoverLabel(QStringLiteral("All")), QStringLiteral("3  2/2"));
}

TEST(ClassGrid, ANeverSavedClassGridOpensNothing) {
    tv::cClassGrid cg(cgGrid({"A"}, {"home"}));
    // A default FolderItem stands for a grid without a file. The test passes if OpenGrid returns
    // without raising anything.
    cg.mGrid->setitsFile(fw::FolderItem());
    cg.OpenGrid();   // no file: nothing to read, nothing raised
    SUCCEED();
}

TEST(ClassMaps, GridsMatchingNoElementLeaveEveryQueryEmpty) {
    auto g = cgGrid({"A", "B"}, {"home", "home"});
    tv::cClassMaps maps(*g->MakeEMap(), tvtest::gridSet({cgNamed("X"), cgNamed("Y"), cgNamed("Z")}), 0);
    tv::BitVector cover(2, true);
    // The two calls share one cover, so QueryN has to come first: Query narrows the cover it is
    // given, here from two elements to none.
    EXPECT_EQ(maps.QueryN(cover), 0);
    EXPECT_EQ(cover.Count(), 2) << "QueryN leaves the cover";
    EXPECT_TRUE(maps.Query(cover).isEmpty());
    EXPECT_EQ(cover.Count(), 0) << "Query keeps only paired elements";
    EXPECT_EQ(maps.MakeCoverLabel(), QStringLiteral("2  0/3"));
    // A cover must have one bit for each element of the class grid. Five bits against two elements
    // are refused with an exception.
    tv::BitVector wrong(5, true);
    EXPECT_ANY_THROW(maps.Query(wrong));
}

TEST(ClassMaps, TheLastOfGridsSharingAnIdentifierIsPaired) {
    auto g = cgGrid({"A", "B"}, {"home", "home"});
    tv::cClassMaps maps(*g->MakeEMap(), tvtest::gridSet({cgNamed("B"), cgNamed("A"), cgNamed("b")}), 0);
    // GE gives the element of each grid and EG the grid of each element. Both B (grid 0) and b
    // (grid 2) point to element 1, but element 1 points back to grid 2 only, so bit 0 stays clear
    // below.
    EXPECT_EQ(maps.GE.list(), (QList<std::int64_t>{1, 0, 1}));
    EXPECT_EQ(maps.EG.list(), (QList<std::int64_t>{1, 2}));
    tv::BitVector cover(2, true);
    const auto bits = maps.QueryBV(cover);
    EXPECT_FALSE(bits->Bit(0));
    EXPECT_TRUE(bits->Bit(1));
    EXPECT_TRUE(bits->Bit(2));
}

TEST(ClassGrids, EmptyListAnswersNothing) {
    tv::cClassGrids cgs;
    EXPECT_FALSE(cgs.HasGrids());
    EXPECT_EQ(cgs.Bound(), -1);
    EXPECT_FALSE(cgs.Query(QStringLiteral("All"), QStringLiteral("0\t\t0")));
    EXPECT_EQ(cgs.QueryN(QStringLiteral("All"), QStringLiteral("0\t\t0")), 0);
    EXPECT_FALSE(cgs.IsRegistered(QStringLiteral("All")));
    // Asking an empty list for a class grid gives a null reference and raises nothing.
    EXPECT_FALSE(cgs.GetClassGrid(0));
}

TEST(ClassGrids, RoutesTagsByTheirFirstField) {
    tv::cClassGrids cgs;
    cgs.Add(cgGrid({"A", "B"}, {"home", "clinic"}));
    cgs.Add(cgGrid({"A", "B"}, {"clinic", "clinic"}));
    // One call on the list registers the set with both class grids, as the two queries below show.
    // The same construct and category give {1} in the first and {0, 1} in the second.
    cgs.Register(QStringLiteral("All"), tvtest::gridSet({cgNamed("A"), cgNamed("B")}));
    EXPECT_TRUE(cgs.IsRegistered(QStringLiteral("All")));
    EXPECT_EQ(cgList(cgs.Query(QStringLiteral("All"), QStringLiteral("0\t0\t1"))), (QList<std::int64_t>{1}));
    EXPECT_EQ(cgList(cgs.Query(QStringLiteral("All"), QStringLiteral("1\t0\t1"))), (QList<std::int64_t>{0, 1}));
    struct Case {
        const char* tag;
    };
    // A number naming no class grid, and a tag of fewer than three fields,
    // answer nothing rather than class grid 0.
    for (const Case& c : {Case{"5\t0\t1"}, Case{"-1\t0\t1"}, Case{"0\t1"}, Case{""}, Case{"x\t0\t1"}}) {
        const QString tag = QString::fromLatin1(c.tag);
        EXPECT_FALSE(cgs.Query(QStringLiteral("All"), tag)) << c.tag;
        EXPECT_EQ(cgs.QueryN(QStringLiteral("All"), tag), 0) << c.tag;
        EXPECT_FALSE(cgs.QueryBV(QStringLiteral("All"), tag)) << c.tag;
        EXPECT_EQ(cgs.MakeLabel(tag), QString()) << c.tag;
        // A tag that leads nowhere leaves the construct name as it was, unlike the tag of a class,
        // which empties it.
        QString construct = QStringLiteral("kept");
        EXPECT_EQ(cgs.GetValueName(tag, construct), QString()) << c.tag;
        EXPECT_EQ(construct, QStringLiteral("kept")) << c.tag;
    }
    std::int64_t a = 4, b = 5;
    EXPECT_EQ(cgs.GetCoverN(QStringLiteral("All"), 3, a, b), 0);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    // Deleting moves the second class grid down to number 0 with its registered set, so the tag
    // that gave {1} before now gives {0, 1}.
    cgs.Delete(0);
    EXPECT_EQ(cgList(cgs.Query(QStringLiteral("All"), QStringLiteral("0\t0\t1"))), (QList<std::int64_t>{0, 1}));
}

TEST(ClassGrids, GridMapTakesNewPathsExactlyAndReportsTheRest) {
    tv::cClassGrids cgs;
    cgs.Add(cgGrid({"A"}, {"home"}));
    cgs.Add(cgGrid({"A"}, {"home"}));
    cgs.Add(cgGrid({"A"}, {"home"}));
    // All three class grids carry the same name, so the file is what tells them apart in the map.
    cgs.GetClassGrid(0)->mGrid->setitsFile(fw::FolderItem::fromNativePath(QStringLiteral("/tmp/study/Groups.grid")));
    cgs.GetClassGrid(1)->mGrid->setitsFile(fw::FolderItem::fromNativePath(QStringLiteral("/tmp/study/Other.grid")));
    cgs.GetClassGrid(2)->mGrid->setitsFile(fw::FolderItem());
    auto map = fw::Dictionary::create();
    // This path is already taken, so class grid 1 is reported as a problem. Class grid 2 is
    // reported because it has no file.
    map->setValue(QStringLiteral("/tmp/study/Other.grid"), fw::Variant::fromInt64(9));
    fw::Array<std::int64_t> problems;
    cgs.GetGridMap(problems, map);
    EXPECT_EQ(problems.list(), (QList<std::int64_t>{1, 2}));
    EXPECT_EQ(map->value(QStringLiteral("/tmp/study/Groups.grid")).toInt64(), 0);
    // One entry was there and one was added: the class grid without a file leaves no key behind.
    EXPECT_EQ(map->count(), 2);
}

} // namespace
