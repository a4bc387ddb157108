/*
 * Exercises a collection window holding three small grids and checks what it builds from several
 * of them at once. The fixture fills the window and counts what the grids share. Each test then
 * clicks buttons or calls the window's methods directly, and reads the outcome from the
 * application's lists of open windows, from the recorded dialogs or from the window's own fields.
 * Because those window lists are shared by the whole program, the teardown has to empty them of
 * grid and net windows, or a later test would find the leftovers of an earlier one.
 */
#include "GridsWindowTestKit.h"

#include <QTest>

#include "analysis/GridCompare.h"
#include "analysis/GridSOCIO.h"
#include "analysis/cClassGrids.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Dictionary.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/MapWindow.h"
#include "text/ui/KClick.h"
#include "util/VersionU.h"
#include "util/ui/HierarchicalMenu.h"

// What the collection makes of its chosen grids beyond SOCIO: composite
// and mean grids, the comparison drawn or opened, the SOCIO settings as a
// script's snapshot, and the menu items the window enables.
namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

// The three grids have the same six element names and five construct names and differ only in the
// number passed for their ratings and in their own names, G0 to G2. They therefore agree on
// elements, on constructs and on both together, so every basis has something to work on.
class GridsWindowAcrossGridsTest : public tvtest::GridsWindowFixture {
protected:
    void SetUp() override {
        GridsWindowFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            w->AddGrid(tvtest::ratedGrid(tvtest::itemNames("e", 0, 6), tvtest::itemNames("c", 0, 5), i,
                                         QStringLiteral("G") + QString::number(i)),
                       -1, QString());
        // Counted once, after the last grid is in, so that the figures for what is shared cover
        // the full list.
        w->CountSame();
    }
    void TearDown() override {
        // The loop relies on Close taking the window out of the list. A close that is cancelled
        // would leave the same window last and the loop would not end.
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        for (fw::Window* window : fw::Window::windows())
            if (dynamic_cast<MapWindow*>(window))
                delete window;
        GridsWindowFixture::TearDown();
    }
    // The net window made last, or null.
    static MapWindow* lastNetWindow() {
        // Later matches overwrite earlier ones, so the result is the last net window in list
        // order, which the tests take to be the newest.
        MapWindow* drawn = nullptr;
        for (fw::Window* window : fw::Window::windows())
            if (auto* m = dynamic_cast<MapWindow*>(window))
                drawn = m;
        return drawn;
    }
    static fw::Ref<Grid> lastGridWindowsGrid() {
        const auto& open = GridWindow::OpenWindows();
        // With no grid window open this gives a nil reference instead of asking an empty list for
        // its last entry.
        return open.isEmpty() ? fw::Ref<Grid>() : open.last()->Document();
    }
};

TEST_F(GridsWindowAcrossGridsTest, TheCompositeIsNamedByItsBasis) {
    struct Row {
        int basis;
        const char* name;
        std::int64_t rows;   // elements of the composite
    };
    // Joining by elements stacks the elements of all grids, 3 × 6 = 18. Joining by constructs
    // keeps the six shared elements and lengthens the other side, so the element count stays 6.
    const Row table[] = {{1, "Composite Elements Study", 18}, {0, "Composite Constructs Study", 6}};
    w->DataTitle->setText(QStringLiteral("Study"));
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        w->Same[row.basis]->setValue(true);
        QTest::mouseClick(w->CompositeBut, Qt::LeftButton, {}, w->CompositeBut->rect().center());
        // New grid windows go to the end of the list, so the last one belongs to this row although
        // the previous row's composite is still open.
        const fw::Ref<Grid> composite = lastGridWindowsGrid();
        ASSERT_FALSE(composite.isNil());
        EXPECT_EQ(composite->Data(QStringLiteral("Name")).toString(), QString::fromUtf8(row.name));
        EXPECT_EQ(GridWindow::OpenWindows().last()->Title(), QString::fromUtf8(row.name));
        EXPECT_EQ(composite->Getne(), row.rows);
        EXPECT_EQ(composite->Data(QStringLiteral("Annotation")).toString(), QStringLiteral("G0, G1, G2"));
        // The creator is a tab-separated pair whose second part is the basis word and a trailing
        // space. For "Composite Elements Study", section 1 is "Elements", which gives "Composite",
        // a tab, then "Elements ".
        EXPECT_EQ(composite->Data(QStringLiteral("Creator")).toString(),
                  QStringLiteral("Composite\t") + QString::fromUtf8(row.name).section(QLatin1Char(' '), 1, 1) +
                      QLatin1Char(' '));
    }
    // With another power the annotation says so.
    w->PowerTxt->setText(QStringLiteral("2"));
    // The handler is called by hand after the text is set, so that the new power has been read
    // before the composite is made.
    w->PowerChanged();
    w->DoComposite();
    // Only the ending is compared, because the names of the grids come first in the annotation.
    EXPECT_TRUE(lastGridWindowsGrid()->Data(QStringLiteral("Annotation")).toString().endsWith(QStringLiteral(" [Power: 2]")));
}

TEST_F(GridsWindowAcrossGridsTest, TheMeanGridNeedsItsDistributions) {
    // A mean is taken cell by cell, so the grids have to agree on both elements and constructs.
    w->Same[2]->setValue(true);
    // Before the distributions page was shown: a message, no grid, no crash.
    EXPECT_TRUE(w->MakeMeanGrid(1).isNil());
    ASSERT_FALSE(dialogs.isEmpty());
    EXPECT_EQ(dialogs.last().message, QStringLiteral("No mean grid"));
    // Showing the distributions page builds the distributions that the mean is computed from, so
    // the same call that was refused above now succeeds.
    w->Update(2);
    const fw::Ref<Grid> mean = w->MakeMeanGrid(1);
    ASSERT_FALSE(mean.isNil());
    EXPECT_EQ(mean->Data(QStringLiteral("Name")).toString(), QStringLiteral("Mean Grids"));
    EXPECT_EQ(mean->Data(QStringLiteral("Note")).toString(), QStringLiteral("3 grids"));
    // Unlike a composite, a mean keeps the shape of a single grid: 6 elements by 5 constructs,
    // whatever the number of grids.
    EXPECT_EQ(mean->Getne(), 6);
    EXPECT_EQ(mean->Getnc(), 5);
}

// Grids of no name are shown by the titles their windows would have (their
// files' names): the message above the Compare buttons and the drawn
// comparison's title name them, not blanks.
TEST_F(GridsWindowAcrossGridsTest, GridsOfNoNameAreShownByTheirFilesNames) {
    MapWindow::Install();
    w->showWindow();
    const QStringList files{QStringLiteral("first"), QStringLiteral("second")};
    for (int i = 0; i < 2; ++i) {
        // Only the first two grids, the pair being compared, lose their names. The paths merely
        // supply a name; the test creates no such files.
        w->GetGrid(i)->setData(QStringLiteral("Name"), QString());
        w->GetGrid(i)->setitsFile(fw::FolderItem::fromNativePath(QDir::tempPath() + QLatin1Char('/') + files[i] +
                                                                 QStringLiteral(".tgrid")));
    }
    // The page is refreshed after the renaming, so that its message is built from the new state.
    w->Update(3);
    // The doubled ampersand is how Qt label text writes a literal one, as a single one can mark a
    // shortcut key. The user sees "first & second".
    EXPECT_TRUE(w->CMessageGrids->text().startsWith(QStringLiteral("Compare first && second\u2014")))
        << w->CMessageGrids->text().toStdString();
    ASSERT_TRUE(w->CompareBut->isEnabled());
    QTest::mouseClick(w->CompareBut, Qt::LeftButton, {}, w->CompareBut->rect().center());
    MapWindow* drawn = lastNetWindow();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->title().startsWith(QStringLiteral("Compare:  first with second"))) << drawn->title().toStdString();
    // The file's name is a fallback for display only: it is not written back, and the grid's own
    // identifier stays empty.
    EXPECT_EQ(w->GetGrid(0)->GetIdentifier(-1), QString());
}

TEST_F(GridsWindowAcrossGridsTest, TheCompareButtonsDrawAndOpenTheComparison) {
    MapWindow::Install();   // analysis nets open in net windows, as at start-up
    w->showWindow();
    w->Update(3);
    ASSERT_TRUE(w->CompareBut->isEnabled());
    // This counts windows of every kind, not only net windows, so the check below shows just that
    // something was added.
    const qsizetype netsBefore = fw::Window::windows().size();
    QTest::mouseClick(w->CompareBut, Qt::LeftButton, {}, w->CompareBut->rect().center());
    MapWindow* drawn = lastNetWindow();
    ASSERT_NE(drawn, nullptr);
    EXPECT_GT(fw::Window::windows().size(), netsBefore);
    EXPECT_TRUE(drawn->title().startsWith(QStringLiteral("Compare:  G0 with G1")));
    // Both baselines are taken after the first click, so the net window it drew is not counted
    // among what the second click opens.
    const qsizetype gridsBefore = GridWindow::OpenWindows().size();
    const qsizetype windowsBefore = fw::Window::windows().size();
    QTest::mouseClick(w->CompareOpenBut, Qt::LeftButton, {}, w->CompareOpenBut->rect().center());
    ASSERT_EQ(GridWindow::OpenWindows().size(), gridsBefore + 1);
    const fw::Ref<GridWindow> opened = GridWindow::OpenWindows().last();
    EXPECT_EQ(opened->Document()->Data(QStringLiteral("Name")).toString(), QStringLiteral("G0"));
    EXPECT_EQ(opened->itsCompare->SecondGrid(), w->GetGrid(1));
    // The comparison's settings travel to the grid window as data of the grid itself, in the same
    // text the collection reports.
    EXPECT_EQ(opened->Document()->Data(QStringLiteral("Compare")).toString(), w->GetCompareParam());
    // The grid window asks for the comparison's options before it draws:
    // its dialog is open, and nothing but the grid window and it is new.
    EXPECT_FALSE(opened->itsCompareDia.isNull());
    EXPECT_EQ(fw::Window::windows().size(), windowsBefore + 2);
}

TEST_F(GridsWindowAcrossGridsTest, ASnapshotRestoresTheSettingsItHolds) {
    auto state = fw::Dictionary::create();
    // The dictionary is filled in, while the return value tells the state of the analysis: empty
    // as long as there is none.
    EXPECT_EQ(w->GetSocioState(state), QString());
    EXPECT_EQ(state->lookup(QStringLiteral("Title"), fw::Variant()).toString(), QStringLiteral("Grids"));
    EXPECT_EQ(state->lookup(QStringLiteral("NG"), fw::Variant()).toInt64(), 3);
    // Applied to the window it came from: nothing changes.
    w->XChanged = false;
    w->SetSocioState(state);
    EXPECT_FALSE(w->XChanged);
    struct Row {
        const char* key;
        fw::Variant value;
        bool changes;
    };
    // The order matters. A power of 1.00000001 counts as equal to the current 1, but would be a
    // real change once 1.5 has been applied. The last row sets its field without marking the
    // collection as changed.
    const Row table[] = {{"Power", fw::Variant(1.00000001), false},
                         {"Power", fw::Variant(1.5), true},
                         {"ID", fw::Variant(std::int64_t(3)), true},
                         {"DP", fw::Variant(QStringLiteral("2")), false}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.key);
        // Each dictionary holds a single key. Keys that are absent leave their settings alone,
        // which is why the power is still 1.5 after the later rows.
        auto one = fw::Dictionary::create();
        one->setValue(QString::fromUtf8(row.key), row.value);
        w->XChanged = false;
        w->SetSocioState(one);
        EXPECT_EQ(w->XChanged, row.changes);
    }
    EXPECT_DOUBLE_EQ(w->mPower, 1.5);
    EXPECT_EQ(w->IDFlags(), 3);
    EXPECT_EQ(w->DPA->text(), QStringLiteral("2"));
    // "Z" is no kind: the finished analysis is dropped, no button changes.
    auto set = w->GridSet(false);
    // The analysis is put in place without being run; its presence is enough for a state letter to
    // be reported.
    w->itsSOCIO = fw::Ref<GridSOCIO>::make(set, 1.0, false, true, QStringLiteral("Socio"));
    EXPECT_EQ(w->GetSocioState(), QStringLiteral("E"));
    const int basis = w->Basis();
    auto z = fw::Dictionary::create();
    z->setValue(QStringLiteral("State"), QStringLiteral("Z"));
    w->SetSocioState(z);
    EXPECT_TRUE(w->itsSOCIO.isNil());
    EXPECT_EQ(w->Basis(), basis);
}

TEST_F(GridsWindowAcrossGridsTest, ATitleTakenWithAClassIsRestoredOnce) {
    w->DataTitle->setText(QStringLiteral("Study"));
    w->mClassLabel = QStringLiteral("Female");
    auto state = fw::Dictionary::create();
    w->GetSocioState(state);
    // The snapshot stores the title with the class label appended after a space.
    EXPECT_EQ(state->lookup(QStringLiteral("Title"), fw::Variant()).toString(), QStringLiteral("Study Female"));
    w->DataTitle->setText(QStringLiteral("Other"));
    // When the stored title ends in the label of the class still selected, that ending is removed:
    // "Study Female" becomes "Study". Otherwise repeated saving and restoring could pile up
    // labels. The repeats show that a second restore removes nothing more.
    for (int i = 0; i < 3; ++i) {
        w->SetSocioState(state);
        EXPECT_EQ(w->DataTitle->text(), QStringLiteral("Study"));
    }
    // Without the class selected the stored title is taken whole.
    w->mClassLabel.clear();
    w->SetSocioState(state);
    EXPECT_EQ(w->DataTitle->text(), QStringLiteral("Study Female"));
}

TEST_F(GridsWindowAcrossGridsTest, TheGridPageEnablesTheEditItemsItServes) {
    // No selection and an empty clipboard are the two conditions that turn Copy and Paste off.
    w->SelectClear(false);
    fw::Clipboard::setText(QString());
    w->Event_EnableMenuItems();
    const auto enabled = [](const char* name) {
        const fw::MenuItem* item = fw::MenuBar::model().find(QString::fromUtf8(name));
        // A missing item also reads as disabled. For Copy and Paste the later checks that they are
        // enabled prove that both items exist.
        return item && item->enabled();
    };
    EXPECT_TRUE(enabled("FileSave"));
    EXPECT_TRUE(enabled("FileSaveAs"));
    EXPECT_TRUE(enabled("EditSelectAll"));
    EXPECT_FALSE(enabled("EditCopy"));
    EXPECT_FALSE(enabled("EditPaste"));
    EXPECT_EQ(fw::MenuBar::model().find(QStringLiteral("EditUndo"))->text(), QStringLiteral("Undo"));
    w->SetSelect(0, true);
    fw::Clipboard::setText(QStringLiteral("x"));
    // Item states are worked out when this is called, so it has to run again after the selection
    // and the clipboard change.
    w->Event_EnableMenuItems();
    EXPECT_TRUE(enabled("EditCopy"));
    EXPECT_TRUE(enabled("EditPaste"));
}

TEST_F(GridsWindowAcrossGridsTest, TheLayoutCommandWithoutAnAnalysisSaysSo) {
    w->DebugA();
    ASSERT_FALSE(dialogs.isEmpty());
    EXPECT_EQ(dialogs.last().kind, DialogKind::Alert);
    EXPECT_EQ(dialogs.last().message, QStringLiteral("No SOCIO analysis"));
}

TEST_F(GridsWindowAcrossGridsTest, AClassGridCountsAndSelectsTheGridsOfAClass) {
    // A class grid: its elements are the grids' identifiers (their names,
    // "ClassFlags" 2), one construct sorting G0 and G2 to one pole, G1 to the other.
    tvtest::initHelpers();
    auto classes = Grid::New();
    // These names must match the grids' names exactly, since that is how a class grid's elements
    // are tied to grids in the list.
    for (const char* name : {"G0", "G1", "G2"})
        classes->AddElement1(QString::fromUtf8(name), QString(), 1);
    tvtest::addRatings(classes, QStringLiteral("young"), QStringLiteral("old"), QString(),
                       {fw::Variant(1.0), fw::Variant(5.0), fw::Variant(1.0)});
    classes->ResetSorts(true, true);
    classes->setData(QStringLiteral("Name"), QStringLiteral("Ages"));
    classes->setData(QStringLiteral("ClassFlags"), std::int64_t(2));
    ASSERT_TRUE(GridsWindow::IsClassGrid(classes));
    w->AddGrid(classes, -1, QString());
    // Bound is the last row index, so three grids give 2.
    EXPECT_EQ(w->Bound(), 2);   // no row for the class grid
    w->CountSame();
    const QString tag = w->SelectClassMenu->Tag();
    ASSERT_FALSE(tag.isEmpty());
    const QString count = w->SelectClassTxt->text();
    EXPECT_EQ(count, QString::number(w->mClassGrids->QueryN(QStringLiteral("All"), tag)));
    // Which class the menu offers first is left open: G1 alone gives 1, G0 with G2 gives 2.
    EXPECT_TRUE(count == QLatin1String("1") || count == QLatin1String("2")) << count.toStdString();
    EXPECT_TRUE(w->ClassSelectGrids->isEnabled());
    QTest::mouseClick(w->ClassSelectGrids, Qt::LeftButton, {}, w->ClassSelectGrids->rect().center());
    // The selection must have exactly the size announced beside the menu.
    EXPECT_EQ(QString::number(w->GetSelected().size()), count);
    EXPECT_EQ(w->GetTitleStr(QStringLiteral("Mean "), QString(), true),
              QStringLiteral("Mean Grids ") + w->ClassMakeLabel(tag));
    // The whole list again: every grid, and the class forgotten by the count.
    QTest::mouseClick(w->ClassAll, Qt::LeftButton, {}, w->ClassAll->rect().center());
    EXPECT_EQ(w->GetSelected().size(), 3);
    EXPECT_EQ(w->GetTitleStr(QStringLiteral("Mean "), QString(), true), QStringLiteral("Mean Grids"));
}

TEST_F(GridsWindowAcrossGridsTest, OnlySettingsThatDifferFromTheirDefaultsAreKept) {
    const QString histo = w->Data(QStringLiteral("Histo")).toString();
    // Any value that differs from the default is stored as an entry of its own.
    w->setData(QStringLiteral("Histo"), QStringLiteral("1\t1\t0\t2.5\t2\t0\t10.0\t0\t2\t3"));
    EXPECT_TRUE(w->mData.contains(QStringLiteral("Histo")));
    // The key is written in lower case on purpose: names are matched without regard to case, so
    // this removes the entry stored as "Histo".
    w->setData(QStringLiteral("histo"), histo);   // the default again: the entry goes
    EXPECT_FALSE(w->mData.contains(QStringLiteral("Histo")));
    EXPECT_EQ(w->Data(QStringLiteral("Histo")).toString(), histo);
    // Equal to the current setting, also when that is only the default: no change.
    EXPECT_FALSE(w->DataSetIfChanged(QStringLiteral("DefaultGrid"), QStringLiteral("default")));
    EXPECT_TRUE(w->DataSetIfChanged(QStringLiteral("DefaultGrid"), QStringLiteral("Report")));
    EXPECT_EQ(w->mData.value(QStringLiteral("DefaultGrid")), QStringLiteral("Report"));
    // The return value compares with the current setting, "Report", so this counts as a change
    // even though it ends with the entry being dropped.
    EXPECT_TRUE(w->DataSetIfChanged(QStringLiteral("DefaultGrid"), QStringLiteral("default")));
    EXPECT_FALSE(w->mData.contains(QStringLiteral("DefaultGrid")));
}

TEST_F(GridsWindowAcrossGridsTest, TheStoredPlaceOfTheWindowIsKeptAtLeastAtItsDesignSize) {
    // The fields are left, top, width and height. The position is taken as stored, while 300 and
    // 200 are raised to the minimum of 610 by 500.
    w->setData(QStringLiteral("Window"), QStringLiteral("40,60,300,200"));
    w->InitParam();
    EXPECT_EQ(w->left(), 40);
    EXPECT_EQ(w->top(), 60);
    EXPECT_EQ(w->contentWidth(), 610);
    EXPECT_EQ(w->contentHeight(), 500);
    // A width above the minimum is kept, and the missing height falls back to 500.
    w->setData(QStringLiteral("Window"), QStringLiteral("10,20,700"));
    w->InitParam();
    EXPECT_EQ(w->contentWidth(), 700);
    EXPECT_EQ(w->contentHeight(), 500);
}

} // namespace
