#include "AppTestSupport.h"
#include "support/Soon.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "analysis/GridSOCIO.h"
#include "analysis/cClassGrids.h"
#include "analysis/cDistribGrids.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/NumberKeys.h"
#include "framework/core/Numbers.h"
#include "framework/core/Thread.h"
#include "framework/core/Timer.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/ProgressBar.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/TextField.h"
#include "grid/Categories.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/NodeGraph.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "text/ui/KClick.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/InteractInterface.h"
#include "util/Settings.h"
#include "util/StringU.h"
#include "util/VariantVector.h"
#include "util/ui/HierarchicalMenu.h"
#include "support/ChartInView.h"
#include "support/Soon.h"
#include "util/ui/cListBox.h"

// The collection window's analyses across grids: the SOCIO run on the
// window's thread (its figures against a reference computed apart, its stop,
// its refusals), the class grids and the selection by class, the
// distributions page and its outputs, the batch of single-grid analyses and
// the compare page's Open.
namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

// The reference: grids of five shared elements and three shared rating
// constructs, and what the matching gives (tests/data/socio-reference.py).
struct SocioReference {
    QList<QList<QList<int>>> grids;            // grid, construct, element offsets
    QMap<QString, QList<QList<double>>> rows;  // "links1" … : rows of figures
};

SocioReference readReference() {
    SocioReference ref;
    QFile file(tvtest::dataPath(QStringLiteral("socio-reference.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(QLatin1Char('\t'));
        if (f.size() < 2 || f[0].startsWith(QLatin1Char('#')))
            continue;
        if (f[0] == QLatin1String("grid")) {
            const int g = f[1].toInt();
            while (ref.grids.size() <= g)
                ref.grids.append(QList<QList<int>>());
            QList<int> values;
            for (qsizetype i = 3; i < f.size(); ++i)
                values << f[i].toInt();
            ref.grids[g].append(values);
            continue;
        }
        // links/xlinks: kind, power, row, figures; modes/xmodes: kind, power, figures.
        const bool matrix = f[0].endsWith(QLatin1String("links"));
        QList<double> figures;
        for (qsizetype i = matrix ? 3 : 2; i < f.size(); ++i)
            figures << f[i].toDouble();
        ref.rows[f[0] + f[1]].append(figures);
    }
    return ref;
}

fw::Ref<Grid> referenceGrid(const QList<QList<int>>& constructs, const QString& name) {
    tvtest::initHelpers();
    auto g = Grid::New();
    for (int e = 0; e < 5; ++e)
        g->AddElement1(QStringLiteral("E%1").arg(e), QString(), 1);
    for (qsizetype c = 0; c < constructs.size(); ++c) {
        QList<fw::Variant> values;
        for (int v : constructs[c])
            values << fw::Variant::fromInt64(v);
        tvtest::addRatings(g, QStringLiteral("l%1").arg(c), QStringLiteral("r%1").arg(c), QString(), values);
    }
    g->ResetSorts(true, true);
    g->setData(QStringLiteral("Name"), name);
    return g;
}

// Grids of `elements` × `constructs` with values that differ from grid to
// grid: enough work for a run to be caught while it lasts.
fw::Ref<Grid> busyGrid(int seed, int elements, int constructs) {
    tvtest::initHelpers();
    auto g = Grid::New();
    for (int e = 0; e < elements; ++e)
        g->AddElement1(QStringLiteral("E%1").arg(e), QString(), 1);
    for (int c = 0; c < constructs; ++c) {
        QList<fw::Variant> values;
        for (int e = 0; e < elements; ++e)
            values << fw::Variant::fromInt64((seed * 7 + c * 3 + e * e + seed * e) % 5);
        tvtest::addRatings(g, QStringLiteral("p%1").arg(c), QStringLiteral("q%1").arg(c), QString(), values);
    }
    g->ResetSorts(true, true);
    g->setData(QStringLiteral("Name"), QStringLiteral("B%1").arg(seed));
    return g;
}

// A class grid over the grids named: construct "Setting" with the
// categories home and clinic.
fw::Ref<Grid> classGridOf(const QStringList& names, const QStringList& settings) {
    tvtest::initHelpers();
    auto g = Grid::New();
    g->setData(QStringLiteral("Name"), QStringLiteral("Groups"));
    g->setData(QStringLiteral("ClassFlags"), QStringLiteral("2"));
    for (const QString& n : names)
        g->AddElement1(n, QString(), 1);
    auto c = fw::Ref<Categories>::make();
    c->Constructor(g, names.size(), fw::Ref<fw::Array<QString>>::make(QList<QString>{"Setting", "home", "clinic"}));
    for (qsizetype i = 0; i < settings.size(); ++i)
        c->SetValStr(i, settings[i]);
    g->Constructs->Push(c);
    g->ResetSorts(true, true);
    return g;
}

QStringList windowTitles() {
    QStringList titles;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<fw::Window*>(top); window && !window->isHidden())
            titles << window->title();
    return titles;
}

class GridsWindowAnalysesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Analyses draw into net windows.
        savedNetWindow = MapWindow::Construct;
        MapWindow::Install();
        w = GridsWindow::Construct();
        w->showWindow();
    }
    void TearDown() override {
        delete w;
        closeAll();
        MapWindow::Construct = savedNetWindow;
        AppFixture::TearDown();
    }
    void add(const QList<fw::Ref<Grid>>& grids) {
        for (const auto& g : grids)
            w->AddGrid(g, -1, QString());
        w->CountSame();
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
    // The event loop runs until the run's end has been handled.
    void waitForRun() {
        for (int i = 0; i < 3000 && (w->SocioProgress->isVisibleTo(w) ||
                                     w->SocioThread->state() == fw::Thread::State::Running);
             ++i)
            QTest::qWait(5);
        ASSERT_FALSE(w->SocioProgress->isVisibleTo(w));
    }
    // The event loop runs until the deferred count of constructs in common
    // has fired (a Single timer is Off again once it has).
    void waitForCount() {
        for (int i = 0; i < 2000 && w->CountTimer->mode() != fw::Timer::Mode::Off; ++i)
            QTest::qWait(5);
        ASSERT_EQ(w->CountTimer->mode(), fw::Timer::Mode::Off);
    }
    QList<fw::Ref<Grid>> referenceGrids(const SocioReference& ref) {
        QList<fw::Ref<Grid>> grids;
        for (qsizetype g = 0; g < ref.grids.size(); ++g)
            grids << referenceGrid(ref.grids[g], QStringLiteral("G%1").arg(g));
        return grids;
    }

    // The "HistoGrids" script as a user keeps it among the net scripts: its
    // run locks the net so that clicks go to it, and a click on a bar opens
    // the first grid the bar's menu names.
    void keepHistoGridsScript() {
        const fw::FolderItem documents = AppSettings().FDoc;
        write(documents, QStringLiteral("NetScripts/HistoGrids/Run.tavroscript"), "LockSet(True)\n");
        write(documents, QStringLiteral("NetScripts/HistoGrids/Cursor.tavroscript"), "vSet(-1, 0)\n");
        write(documents, QStringLiteral("NetScripts/HistoGrids/Click.tavroscript"),
              "Dim m As String = vGet(0)\n"
              "If NthField(m, Chr(9), 4) = \"GC\" Then\n"
              "  Dim items() As String = iGetA(\"GridsMenu\", NthField(m, Chr(9), 5), NthField(m, Chr(9), 6), "
              "NthField(m, Chr(9), 7), NthField(m, Chr(9), 8))\n"
              "  If UBound(items) >= 0 Then\n"
              "    Dim opened As String = iGet(\"GridOpen\", NthField(items(0), \"@\", 2))\n"
              "  End If\n"
              "End If\n");
    }
    // The net window of the title, nil when none is shown.
    static MapWindow* netWindow(const QString& title) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<MapWindow*>(top); window && !window->isHidden() && window->title() == title)
                return window;
        return nullptr;
    }
    struct BarClick {
        QPoint at;           // on the canvas
        QStringList menu;    // what the bar's analysis lists for it ("Name@grid")
    };
    // A point over a bar with grids behind it that the canvas shows (a user
    // clicks only what is in view: a point below the canvas reaches no
    // node), and what the chart's analysis answers for that bar.
    // With `lowest`, the bar is of the lowest chart in view.
    static BarClick findBar(MapCanvas& canvas, bool lowest = false) {
        const QRect shown = canvas.rect();
        QList<NodeGraph*> charts;
        for (const fw::Ref<Node>& node : canvas.itsMap->Nodes)
            if (auto* chart = dynamic_cast<NodeGraph*>(node.get()))
                charts << chart;
        if (lowest)
            std::stable_sort(charts.begin(), charts.end(), [](NodeGraph* a, NodeGraph* b) { return a->top > b->top; });
        for (NodeGraph* chart : charts) {
            for (std::int64_t y = chart->top; y < chart->top + chart->height; ++y)
                for (std::int64_t x = chart->left; x < chart->left + chart->width; ++x) {
                    const QPoint at(int(x - canvas.oriX), int(y - canvas.oriY));
                    if (!shown.contains(at))
                        continue;
                    fw::Variant interaction;
                    const QStringList f = chart->GetMessage(x, y, interaction).split(QLatin1Char('\t'));
                    if (f.size() < 8 || f[3] != QLatin1String("GC"))
                        continue;
                    auto* analysis = dynamic_cast<InteractInterface*>(interaction.toObject().get());
                    if (!analysis)
                        continue;
                    const QStringList menu = analysis->iGetA({QStringLiteral("GridsMenu"), f[4], f[5], f[6], f[7]});
                    if (!menu.isEmpty())
                        return {at, menu};
                }
        }
        return {};
    }
    // A user's click on the canvas: the pointer moves there, then the button.
    static void clickCanvas(MapCanvas& canvas, QPoint at) {
        QTest::mouseMove(&canvas, at + QPoint(1, 1));
        QTest::mouseMove(&canvas, at);
        QTest::mousePress(&canvas, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at);
    }
    // The net window of the title, drawn with the script kept: a click on a
    // bar opens the first grid behind it in a grid window of its name.
    void expectABarClickOpensItsGrid(const QString& title, const QStringList& grids) {
        MapWindow* net = netWindow(title);
        ASSERT_NE(net, nullptr) << windowTitles().join(QStringLiteral(" | ")).toStdString();
        MapCanvas& canvas = net->itsMapCanvas();
        // The script's run locked the net: its clicks are the script's.
        EXPECT_TRUE(canvas.itsMap->Locked());
        const BarClick bar = findBar(canvas);
        ASSERT_FALSE(bar.menu.isEmpty());
        const QString first = bar.menu.first().section(QLatin1Char('@'), 0, 0);
        EXPECT_TRUE(grids.contains(first)) << bar.menu.join(QStringLiteral(", ")).toStdString();
        const qsizetype before = windowTitles().size();
        clickCanvas(canvas, bar.at);
        const QStringList titles = windowTitles();
        EXPECT_EQ(titles.size(), before + 1) << titles.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(titles.count(first), 1) << titles.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(canvas.itsMap->Locked());
    }

    // The user pages down the net with its scroll bar until its lowest chart
    // is in view, then clicks a bar of it: the grid behind it opens.
    void expectABarScrolledToOpensItsGrid(const QString& title, const QStringList& grids) {
        MapWindow* net = netWindow(title);
        ASSERT_NE(net, nullptr);
        MapCanvas& canvas = net->itsMapCanvas();
        std::int64_t bottom = 0;
        for (const fw::Ref<Node>& node : canvas.itsMap->Nodes)
            if (dynamic_cast<NodeGraph*>(node.get()))
                bottom = std::max(bottom, node->top + node->height);
        ASSERT_GT(bottom, canvas.height()) << "the lowest chart starts out of view";
        QWidget* bar = net->ScrollBarY()->qt();
        for (int page = 0; page < 50 && canvas.oriY + canvas.height() < bottom; ++page)
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 24));
        ASSERT_GT(canvas.oriY, 0);
        const BarClick found = findBar(canvas, true);
        ASSERT_FALSE(found.menu.isEmpty());
        const QString first = found.menu.first().section(QLatin1Char('@'), 0, 0);
        EXPECT_TRUE(grids.contains(first));
        const qsizetype before = windowTitles().count(first);
        clickCanvas(canvas, found.at);
        EXPECT_EQ(windowTitles().count(first), before + 1) << windowTitles().join(QStringLiteral(" | ")).toStdString();
    }

    QStringList addFourGrids();
    // The class grid's homes and clinics as the two classes compared.
    void chooseHomesAndClinics() {
    w->Same[2]->setValue(true);
    w->SameChanged(2);
    w->CompareClass1Menu->setTag(QStringLiteral("0\t0\t0"));
    w->ClassCalculate(1);
    w->CompareClass2Menu->setTag(QStringLiteral("0\t0\t1"));
    w->ClassCalculate(2);
    }

    GridsWindow* w = nullptr;
    std::function<MapWindow*()> savedNetWindow;
};

// Figures within a hundredth of a per cent of the reference.
void expectNear(double actual, double expected, const QString& what) {
    EXPECT_NEAR(actual, expected, 0.0100001) << what.toStdString();
}

TEST_F(GridsWindowAnalysesTest, SocioFromTheWindowAgreesWithTheReferenceWhileTheGridsAreSorted) {
    const SocioReference ref = readReference();
    ASSERT_EQ(ref.grids.size(), 4);
    const QList<fw::Ref<Grid>> grids = referenceGrids(ref);
    add(grids);
    ASSERT_EQ(w->Basis(), 0);   // five elements in common, three constructs
    for (const int power : {1, 2}) {
        SCOPED_TRACE(power);
        w->PowerTxt->setText(QString::number(power));
        w->PowerChanged();
        w->Update(1);
        ASSERT_TRUE(w->SocioBut->isVisibleTo(w));
        click(w->SocioBut);
        // The user sorts a chosen grid while the run goes on: the run matches
        // copies, in their stored order, and its result is still adopted.
        tv::VariantVector reversed;
        for (int e = 4; e >= 0; --e)
            reversed.Push(fw::Variant::fromInt64(e));
        grids[1]->InitESort(reversed);
        waitForRun();
        grids[1]->ResetSorts(true, true);
        ASSERT_TRUE(w->itsSOCIO);
        EXPECT_FALSE(w->SocioBut->isVisibleTo(w));
        EXPECT_TRUE(w->ModeGridBut->isEnabled());
        EXPECT_TRUE(w->SocionetsBut->isEnabled());
        const auto links = ref.rows.value(QStringLiteral("links") + QString::number(power));
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                expectNear(w->itsSOCIO->MatchG->GetData(r, c), links[r][c], QStringLiteral("link %1 %2").arg(r).arg(c));
        const auto modes = ref.rows.value(QStringLiteral("modes") + QString::number(power))[0];
        for (qsizetype x = 0; x < modes.size(); ++x)
            expectNear(w->itsSOCIO->MatchI[x] * 0.01, modes[x], QStringLiteral("mode %1").arg(x));
        // The pane's messages come from the adopted run.
        w->MCutoff->setText(QStringLiteral("88"));
        w->SetupModeMessage();
        int atCutoff = 0;
        for (double m : modes)
            atCutoff += m >= 88 ? 1 : 0;
        EXPECT_TRUE(w->ModeMessage->text().startsWith(QString::number(atCutoff) + QStringLiteral(" mode constructs at cutoff 88.00")))
            << w->ModeMessage->text().toStdString();
        EXPECT_TRUE(w->SocionetsMessage->text().contains(QStringLiteral("all 12 at")))
            << w->SocionetsMessage->text().toStdString();

        // The results: the socionet window, the mode grid and the meta grid.
        auto style = Map::New();
        style->AddDefaults();
        for (const char* name : {"Line", "Arrow", "Arrow-"})
            style->AddLinkStyle(QString::fromLatin1(name), 0, fw::Color(), fw::Color());
        w->itsSOCIO->OutputSocionetMap(style, 100, 80, false, 2, QStringLiteral("Reference"));
        ASSERT_TRUE(w->itsSOCIO->itsMap);
        EXPECT_TRUE(windowTitles().contains(QStringLiteral("Socionets Reference")))
        << windowTitles().join(QStringLiteral(" | ")).toStdString();
        QList<double> drawn, expected;
        for (const auto& link : w->itsSOCIO->itsMap->Links)
            drawn << link->label.toDouble();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (r != c)
                    expected << links[r][c];
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(drawn.size(), expected.size());
        for (qsizetype k = 0; k < drawn.size(); ++k)
            expectNear(drawn[k], expected[k], QStringLiteral("socionet link %1").arg(k));
        auto mode = w->itsSOCIO->MakeModeGrid(88, 2, -1, false, 0);
        EXPECT_EQ(mode->Constructs->Count(), atCutoff);
        auto meta = Grid::New();
        meta->setData(QStringLiteral("ClassFlags"), fw::Variant::fromInt64(2));
        w->itsSOCIO->MakeMetaGrid(meta, 0, 80);
        ASSERT_EQ(meta->Elements->Count(), 3);
        auto k = meta->Constructs->GetConstruct(0);
        const double low = std::min({links[1][0], links[2][0], links[3][0]});
        for (int e = 0; e < 3; ++e)
            expectNear(k->Value(e).toDouble() + low, links[e + 1][0], QStringLiteral("meta %1").arg(e));
    }
}

TEST_F(GridsWindowAnalysesTest, TheExchangeRunGivesTheReferenceLinksAndModeGrid) {
    const SocioReference ref = readReference();
    add(referenceGrids(ref));
    waitForCount();   // the deferred count chooses the basis again
    // "Both" asks for more than three constructs in common; the window's
    // choice is set as a stored collection would set it.
    w->Same[2]->setValue(true);
    w->SameChanged(2);
    w->Update(1);
    click(w->SocioBut);
    waitForRun();
    ASSERT_TRUE(w->itsSOCIO);
    EXPECT_TRUE(w->itsSOCIO->mExchange);
    const auto links = ref.rows.value(QStringLiteral("xlinks1"));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            expectNear(w->itsSOCIO->MatchG->GetData(r, c), links[r][c], QStringLiteral("link %1 %2").arg(r).arg(c));
    const auto modes = ref.rows.value(QStringLiteral("xmodes1"))[0];
    // Mode scores by grid and construct, through the sorted pairs.
    for (qsizetype n = 0; n < w->itsSOCIO->SortI.count(); ++n) {
        const auto pair = w->itsSOCIO->SortI[n];
        const auto g = std::int64_t(pair >> 32), c = std::int64_t(pair & 0xFFFFFFFFu);
        expectNear(w->itsSOCIO->MatchISort[n] * 0.01, modes[g * 3 + c], QStringLiteral("mode %1 %2").arg(g).arg(c));
    }
    // The exchange mode grid: per construct the grids scoring 70 or more,
    // their mean ratings weighted by their number.
    auto grid = w->itsSOCIO->MakeModeGrid(70, 2, -1, true, 2);
    int kept = 0;
    for (int c = 0; c < 3; ++c) {
        int count = 0;
        QList<double> means(5, 0.0);
        for (int g = 0; g < 4; ++g)
            if (modes[g * 3 + c] >= 70) {
                ++count;
                for (int e = 0; e < 5; ++e)
                    means[e] += ref.grids[g][c][e];
            }
        if (count == 0)
            continue;
        auto made = grid->Constructs->GetConstruct(kept++);
        EXPECT_EQ(made->Weight, count) << c;
        for (int e = 0; e < 5; ++e)
            EXPECT_NEAR(made->Value(e).toDouble(), means[e] / count, 0.01) << c << " " << e;
    }
    EXPECT_EQ(grid->Constructs->Count(), kept);
}

TEST_F(GridsWindowAnalysesTest, StopEscAndShiftEndARunWithoutAdoptingIt) {
    QList<fw::Ref<Grid>> grids;
    // About 46 million pairs of items: a run lasts long enough to be stopped.
    for (int g = 0; g < 600; ++g)
        grids << busyGrid(g, 20, 16);
    add(grids);
    w->Update(1);
    enum class How { StopButton, Escape, Shift };
    for (const How how : {How::StopButton, How::Escape, How::Shift}) {
        SCOPED_TRACE(int(how));
        ASSERT_TRUE(w->itsSOCIO.isNil());
        bool shift = false;
        w->ShiftKeyDown = [&shift] { return shift; };
        click(w->SocioBut);
        ASSERT_TRUE(w->SocioProgress->isVisibleTo(w));
        // A second start while the run goes on is refused.
        if (how == How::StopButton) {
            ASSERT_EQ(w->SocioThread->state(), fw::Thread::State::Running);
            w->DoSocio();
            ASSERT_FALSE(dialogs.isEmpty());
            EXPECT_EQ(dialogs.last().message, QStringLiteral("A SOCIO analysis is already running"));
        }
        switch (how) {
        case How::StopButton: click(w->SocioStop); break;
        case How::Escape: QTest::keyClick(w->LFiles->view(), Qt::Key_Escape); break;
        case How::Shift: shift = true; break;
        }
        waitForRun();
        EXPECT_FALSE(w->TempGS->Completed());
        EXPECT_TRUE(w->itsSOCIO.isNil());
        EXPECT_TRUE(w->SocioBut->isVisibleTo(w));
        EXPECT_FALSE(w->ModeGridBut->isEnabled());
    }
}

TEST_F(GridsWindowAnalysesTest, ARunTheTablesCannotHoldIsRefusedBeforeItStarts) {
    // Two grids of 30,000 constructs each: 60,000 items. (The window's own
    // count of what they share is left out: it compares every pair of poles.)
    QList<fw::Ref<Grid>> grids;
    for (int g = 0; g < 2; ++g) {
        auto grid = Grid::New();
        for (int e = 0; e < 4; ++e)
            grid->AddElement1(QStringLiteral("E%1").arg(e), QString(), 1);
        for (int c = 0; c < 30000; ++c)
            tvtest::addRatings(grid, QStringLiteral("a%1").arg(c), QStringLiteral("b%1").arg(c), QString(), {});
        grid->ResetSorts(true, true);
        grid->setData(QStringLiteral("Name"), QStringLiteral("Huge%1").arg(g));
        grids << grid;
    }
    const auto analysis = fw::Ref<GridSOCIO>::make(GridsWindow::SnapshotSet(grids), 1.0, false, true, QStringLiteral("Socio"));
    EXPECT_FALSE(w->SocioStart(analysis));
    EXPECT_FALSE(w->SocioProgress->isVisibleTo(w));
    EXPECT_EQ(w->SocioThread->state(), fw::Thread::State::NotRunning);
    EXPECT_TRUE(w->TempGS.isNil());
    ASSERT_FALSE(dialogs.isEmpty());
    EXPECT_EQ(dialogs.last().message, QStringLiteral("The SOCIO analysis cannot run"));
    EXPECT_TRUE(dialogs.last().explanation.contains(QStringLiteral("60000 items over 2 grids")))
        << dialogs.last().explanation.toStdString();
}

// Grids of five elements and five rating constructs (all shared), values
// differing by grid.
fw::Ref<Grid> valuedGrid(const QString& name, int seed) {
    tvtest::initHelpers();
    auto g = Grid::New();
    for (int e = 0; e < 5; ++e)
        g->AddElement1(QStringLiteral("E%1").arg(e), QString(), 1);
    for (int c = 0; c < 5; ++c) {
        QList<fw::Variant> values;
        for (int e = 0; e < 5; ++e)
            values << fw::Variant::fromInt64((seed + c + e * seed) % 5);
        tvtest::addRatings(g, QStringLiteral("v%1").arg(c), QStringLiteral("w%1").arg(c), QString(), values);
    }
    g->ResetSorts(true, true);
    g->setData(QStringLiteral("Name"), name);
    return g;
}

// Four grids G0 … G3 in the window; their names.
QStringList GridsWindowAnalysesTest::addFourGrids() {
    const QStringList names{"G0", "G1", "G2", "G3"};
    QList<fw::Ref<Grid>> grids;
    for (int g = 0; g < 4; ++g)
        grids << valuedGrid(names[g], g + 1);
    add(grids);
    return names;
}

// A class grid whose file is gone is named where it was, its lengths and
// times unknown, as one on a disk that did not answer is: the collection is
// kept and saved with it. Before, its identifier was read again from the
// file on the window's thread, which threw for a file no longer there, so
// the collection's Save failed and its work was not kept at the end.
TEST_F(GridsWindowAnalysesTest, AClassGridWhoseFileIsGoneIsNamedWhereItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList names = addFourGrids();
    const fw::Ref<Grid> classes = classGridOf(names, {"home", "home", "clinic", "clinic"});
    const fw::FolderItem gone = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("Gone \u05D0.tgrid")));
    classes->setitsFile(gone);
    ASSERT_EQ(w->AddGrid(classes, -1, QString()), -1);
    const QString named = FileU::GetPath(gone, true) + QStringLiteral("  0 0 0\n");
    QString leftOut;
    for (const auto& [how, text] : {std::pair{"kept as it stands", w->EncodeAsItStands(leftOut)},
                                    std::pair{"saved", w->Encode()}}) {
        SCOPED_TRACE(how);
        EXPECT_TRUE(text.contains(named)) << text.toStdString();
    }
}

TEST_F(GridsWindowAnalysesTest, ClassGridsSelectGridsAndCompareTwoClasses) {
    const QStringList names = addFourGrids();
    // A class grid goes to the class grids, not to the list.
    EXPECT_EQ(w->AddGrid(classGridOf(names, {"home", "home", "clinic", "clinic"}), -1, QString()), -1);
    EXPECT_EQ(w->Bound(), 3);
    ASSERT_EQ(w->mClassGrids->Bound(), 0);
    EXPECT_TRUE(w->ClassDelete->isEnabled());
    EXPECT_EQ(w->ClassesMenu->listCount(), 1);
    EXPECT_EQ(w->ClassesMenuTxt->text(), QStringLiteral("4/4  4/4"));
    ASSERT_TRUE(w->SelectClassMenu->Popup());

    // Select the clinics: rows 2 and 3, the label in later titles.
    w->SelectClassMenu->setTag(QStringLiteral("0\t0\t1"));
    w->ClassCalculate(0);
    EXPECT_EQ(w->SelectClassTxt->text(), QStringLiteral("2"));
    ASSERT_TRUE(w->ClassSelectGrids->isEnabled());
    w->Update(1);
    click(w->ClassSelectGrids);
    EXPECT_EQ(w->GetSelected(), (QList<int>{2, 3}));
    EXPECT_EQ(w->ClassesMenuTxt->text(), QStringLiteral("4/4  2/2"));
    // Once the window's deferred count had its time the label still stands
    // (the count once came 10 ms later and forgot it).
    QTest::qWait(50);
    waitForCount();
    EXPECT_EQ(w->GetTitleStr(QStringLiteral("Mean "), QString(), true), QStringLiteral("Mean Grids Setting is clinic"));
    EXPECT_EQ(w->GetSelectClass(QStringLiteral("["), QStringLiteral("]")), QStringLiteral("[Setting is clinic]"));
    // The title of what follows carries it: the mean grid's.
    w->Update(2);
    click(w->MeanGridBut);
    EXPECT_TRUE(windowTitles().contains(QStringLiteral("Mean Grids Setting is clinic")))
        << windowTitles().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(w->GetSelectClass(QStringLiteral("["), QStringLiteral("]")), QStringLiteral("[Setting is clinic]"));
    click(w->ClassAll);
    EXPECT_EQ(w->GetSelected().size(), 4);
    EXPECT_EQ(w->GetSelectClass(QStringLiteral("["), QStringLiteral("]")), QString());

    // The two classes compared on the distributions page.
    ASSERT_TRUE(w->Same[2]->isEnabled());
    chooseHomesAndClinics();
    EXPECT_EQ(w->mGroup1, (QList<int>{0, 1}));
    EXPECT_EQ(w->mGroup2, (QList<int>{2, 3}));
    w->Update(2);
    EXPECT_TRUE(w->CompareClassParameters->isVisibleTo(w));
    const qsizetype before = windowTitles().size();
    // Two marks in the listing's probability and a mark in the places are
    // refused beside their fields, and nothing is output; a comma is the point.
    w->GDLevel->setText(QStringLiteral("1,0.0"));
    click(w->GCDataBut);
    w->DPGP->setText(QStringLiteral("2,5"));
    click(w->GCBut);
    EXPECT_EQ(windowTitles().size(), before) << windowTitles().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(fw::lastNumberRefusal(*w->GDLevel).isEmpty());
    EXPECT_FALSE(fw::lastNumberRefusal(*w->DPGP).isEmpty());
    w->GDLevel->setText(QStringLiteral("10,0"));
    w->DPGP->setText(QStringLiteral("2"));
    click(w->GCDataBut);
    click(w->GCBut);
    EXPECT_EQ(w->GDLevel->text(), QStringLiteral("10.0"));
    EXPECT_EQ(windowTitles().size(), before + 2) << windowTitles().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(windowTitles().contains(QStringLiteral("Distribution comparisons Grids (4 grids)")));

    // Deleting the class grid, after the question, clears the menus.
    answer.code = 1;
    click(w->ClassDelete);
    EXPECT_EQ(w->mClassGrids->Bound(), -1);
    EXPECT_FALSE(w->ClassDelete->isEnabled());
    EXPECT_FALSE(w->SelectClassMenu->Popup());
}

// The report of two classes compared, read from its window: a grid taken
// out of the selection with a Ctrl-click leaves its class's group, and the
// groups name the grids still selected.
TEST_F(GridsWindowAnalysesTest, TheComparisonReportNamesTheGroupsOfTheSelection) {
    const QStringList names = addFourGrids();
    EXPECT_EQ(w->AddGrid(classGridOf(names, {"home", "home", "clinic", "clinic"}), -1, QString()), -1);
    w->Update(2);
    ASSERT_EQ(w->GetSelected(), (QList<int>{0, 1, 2, 3}));
    QWidget* rows = w->LFiles->view()->viewport();
    const QPoint second = rows->mapFrom(w->LFiles, w->LFiles->cellRect(1, 1).center());
    QTest::mouseMove(rows, second + QPoint(1, 1));
    QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, second);
    ASSERT_EQ(w->GetSelected(), (QList<int>{0, 2, 3}));
    QTest::qWait(50);
    chooseHomesAndClinics();
    // Positions in the selection: G0, then G2 and G3.
    EXPECT_EQ(w->mGroup1, (QList<int>{0}));
    EXPECT_EQ(w->mGroup2, (QList<int>{1, 2}));
    w->Update(2);
    click(w->Pane[2]);
    // The report lists the groups' grids when asked.
    ASSERT_TRUE(w->GDClasses->isVisibleTo(w));
    if (!w->GDClasses->value())
        QTest::mouseClick(w->GDClasses->focusTarget(), Qt::LeftButton, {}, QPoint(5, 8));
    ASSERT_TRUE(w->GDClasses->value());
    click(w->GCDataBut);
    FWindow* results = nullptr;
    for (fw::Window* window : fw::Window::windows())
        if (auto* f = dynamic_cast<FWindow*>(window); f && f->title() == QStringLiteral("Results"))
            results = f;
    ASSERT_NE(results, nullptr) << windowTitles().join(QStringLiteral(" | ")).toStdString();
    const QString text = results->ftc()->itsText();
    EXPECT_TRUE(text.contains(QStringLiteral("Group 1: Setting is home (1)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Group 2: Setting is clinic (2)"))) << text.toStdString();
    for (const char* grid : {"G0", "G2", "G3"})
        EXPECT_TRUE(text.contains(QLatin1String(grid))) << grid << ": " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("G1"))) << text.toStdString();
}

TEST_F(GridsWindowAnalysesTest, TheClassComparisonMapsScriptOpensTheGridOfABarClicked) {
    keepHistoGridsScript();
    const QStringList names = addFourGrids();
    EXPECT_EQ(w->AddGrid(classGridOf(names, {"home", "home", "clinic", "clinic"}), -1, QString()), -1);
    w->Update(2);
    chooseHomesAndClinics();
    w->Update(2);
    // The charts of the first element, one a construct.
    click(w->Pane[2]);
    ASSERT_TRUE(w->AByC[1]->isVisible());
    w->AByC[1]->setValue(true);
    w->AECMenuCompare->setListIndex(0);
    click(w->GCBut);
    // The first bar found with grids behind it is of the homes or the clinics.
    expectABarClickOpensItsGrid(QStringLiteral("Distribution comparisons Grids (4 grids)"), names);
}

TEST_F(GridsWindowAnalysesTest, ANewClassGridNamesTheSelectedGridsAndTheirRepeats) {
    add({valuedGrid(QStringLiteral("Ann"), 1), valuedGrid(QStringLiteral("Ben"), 2), valuedGrid(QStringLiteral("Ann"), 3)});
    w->DataTitle->setText(QStringLiteral("Team"));
    const qsizetype before = windowTitles().size();
    w->Update(1);
    click(w->ClassCreateGrid);
    const QStringList titles = windowTitles();
    EXPECT_EQ(titles.size(), before + 1);
    EXPECT_TRUE(titles.contains(QStringLiteral("Class grid for Team"))) << titles.join(QStringLiteral(" | ")).toStdString();
    ASSERT_FALSE(dialogs.isEmpty());
    EXPECT_EQ(dialogs.last().message, QStringLiteral("Duplicate grid identifiers"));
    EXPECT_EQ(dialogs.last().explanation, QStringLiteral("Ann"));
}

TEST_F(GridsWindowAnalysesTest, TheDistributionsPageShowsItsLineAndRunsItsOutputs) {
    add({valuedGrid(QStringLiteral("A"), 1), valuedGrid(QStringLiteral("B"), 2), valuedGrid(QStringLiteral("C"), 3)});
    ASSERT_EQ(w->Basis(), 2);
    click(w->Pane[2]);
    ASSERT_TRUE(w->itsDistrib);
    EXPECT_EQ(w->HistoMessage->text(), QStringLiteral("3 grids with 5 elements and 5 constructs in common"));
    EXPECT_TRUE(w->HistoMessageSD->text().startsWith(QStringLiteral("25 distributions  σ ")))
        << w->HistoMessageSD->text().toStdString();
    EXPECT_EQ(w->ASD1->text(), w->itsDistrib->SDBound(false));
    // The menus list the set's first grid: five elements, a separator, five constructs.
    EXPECT_EQ(w->AECMenu->listCount(), 11);
    EXPECT_TRUE(w->MeanGridBut->isEnabled());

    const qsizetype before = windowTitles().size();
    click(w->MeanGridBut);
    EXPECT_TRUE(windowTitles().contains(QStringLiteral("Mean Grids")));
    w->AMeans->setValue(true);
    click(w->HistoDataBut);
    EXPECT_TRUE(windowTitles().contains(QStringLiteral("Mean and Standard Deviation Data Grids")));
    // A σ range spanning every cell, sorted.
    w->ASD1->setText(QStringLiteral("0"));
    w->ASD2->setText(QStringLiteral("5"));
    click(w->HistoBut);
    EXPECT_TRUE(windowTitles().contains(QStringLiteral("Distribution Grids (3 grids)")))
        << windowTitles().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(windowTitles().size(), before + 3);
    // The distributions' line is read with the buttons that draw them.
    const QString line = w->HistoMessageSD->qt()->text();
    const QString drawn = QAccessible::queryAccessibleInterface(w->HistoBut)->text(QAccessible::Description);
    EXPECT_TRUE(drawn.startsWith(line + QStringLiteral(". "))) << drawn.toStdString();
    // The chart tells a screen reader where its numbers are: this page's Data.
    if (MapWindow* chart = netWindow(QStringLiteral("Distribution Grids (3 grids)"))) {
        const QString said = QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Description);
        EXPECT_TRUE(said.contains(QStringLiteral("group Distributions"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Socionets"))) << said.toStdString();
    } else {
        ADD_FAILURE() << "no chart window";
    }
    // A run stores the page's settings: "μ (Mean)" ticked is bit 1 of field 1.
    EXPECT_TRUE(w->XChanged);
    EXPECT_EQ(fw::nthField(w->Data(QStringLiteral("Histo")).toString(), QStringLiteral("\t"), 1), QStringLiteral("1"));

    // A change of selection drops the distributions; the page builds them again.
    w->SetSelect(2, false);
    w->Recount();
    EXPECT_TRUE(w->itsDistrib.isNil());
    waitForCount();
    w->Update(2);
    ASSERT_TRUE(w->itsDistrib);
    EXPECT_TRUE(w->HistoMessage->text().startsWith(QStringLiteral("2 grids")));
}

TEST_F(GridsWindowAnalysesTest, TheDistributionNetsScriptOpensTheGridOfABarClicked) {
    keepHistoGridsScript();
    const QStringList names{"A", "B", "C"};
    add({valuedGrid(names[0], 1), valuedGrid(names[1], 2), valuedGrid(names[2], 3)});
    click(w->Pane[2]);
    // Every cell drawn, sorted by σ.
    w->ASD1->setText(QStringLiteral("0"));
    w->ASD2->setText(QStringLiteral("5"));
    click(w->HistoBut);
    expectABarClickOpensItsGrid(QStringLiteral("Distribution Grids (3 grids)"), names);
    expectABarScrolledToOpensItsGrid(QStringLiteral("Distribution Grids (3 grids)"), names);
}

// Without the user's "HistoGrids" script (a new user has none): the
// prefilled range holds every distribution and the net draws a chart for
// each chosen cell, grouped with its poles, element and values, in a window
// sized to them; nothing is said about the missing script. The page once
// drew only the title in a 200 × 200 window and logged the missing script,
// and its rounded bounds cut the extreme deviations off.
TEST_F(GridsWindowAnalysesTest, HistogramsDrawTheChosenCellsWithoutTheirScript) {
    QList<fw::Ref<Grid>> grids{valuedGrid(QStringLiteral("A"), 1), valuedGrid(QStringLiteral("B"), 2),
                               valuedGrid(QStringLiteral("C"), 3), valuedGrid(QStringLiteral("D"), 7)};
    // One cell rated 1, 5, 5, 5: the largest deviation, 1.7321, whose
    // nearest text at two decimals, 1.73, would leave it out.
    for (int g = 0; g < 4; ++g)
        grids[g]->Constructs->GetConstruct(0)->SetValStr(0, g == 0 ? QStringLiteral("1") : QStringLiteral("5"));
    add(grids);
    click(w->Pane[2]);
    ASSERT_TRUE(w->itsDistrib);
    const auto& d = *w->itsDistrib;
    const double lowest = d.GetSDfromSort(0), highest = d.GetSDfromSort(d.mSDSort.count() - 1);
    ASSERT_NEAR(highest, std::sqrt(3.0), 1e-9);
    EXPECT_LE(fw::val(w->ASD1->text()), lowest);
    EXPECT_GE(fw::val(w->ASD2->text()), highest);
    EXPECT_LT(highest - fw::val(w->ASD2->text()), 0.01);
    // The message names the deviations as they are (it once named the
    // fields' outward bound, a largest deviation of 1.74 that none has).
    EXPECT_TRUE(w->HistoMessageSD->text().endsWith(QStringLiteral("\u03c3 0.00 to 1.73")))
        << w->HistoMessageSD->text().toStdString();
    EXPECT_EQ(w->ASD2->text(), QStringLiteral("1.74"));
    // The cells of a narrow range: those with the middle deviation.
    const double middle = d.GetSDfromSort(d.mSDSort.count() / 2);
    qsizetype inMiddle = 0;
    for (qsizetype k = 0; k < d.mSDSort.count(); ++k)
        inMiddle += d.GetSDfromSort(k) == middle ? 1 : 0;
    const struct {
        const char* name;
        QString from, to;
        qsizetype charts;
    } rows[] = {
        {"the prefilled range", w->ASD1->text(), w->ASD2->text(), d.mSDSort.count()},
        {"a narrow range", fw::str(middle), fw::str(middle), inMiddle},
    };
    const QString title = QStringLiteral("Distribution Grids (4 grids)");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        w->ASD1->setText(row.from);
        w->ASD2->setText(row.to);
        dialogs.clear();
        const qsizetype logged = GeneralU::Log().Text().size();
        click(w->HistoBut);
        EXPECT_TRUE(dialogs.isEmpty()) << dialogs.first().message.toStdString();
        EXPECT_EQ(GeneralU::Log().Text().mid(logged), QString());
        MapWindow* net = netWindow(title);
        ASSERT_NE(net, nullptr) << windowTitles().join(QStringLiteral(" | ")).toStdString();
        QTest::qWait(20);
        const Map& map = *net->itsMapCanvas().itsMap;
        qsizetype charts = 0;
        for (const fw::Ref<Node>& node : map.Nodes)
            charts += dynamic_cast<NodeGraph*>(node.get()) ? 1 : 0;
        EXPECT_EQ(charts, row.charts);
        // Each chart with its left and right poles, its element and its values.
        EXPECT_EQ(map.Nodes.count(), 5 * row.charts + 1);
        EXPECT_FALSE(map.Locked());
        EXPECT_FALSE(map.XChanged);
        // The window holds the net, as far as the screen allows.
        const QRect screen = net->screen() ? net->screen()->availableGeometry() : QRect(0, 0, 4000, 4000);
        EXPECT_GE(net->itsMapCanvas().width(), std::min<std::int64_t>(map.width, screen.width() - 100));
        EXPECT_GE(net->itsMapCanvas().height(), std::min<std::int64_t>(map.height, screen.height() - 150));
        delete net;
    }
}

TEST_F(GridsWindowAnalysesTest, DistributionsWithoutCommonCellsShowNoRange) {
    auto a = valuedGrid(QStringLiteral("A"), 1), b = valuedGrid(QStringLiteral("B"), 2);
    add({a, b});
    // The pane's own test passes; the set shares nothing when built.
    w->itsDistrib = {};
    for (std::int64_t i = 0; i < b->GetElements()->Count(); ++i)
        b->GetElements()->GetElement(i)->name += QStringLiteral("x");
    w->Update(2);
    ASSERT_TRUE(w->itsDistrib);
    EXPECT_EQ(w->HistoMessageSD->text(), w->itsDistrib->PaneLine());
    EXPECT_TRUE(w->itsDistrib->mSDSort.isEmpty());
    click(w->MeanGridBut);
    ASSERT_FALSE(dialogs.isEmpty());
    EXPECT_EQ(dialogs.last().message, QStringLiteral("No mean grid"));
}

TEST_F(GridsWindowAnalysesTest, TheBatchRunsTheTickedAnalysesOfEachSelectedGrid) {
    auto small = Grid::New();
    small->AddElement1(QStringLiteral("E0"), QString(), 1);
    small->AddElement1(QStringLiteral("E1"), QString(), 1);
    tvtest::addRatings(small, QStringLiteral("x"), QStringLiteral("y"), QString(), {0, 4});
    small->ResetSorts(true, true);
    small->setData(QStringLiteral("Name"), QStringLiteral("Small"));
    add({valuedGrid(QStringLiteral("A"), 1), small});
    w->Update(1);
    EXPECT_EQ(w->BatchMessage->text(), QStringLiteral("Analyze 2 grids"));
    const QStringList before = windowTitles();
    w->BatDisplay->setValue(false);
    click(w->BatchBut);
    QStringList opened;
    for (const QString& t : windowTitles())
        if (!before.contains(t))
            opened << t;
    // The one-construct grid gets no principal components or FOCUS; the
    // display is unticked.
    EXPECT_TRUE(opened.contains(QStringLiteral("Synopsis Small"))) << opened.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(opened.contains(QStringLiteral("Synopsis A")));
    EXPECT_FALSE(opened.contains(QStringLiteral("Display A")));
    EXPECT_FALSE(opened.filter(QStringLiteral("Focus")).filter(QStringLiteral("Small")).size() > 0);
    EXPECT_FALSE(opened.filter(QStringLiteral("Focus")).isEmpty());
}

// The batch's chart windows of a grid whose charts reach past the screen
// open, as the grid window's do, with what they draw in view: the top-left
// of the drawing, the principal components' map its middle.
TEST_F(GridsWindowAnalysesTest, TheBatchsChartWindowsOpenWithWhatTheyDrawInView) {
    auto large = tvtest::squareGrid(150);
    large->setData(QStringLiteral("Name"), QStringLiteral("Large"));
    add({large});
    w->Update(1);
    const QList<fw::Window*> before = fw::Window::windows();
    for (fw::CheckBox* box : {w->BatRidiRere, w->BatFocus, w->BatDisplay, w->BatSynopsis})
        box->setValue(true);
    click(w->BatchBut);
    QStringList charts;
    for (fw::Window* window : fw::Window::windows()) {
        auto* map = dynamic_cast<MapWindow*>(window);
        if (!map || before.contains(window))
            continue;
        SCOPED_TRACE(map->title().toStdString());
        charts << map->title();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
        const MapCanvas& canvas = map->itsMapCanvas();
        if (map->title().startsWith(QStringLiteral("RidiRere")))
            EXPECT_TRUE(tvtest::shownOf(canvas).contains(tvtest::drawnBounds(*canvas.itsMap).center()));
        else
            tvtest::expectTopLeftContentShown(canvas);
    }
    charts.sort();
    EXPECT_EQ(charts, (QStringList{"Display Large", "Focus Cluster Large", "RidiRere Map Large", "Synopsis Large"}));
}

TEST(GridsWindowSearch, TheTextsLinesArePhrasesAsTyped) {
    const struct {
        const char* name;
        QString text;
        QStringList phrases;
    } rows[] = {
        {"CR LF with an empty middle line", QStringLiteral("a\r\n\r\nc\r\n"), {"a", "c"}},
        {"LF alone, CR alone, mixed", QStringLiteral("a\nb\rc\r\nd"), {"a", "b", "c", "d"}},
        {"a line of spaces is a phrase", QStringLiteral("  \nX y"), {"  ", "X y"}},
        {"nothing", QStringLiteral("\r\n\n"), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GridsWindow::ContFindPhrases(row.text), row.phrases);
    }
    EXPECT_EQ(GridsWindow::ContFindRefusal({"(a+)+$", "b"}, true), QString());
    EXPECT_TRUE(GridsWindow::ContFindRefusal({"ok", "(unclosed"}, true).startsWith(QStringLiteral("\"(unclosed\" is not")));
    EXPECT_EQ(GridsWindow::ContFindRefusal({"(unclosed"}, false), QString());
}

} // namespace

namespace {

using namespace tv;

// A grid the collection makes has no file: its window opens marked
// changed, so that its close asks (Cancel keeps it) and the keep of unsaved
// work has it; Don't Save lets it go.
TEST_F(GridsWindowAnalysesTest, EveryGridTheCollectionMakesOpensMarkedAndItsCloseAsks) {
    const SocioReference ref = readReference();
    add(referenceGrids(ref));
    waitForCount();
    w->Same[2]->setValue(true);
    w->SameChanged(2);
    w->DataTitle->setText(QStringLiteral("Team"));
    // SOCIO's page, run once for the grids its buttons make.
    const auto socioShown = [this] {
        w->Update(1);
        if (!w->itsSOCIO) {
            click(w->SocioBut);
            waitForRun();
        }
        ASSERT_TRUE(w->itsSOCIO);
    };
    const struct {
        const char* name;
        std::function<void()> make;
    } makers[] = {
        {"the mean grid",
         [this] {
             click(w->Pane[2]);
             ASSERT_TRUE(w->itsDistrib);
             click(w->MeanGridBut);
         }},
        {"the composite", [this] { click(w->CompositeBut); }},
        {"a class grid",
         [this] {
             w->Update(1);
             click(w->ClassCreateGrid);
         }},
        {"the SOCIO mode grid",
         [this, &socioShown] {
             socioShown();
             click(w->ModeGridBut);
         }},
        {"the SOCIO meta grid",
         [this, &socioShown] {
             socioShown();
             w->SMetagrid->setValue(true);
             click(w->SocionetsDataBut);
             w->SMetagrid->setValue(false);
         }},
    };
    for (const auto& maker : makers) {
        SCOPED_TRACE(maker.name);
        const qsizetype before = GridWindow::OpenWindows().size();
        maker.make();
        ASSERT_GT(GridWindow::OpenWindows().size(), before);
        const fw::Ref<GridWindow> made = GridWindow::OpenWindows().last();
        const QPointer<fw::Window> window = made->window();
        ASSERT_TRUE(window);
        EXPECT_SOON(window->isWindowModified());
        EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("[*]")));

        dialogs.clear();
        answer.code = 0;   // Cancel
        // In front, as a click on it puts it: a report a maker opened
        // besides is behind it.
        window->showWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);   // File › Close
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].kind, DialogKind::Save);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());

        answer.code = 2;   // Don't Save
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        EXPECT_EQ(dialogs.size(), 2);
        EXPECT_SOON(!window || !window->isVisible());
        // The report windows a maker opens besides go too.
        while (GridWindow::OpenWindows().size() > before)
            GridWindow::OpenWindows().last()->Close();
    }
}

} // namespace
