#include "GridsWindowTestKit.h"

#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include "framework/gui/NumberKeys.h"
#include <QThread>
#include <QVariantMap>

#include "analysis/GridSOCIO.h"
#include "analysis/content/GridContent.h"
#include "framework/gui/CheckBox.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Thread.h"
#include "framework/core/Timer.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/ProgressBar.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "net/Map.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "util/cText.h"
#include "numeric/Int16Matrix.h"
#include "text/ui/KClick.h"
#include "util/VersionU.h"
#include "util/ui/cListBox.h"

// What the chosen grids share and which basis the window offers, the power
// field, the SOCIO run started over copies of the grids (adopted only when
// nothing it read changed meanwhile), and the Socio page's two messages.
namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

using tvtest::itemNames;

fw::Ref<Grid> socioGrid(const QStringList& elements, const QStringList& poles, int seed = 0) {
    return tvtest::ratedGrid(elements, poles, seed);
}

class GridsWindowSocioTest : public tvtest::GridsWindowFixture {
protected:
    // Grids sharing every element and construct, rated differently.
    void addSimilar(int count, int elements = 6, int constructs = 5) {
        QList<fw::Ref<Grid>> grids;
        for (int i = 0; i < count; ++i)
            grids << socioGrid(itemNames("e", 0, elements), itemNames("c", 0, constructs), i);
        add(grids);
    }
    // Until the run's end has been handled on the main loop.
    void waitForEnd() {
        for (int i = 0; i < 1000 && w->SocioRunning(); ++i)
            QTest::qWait(5);
        ASSERT_FALSE(w->SocioRunning());
    }
    // The run waits, once it has posted a first progress, until it is asked
    // to stop (at most 5 s), then runs: a stop always reaches it in time.
    void holdRunUntilStopped() {
        GridsWindow* window = w;
        w->SocioThread->setRun([window](fw::Thread& t) {
            t.addUserInterfaceUpdate(QVariantMap{{QStringLiteral("progress"), 0}});
            for (int i = 0; i < 5000 && !t.shouldStop(); ++i)
                QThread::msleep(1);
            window->SocioThreadRun();
        });
    }
    static void typeAndReturn(fw::TextField* field, const QString& text) {
        field->setText(QString());
        QTest::keyClicks(field->qt(), text);
        QTest::keyClick(field->qt(), Qt::Key_Return);
    }
    // The text pasted over the field's own (no key filter sees it), Return.
    static void pasteAndReturn(fw::TextField* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field->qt(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field->qt(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field->qt(), Qt::Key_Return);
    }
    // A finished analysis over three grids whose match matrix is given
    // (row j, column i: grid j's match to grid i; the diagonal unused).
    fw::Ref<GridSOCIO> analysisWithLinks(const std::array<std::array<int, 3>, 3>& links) {
        auto set = fw::Ref<GridVector>::make();
        for (int i = 0; i < 3; ++i)
            set->Push(socioGrid(itemNames("e", 0, 4), itemNames("c", 0, 4), i));
        auto s = fw::Ref<GridSOCIO>::make(set, 1.0, false, true, QStringLiteral("Socio"));
        auto m = fw::Ref<Int16Matrix>::make(3, 3, 0.01);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                m->set(j, i, std::int16_t(j == i ? 10000 : links[j][i] * 100));
        s->MatchG = m;
        return s;
    }
};

TEST_F(GridsWindowSocioTest, WhatTheCountOffersAndChooses) {
    struct Row {
        const char* name;
        QStringList e1, c1, e2, c2;
        bool elements, constructs, both;
        int chosen;
    };
    const Row table[] = {
        // 10 and 4 in common of 10 and 8: both usable, constructs under 70 %.
        {"10, 4 of 10, 8", itemNames("e", 0, 10), itemNames("c", 0, 8), itemNames("e", 0, 10), itemNames("c", 4, 12),
         true, true, true, 0},
        // 10 and 10 of 12 and 14: at least 70 % of both.
        {"10, 10 of 12, 14", itemNames("e", 0, 12), itemNames("c", 0, 14), itemNames("e", 2, 14),
         itemNames("c", 4, 18), true, true, true, 2},
        {"2, 5", itemNames("e", 0, 4), itemNames("c", 0, 5), itemNames("e", 2, 6), itemNames("c", 0, 5), false, true,
         false, 1},
        {"3, 3", itemNames("e", 0, 5), itemNames("c", 0, 5), itemNames("e", 2, 9), itemNames("c", 2, 9), false, false,
         false, -1},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        delete w;
        w = GridsWindow::Construct();
        add({socioGrid(row.e1, row.c1), socioGrid(row.e2, row.c2)});
        EXPECT_EQ(w->Same[0]->isEnabled(), row.elements);
        EXPECT_EQ(w->Same[1]->isEnabled(), row.constructs);
        EXPECT_EQ(w->Same[2]->isEnabled(), row.both);
        EXPECT_EQ(w->Basis(), row.chosen);
        EXPECT_EQ(w->CompositeBut->isEnabled(), row.elements || row.constructs);
    }
}

// The Socio page's message says what the chosen grids share; when that is
// too little for any basis it says so and what SOCIO needs, where it once
// read "2 grids with  nothing  in common" for grids sharing 2 elements and
// a construct.
TEST_F(GridsWindowSocioTest, TheMessageSaysWhatTheGridsShare) {
    struct Row {
        const char* name;
        QStringList e1, c1, e2, c2;
        const char* message;
    };
    const Row table[] = {
        {"2 elements, 1 construct", itemNames("e", 0, 4), itemNames("c", 0, 3), itemNames("e", 2, 6),
         itemNames("c", 2, 5), "2 grids with 2 elements && 1 construct in common: SOCIO needs 4 elements or 4 constructs in common"},
        {"1 element, nothing else", itemNames("e", 0, 4), itemNames("c", 0, 3), itemNames("e", 3, 7),
         itemNames("y", 0, 3), "2 grids with 1 element && 0 constructs in common: SOCIO needs 4 elements or 4 constructs in common"},
        {"nothing at all", itemNames("e", 0, 4), itemNames("c", 0, 3), itemNames("x", 0, 4), itemNames("y", 0, 3),
         "2 grids with 0 elements && 0 constructs in common: SOCIO needs 4 elements or 4 constructs in common"},
        {"3 and 3, one short of each", itemNames("e", 0, 5), itemNames("c", 0, 5), itemNames("e", 2, 9),
         itemNames("c", 2, 9), "2 grids with 3 elements && 3 constructs in common: SOCIO needs 4 elements or 4 constructs in common"},
        {"4 elements, 2 constructs", itemNames("e", 0, 6), itemNames("c", 0, 4), itemNames("e", 2, 8),
         itemNames("c", 2, 6), "2 grids with 4 elements in common"},
        {"2 elements, 5 constructs", itemNames("e", 0, 4), itemNames("c", 0, 5), itemNames("e", 2, 6),
         itemNames("c", 0, 5), "2 grids with 5 constructs in common"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        delete w;
        w = GridsWindow::Construct();
        add({socioGrid(row.e1, row.c1), socioGrid(row.e2, row.c2)});
        w->Update(1);
        EXPECT_EQ(w->SocioMessage->text(), QString::fromUtf8(row.message));
    }
}

TEST_F(GridsWindowSocioTest, OneGridIsTooFewForSocio) {
    add({socioGrid(itemNames("e", 0, 6), itemNames("c", 0, 5))});
    EXPECT_EQ(w->NGridsTxt->text(), QStringLiteral("Grid"));
    EXPECT_EQ(w->NumE->text(), QStringLiteral("6"));
    w->Update(1);
    EXPECT_EQ(w->SocionetsMessage->text(), QStringLiteral("Data inappropriate for analysis"));
    EXPECT_FALSE(w->SocioBut->isVisibleTo(w));
    EXPECT_EQ(w->BatchMessage->text(), QStringLiteral("Analyze 1 grid"));
}

TEST_F(GridsWindowSocioTest, ThePowerIsBoundedWhenReturnIsTyped) {
    struct Row {
        const char* typed;
        bool pasted;
        const char* shown;
        double power;
    };
    // A text of two decimal marks, or a mark past a letter, typed or
    // pasted: refused in words, held as typed, the power in force kept.
    const Row table[] = {{"250", false, "100", 100},         {"abc", false, "0.01", 0.01},
                         {"1,5", false, "1.5", 1.5},         {"1,234.5", true, "1,234.5", 1.5},
                         {"1,234.5", false, "1,234.5", 1.5}, {"10,5", false, "10.5", 10.5},
                         {"1x,5", false, "1x,5", 10.5},       {"2", false, "2", 2}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.typed);
        if (row.pasted)
            pasteAndReturn(w->PowerTxt, QString::fromUtf8(row.typed));
        else
            typeAndReturn(w->PowerTxt, QString::fromUtf8(row.typed));
        EXPECT_EQ(w->PowerTxt->text(), QString::fromUtf8(row.shown));
        EXPECT_DOUBLE_EQ(w->mPower, row.power);
    }
    EXPECT_TRUE(w->XChanged);
    EXPECT_EQ(w->GetPowerStr(), QStringLiteral(" [Power: 2]"));
}

TEST_F(GridsWindowSocioTest, TheSocionetMessageAtTheCutoff) {
    addSimilar(3, 4, 4);
    w->itsSOCIO = analysisWithLinks({{{0, 90, 60}, {70, 0, 85}, {55, 95, 0}}});
    typeAndReturn(w->SCutoff, QStringLiteral("80"));
    EXPECT_EQ(w->SocionetsMessage->text(),
              QStringLiteral("3 links at 80.00, all 6 at 55.00, every grid at least one link at 90.00, none at 95.01"));
    // One link left: no plural.
    typeAndReturn(w->SCutoff, QStringLiteral("92"));
    EXPECT_TRUE(w->SocionetsMessage->text().startsWith(QStringLiteral("1 link at 92.00, ")));
    // A decimal comma is the point.
    typeAndReturn(w->SCutoff, QStringLiteral("85,5"));
    EXPECT_TRUE(w->SocionetsMessage->text().startsWith(QStringLiteral("2 links at 85.50, ")))
        << w->SocionetsMessage->text().toStdString();
    // Two decimal marks are refused in words; the message stays as it was.
    pasteAndReturn(w->SCutoff, QStringLiteral("8,5.5"));
    EXPECT_TRUE(w->SocionetsMessage->text().startsWith(QStringLiteral("2 links at 85.50, ")));
    const QString said = fw::standingNumberRefusal(*w->SCutoff);
    EXPECT_TRUE(said.contains(QStringLiteral("more than one decimal mark"))) << said.toStdString();
}

TEST_F(GridsWindowSocioTest, TheModeMessageAtTheCutoff) {
    addSimilar(3, 4, 4);
    auto s = analysisWithLinks({{{0, 90, 60}, {70, 0, 85}, {55, 95, 0}}});
    // Mode scores in hundredths, ascending as the analysis keeps them.
    s->MatchISort = fw::Array<std::uint16_t>{9500, 9700, 9800, 9900, 10000};
    w->itsSOCIO = s;
    typeAndReturn(w->MCutoff, QStringLiteral("99"));
    EXPECT_EQ(w->ModeMessage->text(), QStringLiteral("2 mode constructs at cutoff 99.00 (1 at 100.00, 4 at 97.00)"));
    // One alone: no plural.
    typeAndReturn(w->MCutoff, QStringLiteral("99.5"));
    EXPECT_EQ(w->ModeMessage->text(), QStringLiteral("1 mode construct at cutoff 99.50 (1 at 100.00, 3 at 97.50)"));
    typeAndReturn(w->MCutoff, QStringLiteral("1"));
    EXPECT_TRUE(w->ModeMessage->text().endsWith(QStringLiteral("5 at 0.00)")));
}

TEST_F(GridsWindowSocioTest, ARunOverUnchangedGridsIsAdopted) {
    w->showWindow();
    addSimilar(4);
    w->Update(1);
    ASSERT_TRUE(w->SocioBut->isVisibleTo(w));
    QTest::mouseClick(w->SocioBut, Qt::LeftButton, {}, w->SocioBut->rect().center());
    ASSERT_TRUE(w->SocioRunning());
    // Sorting a chosen grid changes no match.
    w->GetGrid(0)->ResetSorts(true, true);
    waitForEnd();
    ASSERT_FALSE(w->itsSOCIO.isNil());
    EXPECT_FALSE(w->SocioBut->isVisibleTo(w));
    EXPECT_TRUE(w->SocionetsBut->isEnabled());
    EXPECT_TRUE(w->ModeGridBut->isEnabled());
    EXPECT_TRUE(w->SocionetsMessage->text().contains(QStringLiteral(" at 80.00, all ")));
    // The run read copies: the list's grids are not the analysis's.
    EXPECT_NE(w->itsSOCIO->GetGrid(0).get(), w->GetGrid(0).get());
}

// The page's status lines, as a screen reader meets them: each is read in
// the description of the buttons it speaks of, and told as it changes; a
// Socio pressed from the keyboard leaves the focus on the result's first
// output, in the group under it, once the button goes.
TEST_F(GridsWindowSocioTest, TheStatusLinesAreToldAndSocioLeavesTheFocusOnItsResult) {
    w->showWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->Pane[1], Qt::LeftButton, {}, w->Pane[1]->rect().center());
    ASSERT_EQ(w->EditPanel->value(), 1);
    QStringList told;
    fw::setAccessibleListener([&](QAccessibleEvent& e) {
        QAccessibleInterface* about = e.accessibleInterface();
        if (e.type() == QAccessible::ObjectShow && about && about->role() == QAccessible::Notification)
            told << about->text(QAccessible::Name);
    });
    const auto description = [](fw::Control* c) {
        return QAccessible::queryAccessibleInterface(c->focusTarget())->text(QAccessible::Description);
    };
    addSimilar(4);
    w->Update(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.contains(QStringLiteral("Analyze 4 grids")); }))
        << told.join('|').toStdString();
    EXPECT_EQ(description(w->BatchBut), QStringLiteral("Analyze 4 grids. Analyze grids"));
    // As the line shows: "&&" in its text is one "&".
    EXPECT_TRUE(description(w->SocioBut).startsWith(w->SocioMessage->qt()->text() + QStringLiteral(". ")))
        << description(w->SocioBut).toStdString();
    EXPECT_TRUE(description(w->SocionetsDataBut).startsWith(QStringLiteral("Compute a Socio analysis. ")))
        << description(w->SocionetsDataBut).toStdString();

    told.clear();
    w->SocioBut->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->SocioBut, Qt::Key_Space);
    ASSERT_TRUE(w->SocioRunning());
    waitForEnd();
    ASSERT_FALSE(w->itsSOCIO.isNil());
    EXPECT_FALSE(w->SocioBut->isVisibleTo(w));
    EXPECT_EQ(QApplication::focusWidget(), w->SocionetsBut->focusTarget());
    // The result's lines are told, and read with the buttons they speak of.
    const QString nets = w->SocionetsMessage->qt()->text();
    ASSERT_TRUE(nets.contains(QStringLiteral(" at 80.00, all "))) << nets.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.contains(nets) && told.contains(w->ModeMessage->qt()->text()); }))
        << told.join('|').toStdString();
    EXPECT_TRUE(description(w->SocionetsBut).startsWith(nets + QStringLiteral(". ")));
    EXPECT_TRUE(description(w->ModeGridDataBut).startsWith(w->ModeMessage->qt()->text() + QStringLiteral(". ")));
    fw::setAccessibleListener(nullptr);
}

// What drops the result on the SOCIO page (a script recounting the
// selection or setting the power) takes its outputs with it: the socionet
// and mode-grid buttons once stayed enabled and then did nothing.
TEST_F(GridsWindowSocioTest, TheOutputButtonsFollowTheResult) {
    w->showWindow();
    addSimilar(4);
    const struct {
        const char* name;
        std::function<void(GridsWindow&)> drop;
    } rows[] = {
        {"a row deselected", [](GridsWindow& g) { g.SetSelect(3, false); }},
        {"another power", [](GridsWindow& g) {
             auto state = fw::Dictionary::create();
             state->setValue(QStringLiteral("Power"), QStringLiteral("2"));
             g.SetSocioState(state);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        w->DoSelectAll();
        w->Update(1);
        ASSERT_TRUE(w->SocioBut->isVisibleTo(w));
        QTest::mouseClick(w->SocioBut, Qt::LeftButton, {}, w->SocioBut->rect().center());
        waitForEnd();
        ASSERT_FALSE(w->itsSOCIO.isNil());
        ASSERT_TRUE(w->SocionetsBut->isEnabled());
        row.drop(*w);
        // What the stopped run left is checked below, however long it took.
        (void)QTest::qWaitFor([&] { return w->CountTimer->mode() == fw::Timer::Mode::Off; }, 3000);
        EXPECT_TRUE(w->itsSOCIO.isNil());
        for (KClick* b : {w->SocionetsBut, w->SocionetsDataBut, w->ModeGridBut, w->ModeGridDataBut})
            EXPECT_FALSE(b->isEnabled()) << b->GetLabel().toStdString();
        EXPECT_TRUE(w->SocioBut->isVisibleTo(w));
        EXPECT_EQ(w->SocionetsMessage->text(), QStringLiteral("Compute a Socio analysis"));
    }
}

TEST_F(GridsWindowSocioTest, AChangeDuringTheRunDiscardsTheResult) {
    addSimilar(4);
    w->Update(1);
    ASSERT_TRUE(w->DoSocio());
    // A value set while the run computes (as a script would set it).
    w->GetGrid(1)->Constructs->GetConstruct(0)->SetValStr(0, QStringLiteral("5"));
    waitForEnd();
    EXPECT_TRUE(w->itsSOCIO.isNil());
    EXPECT_EQ(w->SocionetsMessage->text(), GridsWindow::kSocioDiscarded);
    EXPECT_TRUE(w->SocioBut->isVisibleTo(w->SocioCnv));
    EXPECT_FALSE(w->SocionetsBut->isEnabled());
    // Socio again: now nothing changes during the run.
    ASSERT_TRUE(w->DoSocio());
    waitForEnd();
    EXPECT_FALSE(w->itsSOCIO.isNil());
}

TEST_F(GridsWindowSocioTest, TheBasisOrThePowerChangedDuringTheRunDiscardsIt) {
    addSimilar(4);
    ASSERT_TRUE(w->DoSocio());
    typeAndReturn(w->PowerTxt, QStringLiteral("2"));
    waitForEnd();
    EXPECT_TRUE(w->itsSOCIO.isNil());
}

TEST_F(GridsWindowSocioTest, ASecondStartDuringARunIsRefused) {
    addSimilar(4);
    ASSERT_TRUE(w->DoSocio());
    const fw::Ref<GridSOCIO> first = w->TempGS;
    EXPECT_FALSE(w->DoSocio());
    EXPECT_EQ(w->TempGS, first);
    ASSERT_FALSE(dialogs.isEmpty());
    EXPECT_EQ(dialogs.last().kind, DialogKind::Alert);
    EXPECT_EQ(dialogs.last().message, GridsWindow::kSocioRunning);
    waitForEnd();
    EXPECT_FALSE(w->itsSOCIO.isNil());
}

TEST_F(GridsWindowSocioTest, AStoppedRunIsNeverAdopted) {
    w->showWindow();
    addSimilar(4);
    holdRunUntilStopped();
    ASSERT_TRUE(w->DoSocio());
    QTest::mouseClick(w->SocioStop, Qt::LeftButton, {}, w->SocioStop->rect().center());
    waitForEnd();
    EXPECT_FALSE(w->TempGS->Completed());
    EXPECT_TRUE(w->itsSOCIO.isNil());
    EXPECT_FALSE(w->SocioProgress->isVisibleTo(w));
    EXPECT_FALSE(w->SocionetsBut->isEnabled());
    EXPECT_TRUE(w->SocioBut->isVisibleTo(w->SocioCnv));   // offered again
}

// While a run lasts its progress bar and Stop stand over the page tabs:
// the collection's Title label and field stay free, at every width.
TEST_F(GridsWindowSocioTest, TheRunsProgressAndStopLeaveTheTitleFree) {
    w->showWindow();
    addSimilar(4);
    holdRunUntilStopped();
    ASSERT_TRUE(w->DoSocio());
    for (int width : {w->contentWidth(), w->contentWidth() + 300}) {
        SCOPED_TRACE(width);
        w->setContentSize(width, w->contentHeight());
        QApplication::processEvents();
        ASSERT_TRUE(w->SocioProgress->isVisibleTo(w));
        ASSERT_TRUE(w->SocioStop->isVisibleTo(w));
        for (const QWidget* title : {static_cast<QWidget*>(w->TitleText), static_cast<QWidget*>(w->DataTitle)}) {
            EXPECT_FALSE(w->SocioProgress->geometry().intersects(title->geometry()));
            EXPECT_FALSE(w->SocioStop->geometry().intersects(title->geometry()));
        }
        EXPECT_FALSE(w->SocioProgress->geometry().intersects(w->SocioStop->geometry()));
    }
    QTest::mouseClick(w->SocioStop, Qt::LeftButton, {}, w->SocioStop->rect().center());
    waitForEnd();
}

// The socionet's threshold: its number stands clear of its arrows and shows
// whole; typed and returned, the net's level node says the level it took.
TEST_F(GridsWindowSocioTest, TheSocionetsThresholdShowsWholeAndItsLevelNodeFollows) {
    MapWindow::Install();   // analysis nets open in net windows, as at start-up
    w->showWindow();
    addSimilar(4);
    w->Update(1);
    QTest::mouseClick(w->SocioBut, Qt::LeftButton, {}, w->SocioBut->rect().center());
    waitForEnd();
    ASSERT_FALSE(w->itsSOCIO.isNil());
    const QList<fw::Window*> before = fw::Window::windows();
    QTest::mouseClick(w->Pane[1], Qt::LeftButton, {}, w->Pane[1]->rect().center());
    QTest::mouseClick(w->SocionetsBut, Qt::LeftButton, {}, w->SocionetsBut->rect().center());
    MapWindow* net = nullptr;
    for (fw::Window* x : fw::Window::windows())
        if (!before.contains(x))
            net = dynamic_cast<MapWindow*>(x);
    ASSERT_NE(net, nullptr);
    fw::TextField* field = net->WEDit();
    ASSERT_TRUE(field->isVisibleTo(net));
    for (const QWidget* other : {static_cast<QWidget*>(net->WDown()), static_cast<QWidget*>(net->WUp()),
                                 static_cast<QWidget*>(net->LinkLabChk())})
        EXPECT_FALSE(field->geometry().intersects(other->geometry()));
    QTest::mouseClick(field->qt(), Qt::LeftButton);
    field->qt()->selectAll();
    QTest::keyClicks(field->qt(), QStringLiteral("85"));
    QTest::keyClick(field->qt(), Qt::Key_Return);
    // The level goes to the nearest level the links have.
    EXPECT_FALSE(field->text().isEmpty());
    // The whole number fits inside the field's frame.
    QStyleOptionFrame frame;
    frame.initFrom(field->qt());
    const QRect inside = field->qt()->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field->qt());
    EXPECT_LE(field->qt()->fontMetrics().horizontalAdvance(QStringLiteral("100.00")) + 4, inside.width());
    const fw::Ref<Node> level = net->itsMapCanvas().itsMap->CutoffNode();
    ASSERT_TRUE(bool(level));
    EXPECT_EQ(level->label, field->text());
}

TEST_F(GridsWindowSocioTest, ShiftHeldAtADeliveryStopsTheRunAndNothingIsAdopted) {
    addSimilar(4);
    holdRunUntilStopped();
    w->ShiftKeyDown = [] { return true; };
    ASSERT_TRUE(w->DoSocio());
    waitForEnd();
    EXPECT_FALSE(w->TempGS->Completed());
    EXPECT_TRUE(w->itsSOCIO.isNil());
}

TEST_F(GridsWindowSocioTest, EscStopsTheRun) {
    w->showWindow();
    addSimilar(4);
    holdRunUntilStopped();
    ASSERT_TRUE(w->DoSocio());
    QTest::keyClick(w, Qt::Key_Escape);
    waitForEnd();
    EXPECT_FALSE(w->TempGS->Completed());
    EXPECT_TRUE(w->itsSOCIO.isNil());
}

TEST_F(GridsWindowSocioTest, ClosingTheWindowDuringARunStopsItAndWaits) {
    addSimilar(300, 8, 10);
    ASSERT_TRUE(w->DoSocio());
    const fw::Ref<GridSOCIO> run = w->TempGS;
    delete w;   // as closing frees it, mid-run: the run's posts find their thread until it ended
    w = nullptr;
    QTest::qWait(20);   // and nothing is delivered to the window after it
    EXPECT_FALSE(run.isNil());
}

TEST_F(GridsWindowSocioTest, TooFewGridsAreRefusedBeforeTheThreadStarts) {
    addSimilar(1);
    EXPECT_FALSE(w->DoSocio());
    EXPECT_FALSE(w->SocioRunning());
    ASSERT_FALSE(dialogs.isEmpty());
    EXPECT_EQ(dialogs.last().message, QStringLiteral("The SOCIO analysis cannot run"));
}

fw::Array<fw::Variant> keyArgs(std::initializer_list<const char*> texts) {
    fw::Array<fw::Variant> args;
    for (const char* t : texts)
        args.append(fw::Variant(QString::fromUtf8(t)));
    return args;
}

TEST_F(GridsWindowSocioTest, ScriptsReadTheCollectionByKeys) {
    QList<fw::Ref<Grid>> grids;
    for (int i = 0; i < 3; ++i)
        grids << socioGrid(itemNames("e", 0, 10), itemNames("c", 0, 12), i);
    add(grids);
    auto store = fw::Dictionary::create(), vectors = fw::Dictionary::create();
    const auto get = [&](std::initializer_list<const char*> texts) { return w->SocioGet(keyArgs(texts), store, vectors); };
    EXPECT_EQ(get({"Settings"}).toString(), QStringLiteral("X\t3\t10\t12\t1\t2\t1"));
    w->SetSelected(QStringLiteral("0\t2"));
    w->CountSame();   // as the deferred count runs
    EXPECT_EQ(get({"NG"}).toInt64(), 3);   // every row, chosen or not
    EXPECT_EQ(get({"Select"}).toString(), QStringLiteral("0\t2"));
    EXPECT_FALSE(get({"Select", "1"}).toBool());
    EXPECT_EQ(get({"FindAbbreviated", "Name", ""}).toInt64(), 0);
    EXPECT_TRUE(get({"xxx", "a", "b", "c"}).isNil());
    // A dictionary name: the settings go there, no run starts.
    EXPECT_EQ(get({"socio", "Saved"}).toString(), QString());
    EXPECT_FALSE(w->SocioRunning());
    EXPECT_EQ(store->lookup(QStringLiteral("Saved"), fw::Variant()).toRef<fw::Dictionary>()->lookup(
                  QStringLiteral("NG"), fw::Variant()).toInt64(),
              2);
    struct Fails {
        std::initializer_list<const char*> args;
        const char* message;
    };
    const Fails failing[] = {{{}, "gGet()"}, {{"Grid", "x", "y"}, "gGet(Grid, x, y)"}, {{"Other", "a", "b", "c"}, "gGet(Other, a, b, c)"}};
    for (const Fails& f : failing) {
        SCOPED_TRACE(f.message);
        try {
            get(f.args);
            ADD_FAILURE() << "no failure";
        } catch (const fw::RuntimeException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(f.message));
        }
    }
    // One argument: a run is started, its answer comes later.
    EXPECT_EQ(get({"Socio"}).toString(), QString());
    EXPECT_TRUE(w->SocioRunning());
    waitForEnd();
    EXPECT_EQ(get({"Socio"}).toString(), QStringLiteral("X"));
    EXPECT_FALSE(w->itsDistrib.isNil());   // a "Both" analysis leaves the distributions
}

TEST_F(GridsWindowSocioTest, ScriptsSetTheCollectionByKeys) {
    addSimilar(3);
    auto store = fw::Dictionary::create(), vectors = fw::Dictionary::create();
    fw::Ref<Grid> current;
    const auto set = [&](std::initializer_list<const char*> texts) { w->SocioSet(keyArgs(texts), store, vectors, current); };
    set({"Grid", "1"});
    EXPECT_EQ(current, w->GetGrid(1));
    set({"Means", "1"});   // no distributions: the current grid stays
    EXPECT_EQ(current, w->GetGrid(1));
    set({"Select", "2"});
    EXPECT_EQ(w->GetSelectedStr(), QStringLiteral("2"));
    set({"Anything", "a", "b", "c"});   // four or more: nothing, and no failure
    try {
        set({"Socio"});
        ADD_FAILURE() << "no failure";
    } catch (const fw::RuntimeException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("gGet(Socio)"));
    }
    // A snapshot kept under "" is applied.
    auto snapshot = fw::Dictionary::create();
    snapshot->setValue(QStringLiteral("Power"), 2.0);
    store->setValue(QString(), snapshot);
    set({"Socio"});
    EXPECT_DOUBLE_EQ(w->mPower, 2);
}

// The whole way: a collection built from a folder, saved, moved with its
// grids and read again with every grid found; SOCIO started, a grid edited
// meanwhile and the result discarded; SOCIO again, then a socionet and a
// mode grid made from it.
TEST_F(GridsWindowSocioTest, FromAFolderToSocionetsAndModeGrids) {
    MapWindow::Install();   // analysis nets open in net windows, as at start-up
    const fw::FolderItem before = root.child(QStringLiteral("Before"));
    for (int i = 0; i < 4; ++i) {
        auto g = socioGrid(itemNames("e", 0, 6), itemNames("c", 0, 5), i);
        g->setData(QStringLiteral("Name"), QStringLiteral("Rater %1").arg(i));
        write(before, QStringLiteral("raters/r%1.tgrid").arg(i), g->Encode(QString()).toUtf8());
    }
    {
        GridsWindow built;
        built.DoOpenFolder(before);
        ASSERT_EQ(built.Bound(), 3);
        answer.path = before.child(QStringLiteral("Study.tgrids")).nativePath();
        built.DoSave(true);
        answer.path.clear();
        ASSERT_FALSE(built.XChanged);
    }
    dialogs.clear();   // the save's chooser
    const QString after = root.nativePath() + QStringLiteral("/After");
    ASSERT_TRUE(QDir().rename(before.nativePath(), after));
    cText text(fw::FolderItem::fromNativePath(after + QStringLiteral("/Study.tgrids")));
    ASSERT_EQ(w->Decode(text), QString());
    EXPECT_EQ(w->Bound(), 3);
    for (int row = 0; row <= w->Bound(); ++row)
        EXPECT_FALSE(w->IsMissingRow(row));
    EXPECT_TRUE(w->XChanged);   // the identifiers name the new place
    EXPECT_TRUE(dialogs.isEmpty());

    w->showWindow();
    w->CountSame();
    QTest::mouseClick(w->Pane[1], Qt::LeftButton, {}, w->Pane[1]->rect().center());
    ASSERT_EQ(w->CurrentPane, 1);
    QTest::mouseClick(w->SocioBut, Qt::LeftButton, {}, w->SocioBut->rect().center());
    ASSERT_TRUE(w->SocioRunning());
    w->GetGrid(2)->Constructs->GetConstruct(1)->SetValStr(3, QStringLiteral("1"));
    waitForEnd();
    EXPECT_EQ(w->SocionetsMessage->text(), GridsWindow::kSocioDiscarded);
    QTest::mouseClick(w->SocioBut, Qt::LeftButton, {}, w->SocioBut->rect().center());
    waitForEnd();
    ASSERT_FALSE(w->itsSOCIO.isNil());
    const QList<fw::Window*> earlier = fw::Window::windows();
    QTest::mouseClick(w->SocionetsBut, Qt::LeftButton, {}, w->SocionetsBut->rect().center());
    QTest::mouseClick(w->ModeGridBut, Qt::LeftButton, {}, w->ModeGridBut->rect().center());
    MapWindow* net = nullptr;
    fw::Window* modeGrid = nullptr;
    for (fw::Window* window : fw::Window::windows()) {
        if (earlier.contains(window))
            continue;
        if (auto* m = dynamic_cast<MapWindow*>(window))
            net = m;
        else if (window->title().startsWith(QStringLiteral("Mode ")))
            modeGrid = window;
    }
    ASSERT_NE(net, nullptr);
    QStringList labels;
    for (const auto& node : net->itsMapCanvas().itsMap->Nodes)
        labels << node->label;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(labels.contains(QStringLiteral("Rater %1").arg(i))) << labels.join(',').toStdString();
    ASSERT_NE(modeGrid, nullptr);
    EXPECT_EQ(modeGrid->title(), QStringLiteral("Mode Constructs Before"));   // the folder's name
    for (fw::Window* window : fw::Window::windows())
        if (!earlier.contains(window))
            delete window;
}

} // namespace

namespace {

using namespace tv;

// The content list's run goes through the same thread as the Socio page's:
// the same bar and Stop, the same refusal of a second start, and the same
// rule that only a completed run over unchanged grids is taken.
class ContentSocioRunTest : public GridsWindowSocioTest {
protected:
    void SetUp() override {
        GridsWindowSocioTest::SetUp();
        w->showWindow();
        addSimilar(4);
        w->Update(4);
        click(w->ContBut);
        ASSERT_TRUE(w->itsContent);
        ASSERT_TRUE(w->ContSocioBut->isVisibleTo(w));
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
};

TEST_F(ContentSocioRunTest, ACompletedRunFillsMatchAndMode) {
    click(w->ContSocioBut);
    ASSERT_TRUE(w->SocioRunning());
    EXPECT_TRUE(w->SocioProgress->isVisibleTo(w));
    EXPECT_TRUE(w->SocioStop->isVisibleTo(w));
    EXPECT_EQ(w->TempGS->mRequestor, QStringLiteral("Content"));
    // A Socio page start while the list's run goes on is refused.
    EXPECT_FALSE(w->DoSocio());
    ASSERT_FALSE(dialogs.isEmpty());
    EXPECT_EQ(dialogs.last().message, GridsWindow::kSocioRunning);
    waitForEnd();
    EXPECT_FALSE(w->SocioProgress->isVisibleTo(w));
    EXPECT_FALSE(w->SocioStop->isVisibleTo(w));
    EXPECT_EQ(w->itsContent->Socio(), w->TempGS);
    // The run read copies, and the Socio page adopted nothing.
    EXPECT_NE(w->TempGS->GetGrid(0).get(), w->GetGrid(0).get());
    EXPECT_TRUE(w->itsSOCIO.isNil());
    EXPECT_FALSE(w->ContSocioBut->isVisibleTo(w));
    for (fw::CheckBox* box : {w->ContModeCB, w->ContMatchCB}) {
        EXPECT_TRUE(box->isVisibleTo(w));
        EXPECT_TRUE(box->value());
    }
}

TEST_F(ContentSocioRunTest, StopEndsTheRunAndTheListKeepsItsButton) {
    holdRunUntilStopped();
    click(w->ContSocioBut);
    ASSERT_TRUE(w->SocioStop->isVisibleTo(w));
    click(w->SocioStop);
    waitForEnd();
    EXPECT_FALSE(w->TempGS->Completed());
    EXPECT_TRUE(w->itsContent->Socio().isNil());
    EXPECT_TRUE(w->ContSocioBut->isVisibleTo(w));
    EXPECT_FALSE(w->ContModeCB->isVisibleTo(w));
    EXPECT_FALSE(w->SocioProgress->isVisibleTo(w));
    // Offered again, it runs to the end.
    w->SocioThread->setRun([window = w](fw::Thread&) { window->SocioThreadRun(); });
    click(w->ContSocioBut);
    waitForEnd();
    EXPECT_FALSE(w->itsContent->Socio().isNil());
}

TEST_F(ContentSocioRunTest, ACompletedRunOverAChangedGridSaysItWasDiscarded) {
    click(w->ContSocioBut);
    w->itsContent->GetGrids()->GetGrid(1)->Constructs->GetConstruct(0)->SetValStr(0, QStringLiteral("5"));
    waitForEnd();
    ASSERT_TRUE(w->TempGS->Completed());
    EXPECT_TRUE(w->itsContent->Socio().isNil());
    EXPECT_EQ(w->ContMessage->text(), GridsWindow::kSocioDiscarded);
    EXPECT_TRUE(w->ContSocioBut->isVisibleTo(w));
}

TEST_F(ContentSocioRunTest, DiscardingTheListDuringItsRunStopsIt) {
    holdRunUntilStopped();
    click(w->ContSocioBut);
    answer.code = 1;
    click(w->ContBut);   // "Discard", confirmed
    ASSERT_FALSE(w->itsContent);
    waitForEnd();
    EXPECT_FALSE(w->TempGS->Completed());
}

} // namespace
