// The comparison of two grids: its cases, its parameter string, and the
// comparison map (graphs, match values, title), drawn without a window.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QStringList>

#include "analysis/AnalysisFixtures.h"
#include "analysis/GridCompare.h"
#include "framework/core/FolderItem.h"
#include "util/FileU.h"
#include "util/Settings.h"
#include "grid/Element.h"
#include "grid/GridU.h"
#include "net/GraphItems.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"
#include "util/VariantVector.h"

namespace {

// `elements` × `constructs` ratings, the first `commonE` elements ("E1"..)
// and `commonC` constructs ("left k"/"right k") shared by every grid made so.
fw::Ref<tv::Grid> pairGrid(const QString& name, int elements, int constructs, int commonE, int commonC) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    g->setData(QStringLiteral("Name"), name);
    for (int i = 0; i < elements; ++i)
        g->AddElement1(i < commonE ? QStringLiteral("E%1").arg(i + 1) : name + QString::number(i), QString(), 1);
    for (int k = 0; k < constructs; ++k) {
        QList<fw::Variant> values;
        for (int i = 0; i < elements; ++i)
            values << fw::Variant::fromInt64((i + k) % 5);
        const QString tag = k < commonC ? QString() : name;
        tvtest::addRatings(g, tag + QStringLiteral("left %1").arg(k), tag + QStringLiteral("right %1").arg(k),
                           QString(), values);
    }
    g->ResetSorts(true, true);
    return g;
}

fw::Ref<tv::GridCompare> comparing(const fw::Ref<tv::Grid>& a, const fw::Ref<tv::Grid>& b, bool reverse = false) {
    auto c = fw::Ref<tv::GridCompare>::make(a);
    c->SetSecondGrid(b);
    EXPECT_TRUE(c->SetupGridVector(reverse));
    return c;
}

// The records of a group's items ("L\tx1\ty1\tx2\ty2", "T\th\tv\ttext", …).
QStringList records(const tv::GraphItems& items) {
    QStringList lines = items.Encode(0, 0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeFirst();   // the group's own line
    return lines;
}

fw::Ref<tv::VariantVector> matchList(const QList<double>& values) {
    auto v = fw::Ref<tv::VariantVector>::make();
    for (double x : values)
        v->Push(x);
    return v;
}

TEST(GridCompare, CasesOfThePair) {
    const struct Row {
        const char* name;
        int commonE, commonC;
        int kind;
        std::int64_t xPoss;
    } rows[] = {
        {"8 of 10 constructs: both above 60 per cent", 10, 8, 1, 0},
        {"6 of 10 constructs is not above 60 per cent", 10, 6, 2, 0},
        {"as many of each, below 60 per cent", 5, 5, 3, 0},
        {"two elements only: no choice offered", 2, 10, 3, -1},
        {"nothing in common", 0, 0, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = comparing(pairGrid("A", 10, 10, 10, 10), pairGrid("B", 10, 10, row.commonE, row.commonC));
        EXPECT_EQ(c->SetupCompareData(), row.kind);
        EXPECT_EQ(c->opt, row.kind);
        EXPECT_EQ(c->cne, row.commonE);
        EXPECT_EQ(c->cnc, row.commonC);
        EXPECT_EQ(c->XPoss, row.xPoss);
    }
    // A grid with no construct: case 0 before anything is counted.
    auto empty = pairGrid("B", 3, 0, 3, 0);
    auto c = comparing(pairGrid("A", 10, 10, 10, 10), empty);
    EXPECT_EQ(c->SetupCompareData(), 0);
    EXPECT_EQ(c->cne, 0);
}

TEST(GridCompare, ReversedPairAndIdentifiers) {
    auto c = comparing(pairGrid("First", 4, 4, 4, 4), pairGrid("Second", 4, 4, 4, 4), true);
    EXPECT_EQ(c->GetID(0), QStringLiteral("Second"));
    EXPECT_EQ(c->GetID(1), QStringLiteral("First"));
    EXPECT_EQ(c->GetID(2), QString());
    auto none = fw::Ref<tv::GridCompare>::make(pairGrid("First", 4, 4, 4, 4));
    EXPECT_FALSE(none->SetupGridVector(false));
    EXPECT_EQ(none->itsGrids->Count(), 0);
    EXPECT_TRUE(none->OutputCompareMap(QString(), QString(), {}).isNil());
    EXPECT_TRUE(none->itsMap.isNil());
}

// The window form makes the pair itself (the "Compare" value's reverse bit)
// and draws nothing for a pair with nothing in common; it says so instead.
TEST(GridCompare, WindowFormWithNothingInCommon) {
    auto c = fw::Ref<tv::GridCompare>::make(pairGrid("A", 4, 4, 4, 4));
    c->SetSecondGrid(pairGrid("B", 4, 4, 0, 0));
    c->OutputCompareWindow();
    EXPECT_EQ(c->itsGrids->Count(), 2);
    EXPECT_EQ(c->opt, 0);
    EXPECT_TRUE(c->itsMap.isNil());
}

TEST(GridCompare, MakeParam) {
    auto c = comparing(pairGrid("A", 10, 10, 10, 10), pairGrid("B", 10, 10, 5, 5));
    ASSERT_EQ(c->SetupCompareData(), 3);
    EXPECT_EQ(c->MakeParam(1, true, false, false, false, false, true, true, false, true, false, "50", "75", "100", "1"),
              QStringLiteral("51,80,50,75,100,1"));
    EXPECT_EQ(c->MakeParam(2, false, true, true, true, true, false, false, true, false, true, "40", "70", "90", "500"),
              QStringLiteral("1869,32,40,70,90,100"));
    EXPECT_EQ(c->MakeParam(0, false, false, false, false, false, false, false, false, false, false, "50", "75", "100",
                           "0"),
              QStringLiteral("1,0,50,75,100,0.01"));
    c->XPoss = -1;
    EXPECT_EQ(c->MakeParam(3, true, false, false, false, false, false, false, false, false, false, "50", "75", "100",
                           "2"),
              QStringLiteral("1,0,50,75,100,2"));
}

// A compare whose display has been laid out on a grid, so that its groups
// and chart exist; the graph spans x 0 .. cr.
struct Drawn {
    fw::Ref<tv::GridCompare> c;
    Drawn() {
        auto g = tvtest::ratingsGrid({{0, 1}});
        c = fw::Ref<tv::GridCompare>::make(g);
        fw::Ref<tv::MapWindowInterface> none;
        c->itsMap = tv::GridU::MakeAnalysisMap(none, g, 2, QString());
        c->Update(*g, true, false, nullptr);
        c->cr = 76;
    }
};

TEST(GridCompare, GraphOfTheMatches) {
    const fw::Array<std::int64_t> rows{10, 20, 30, 40};
    {
        SCOPED_TRACE("cut-off 50, scale 100 (150 drawn), threshold 75");
        Drawn d;
        d.c->DrawGraph(*d.c->GETree, *d.c->GELin, rows, 0, *matchList({100, 90, 60, 40}), 0, 150, 50, 75);
        const QStringList marks = records(*d.c->GELin);
        EXPECT_EQ(marks, (QStringList{"L\t36\t4\t36\t45", "L\t37\t4\t37\t45", "L\t38\t4\t38\t45", "L\t0\t24\t76\t24",
                                      "L\t0\t25\t76\t25", "L\t0\t26\t76\t26"}));
        const QStringList graph = records(*d.c->GETree);
        EXPECT_EQ(graph.first(), QStringLiteral("R\t0\t0\t4\t77\t42"));
        EXPECT_TRUE(graph.contains(QStringLiteral("L\t0\t10\t15\t20")));
        EXPECT_TRUE(graph.contains(QStringLiteral("L\t15\t20\t60\t30")));
        EXPECT_FALSE(graph.join(QLatin1Char('\n')).contains(QStringLiteral("\t60\t30\t")));   // 40 is below the cut-off
    }
    {
        SCOPED_TRACE("a threshold at the cut-off marks nothing");
        Drawn d;
        d.c->DrawGraph(*d.c->GETree, *d.c->GELin, rows, 0, *matchList({100, 90, 60, 40}), 0, 150, 50, 50);
        EXPECT_EQ(d.c->GELin->Count(), 0);
    }
    {
        SCOPED_TRACE("the best match below the cut-off: frame and scale only");
        Drawn d;
        d.c->DrawGraph(*d.c->GETree, *d.c->GELin, rows, 0, *matchList({40, 30, 20, 10}), 0, 150, 50, 75);
        Drawn bare;
        bare.c->DrawGraph(*bare.c->GETree, *bare.c->GELin, rows, 0, *matchList({}), 0, 150, 50, 75);
        Drawn scaleOnly;
        scaleOnly.c->GETree->AddRectItem(0, 0, 4, 77, 42, QString());
        scaleOnly.c->DrawScaleH(*scaleOnly.c->GETree, 0, 4, 150, 50, false);
        EXPECT_EQ(records(*d.c->GETree), records(*scaleOnly.c->GETree));
        EXPECT_EQ(bare.c->GETree->Count(), 0);
    }
}

TEST(GridCompare, MatchValuesWithTheirShares) {
    Drawn d;
    d.c->DrawMatch(*d.c->GElements, {10, 20, 30, 40}, *matchList({90, 90, 80, 70}), 0, true);
    QStringList texts;
    for (const QString& r : records(*d.c->GElements))
        texts << r.section(QLatin1Char('\t'), 3);
    EXPECT_EQ(texts, (QStringList{"90.0", "90.0 (50.0%)", "80.0 (75.0%)", "70.0 (100.0%)"}));
}

// 4 elements × 5 constructs, one construct at opposite ends for every element.
TEST(GridCompare, ConsensusMapAndItsTitle) {
    const struct Row {
        const char* name;
        const char* compare;
        QString title;   // null: no title node
    } rows[] = {
        {"power 1", "3,1,50,75,100,1", "Compare A consensus with B [Match 80.00]"},
        {"power 2", "115,1,50,75,100,2", "Compare A consensus with B [Power: 2, Match 55.28]"},
        {"no title", "113,1,50,75,100,1", QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QList<QList<int>> same{{1, 2, 3, 1}, {0, 0, 0, 0}, {2, 2, 2, 2}, {3, 1, 0, 4}, {1, 1, 1, 1}};
        auto a = tvtest::ratingsGrid(same);
        same[1] = {4, 4, 4, 4};
        auto b = tvtest::ratingsGrid(same);
        a->setData(QStringLiteral("Name"), QStringLiteral("A"));
        b->setData(QStringLiteral("Name"), QStringLiteral("B"));
        a->setData(QStringLiteral("Compare"), QLatin1String(row.compare));
        a->CSort->Reverse();   // as a window might show it
        const QList<std::int64_t> shown{4, 3, 2, 1, 0};
        auto c = comparing(a, b);
        ASSERT_EQ(c->SetupCompareData(), 1);
        EXPECT_TRUE(c->OutputCompareMap(QString(), QString(), {}).isNil());   // no window without a title
        ASSERT_TRUE(c->itsMap);
        EXPECT_EQ(c->XPoss, 1);
        EXPECT_NEAR(c->itsMatch, row.title.contains("55.28") ? 55.2786 : 80, 1e-3);
        QStringList titles;
        for (const auto& n : c->itsMap->Nodes)
            if (n->note == QStringLiteral("T"))
                titles << n->label;
        if (row.title.isNull()) {
            EXPECT_TRUE(titles.isEmpty());
            EXPECT_EQ(c->RectT.width, 0);
        } else {
            ASSERT_EQ(titles.size(), 1);
            EXPECT_TRUE(titles[0].startsWith(row.title)) << titles[0].toStdString();
            EXPECT_GT(c->RectT.width, 0);
        }
        // The difference grid without split: only the four differing cells
        // are written.
        EXPECT_EQ(records(*c->GRatings).filter(QRegularExpression(QStringLiteral("^T\t"))).size(), 4);
        // The grids' order lists are as they were before the drawing.
        for (std::int64_t k = 0; k < 5; ++k) {
            EXPECT_EQ(a->GetCSort(k), shown[k]);
            EXPECT_EQ(b->GetCSort(k), k);
        }
        EXPECT_EQ(c->itsLocStr.count(QLatin1Char(';')), 4);
    }
}

// Correspondence: every row shows both grids' items; the second grid's
// element names stand in the picture too.
TEST(GridCompare, CorrespondenceShowsBothGrids) {
    auto a = pairGrid("A", 6, 4, 6, 4);
    auto b = pairGrid("B", 6, 4, 6, 4);
    for (std::int64_t i = 0; i < 6; ++i)
        b->Elements->GetElement(i)->name = QStringLiteral("Other %1").arg(i);
    a->setData(QStringLiteral("Compare"), QStringLiteral("123,11,50,75,100,1"));
    auto c = comparing(a, b);
    ASSERT_EQ(c->SetupCompareData(), 3);   // no element in common, all constructs
    c->OutputCompareMap(QString(), QString(), {});
    ASSERT_TRUE(c->itsMap);
    const QString names = c->GElements->Encode(0, 0);
    EXPECT_TRUE(names.contains(QStringLiteral("Other 0"))) << names.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("E1")));
    EXPECT_TRUE(c->itsMap->Data(QStringLiteral("Creator")).startsWith(QStringLiteral("Compare\t")));
}

} // namespace

namespace {

// The TAB fields of a page text before its picture (all when `count` is 0),
// and in `picture` what follows them.
QStringList pageFields(const QByteArray& text, int count, QByteArray& picture) {
    if (count > 0)
        return tvtest::leadingFields(text, count, picture);
    picture.clear();
    return QString::fromUtf8(text).split(QLatin1Char('\t'));
}

// A temporary documents folder for the test's life.
struct TemporaryDocuments {
    QTemporaryDir dir;
    fw::FolderItem old = tv::AppSettings().FDoc;
    TemporaryDocuments() {
        const auto docs = fw::FolderItem::fromNativePath(dir.path()).child(QStringLiteral("Tavro"));
        docs.createAsFolder();
        tv::AppSettings().FDoc = docs;
    }
    ~TemporaryDocuments() { tv::AppSettings().FDoc = old; }
};

// The second grid of a page's comparison, saved in the documents folder.
void saveSecond(const fw::Ref<tv::Grid>& g, const QString& name) {
    ASSERT_TRUE(g->SaveInFolder(QStringLiteral("ServerData/") + name, QStringLiteral("Tavro")));
}

TEST(GridComparePages, TextFormsOfTheComparison) {
    const TemporaryDocuments documents;
    auto a = pairGrid("A", 14, 11, 12, 9);
    saveSecond(pairGrid("B", 12, 9, 12, 9), "pair.tgrid");
    a->CSort->Reverse();
    QByteArray picture;
    EXPECT_EQ(a->MakeCompareStr(0, "ServerData/missing.tgrid", ""), QByteArray());
    EXPECT_EQ(a->GetCSort(0), 10) << "no file: the order lists as they were";

    const QStringList fields = pageFields(a->MakeCompareStr(0, "ServerData/pair.tgrid", ""), 9, picture);
    ASSERT_EQ(fields.size(), 9);
    EXPECT_EQ(fields.mid(2, 5), (QStringList{"1", "12/14", "9/11", "3", "A"}));   // default field 2: consensus on constructs
    EXPECT_EQ(fields[7], QStringLiteral("B"));
    EXPECT_EQ(fields[8].count(QLatin1Char(';')), 4);
    EXPECT_TRUE(picture.startsWith("\x89PNG"));
    EXPECT_EQ(a->GetCSort(0), 0) << "flags 0 rebuilt the lists in grid order";

    // Nothing to compare: the counts of both grids, no picture.
    saveSecond(pairGrid("C", 5, 0, 5, 0), "flat.tgrid");
    EXPECT_EQ(pageFields(a->MakeCompareStr(0, "ServerData/flat.tgrid", "Tavro"), 0, picture),
              (QStringList{"14", "11", "5", "0", "0", "0", "A", "C"}));

    // The file form writes the picture and names it first.
    const QStringList file = a->MakeCompareFile(0, "ServerData/pair.tgrid", "", "Pictures", "Tavro").split('\t');
    ASSERT_EQ(file.size(), 9);
    EXPECT_TRUE(file[0].endsWith(QStringLiteral(".png")));
    EXPECT_EQ(file.mid(3, 5), (QStringList{"1", "12/14", "9/11", "3", "B"}));
    EXPECT_TRUE(tv::FileU::GetFile(QStringLiteral("Pictures/") + file[0], QStringLiteral("Tavro"), false).exists());
    a->setData(QStringLiteral("Compare"), QStringLiteral("122,11,50,75,100,1"));
    EXPECT_EQ(a->MakeCompareFile(0, "ServerData/pair.tgrid", "", "Pictures", "Tavro"), QString())
        << "bit 1 clear: nothing drawn";

    // The picture by name: the second grid is the server data file "Origin" names.
    EXPECT_EQ(a->MakeImageStr("Compare", "png-1"), QByteArray()) << "no Origin";
    a->setData(QStringLiteral("Origin"), QStringLiteral("pair.tgrid"));
    EXPECT_TRUE(a->MakeImageStr("compare", "png-1").startsWith("\x89PNG"));
    // A name that climbs out of the server data reaches no grid, even where
    // one lies at the place it names.
    ASSERT_TRUE(pairGrid("B", 12, 9, 12, 9)->SaveInFolder(QStringLiteral("above.tgrid"), QStringLiteral("Tavro")));
    for (const char* origin : {"../above.tgrid", "../../x", "/etc/passwd"}) {
        SCOPED_TRACE(origin);
        a->setData(QStringLiteral("Origin"), QString::fromLatin1(origin));
        EXPECT_EQ(a->MakeImageStr("Compare", "png-1"), QByteArray());
    }
}

} // namespace
