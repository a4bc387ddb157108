// The grid's analysis outputs for pages: the TAB-joined texts with the PNG
// bytes last, the click look-ups, the FOCUS and principal-component text
// forms with their results dictionary, and pictures by format ("kind-scale").
#include <gtest/gtest.h>

#include <functional>

#include <QImage>
#include <QPainter>
#include <QtEndian>
#include "framework/core/Graphics.h"
#include "framework/core/Clock.h"
#include "util/FileUTestSupport.h"
#include "util/Settings.h"

#include "analysis/princom/GridCrossplot.h"
#include "analysis/princom/GridPrinCom.h"
#include "analysis/AnalysisFixtures.h"
#include "grid/GridKeysKit.h"
#include "analysis/GridDisplay.h"
#include "analysis/GridSynopsis.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "net/Node.h"

namespace {

// Five constructs on six elements, with enough spread for every analysis.
fw::Ref<tv::Grid> pageGrid() {
    return tvtest::ratingsGrid({{0, 1, 4, 3, 2, 4}, {4, 3, 0, 1, 2, 0}, {1, 1, 2, 3, 4, 4},
                                {2, 4, 1, 0, 3, 1}, {0, 2, 4, 4, 1, 3}});
}

using tvtest::leadingFields;

// Width and height from a PNG's IHDR chunk; -1 when it is no PNG.
std::pair<qint64, qint64> pngSize(const QByteArray& png) {
    if (!png.startsWith("\x89PNG\r\n\x1a\n") || png.size() < 24 || png.mid(12, 4) != "IHDR")
        return {-1, -1};
    return {qFromBigEndian<quint32>(png.constData() + 16), qFromBigEndian<quint32>(png.constData() + 20)};
}

TEST(GridPages, DisplayTextCarriesItsSizeClickMapAndPng) {
    auto g = pageGrid();
    g->SetSelectedSorts(true, true);   // nothing selected: empty lists
    const QByteArray text = g->MakeDisplayStr(0);
    QByteArray png;
    const QStringList fields = leadingFields(text, 3, png);
    ASSERT_EQ(fields.size(), 3);
    const auto [w, h] = pngSize(png);
    EXPECT_GT(w, 0);
    EXPECT_EQ(QString::number(w), fields[0]);
    EXPECT_EQ(QString::number(h), fields[1]);
    EXPECT_EQ(fields[2].count(';'), 4) << "three rectangles and two orders";
    EXPECT_EQ(g->Getne(), 6) << "flags 0: every element, in grid order";
    EXPECT_EQ(g->Getnc(), 5);
    EXPECT_EQ(g->MakeDisplayStr(16), text) << "higher bits are ignored";

    tvtest::KeyedGrid k(g);
    EXPECT_EQ(k.get({"Display", "0"}).toBytes(), text);
    EXPECT_EQ(k.get({"Display"}), g->Data("Display")) << "the key alone reads the parameter";
}

// The display as one picture of the net's size painted at once: what the
// page's PNG, drawn a band of rows at a time, must decode to.
QImage displayPaintedWhole(const fw::Ref<tv::Grid>& g) {
    tv::GridDisplay display(g, false, false);
    display.OutputMap(QString());
    tv::Map& net = *display.itsMap;
    const int w = int(net.width), h = int(net.height);
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        fw::Graphics graphics(&painter, w, h);
        net.PaintMap(graphics, 1, w, h, 0, 0);
    }
    net.Clear();
    return picture;
}

// Ratings 0 to 4 spread over elements × constructs without a pattern.
fw::Ref<tv::Grid> largeGrid(int elements, int constructs) {
    QList<QList<int>> rows;
    for (int k = 0; k < constructs; ++k) {
        QList<int> row;
        for (int e = 0; e < elements; ++e)
            row.append(int((e * 7 + k * 13 + (e * k) % 11) % 5));
        rows.append(row);
    }
    return tvtest::ratingsGrid(rows);
}

TEST(GridPages, DisplayPngDecodesToTheWholePicture) {
    const struct {
        const char* what;
        fw::Ref<tv::Grid> grid;
    } cases[] = {{"six by five", pageGrid()}, {"200 by 100, drawn in many bands", largeGrid(200, 100)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = c.grid->MakeDisplayStr(0);
        const QImage whole = displayPaintedWhole(c.grid);
        QByteArray png;
        const QStringList fields = leadingFields(text, 3, png);
        ASSERT_EQ(fields.size(), 3);
        const auto [w, h] = pngSize(png);
        EXPECT_EQ(QString::number(w), fields[0]);
        EXPECT_EQ(QString::number(h), fields[1]);
        EXPECT_EQ(w, whole.width());
        EXPECT_EQ(h, whole.height());
        const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(decoded.size(), whole.size());
        EXPECT_TRUE(decoded == whole);
    }
}

TEST(GridPages, SelectionBitsRebuildTheOrderListsAndKeepThem) {
    auto g = pageGrid();
    g->MakeHistoStr(1);
    EXPECT_EQ(g->Getne(), 0);
    EXPECT_EQ(g->Getnc(), 5);
}

TEST(GridPages, SynopsisTextAndClick) {
    auto g = pageGrid();
    QByteArray png;
    const QStringList fields = leadingFields(g->MakeHistoStr(0), 2, png);
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(QString::number(pngSize(png).first), fields[0]);
    // The same net, drawn here, tells where the first construct's histogram is.
    tv::GridSynopsis s(g, false, false);
    s.OutputMap(QString());
    fw::Ref<tv::Node> first;
    for (const auto& node : s.itsMap->Nodes)
        if (node->note == "C1")
            first = node;
    ASSERT_TRUE(first);
    EXPECT_EQ(g->MakeHistoClick(0, first->left + first->width / 2, first->top + first->height / 2), "C1");
    EXPECT_EQ(g->MakeHistoClick(0, -1000, -1000), QString());
}

TEST(GridPages, FocusTextWithTheDefaultParameterStoresNoTables) {
    auto g = pageGrid();
    auto results = fw::Dictionary::create();
    QByteArray png;
    const QStringList fields = leadingFields(g->MakeFocusStr(0, results, "\n"), 3, png);
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(QString::number(pngSize(png).second), fields[1]);
    EXPECT_EQ(results->count(), 0);

    g->setData("Focus", "566,25,25,100,127,1.0");
    EXPECT_EQ(g->MakeFocusStr(0, results, "\n"), QByteArray()) << "field 1 even: no picture";
    EXPECT_TRUE(results->hasKey("EMatch"));
    EXPECT_TRUE(results->hasKey("CSort"));
    EXPECT_FALSE(results->hasKey("Error"));
}

TEST(GridPages, TextFormsReportAFailureAsTheErrorEntry) {
    auto g = tvtest::ratingsGrid({}, 0);   // nothing to analyse
    auto results = fw::Dictionary::create();
    results->setValue("Kept", 1);
    EXPECT_EQ(g->MakeRidiRereStr(0, results, "\n"), QByteArray());
    EXPECT_EQ(results->value("Error").toString(), "No analysis is possible.");
    EXPECT_TRUE(results->hasKey("Kept"));
}

TEST(GridPages, PrincipalComponentsWithAndWithoutPicture) {
    auto g = pageGrid();
    auto results = fw::Dictionary::create();
    QByteArray png;
    const QStringList fields = leadingFields(g->MakeRidiRereStr(0, results, "\n"), 3, png);
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(QString::number(pngSize(png).first), fields[0]);
    EXPECT_TRUE(fields[2].contains(':') || !fields[2].isEmpty());

    QString parameter = g->Data("RidiRere").toString();
    parameter.replace(0, 2, "62");
    g->setData("RidiRere", parameter);
    const QByteArray text = g->MakeRidiRereStr(0, results, "\n");
    EXPECT_TRUE(text.startsWith("0\t0\t"));
    EXPECT_TRUE(text.endsWith('\t'));
    EXPECT_EQ(g->MakeRidiRereStr1(0, results, "\n"), QByteArray());
}

TEST(GridPages, PrincipalComponentClickNearTheOrigin) {
    auto g = pageGrid();
    auto pc = fw::Ref<tv::GridPrinCom>::make(g);
    pc->CalcPrinCom(false, false);
    pc->OutputMap(false, false, QString());
    const fw::Ref<tv::Node> origin = pc->itsMap->Nodes[0];
    const std::int64_t x = origin->left, y = origin->top;
    EXPECT_EQ(g->MakeRidiRereClick(0, x + 9, y + 9), "D");
    // Ten pixels away in either direction, where no other node lies: nothing.
    for (const auto& [px, py] : {std::pair{x + 10, y}, std::pair{x + 9, y + 10}, std::pair{x - 10, y - 9}}) {
        if (!pc->itsMap->FindHitNode(px, py)) {
            EXPECT_EQ(g->MakeRidiRereClick(0, px, py), QString()) << px << "," << py;
        }
    }
    for (const auto& node : pc->itsMap->Nodes)
        if (node->note == "E1") {
            EXPECT_EQ(g->MakeRidiRereClick(0, node->left + node->width / 2, node->top + node->height / 2), "E1");
            break;
        }
}

TEST(GridPages, CrossplotIgnoresConstructBits) {
    auto g = pageGrid();
    g->Constructs->GetConstruct(1)->setSelected(true);
    const QByteArray plain = g->MakeCrossplotStr(0);
    EXPECT_EQ(g->MakeCrossplotStr(2 | 4 | 8), plain);
    EXPECT_EQ(g->Getnc(), 5);
    QByteArray png;
    EXPECT_EQ(leadingFields(plain, 2, png).size(), 2);
    EXPECT_GT(pngSize(png).first, 0);
}

// A click on an element's node of the crossplot answers its note ("E" and
// the element's number); a click where no node lies, nothing.
TEST(GridPages, CrossplotClickNamesTheNodeUnderThePoint) {
    auto g = pageGrid();
    auto plot = fw::Ref<tv::GridCrossplot>::make(g);
    plot->OutputMap(QString());
    int checked = 0;
    for (const auto& node : plot->itsMap->Nodes) {
        if (!node->note.startsWith('E'))
            continue;
        const std::int64_t x = node->left + node->width / 2, y = node->top + node->height / 2;
        if (plot->itsMap->FindHitNode(x, y) != node)
            continue;   // covered by another node
        EXPECT_EQ(g->MakeCrossplotClick(0, x, y), node->note);
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(g->MakeCrossplotClick(0, -1000, -1000), QString());
}

TEST(GridPages, PicturesBySpec) {
    auto g = pageGrid();
    EXPECT_EQ(g->MakeImageStr("Display", "gif"), QByteArray());
    EXPECT_EQ(g->MakeImageStr("Histogram", "png-1"), QByteArray()) << "no such analysis";
    const auto [w1, h1] = pngSize(g->MakeImageStr("display", "png-1"));
    EXPECT_GT(w1, 0);
    const auto [w2, h2] = pngSize(g->MakeImageStr("Display", "png-2"));
    EXPECT_NEAR(double(w2), 2.0 * double(w1), 2.0);
    // A scale far beyond what a picture may hold is brought down to fit.
    const auto [wb, hb] = pngSize(g->MakeImageStr("Display", "png-100000"));
    EXPECT_GT(wb, w1);
    EXPECT_LE(wb * hb, tv::MapExport::kMaxPicturePixels);
    EXPECT_GT(pngSize(g->MakeImageStr("Display", "png")).first, 0) << "no scale draws at 1";
    EXPECT_TRUE(g->MakeImageStr("Synopsis", "jpg-1").startsWith("\xff\xd8"));
}

TEST(GridPages, FileFormsWithoutAFileItemWriteNothing) {
    auto g = pageGrid();
    EXPECT_EQ(g->MakeDisplayFile(0, "..", "Tavro"), QString());
    EXPECT_EQ(g->MakeCrossplotFile(0, "..", "Tavro"), QString());
    auto results = fw::Dictionary::create();
    g->setData("Focus", "567,25,25,100,63,1.0");
    EXPECT_EQ(g->MakeFocusFile(0, results, "\n", "..", "Tavro"), QString());
    EXPECT_EQ(results->count(), 0) << "no file: no tables either";
}

// Two pictures written while the clock stands still get two names, so the
// second never overwrites the first.
struct GridPageFiles : tvtest::ProgramFolders {};

TEST_F(GridPageFiles, PicturesWrittenInOneTickGetNamesOfTheirOwn) {
    const fw::Clock::Override still({[] { return 1.0e9; }, {}});
    auto g = pageGrid();
    const QString first = g->MakeDisplayFile(0, "pages", "Tavro");
    const QString second = g->MakeDisplayFile(0, "pages", "Tavro");
    const QString a = fw::nthField(first, "\t", 1), b = fw::nthField(second, "\t", 1);
    ASSERT_TRUE(a.endsWith(".png")) << qPrintable(first);
    EXPECT_NE(a, b);
    const fw::FolderItem folder = tv::AppSettings().FDoc.child("pages");
    EXPECT_TRUE(folder.child(a).exists());
    EXPECT_TRUE(folder.child(b).exists());
}

// Each file form writes its picture under the name it answers first, of the
// size it answers; FOCUS and principal components also store the tables
// their parameter asks for.
TEST_F(GridPageFiles, FileFormsWriteThePictureTheyName) {
    auto g = pageGrid();
    g->setData("Focus", "567,25,25,100,63,1.0");   // field 5: five tables
    QString parameter = g->Data("RidiRere").toString();
    parameter.replace(0, 5, "63,15");              // field 2: three tables
    g->setData("RidiRere", parameter);
    const struct Row {
        const char* name;
        std::function<QString(const fw::Ref<fw::Dictionary>&)> make;
        QStringList tables;
    } rows[] = {
        {"FOCUS",
         [&](const fw::Ref<fw::Dictionary>& d) { return g->MakeFocusFile(0, d, "\n", "pages", "Tavro"); },
         {"EMatch", "ELink", "ESort", "CMatch", "CLink"}},
        {"principal components",
         [&](const fw::Ref<fw::Dictionary>& d) { return g->MakeRidiRereFile(0, d, "\n", "pages", "Tavro"); },
         {"Eigen", "ELoad", "CLoad"}},
        {"crossplot", [&](const fw::Ref<fw::Dictionary>&) { return g->MakeCrossplotFile(0, "pages", "Tavro"); }, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto results = fw::Dictionary::create();
        const QString answer = r.make(results);
        // FOCUS: name, width, height, click map by TAB; the others by ":",
        // the principal components' variance after a "|".
        const QStringList fields = answer.contains('\t') ? answer.split('\t') : answer.section('|', 0, 0).split(':');
        ASSERT_GE(fields.size(), 3) << qPrintable(answer);
        EXPECT_TRUE(fields[0].endsWith(".png")) << qPrintable(answer);
        const QByteArray png = read(tv::AppSettings().FDoc.child("pages").child(fields[0]));
        const auto [w, h] = pngSize(png);
        EXPECT_GT(w, 0);
        EXPECT_EQ(QString::number(w), fields[1]);
        EXPECT_EQ(QString::number(h), fields[2]);
        if (QString(r.name) == "FOCUS") {
            EXPECT_EQ(fields.size(), 4);
        }
        if (QString(r.name) == "principal components") {
            QByteArray picture;
            const QStringList text = leadingFields(g->MakeRidiRereStr(0, fw::Dictionary::create(), "\n"), 3, picture);
            EXPECT_EQ(answer.section('|', 1), text.value(2));
        }
        QStringList stored, tables = r.tables;
        for (qsizetype i = 0; i < results->count(); ++i)
            stored << results->key(i).toString();
        stored.sort();
        tables.sort();
        EXPECT_EQ(stored, tables);
    }
}

} // namespace
