/*
 * Builds small grids with a known overlap, adds them to a collection window and checks what its
 * tabs and pages make of them. The selection feeds a count of shared elements and constructs; that
 * count picks a basis (elements, constructs or both), and the basis decides which tabs, buttons
 * and options are open. Update(n) refreshes page n from the grids and the stored settings, and the
 * page's controls are read back into tab-separated strings kept with the collection. Dialogs are
 * answered through the answer member and recorded in dialogs. Where a table needs an untouched
 * window, or scripts and styles on disk must be picked up, the window is deleted and constructed
 * again.
 */
#include "GridsWindowTestKit.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include "analysis/cClassGrids.h"
#include "collection/HistoSettings.h"
#include "support/LocaleScope.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/ProgressBar.h"
#include "framework/core/Timer.h"
#include "framework/gui/TextField.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "util/cText.h"
#include "text/ui/EditPane.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "util/Settings.h"
#include "util/VersionU.h"
#include "util/ui/HierarchicalMenu.h"
#include "util/ui/cListBox.h"
#include "support/DialogAnswers.h"
#include "support/Soon.h"

// The collection window's frame and pages: layout, tabs, the deferred count,
// the list's Copy, the distributions and comparison settings, the script
// page's layouts and what guards the user's files.
namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

// A grid of the named elements and of rating constructs with the poles
// "<p>-left" / "<p>-right" for each p.
fw::Ref<Grid> gridOf(const QStringList& elements, const QStringList& poles, const QString& name = {}) {
    // The helpers are set up before any grid is made, so every test that calls gridOf has them
    // ready.
    tvtest::initHelpers();
    auto g = Grid::New();
    for (const QString& e : elements)
        g->AddElement1(e, QString(), 1);
    for (const QString& p : poles)
        tvtest::addRatings(g, p + QStringLiteral("-left"), p + QStringLiteral("-right"), QString(), {});
    // The sorts are reset only after the last element and construct are in, so they cover all of
    // them.
    g->ResetSorts(true, true);
    g->setData(QStringLiteral("Name"), name);
    return g;
}

// The upper end is left out: names("e", 2, 5) gives e2, e3 and e4. The overlap of two ranges is
// therefore a plain subtraction, and 0 to 5 against 2 to 9 shares three names.
QStringList names(const char* prefix, int from, int to) {
    QStringList list;
    for (int i = from; i < to; ++i)
        list << QString::fromUtf8(prefix) + QString::number(i);
    return list;
}

class GridsWindowPagesTest : public tvtest::GridsWindowFixture {
protected:
    // Waits for the deferred count, as the event loop would run it.
    void settle() {
        // Both timers have to be off. Waiting for the count alone could leave the content page's
        // timer to fire in the middle of a test.
        EXPECT_SOON(w->CountTimer->mode() == fw::Timer::Mode::Off && w->ContSocioTimer->mode() == fw::Timer::Mode::Off);
    }
    static QPoint middle(QWidget* widget) { return widget->rect().center(); }
};

TEST_F(GridsWindowPagesTest, TheFrameAtItsSizeAndGrown) {
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->title(), QStringLiteral("Untitled"));
    EXPECT_EQ(w->contentWidth(), 610);
    EXPECT_EQ(w->contentHeight(), 500);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Tabs are 75 wide with a gap of 1, so tab 5 runs from 381 up to 456, which is where the
        // title text begins.
        EXPECT_EQ(w->Pane[i]->bounds(), QRect(1 + 76 * i, 1, 75, 23));
    }
    EXPECT_TRUE(w->Pane[0]->GetValue());
    EXPECT_EQ(w->Pane[0]->label, QStringLiteral("Grids"));
    EXPECT_EQ(w->Pane[4]->helpTag(), QStringLiteral("Manage a content analysis"));
    EXPECT_FALSE(w->Pane[2]->isEnabled());
    EXPECT_EQ(w->TitleText->left(), 456);
    EXPECT_EQ(w->DataTitle->bounds(), QRect(490, 1, 118, 18));
    EXPECT_EQ(w->content()->palette().color(QPalette::Window), QColor(229, 218, 166));

    EXPECT_EQ(w->GridsCnv->left(), 0);
    for (fw::Canvas* page : {w->SocioCnv, w->HistoCnv, w->CompareCnv})
        EXPECT_EQ(QPoint(page->left(), page->top()), QPoint(0, 25));
    // The page canvases draw their frame only when the window is larger.
    const auto framed = [](fw::Canvas* c) {
        // Grabbing paints the canvas into an image without needing the window on screen. The
        // sampled pixel lies in the middle of the second row of pixels, where the frame runs when
        // it is drawn.
        const QImage picture = c->grab().toImage();
        return picture.pixelColor(picture.width() / 2, 1) ==
               GeneralU::ColLevel(fw::Color::fromValue(VersionU::gBackCol), 0.9).toQColor();
    };
    // Page 1 is brought up first, so that the canvas being grabbed belongs to the current page.
    w->EditPanel->setValue(1);
    EXPECT_FALSE(framed(w->SocioCnv));

    // The window grows by 101 and 111. The pages stay centred, with halves rounded down: left 101
    // / 2 = 50, top 25 + 111 / 2 = 80.
    w->setContentSize(711, 611);
    EXPECT_EQ(w->GridsCnv->left(), 50);
    EXPECT_EQ(w->ContRect->left(), 50);
    for (fw::Canvas* page : {w->SocioCnv, w->HistoCnv, w->CompareCnv})
        EXPECT_EQ(QPoint(page->left(), page->top()), QPoint(50, 80));
    EXPECT_TRUE(framed(w->SocioCnv));
    // The list follows the window; the right-anchored script button moves.
    EXPECT_EQ(w->LFiles->width(), 711);
    // Anchored to the right edge, the button takes the whole extra width of 101 and not half of
    // it.
    EXPECT_EQ(w->ScriptsKC->left(), 393 + 101);

    // Back to the design size, and never below it.
    w->setContentSize(400, 300);
    EXPECT_EQ(w->contentWidth(), 610);
    EXPECT_EQ(w->GridsCnv->left(), 0);
    EXPECT_EQ(QPoint(w->SocioCnv->left(), w->SocioCnv->top()), QPoint(0, 25));
}

TEST_F(GridsWindowPagesTest, TabsSwitchPagesAndTheScriptPageSwapsTheBar) {
    w->showWindow();
    // Five elements and five constructs are shared, enough for the count to choose Both, which the
    // distributions tab needs.
    add({gridOf(names("e", 0, 5), names("c", 0, 5)), gridOf(names("e", 0, 5), names("c", 0, 5))});
    ASSERT_TRUE(w->Same[2]->value());
    ASSERT_TRUE(w->Pane[2]->isEnabled());
    // The grids tab is already current at the start, so it comes after the others, where pressing
    // it is a real change. The script page comes last, to be still in place for the refresh below.
    for (int i : {1, 2, 3, 4, 0, 5}) {
        SCOPED_TRACE(i);
        QTest::mouseClick(w->Pane[i], Qt::LeftButton, {}, middle(w->Pane[i]));
        EXPECT_EQ(w->CurrentPane, i);
        EXPECT_EQ(w->EditPanel->value(), i);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(w->Pane[k]->GetValue(), k == i);
        // On the script page its button takes the place of the data title and of the page's own
        // tab; on every other page it is the other way round.
        EXPECT_EQ(w->ScriptsKC->isVisibleTo(w), i == 5);
        EXPECT_EQ(w->DataTitle->isVisibleTo(w), i != 5);
        EXPECT_EQ(w->Pane[5]->isVisibleTo(w), i != 5);
    }
    // Refreshing the script page keeps its bar.
    w->Update(-1);
    EXPECT_TRUE(w->ScriptsKC->isVisibleTo(w));
    // A disabled tab takes no press.
    QTest::mouseClick(w->Pane[0], Qt::LeftButton, {}, middle(w->Pane[0]));
    // Counting on elements alone closes the distributions tab although the grids still share
    // enough of both.
    w->Same[0]->setValue(true);
    EXPECT_FALSE(w->Pane[2]->isEnabled());
    QTest::mouseClick(w->Pane[2], Qt::LeftButton, {}, middle(w->Pane[2]));
    EXPECT_EQ(w->CurrentPane, 0);
    // "Both" again; then one grid fewer keeps the basis but not the tab.
    w->Same[2]->setValue(true);
    EXPECT_TRUE(w->Pane[2]->isEnabled());
    w->LFiles->setSelected(1, false);
    // CountSame counts at once, where Recount only starts the timer, so the result can be read on
    // the next line.
    w->CountSame();
    EXPECT_TRUE(w->Same[2]->value());
    EXPECT_FALSE(w->Pane[2]->isEnabled());
}

TEST_F(GridsWindowPagesTest, CountsAreDeferredAndServedOnce) {
    // A count still pending from the window's construction would be added to the ones measured
    // here, so it is let through first.
    settle();
    const int before = w->mCounts;
    w->Recount();
    w->Recount();
    w->Recount();
    EXPECT_EQ(w->mCounts, before);
    // Waited for rather than given a fixed time: a loaded machine may fire
    // the timer late, but it fires once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->mCounts > before; }, 3000));
    // Settled once more before the exact comparison, so that a second count, had one been started,
    // would show as before + 2.
    settle();
    EXPECT_EQ(w->mCounts, before + 1);
}

TEST_F(GridsWindowPagesTest, WhatTheCountChooses) {
    struct Row {
        const char* name;
        QStringList e1, c1, e2, c2;
        int chosen;   // -1 none
        bool elements, constructs, both;
    };
    // A basis needs more than 3 in common. The first row shares e2 to e4 and c2 to c4, three of
    // each, so nothing is open. The second shares ten elements and c4 to c7: all three bases are
    // open, yet the count picks elements. The third shares only e2 and e3 but five constructs,
    // which leaves constructs alone.
    const Row table[] = {
        {"three of each shared", names("e", 0, 5), names("c", 0, 5), names("e", 2, 9), names("c", 2, 9), -1, false,
         false, false},
        {"ten elements, four constructs of eight", names("e", 0, 10), names("c", 0, 8), names("e", 0, 10),
         names("c", 4, 12), 0, true, true, true},
        {"two elements, five constructs", names("e", 0, 4), names("c", 0, 5), names("e", 2, 6), names("c", 0, 5), 1,
         false, true, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // A new window for each row, so that a basis chosen for the last pair of grids cannot
        // carry over to the next.
        delete w;
        w = GridsWindow::Construct();
        add({gridOf(row.e1, row.c1), gridOf(row.e2, row.c2)});
        EXPECT_EQ(w->Basis(), row.chosen);
        EXPECT_EQ(w->Same[0]->isEnabled(), row.elements);
        EXPECT_EQ(w->Same[1]->isEnabled(), row.constructs);
        EXPECT_EQ(w->Same[2]->isEnabled(), row.both);
        // Composites need one usable basis, not both.
        EXPECT_EQ(w->CompositeBut->isEnabled(), row.elements || row.constructs);
        EXPECT_EQ(w->NumG->text(), QStringLiteral("2"));
        EXPECT_EQ(w->NGridsTxt->text(), QStringLiteral("Grids"));
    }
    // A count chooses by code: the collection is not changed by it.
    EXPECT_FALSE(w->XChanged);
}

// The Histo tab was greyed with no word of why: resting the pointer on it
// now says what the distributions need and what the chosen grids have.
TEST_F(GridsWindowPagesTest, TheHistoTabSaysWhatItNeeds) {
    // The reasons are told in order: too few grids, then too little in common, then the wrong
    // basis. Three shared of each is still too few and four is enough, so the rows stand on both
    // sides of the limit.
    const struct {
        const char* name;
        QList<fw::Ref<Grid>> grids;
        bool onElements;   // the user picks Elements under Count same
        bool enabled;
        const char* tip;
    } rows[] = {
        {"one grid", {gridOf(names("e", 0, 5), names("c", 0, 5))}, false, false,
         "Distributions need two grids or more, with more than 3 elements and more than 3 constructs in common: "
         "select them in the list of the Grids tab"},
        {"three of each in common", {gridOf(names("e", 0, 5), names("c", 0, 5)), gridOf(names("e", 2, 9), names("c", 2, 9))},
         false, false,
         "Distributions need more than 3 elements and more than 3 constructs in common; these grids have 3 elements "
         "and 3 constructs in common"},
        {"four of each, counted on elements", {gridOf(names("e", 0, 4), names("c", 0, 4)), gridOf(names("e", 0, 4), names("c", 0, 4))},
         true, false,
         "Distributions count the grids on their common elements and constructs: choose Both under Count same"},
        {"four of each, counted on both", {gridOf(names("e", 0, 4), names("c", 0, 4)), gridOf(names("e", 0, 4), names("c", 0, 4))},
         false, true, "Distributions"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        delete w;
        w = GridsWindow::Construct();
        w->showWindow();
        add(row.grids);
        // The choice is made with a real click, as a user makes it, near the left edge where the
        // radio button's mark is.
        if (row.onElements)
            QTest::mouseClick(w->Same[0]->qt(), Qt::LeftButton, {}, QPoint(6, w->Same[0]->qt()->height() / 2));
        EXPECT_EQ(w->Pane[2]->isEnabled(), row.enabled);
        // The tooltip event is sent directly, without waiting for the pointer to rest. Qt
        // withholds mouse presses from a disabled widget but not this event, so a greyed tab can
        // still explain itself.
        QHelpEvent rest(QEvent::ToolTip, middle(w->Pane[2]), w->Pane[2]->mapToGlobal(middle(w->Pane[2])));
        QApplication::sendEvent(w->Pane[2], &rest);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(row.tip));
        QToolTip::hideText();
    }
}

// The greyed Content tab said nothing of why: its tip says to add a grid.
TEST_F(GridsWindowPagesTest, TheContentTabSaysWhatItNeeds) {
    // One grid is enough to open this tab, where the distributions need two with a large enough
    // overlap.
    const struct {
        const char* name;
        QList<fw::Ref<Grid>> grids;
        bool enabled;
        const char* tip;
    } rows[] = {
        {"no grid", {}, false,
         "Manage a content analysis: add a grid first, or select one in the list of the Grids tab"},
        {"one grid", {gridOf(names("e", 0, 5), names("c", 0, 5))}, true, "Manage a content analysis"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        delete w;
        w = GridsWindow::Construct();
        w->showWindow();
        add(row.grids);
        EXPECT_EQ(w->Pane[4]->isEnabled(), row.enabled);
        QHelpEvent rest(QEvent::ToolTip, middle(w->Pane[4]), w->Pane[4]->mapToGlobal(middle(w->Pane[4])));
        QApplication::sendEvent(w->Pane[4], &rest);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(row.tip));
        QToolTip::hideText();
    }
}

TEST_F(GridsWindowPagesTest, CopyPutsTheSelectedRowsOnTheClipboard) {
    add({gridOf({"a"}, {"x"}, "One"), gridOf({"a"}, {"x"}, "Two"), gridOf({"a"}, {"x"}, "Three")});
    // Added grids arrive selected, so taking out the middle row leaves rows 0 and 2 for the copy.
    w->LFiles->setSelected(1, false);
    // The command goes through the list's menu handler, whose true result says that it was taken.
    ASSERT_TRUE(w->LFiles->handleMenu(fw::MenuItem(QStringLiteral("EditCopy"))));
    const auto line = [this](int row) {
        QStringList cells;
        for (int c = 0; c < 9; ++c)
            cells << w->LFiles->cell(row, c);
        return cells.join(QLatin1Char('\t'));
    };
    // Rows are separated by a line feed and none follows the last row; the cells within a row are
    // separated by tabs.
    EXPECT_EQ(fw::Clipboard::text(), line(0) + QLatin1Char('\n') + line(2));
    EXPECT_TRUE(line(2).startsWith(QStringLiteral("3\t\tThree\t\t1\t1\t")));
    // Select All selects every row and counts at once.
    ASSERT_TRUE(w->LFiles->handleMenu(fw::MenuItem(QStringLiteral("EditSelectAll"))));
    EXPECT_EQ(w->LFiles->selCount(), 3);
    EXPECT_EQ(w->NumG->text(), QStringLiteral("3"));
}

TEST_F(GridsWindowPagesTest, DeletingRowsAsksFirst) {
    add({gridOf({"a"}, {"x"}, "One"), gridOf({"a"}, {"x"}, "Two")});
    // Code 0 declines the question and 1 accepts it. After declining, both rows must still be
    // there.
    answer.code = 0;
    w->DoDelete();
    EXPECT_EQ(w->LFiles->rowCount(), 2);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Confirm);
    answer.code = 1;
    // Only the second row stays selected, so One surviving shows that the deletion follows the
    // selection.
    w->LFiles->setSelected(0, false);
    w->DoDelete();
    EXPECT_EQ(w->LFiles->rowCount(), 1);
    EXPECT_EQ(w->LFiles->cell(0, 2), QStringLiteral("One"));
    EXPECT_TRUE(w->XChanged);
}

TEST_F(GridsWindowPagesTest, TheRowMenuActsOnTheRowUnderThePointer) {
    w->showWindow();
    add({gridOf({"a"}, {"x"}, "One"), gridOf({"a"}, {"x"}, "Two")});
    // Presses are received by the view's viewport, not by the list box itself, so the cell's
    // centre is mapped into the viewport's coordinates.
    QWidget* viewport = w->LFiles->view()->viewport();
    const QRect second = w->LFiles->cellRect(1, 2);
    QStringList offered;
    // No entry is picked; the menu's entries are only collected, with "-" for a separator.
    tvtest::answerMenu(QString(), &offered);
    QTest::mouseClick(viewport, Qt::RightButton, {}, viewport->mapFrom(w->LFiles, second.center()));
    EXPECT_EQ(offered, (QStringList{"Open copy of grid for analysis", "-", "Open actual grid for editing",
                                    "Refresh data after edited grid saved", "Refresh and renumber grids"}));
    // The row is remembered by the press itself, even when the menu is left without a choice.
    EXPECT_EQ(w->mClickRow, 1);
}

TEST_F(GridsWindowPagesTest, SortingByDateAndTimeGivesOneOrder) {
    // The rows start out of order on purpose. Late and Early share a date, so only the time can
    // part them; two dates cannot be read at all, and Earliest has a date without a time.
    const char* const dates[][3] = {{"Late", "2024-05-02", "10:00:00"},
                                    {"Bad", "someday", ""},
                                    {"Early", "2024-05-02", "09:00:00"},
                                    {"Also bad", "another day", ""},
                                    {"Earliest", "2023-01-01", ""}};
    QList<fw::Ref<Grid>> grids;
    for (const auto& d : dates) {
        auto g = gridOf({"a"}, {"x"}, QString::fromUtf8(d[0]));
        g->setData(QStringLiteral("Date"), QString::fromUtf8(d[1]));
        g->setData(QStringLiteral("Time"), QString::fromUtf8(d[2]));
        grids << g;
    }
    add(grids);
    // The direction and the column are only set here; the rows move when sort is called.
    w->LFiles->model().setColumnSortDirection(6, fw::ListBoxModel::SortAscending);
    w->LFiles->model().setSortedColumn(6);
    w->LFiles->sort();
    QStringList order;
    for (int r = 0; r < w->LFiles->rowCount(); ++r)
        order << w->LFiles->cell(r, 2);
    // Readable dates come first, in order of date and time, and unreadable ones follow with a
    // fixed order of their own: "another day" before "someday", the reverse of how they were
    // added.
    EXPECT_EQ(order, (QStringList{"Earliest", "Early", "Late", "Also bad", "Bad"}));
}

// Where a comma is the decimal mark a list of spacings shows with a blank
// after each comma; left so, the settings are stored as they were and the
// collection is not marked changed.
TEST_F(GridsWindowPagesTest, ASpacingListShownWhereACommaIsTheMarkIsStoredAsItWas) {
    // The German locale holds for the rest of the test. In it "3,2" would read as the single
    // number 3.2, and the blank after the comma is what marks a list of two spacings.
    const tvtest::LocaleScope german("de_DE");
    add({gridOf(names("e", 0, 5), names("c", 0, 5)), gridOf(names("e", 0, 5), names("c", 0, 5))});
    HistoSettings s = HistoSettings::parse(HistoSettings::kDefault);
    s.AScales = QStringLiteral("3,2");
    w->DataSetIfChanged(QStringLiteral("Histo"), s.format());
    // Storing the prepared settings may itself mark the collection as changed, so the flag is
    // cleared before the round trip through the fields.
    w->XChanged = false;
    w->HistoLoad();
    EXPECT_EQ(w->AScales->text(), QStringLiteral("3, 2"));
    // Reads the page's controls back into the stored string; it has to undo the added blank to
    // arrive at the same text.
    w->HistoSetupFlags();
    EXPECT_EQ(w->Data(QStringLiteral("Histo")).toString(), s.format());
    EXPECT_FALSE(w->XChanged);
}

TEST_F(GridsWindowPagesTest, TheDistributionsSettingsLoadAndStore) {
    add({gridOf(names("e", 0, 5), names("c", 0, 5)), gridOf(names("e", 0, 5), names("c", 0, 5))});
    // The rest of the test rests on Both being the basis, so it stops here if the count chose
    // otherwise.
    ASSERT_EQ(w->Basis(), 2);
    w->Update(2);
    EXPECT_TRUE(w->ASorted->value() && w->ASDSort->value());
    EXPECT_FALSE(w->AMeans->value() || w->ASD->value() || w->ASDE->value() || w->ASDC->value());
    EXPECT_TRUE(w->ABy[0]->value());
    EXPECT_TRUE(w->AByC[0]->value());
    EXPECT_EQ(w->GPLevel->text(), QStringLiteral("2.5"));
    // Five elements, one row between, then five constructs. Rows 0 to 4 are the elements and row 6
    // is the first construct, whose tag C0 counts from 0.
    EXPECT_EQ(w->AECMenu->listCount(), 5 + 1 + 5);
    EXPECT_EQ(w->AECMenu->rowTag(6).toString(), QStringLiteral("C0"));
    EXPECT_TRUE(w->MeanGridBut->isEnabled());
    // Storing the unchanged settings changes nothing.
    QTest::mouseClick(w->HistoDataBut, Qt::LeftButton, {}, middle(w->HistoDataBut));
    // Leaves time for the button's action to run, since it need not have happened by the time the
    // click returns.
    QTest::qWait(250);
    EXPECT_EQ(w->Data(QStringLiteral("Histo")).toString(), HistoSettings::kDefault);
    EXPECT_FALSE(w->XChanged);
    w->GLink->setValue(false);
    w->AByC[1]->setValue(true);
    w->GDClasses->setValue(true);
    w->GDSDSort->setValue(false);
    // Setting the controls by code is followed by an explicit store, and the string returned is
    // the one kept with the collection.
    const QString stored = w->HistoSetupFlags();
    // Sections are counted from 0, so these two are the third and the sixth field of the settings.
    EXPECT_EQ(stored.section(QLatin1Char('\t'), 2, 2), QStringLiteral("33"));
    EXPECT_EQ(stored.section(QLatin1Char('\t'), 5, 5), QStringLiteral("1025"));
    EXPECT_TRUE(w->XChanged);
    // The collection writes the setting and reads it back.
    EXPECT_TRUE(w->Encode().contains(QStringLiteral("Histo\t") + stored));
}

TEST_F(GridsWindowPagesTest, TheCompareStringFollowsTheKind) {
    struct Row {
        const char* name;
        fw::Ref<Grid> first, second;
        int member;   // -1 none switched on by the refresh
        bool options;
        int field2, split2;
    };
    // The overlaps decide the kind. The first pair shares all ten elements but only c8 to c11 of
    // twelve constructs; the second shares e8 and e9 and all ten constructs; the third shares e4
    // to e9, which is six of ten, and all constructs.
    const Row table[] = {
        {"kind 2", gridOf(names("e", 0, 10), names("c", 0, 12)), gridOf(names("e", 0, 10), names("c", 8, 20)), 2, true,
         8, 72},
        {"kind 3 without options", gridOf(names("e", 0, 10), names("c", 0, 10)),
         gridOf(names("e", 8, 18), names("c", 0, 10)), -1, false, 0, 0},
        // Exactly 60 % of elements common is not kind 1.
        {"sixty per cent", gridOf(names("e", 0, 10), names("c", 0, 10)), gridOf(names("e", 4, 14), names("c", 0, 10)),
         0, true, 0, 64},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        delete w;
        w = GridsWindow::Construct();
        add({row.first, row.second});
        // Switched on beforehand, so that a different member being on after the refresh is the
        // refresh's own choice.
        w->CM[1]->setValue(true);
        w->Update(3);
        EXPECT_TRUE(w->CMessageGrids->text().startsWith(QStringLiteral("Compare ")));
        if (row.member >= 0) {
            EXPECT_TRUE(w->CM[row.member]->value());
        }
        // Where no options are offered, the options field stays 0 even with the split box set, as
        // the second row shows.
        EXPECT_EQ(w->CompOptions->isVisibleTo(w), row.options);
        const CompareParams p = CompareParams::parse(w->GetCompareParam());
        EXPECT_EQ(p.flags, 123);
        EXPECT_EQ(p.options, row.field2);
        // The split adds 64 to the options where they are offered: 8 becomes 72 and 0 becomes 64.
        w->CMSplit->setValue(true);
        EXPECT_EQ(CompareParams::parse(w->GetCompareParam()).options, row.split2);
        // Reverse order adds 1024 and keeps the choice made.
        w->CReverse->setValue(true);
        EXPECT_EQ(CompareParams::parse(w->GetCompareParam()).flags, 123 + 1024);
    }
    // Too few grids.
    w->LFiles->setSelected(0, false);
    w->CountSame();
    w->Update(3);
    EXPECT_EQ(w->CMessageGrids->text(), QStringLiteral("Too few grids selected for comparison"));
    EXPECT_FALSE(w->CompareBut->isEnabled());
}

TEST_F(GridsWindowPagesTest, TheScriptPageLayouts) {
    struct Row {
        const char* value;
        bool query;
        int headTop, textTop, textHeight;
    };
    // Only the first field of the value counts, and a value other than R gives the layout with the
    // query, as X does. The result text ends at the same height in both: 50 + 415 and 150 + 315
    // are 465.
    const Row table[] = {{"R", false, 30, 50, 415}, {"Q\tx", true, 127, 150, 315}, {"X", true, 127, 150, 315}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.value);
        w->FieldsConfigure(QString::fromUtf8(row.value));
        // Visibility is asked relative to the page, because the window is not shown and isVisible
        // would be false for everything in it.
        EXPECT_EQ(w->ScriptQText->isVisibleTo(w->EditPanel->page(5)), row.query);
        EXPECT_EQ(w->ScriptRHead->top(), row.headTop);
        EXPECT_EQ(w->ScriptRText->top(), row.textTop);
        EXPECT_EQ(w->ScriptRText->height(), row.textHeight);
    }
    w->FieldWrite(QStringLiteral("M"), QStringLiteral("Done"));
    EXPECT_EQ(w->FieldRead(QStringLiteral("M")), QStringLiteral("Done"));
    // A field name that the page does not know reads as empty text.
    EXPECT_EQ(w->FieldRead(QStringLiteral("Other")), QString());
}

TEST_F(GridsWindowPagesTest, SavingAPaneProposesAFileNameNeverAPath) {
    struct Row {
        const char* head;
        const char* proposed;
    };
    // Slashes of both kinds are dropped, so "a/b\c" becomes abc, and leading dots go as well. An
    // empty heading falls back to Untitled, so there is always a name to propose.
    const Row table[] = {{"Result", "Result.txt"}, {"", "Untitled.txt"}, {"a/b\\c", "abc.txt"}, {"..x", "x.txt"}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.head);
        dialogs.clear();
        // No path is answered for these rows, so that only the proposed name matters.
        answer.path.clear();
        w->ScriptRHead->setText(QString::fromUtf8(row.head));
        w->DoSaveText(true);
        ASSERT_FALSE(dialogs.isEmpty());
        EXPECT_EQ(dialogs.last().defaultName, QString::fromUtf8(row.proposed));
    }
    // Written whole, without a byte-order mark; a write that fails says so.
    w->ScriptRText->setText(QStringLiteral("line"));
    answer.path = root.child(QStringLiteral("out.txt")).nativePath();
    w->DoSaveText(true);
    EXPECT_EQ(read(root.child(QStringLiteral("out.txt"))), QByteArray("line"));
    dialogs.clear();
    // The folder in this path does not exist and the save does not create it, so opening the file
    // has to fail.
    answer.path = root.child(QStringLiteral("missing")).child(QStringLiteral("out.txt")).nativePath();
    w->DoSaveText(true);
    // The first dialog is the one asking for the file, the second the alert about the failed
    // write.
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[1].kind, DialogKind::Alert);
}

TEST_F(GridsWindowPagesTest, StoredSettingsThatDoNotFitAreLeftOut) {
    const fw::FolderItem file = write(root, QStringLiteral("c.tgrids"),
                                      "\tS\t0\tT\t2\t1.0\t\nD\t3\nGList\tx,,-5\nHisto\tabc\nDefaultGrid\t../../secret\n"
                                      "G\t0\n");
    cText text(file);
    // An empty result means that the collection was read: a setting that does not fit is dropped
    // without refusing the whole file.
    ASSERT_EQ(w->Decode(text), QString());
    // The stored widths "x,,-5" are not usable, so the list keeps its standard ones.
    EXPECT_EQ(w->LFiles->columnWidths(), QStringLiteral("26,7*,7*,18*,30,30,62,48,10*"));
    // Leaving settings out while reading does not count as an edit.
    EXPECT_FALSE(w->XChanged);
    // The style lookup takes a name, never a path.
    EXPECT_TRUE(w->DefaultFile(QStringLiteral("Grid")).isNull());
}

TEST_F(GridsWindowPagesTest, TheContentPageDescribesTheSelectedGrids) {
    settle();
    // No grid: the tab is off and the warning stands.
    EXPECT_FALSE(w->Pane[4]->isEnabled());
    // The page can be refreshed by code even while its tab is disabled, and it must then hold the
    // warning and not a stale description.
    w->Update(4);
    EXPECT_EQ(w->ContWarning->text(), QStringLiteral("Too few grids to analyse"));
    EXPECT_FALSE(w->ContBut->isEnabled());
    // Three grids of 10 constructs sharing 12 elements, elements chosen.
    const QStringList e = names("e", 0, 12);
    // The constructs have different names in each grid, so they add up to 3 x 10 = 30 with none in
    // common, and elements are the only basis left.
    add({gridOf(e, names("a", 0, 10)), gridOf(e, names("b", 0, 10)), gridOf(e, names("c", 0, 10))});
    ASSERT_EQ(w->Basis(), 0);
    EXPECT_TRUE(w->Pane[4]->isEnabled());
    w->Update(4);
    EXPECT_EQ(w->ContMessage->text(), QStringLiteral("3  grids, 30 constructs, 12 elements in common"));
    // The description and the warning exclude each other: one is hidden when the other shows.
    EXPECT_TRUE(w->ContMessage->isVisibleTo(w->EditPanel->page(4)));
    EXPECT_FALSE(w->ContWarning->isVisibleTo(w->EditPanel->page(4)));
    EXPECT_TRUE(w->ContBut->isEnabled());
    EXPECT_EQ(w->ContBut->left(), 526);
    EXPECT_EQ(w->ContLB->height(), 390);
}

TEST_F(GridsWindowPagesTest, TheProgressBarCoversTheTabsWhileARunLasts) {
    w->showWindow();
    add({gridOf(names("e", 0, 5), names("c", 0, 5)), gridOf(names("e", 0, 5), names("c", 0, 5))});
    // The bar and its button are shown by hand, so that the press can be tried without a run in
    // progress.
    w->SocioProgress->setVisible(true);
    w->SocioStop->setVisible(true);
    // A press aimed at a tab under the bar reaches the bar, which takes it.
    QWidget* under = w->content()->childAt(w->Pane[1]->geometry().center());
    // Without a widget at that point there would be nothing to press, and the test could not go
    // on.
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->rect().center());
    EXPECT_EQ(w->CurrentPane, 0);
    // A run shows the bar and its Stop button until its end arrives.
    w->SocioProgress->setVisible(false);
    // The bar was hidden just before, so its being visible now is the work of the run. The call
    // returns while the run is still going, which is why the end is waited for below.
    w->DoSocio();
    EXPECT_TRUE(w->SocioProgress->isVisibleTo(w));
    EXPECT_TRUE(w->SocioStop->isVisibleTo(w));
    // Checks every 10 ms, for about a second at most, and stops as soon as the bar is gone.
    for (int i = 0; i < 100 && w->SocioProgress->isVisibleTo(w); ++i)
        QTest::qWait(10);
    EXPECT_FALSE(w->SocioProgress->isVisibleTo(w));
    EXPECT_FALSE(w->SocioStop->isVisibleTo(w));
}

TEST_F(GridsWindowPagesTest, ScriptsReachThePageByKeys) {
    // The script fills the query heading and the message, switches to the layout without a query,
    // then prints the query heading with "!" to the result pane. Its last line writes to a field
    // that does not exist, which must not undo the rest.
    write(AppSettings().FDoc.child(QStringLiteral("GridsScripts")), QStringLiteral("Heads.tavroscript"),
          "SocioSet(\"Field\", \"Q\", \"Asked\")\nSocioSet(\"Field\", \"M\", \"Note\")\n"
          "SocioSet(\"Configure\", \"R\")\nwFlushln(SocioGet(\"Field\", \"Q\") + \"!\", \"r\")\n"
          "SocioSet(\"Field\", \"Other\", \"x\")\n");
    // The script keys are set up when the window is constructed, so a script written afterwards
    // needs a new window to be seen.
    delete w;
    w = GridsWindow::Construct();
    EXPECT_EQ(w->ScriptsKC->GetLabel(), QStringLiteral("Heads"));
    // Gives the heading something to lose, so that finding it empty later proves that the run
    // cleared it.
    w->ScriptRHead->setText(QStringLiteral("before"));
    w->Update(5);
    QTest::mouseClick(w->ScriptsKC, Qt::LeftButton, {}, QPoint(20, 9));
    // The script runs after the click has returned, so its first effect is waited for.
    EXPECT_SOON_EQ(w->ScriptQHead->text(), QStringLiteral("Asked"));
    EXPECT_EQ(w->ScriptMessage->text(), QStringLiteral("Note"));
    EXPECT_EQ(w->ScriptRHead->text(), QString());   // emptied by the run
    EXPECT_TRUE(w->ScriptRText->text().startsWith(QStringLiteral("Asked!"))) << qPrintable(w->ScriptRText->text());
    EXPECT_FALSE(w->ScriptQText->isVisibleTo(w->EditPanel->page(5)));
    // The same top as for the R layout in the table of script page layouts.
    EXPECT_EQ(w->ScriptRText->top(), 50);
}

TEST_F(GridsWindowPagesTest, AGridWithoutConstructsOffersNoOptions) {
    // The elements match fully, but with no constructs in one grid there is nothing to compare
    // them by.
    add({gridOf(names("e", 0, 5), {}), gridOf(names("e", 0, 5), names("c", 0, 5))});
    w->Update(3);
    EXPECT_TRUE(w->CMessageGrids->text().startsWith(QStringLiteral("Not comparable "))) << qPrintable(w->CMessageGrids->text());
    EXPECT_FALSE(w->CompOptions->isVisibleTo(w));
    EXPECT_FALSE(w->CompareBut->isEnabled());
    // The string can still be asked for, and its options are 0 when none are offered.
    EXPECT_EQ(CompareParams::parse(w->GetCompareParam()).options, 0);
}

TEST_F(GridsWindowPagesTest, TheStyleGridAndNetAreNamesInTheScriptFolders) {
    const fw::FolderItem folder = AppSettings().FDoc.child(QStringLiteral("GridsScripts"));
    write(folder, QStringLiteral("default.tgrid"), "x");
    write(folder, QStringLiteral("Warm.tgrid"), "x");
    // The style menus are filled from the folder at construction, so the files have to exist
    // before the window does.
    delete w;
    w = GridsWindow::Construct();
    ASSERT_EQ(w->DefGridsMenu->listCount(), 2);
    EXPECT_EQ(w->DefGridsMenu->text(), QStringLiteral("default"));
    EXPECT_EQ(w->DefaultFile(QStringLiteral("Grid")).name(), QStringLiteral("default.tgrid"));
    // Preselecting the default while the window is built is not a user's change.
    EXPECT_FALSE(w->XChanged);
    w->DefGridsMenu->setListIndex(1);
    // The menu's choice is stored as a bare name; the folder and the extension are added only when
    // the file is looked up.
    EXPECT_EQ(w->Data(QStringLiteral("DefaultGrid")).toString(), QStringLiteral("Warm"));
    EXPECT_EQ(w->DefaultFile(QStringLiteral("Grid")).name(), QStringLiteral("Warm.tgrid"));
    EXPECT_TRUE(w->XChanged);
    // A row that is a path names nothing: the built-in default is taken.
    w->DefGridsMenu->addRow(QStringLiteral("../Warm"));
    // The added row comes after the two files, at index 2.
    w->DefGridsMenu->setListIndex(2);
    EXPECT_EQ(w->DefaultFile(QStringLiteral("Grid")).name(), QStringLiteral("default.tgrid"));
    // No style net at all.
    EXPECT_TRUE(w->DefaultFile(QStringLiteral("Net")).isNull());
}

// Open beside a style menu that names no file says why nothing opens.
TEST_F(GridsWindowPagesTest, OpenWithoutADefaultSaysWhyNothingOpens) {
    w->showWindow();
    // The style menus and their Open buttons are on the comparison page, which must be the current
    // one for the clicks.
    w->EditPanel->setValue(3);
    const struct {
        const char* name;
        fw::PopupMenu* menu;
        KClick* open;
        const char* row;   // null: the menu empty
        const char* heading;
    } rows[] = {
        {"no grid chosen", w->DefGridsMenu, w->OpenDefGrid, nullptr, "No default grid is chosen"},
        {"no net chosen", w->DefNetsMenu, w->OpenDefNet, nullptr, "No default net is chosen"},
        {"a grid gone", w->DefGridsMenu, w->OpenDefGrid, "Gone", "The default grid \"Gone\" cannot be found"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        dialogs.clear();
        // Rows found at construction are removed, so that the menu holds only what the table gives
        // it.
        r.menu->deleteAllRows();
        if (r.row) {
            r.menu->addRow(QString::fromLatin1(r.row));
            // A row has to be chosen as well as added; otherwise the answer would be that no
            // default is chosen, not that the file is gone.
            r.menu->setListIndex(0);
        }
        QTest::mouseClick(r.open, Qt::LeftButton, {}, r.open->rect().center());
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].kind, DialogKind::Alert);
        EXPECT_EQ(dialogs[0].message, QString::fromLatin1(r.heading));
        // The heading names the problem; the explanation must be there too, though its wording is
        // left open.
        EXPECT_FALSE(dialogs[0].explanation.isEmpty());
    }
}

TEST_F(GridsWindowPagesTest, ClassMetagridsGoToTheirMenusAndAreRemovedOnlyWhenConfirmed) {
    auto metagrid = gridOf(names("g", 0, 3), names("k", 0, 1), QStringLiteral("Teams"));
    // This value makes the grid a class metagrid: of the two grids added, it goes to the class
    // menus and only the other one gets a row in the list.
    metagrid->setData(QStringLiteral("ClassFlags"), QStringLiteral("2"));
    add({gridOf({"a"}, {"x"}), metagrid});
    EXPECT_EQ(w->LFiles->rowCount(), 1);
    ASSERT_EQ(w->ClassesMenu->listCount(), 1);
    EXPECT_EQ(w->ClassesMenu->text(), QStringLiteral("Teams"));
    EXPECT_TRUE(w->ClassDelete->isEnabled());
    EXPECT_TRUE(w->ClassOpen->isEnabled());
    // Every class menu holds the tree of the metagrid's classes and
    // categories and shows the label of its tag ("construct is category").
    for (HierarchicalMenu* menu : {w->SelectClassMenu, w->SelectClassMenu1, w->CompareClass1Menu,
                                   w->CompareClass2Menu, w->ContentClassMenu}) {
        EXPECT_EQ(menu->listCount(), 1);
        EXPECT_FALSE(menu->Tag().isEmpty());
        // The menu holds a tag and shows a label made from it, so the two have to agree after
        // every refill.
        EXPECT_EQ(menu->text(), w->ClassMakeLabel(menu->Tag()));
        EXPECT_TRUE(menu->text().startsWith(QStringLiteral("k0-left—k0-right is ")));
    }
    answer.code = 0;
    QTest::mouseClick(w->ClassDelete, Qt::LeftButton, {}, middle(w->ClassDelete));
    // The removal would follow the click with a delay, so the menu is read only once it has had
    // time to happen.
    QTest::qWait(250);
    EXPECT_EQ(w->ClassesMenu->listCount(), 1);
    answer.code = 1;
    w->ClassDoDelete();
    EXPECT_EQ(w->ClassesMenu->listCount(), 0);
    EXPECT_FALSE(w->ClassDelete->isEnabled());
    // Taking the metagrid away also empties the class menus that were built from it.
    EXPECT_EQ(w->SelectClassMenu->listCount(), 0);
    // One question for each attempt, the declined one and the accepted one.
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0].kind, DialogKind::Confirm);
}

} // namespace
