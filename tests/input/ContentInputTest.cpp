#include "input/InputFixture.h"

#include <functional>
#include <optional>
#include <initializer_list>

#include <QFile>
#include <QPointer>
#include <QTreeView>

#include "analysis/cClassGrids.h"
#include "analysis/content/GridContent.h"
#include "app/App.h"
#include "app/ManagerWindow.h"
#include "analysis/content/cContentGroup.h"
#include "collection/ui/ContExportDlg.h"
#include "collection/ui/ContGroupDlg.h"
#include "collection/ui/ContSearchDlg.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/Keys.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "framework/core/Text.h"
#include "support/DialogAnswers.h"
#include "framework/gui/TestHooks.h"
#include "grid/Categories.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/KClick.h"
#include "util/VersionU.h"
#include "util/ui/HierarchicalMenu.h"
#include "util/ui/cListBox.h"
#include "support/Soon.h"

// The content analysis as the user works it: a collection opened, its list
// filled, rows clicked, grouped, reversed and indexed, a class column added,
// rows searched and exported, a new grid made, a step undone, the collection
// saved and opened again with the same list.
namespace {

using namespace tv;
using tvtest::InputFixture;

class ContentInputTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        App().mManager = new ManagerWindow;
        VersionU::gUndoMax = 50;
        const QStringList people{"Ann", "Ben", "Cara", "Dan"};
        for (int g = 0; g < 3; ++g) {
            auto grid = Grid::New();
            grid->setData(QStringLiteral("Name"), QStringLiteral("G%1").arg(g));
            for (const QString& p : people)
                grid->AddElement1(p, QString(), 1);
            tvtest::addRatings(grid, QStringLiteral("kind"), QStringLiteral("cruel"), QStringLiteral("warmth"),
                               {fw::Variant::fromInt64(0), fw::Variant::fromInt64(1), fw::Variant::fromInt64(g),
                                fw::Variant::fromInt64(4)});
            tvtest::addRatings(grid, QStringLiteral("YOUNG"), QStringLiteral("old"), QStringLiteral("age"),
                               {fw::Variant::fromInt64(4), fw::Variant::fromInt64(2), fw::Variant::fromInt64(1),
                                fw::Variant::fromInt64(g)});
            grid->ResetSorts(true, true);
            write(QStringLiteral("study/g%1.tgrid").arg(g), grid->Encode(QString()).toUtf8());
        }
    }
    QPoint cellPoint(cListBox& list, int row, int column) {
        return list.view()->visualRect(list.model().index(row, column)).center();
    }
    void click(cListBox& list, int row, int column, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, mods, cellPoint(list, row, column));
    }
    // The study folder (or another) opened as a collection, its content
    // page showing a list of its constructs; nil when something on the way
    // failed.
    GridsWindow* openAndPopulate(const QString& folder = QStringLiteral("study")) {
        App().OpenFile(fw::FolderItem::fromNativePath(pathOf(folder)));
        auto* w = front<GridsWindow>();
        if (!w)
            return nullptr;
        activate(w);
        w->Update(4);
        w->DoContPopulate();
        w->ContLB->setWidth(600);
        return w->itsContent ? w : nullptr;
    }
    // The rows grouped as the user does it: the first clicked, the others
    // Command-clicked, then the Group button.
    void groupRows(GridsWindow& w, std::initializer_list<int> rows) {
        cListBox& list = *w.ContLB;
        bool first = true;
        for (const int r : rows) {
            click(list, r, 3, first ? Qt::KeyboardModifiers() : Qt::ControlModifier);
            first = false;
        }
        QTest::mouseClick(w.ContGroupBut, Qt::LeftButton, {}, w.ContGroupBut->rect().center());
    }
    // The dialog of the group in the row, opened by a double click on it.
    ContGroupDlg* openGroupDialog(cListBox& list, int row) {
        click(list, row, 0);
        QTest::mouseDClick(list.view()->viewport(), Qt::LeftButton, {}, cellPoint(list, row, 0));
        return dialog<ContGroupDlg>();
    }
    template <class W>
    static W* front() {
        for (fw::Window* w : fw::Window::windows())
            if (auto* found = dynamic_cast<W*>(w))
                return found;
        return nullptr;
    }
    template <class T>
    static T* dialog() {
        return shownWindow<T>();
    }
};

TEST_F(ContentInputTest, TheWholeWorkSurvivesSavingAndOpeningAgain) {
    GridsWindow* w = openAndPopulate();
    ASSERT_NE(w, nullptr);
    GridContent& c = *w->itsContent;
    cListBox& lb = *w->ContLB;
    ASSERT_EQ(lb.rowCount(), 6);

    // A click selects a row; a Command click adds another.
    click(lb, 0, 3);
    EXPECT_TRUE(lb.selected(0));
    click(lb, 2, 3, Qt::ControlModifier);
    EXPECT_TRUE(lb.selected(0) && lb.selected(2));
    w->ContGroupBut->Clicked();
    ASSERT_EQ(lb.rowCount(), 5);
    ASSERT_TRUE(c.GetCCG(0));
    EXPECT_EQ(c.UndoState(), QStringLiteral("Group"));

    // Reverse the last row with the button.
    click(lb, 4, 3);
    w->ContRevBut->Clicked();
    EXPECT_EQ(lb.cell(4, 1), QStringLiteral("old"));

    // Show the Index column and double-click a row's Index cell.
    w->ContIndexCB->setValue(true);
    click(lb, 1, c.mColIndex);
    QTest::mouseDClick(lb.view()->viewport(), Qt::LeftButton, {}, cellPoint(lb, 1, c.mColIndex));
    EXPECT_EQ(lb.cell(1, c.mColIndex), GridContent::kTarget);

    // A class column.
    c.DoClassAdd(QStringLiteral("0\t\t1"), true);
    EXPECT_EQ(lb.columnCount(), 10);

    // Search from the dialog.
    w->DoContSearchDialog();
    auto* search = dialog<ContSearchDlg>();
    ASSERT_NE(search, nullptr);
    search->SearchList->setText(QStringLiteral("young"));
    QTest::mouseClick(search->FindfBtn->qt(), Qt::LeftButton);
    // The rows of "YOUNG" (the reversed one too), not the group nor "kind".
    EXPECT_TRUE(lb.selected(1) && lb.selected(2) && lb.selected(4));
    EXPECT_FALSE(lb.selected(0) || lb.selected(3));
    search->closeWindow();
    EXPECT_FALSE(search->isVisible());

    // Export the selected rows to a file.
    w->ContExportBut->Clicked();
    auto* exporter = dialog<ContExportDlg>();
    ASSERT_NE(exporter, nullptr);
    QTest::mouseClick(exporter->SelectCB->qt(), Qt::LeftButton);
    EXPECT_EQ(exporter->Message->text(), QStringLiteral("Export 3 items"));
    chooseFile(pathOf(QStringLiteral("content.txt")));
    QTest::mouseClick(exporter->SaveBtn->qt(), Qt::LeftButton);
    QFile out(pathOf(QStringLiteral("content.txt")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray text = out.readAll();
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(text.count('\n'), 4);

    // A new grid of the group's merged construct and the rows.
    w->ContExportBut->Clicked();
    exporter = dialog<ContExportDlg>();
    ASSERT_NE(exporter, nullptr);
    // Decimal places beyond what a grid shows are refused, and nothing is
    // stored in the collection or made; within the bounds the grid is made.
    const QString stored = w->mData.value(QStringLiteral("ContentExport"));
    QWidget* places = exporter->DPE->focusTarget();
    places->setFocus();
    QTest::keyClicks(places, QStringLiteral("999999999"));
    {
        fw::TestHooks::Scope hooks;
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        QTest::mouseClick(exporter->GridBtn->qt(), Qt::LeftButton);
        EXPECT_EQ(seen.heading, QStringLiteral("The number of decimal places is out of range"));
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
    EXPECT_EQ(dialog<ContExportDlg>(), exporter);
    EXPECT_EQ(w->mData.value(QStringLiteral("ContentExport")), stored);
    for (fw::Window* other : fw::Window::windows())
        EXPECT_FALSE(other->title().startsWith(QStringLiteral("Selected constructs from content analysis of ")));
    QTest::keyClick(places, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(places, QStringLiteral("2"));
    QTest::mouseClick(exporter->GridBtn->qt(), Qt::LeftButton);
    EXPECT_EQ(fw::nthField(w->mData.value(QStringLiteral("ContentExport")), QStringLiteral("\t"), 3),
              QStringLiteral("2"));
    bool made = false;
    for (fw::Window* other : fw::Window::windows())
        made = made || other->title().startsWith(QStringLiteral("Selected constructs from content analysis of "));
    EXPECT_TRUE(made);
    activate(w);

    // Delete a row with the key, then undo it.
    click(lb, 2, 3);
    const QString before = c.Encode();
    QTest::keyClick(lb.view(), Qt::Key_Backspace);
    EXPECT_EQ(lb.rowCount(), 4);
    EXPECT_EQ(c.UndoState(), QStringLiteral("Delete"));
    w->DoContUndo();
    EXPECT_EQ(c.Encode(), before);

    // Saved and opened again: the same list.
    const QStringList lines = c.EncodeLines();
    chooseFile(pathOf(QStringLiteral("study.tgrids")));
    w->DoSave(true);
    EXPECT_FALSE(w->XChanged);
    closeAll();
    App().OpenFile(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("study.tgrids"))));
    auto* again = front<GridsWindow>();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->itsContent);
    EXPECT_EQ(again->itsContent->EncodeLines(), lines);
    EXPECT_TRUE(again->ContIndexCB->value());
    EXPECT_EQ(again->ContLB->columnCount(), 10);
}

TEST_F(ContentInputTest, TheGroupDialogStoresACaseOnlyChangeAndNothingForAGroupGone) {
    GridsWindow* w = openAndPopulate();
    ASSERT_NE(w, nullptr);
    GridContent& c = *w->itsContent;
    cListBox& lb = *w->ContLB;
    click(lb, 0, 3);
    c.DoGroup();
    c.GetCCG(0)->mNote = QStringLiteral("note");
    // A double click on the group row opens its dialog.
    click(lb, 0, 0);
    QTest::mouseDClick(lb.view()->viewport(), Qt::LeftButton, {}, cellPoint(lb, 0, 0));
    auto* dlg = dialog<ContGroupDlg>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GroupNote->text(), QStringLiteral("note"));
    w->XChanged = false;
    dlg->GroupNote->setText(QStringLiteral("Note"));
    EXPECT_TRUE(dlg->DoOK());
    EXPECT_EQ(c.GetCCG(0)->mNote, QStringLiteral("Note"));
    EXPECT_TRUE(w->XChanged);
    EXPECT_EQ(lb.cell(0, 4), QStringLiteral("Note"));
    // The group leaves the list: OK then changes nothing.
    dlg->GroupNote->setText(QStringLiteral("other"));
    lb.setSelected(0, true);
    c.DoDelete(-1);
    EXPECT_FALSE(dlg->DoOK());
    dlg->closeWindow();
}

TEST_F(ContentInputTest, TabOpensTheFirstEditableCellAndAContextualClickChangesNoSelection) {
    GridsWindow* w = openAndPopulate();
    ASSERT_NE(w, nullptr);
    GridContent& c = *w->itsContent;
    cListBox& lb = *w->ContLB;
    click(lb, 3, 3);
    c.DoGroup();
    QTest::keyClick(lb.view(), Qt::Key_Tab);
    EXPECT_EQ(lb.editRow(), 3);
    EXPECT_EQ(lb.editColumn(), 1);
    lb.endEdit();
    click(lb, 1, 3);
    fw::TestHooks::answerPopUp([](fw::MenuItem&) -> fw::MenuItem* { return nullptr; });
    QTest::mouseClick(lb.view()->viewport(), Qt::RightButton, {}, cellPoint(lb, 0, 3));
    EXPECT_TRUE(lb.selected(1));
    EXPECT_FALSE(lb.selected(0));
}

} // namespace

namespace {

using namespace tv;

TEST_F(ContentInputTest, AnExportThatCannotBeWrittenSaysSoAndLeavesNothing) {
    GridsWindow* w = openAndPopulate();
    ASSERT_NE(w, nullptr);
    w->ContExportBut->Clicked();
    auto* exporter = dialog<ContExportDlg>();
    ASSERT_NE(exporter, nullptr);
    // A file inside a file: no folder to write it into.
    write(QStringLiteral("plain"), "x");
    const QString target = pathOf(QStringLiteral("plain/content.txt"));
    chooseFile(target);
    clickInDialog(QStringLiteral("okBtn"));
    EXPECT_FALSE(exporter->DoSave());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
    EXPECT_FALSE(QFile::exists(target));
}

// The collection goes while the export's file chooser is open (as when its
// close runs in the chooser's own events), and its sheet with it: the Save
// writes nothing and touches neither.
TEST_F(ContentInputTest, ACollectionThatGoesWhileTheExportChooserIsOpenTakesTheSaveAlong) {
    GridsWindow* w = openAndPopulate();
    ASSERT_NE(w, nullptr);
    const QPointer<GridsWindow> window(w);
    w->ContExportBut->Clicked();
    const QPointer<ContExportDlg> exporter = dialog<ContExportDlg>();
    ASSERT_NE(exporter, nullptr);
    const QString target = pathOf(QStringLiteral("content.txt"));
    fw::TestHooks::answerFileDialog([&window, &target](const fw::FileDialogRequest&) {
        delete window.data();
        return target;
    });
    QTest::mouseClick(exporter->SaveBtn->qt(), Qt::LeftButton);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(exporter.isNull());
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace

namespace {

using namespace tv;

// A class grid over the study's grids: construct "Setting", G0 at home,
// G1 and G2 in the clinic.
fw::Ref<Grid> settingsClassGrid() {
    auto g = Grid::New();
    g->setData(QStringLiteral("Name"), QStringLiteral("Groups"));
    g->setData(QStringLiteral("ClassFlags"), QStringLiteral("2"));
    const QStringList names{"G0", "G1", "G2"};
    for (const QString& n : names)
        g->AddElement1(n, QString(), 1);
    auto setting = fw::Ref<Categories>::make();
    setting->Constructor(g, names.size(),
                         fw::Ref<fw::Array<QString>>::make(QList<QString>{"Setting", "home", "clinic"}));
    setting->SetValStr(0, QStringLiteral("home"));
    setting->SetValStr(1, QStringLiteral("clinic"));
    setting->SetValStr(2, QStringLiteral("clinic"));
    g->Constructs->Push(setting);
    g->ResetSorts(true, true);
    return g;
}

// The pick of the next pop-up menu: the item carrying the tag.
void pickTag(const QString& tag) {
    fw::TestHooks::answerPopUp([tag](fw::MenuItem& base) -> fw::MenuItem* {
        fw::MenuItem* found = nullptr;
        base.forEach([&](fw::MenuItem& item) {
            if (!found && item.count() == 0 && item.tag().toString() == tag)
                found = &item;
        });
        return found;
    });
}

TEST_F(ContentInputTest, AClassColumnCountsTheRowsOfTheGridsInTheClass) {
    GridsWindow* w = openAndPopulate();
    ASSERT_NE(w, nullptr);
    GridContent& c = *w->itsContent;
    cListBox& lb = *w->ContLB;
    ASSERT_EQ(lb.rowCount(), 6);
    // A class grid added to the collection while the list stands.
    EXPECT_EQ(w->AddGrid(settingsClassGrid(), -1, QString()), -1);
    ASSERT_EQ(w->ContentClassMenu->listCount(), 1);
    // A group of G0's and G1's first constructs.
    click(lb, 0, 3);
    click(lb, 2, 3, Qt::ControlModifier);
    c.DoGroup();
    ASSERT_EQ(lb.rowCount(), 5);
    ASSERT_NE(c.GetCCG(0), nullptr);

    // The clinic chosen from the content page's class menu, then added.
    pickTag(QStringLiteral("0\t0\t1"));
    QTest::mouseClick(w->ContentClassMenu->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(w->ContentClassMenu->Tag(), QStringLiteral("0\t0\t1"));
    ASSERT_TRUE(w->ContClassAddBut->isEnabled());
    EXPECT_FALSE(w->ContClassDelBut->isEnabled());
    QTest::mouseClick(w->ContClassAddBut, Qt::LeftButton, {}, w->ContClassAddBut->rect().center());
    ASSERT_EQ(lb.columnCount(), 10);
    EXPECT_EQ(lb.heading(9), QStringLiteral("clinic"));
    EXPECT_FALSE(w->ContClassAddBut->isEnabled());
    EXPECT_TRUE(w->ContClassDelBut->isEnabled());
    // The group holds 2 of the 6 rows, and 1 of the clinic's 4 (G1's and
    // G2's two constructs each).
    EXPECT_EQ(lb.cell(0, c.mColPercent), QStringLiteral("  2  33.3"));
    EXPECT_EQ(lb.cell(0, 9), QStringLiteral("  1  25.0"));

    // Home beside it: G0's two constructs, one in the group.
    pickTag(QStringLiteral("0\t0\t0"));
    QTest::mouseClick(w->ContentClassMenu->qt(), Qt::LeftButton);
    EXPECT_SOON_EQ(w->ContentClassMenu->Tag(), QStringLiteral("0\t0\t0"));
    ASSERT_TRUE(w->ContClassAddBut->isEnabled());
    // The button disabled itself on the last press: this press counts.
    QTest::mouseClick(w->ContClassAddBut, Qt::LeftButton, {}, w->ContClassAddBut->rect().center());
    ASSERT_EQ(lb.columnCount(), 11);
    EXPECT_EQ(lb.heading(10), QStringLiteral("home"));
    EXPECT_EQ(lb.cell(0, 10), QStringLiteral("  1  50.0"));
    EXPECT_EQ(lb.cell(0, 9), QStringLiteral("  1  25.0"));

    // Taken out again by its Delete button.
    QTest::mouseClick(w->ContClassDelBut, Qt::LeftButton, {}, w->ContClassDelBut->rect().center());
    ASSERT_EQ(lb.columnCount(), 10);
    EXPECT_EQ(lb.heading(9), QStringLiteral("clinic"));

    // The class grid gone from the collection, its column goes too.
    clickInDialog(QStringLiteral("okButton"));
    QTest::mouseClick(w->ClassDelete, Qt::LeftButton, {}, w->ClassDelete->rect().center());
    EXPECT_SOON_EQ(w->mClassGrids->Bound(), -1);
    EXPECT_EQ(lb.columnCount(), 9);
    EXPECT_FALSE(c.ClassShowing(QStringLiteral("0\t0\t1")));
}

} // namespace

namespace {

using namespace tv;

// The command of the menu bar's item, as the menu chooses it; false when
// the item is disabled.
bool chooseInMenu(const char* item) {
    return fw::MenuBar::choose(*fw::MenuBar::model().find(QString::fromLatin1(item)), fw::Window::frontWindow());
}

QString menuText(const char* item) {
    fw::MenuBar::updateEnabling(fw::Window::frontWindow());
    return fw::MenuBar::model().find(QString::fromLatin1(item))->text();
}

// The search window once outlived its collection and its Find then wrote
// into the window freed before it.
TEST_F(ContentInputTest, TheSearchWindowClosesWithItsCollection) {
    GridsWindow* w = openAndPopulate();
    ASSERT_NE(w, nullptr);
    const QPointer<GridsWindow> window(w);
    cListBox& lb = *w->ContLB;
    click(lb, 0, 3);
    QTest::keyClick(lb.view(), Qt::Key_F, Qt::ControlModifier);   // Edit › Find
    const QPointer<ContSearchDlg> search = dialog<ContSearchDlg>();
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search->SearchList->qt(), QStringLiteral("young"));
    // Closed with Don't Save, the collection takes its search window along.
    activate(w);
    if (w->hasUnsavedChanges())
        clickInDialog(QStringLiteral("NoSaveBtn"));
    QTest::keyClick(lb.view(), Qt::Key_W, Qt::ControlModifier);   // File › Close
    ASSERT_SOON(window.isNull());
    // Had it stayed, its Find would reach the freed window.
    ASSERT_SOON(search.isNull());
}

// The sheets over a collection go with it however it closes (a script, the
// program's end): the window-modal sheet keeps the user's own keys from it.
TEST_F(ContentInputTest, TheContentSheetsCloseWithTheirCollection) {
    struct Row {
        const char* name;
        std::function<fw::Window*(GridsWindow&)> open;
    };
    const Row table[] = {
        {"export",
         [](GridsWindow& w) -> fw::Window* {
             QTest::mouseClick(w.ContExportBut, Qt::LeftButton, {}, w.ContExportBut->rect().center());
             return dialog<ContExportDlg>();
         }},
        {"group note",
         [this](GridsWindow& w) -> fw::Window* {
             groupRows(w, {0});
             return openGroupDialog(*w.ContLB, 0);
         }},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        closeAll();
        GridsWindow* w = openAndPopulate();
        ASSERT_NE(w, nullptr);
        const QPointer<GridsWindow> window(w);
        const QPointer<fw::Window> sheet = row.open(*w);
        ASSERT_NE(sheet, nullptr);
        if (w->hasUnsavedChanges())
            clickInDialog(QStringLiteral("NoSaveBtn"));
        ASSERT_TRUE(w->closeWindow());
        EXPECT_SOON(window.isNull() && sheet.isNull());
    }
}

} // namespace

namespace {

using namespace tv;

// A group's name being typed into its cell, the cell still open: the copy
// the keep every few minutes takes holds the words, while the cell stays
// open on them with its caret, nothing is stored and no step recorded; the
// title shows the mark as long as the cell holds what was typed.
TEST_F(ContentInputTest, AGroupNameBeingTypedIsInTheKeepsCopyAndTheCellStaysOpen) {
    GridsWindow* w = openAndPopulate();
    ASSERT_NE(w, nullptr);
    cListBox& lb = *w->ContLB;
    groupRows(*w, {0, 2});
    ASSERT_TRUE(w->itsContent->GetCCG(0));
    w->clearFocusControl();
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : w, QStringLiteral("k"));
    ASSERT_NE(lb.activeCell(), nullptr);
    QTest::keyClick(lb.activeCell(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(lb.activeCell(), QStringLiteral("Kindness"));
    EXPECT_TRUE(w->holdsEditsTyped());
    EXPECT_TRUE(w->hasUnsavedChanges());
    const QString steps = w->itsContent->UndoState();
    const int caret = lb.activeCell()->cursorPosition();

    // A cell being typed into is read with the collection at once, not in parts.
    const std::optional<PeriodicKeep::Taken> taken = TavroApp::WorkOf(w);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->copying, nullptr);
    EXPECT_TRUE(taken->work.text.contains(QStringLiteral("Kindness")));
    ASSERT_NE(lb.activeCell(), nullptr);
    EXPECT_EQ(lb.activeCell()->text(), QStringLiteral("Kindness"));
    EXPECT_EQ(lb.activeCell()->cursorPosition(), caret);
    EXPECT_EQ(QApplication::focusWidget(), lb.activeCell());
    EXPECT_EQ(w->itsContent->UndoState(), steps);
    QString leftOut;
    EXPECT_FALSE(w->EncodeAsItStands(leftOut).contains(QStringLiteral("Kindness"))) << "nothing is stored yet";

    // Return stores it as ever.
    QTest::keyClick(lb.activeCell(), Qt::Key_Return);
    EXPECT_EQ(lb.activeCell(), nullptr);
    EXPECT_TRUE(w->EncodeAsItStands(leftOut).contains(QStringLiteral("Kindness")));
}

// With a group on the content page, Ctrl+Z and Ctrl+S once opened the
// group's cell editor (and did not undo), and the editor's closing then
// marked a collection just saved or opened as changed.
TEST_F(ContentInputTest, KeysWithCommandGoToTheMenusAndOnlyTypingOpensACell) {
    GridsWindow* w = openAndPopulate();
    ASSERT_NE(w, nullptr);
    cListBox& lb = *w->ContLB;
    groupRows(*w, {0, 2});
    ASSERT_EQ(lb.rowCount(), 5);
    ASSERT_TRUE(w->itsContent->GetCCG(0));
    // The key reaches what has the focus: the window itself, as after a
    // click on the page's background.
    w->clearFocusControl();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;

    // Ctrl+S saves.
    chooseFile(pathOf(QStringLiteral("study.tgrids")));
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(lb.activeCell(), nullptr);
    EXPECT_FALSE(w->XChanged);
    ASSERT_TRUE(QFile::exists(pathOf(QStringLiteral("study.tgrids"))));

    // Ctrl+Z undoes the group and opens nothing.
    target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(lb.activeCell(), nullptr);
    EXPECT_EQ(lb.rowCount(), 6);
    EXPECT_FALSE(w->itsContent->GetCCG(0));

    // Opened again, with nothing to undo: Ctrl+Z and Ctrl+S open no editor
    // and leave the collection as read.
    closeAll();
    App().OpenFile(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("study.tgrids"))));
    w = front<GridsWindow>();
    ASSERT_NE(w, nullptr);
    activate(w);
    w->Update(4);
    ASSERT_TRUE(w->itsContent);
    cListBox& again = *w->ContLB;
    ASSERT_TRUE(w->itsContent->GetCCG(0));
    EXPECT_FALSE(w->XChanged);
    w->clearFocusControl();
    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_S}) {
        target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QTest::keyClick(target, key, Qt::ControlModifier);
        EXPECT_EQ(again.activeCell(), nullptr) << key;
        EXPECT_FALSE(w->XChanged) << key;
    }

    // A character typed opens the group's first cell; closed as it was,
    // that is no edit.
    target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClicks(target, QStringLiteral("k"));
    ASSERT_NE(again.activeCell(), nullptr);
    EXPECT_EQ(again.editRow(), 0);
    QTest::keyClick(again.activeCell(), Qt::Key_Return);
    EXPECT_EQ(again.activeCell(), nullptr);
    EXPECT_FALSE(w->XChanged);
    EXPECT_EQ(w->itsContent->UndoState(), QString());
    // Typed into, it is one.
    again.editCell(0, 1);
    ASSERT_NE(again.activeCell(), nullptr);
    QTest::keyClick(again.activeCell(), Qt::Key_End);
    QTest::keyClicks(again.activeCell(), QStringLiteral("er"));
    QTest::keyClick(again.activeCell(), Qt::Key_Return);
    EXPECT_TRUE(w->XChanged);
    EXPECT_EQ(w->itsContent->UndoState(), QStringLiteral("Edit"));
}

// A group's note was no undo step: Undo took the group with its note and
// Redo stayed disabled, so the note was lost.
TEST_F(ContentInputTest, AGroupsNoteIsAStepOfItsOwnThatRedoGivesBack) {
    GridsWindow* w = openAndPopulate();
    ASSERT_NE(w, nullptr);
    GridContent& c = *w->itsContent;
    cListBox& lb = *w->ContLB;
    groupRows(*w, {0, 2});
    ASSERT_TRUE(c.GetCCG(0));
    const QString grouped = c.Encode();

    // The note written in the group's dialog.
    auto* dlg = openGroupDialog(lb, 0);
    ASSERT_NE(dlg, nullptr);
    QTest::keyClicks(dlg->GroupNote->qt(), QStringLiteral("kind people"));
    QTest::mouseClick(dlg->okButton->qt(), Qt::LeftButton);
    ASSERT_TRUE(c.GetCCG(0));
    EXPECT_EQ(c.GetCCG(0)->mNote, QStringLiteral("kind people"));
    const QString noted = c.Encode();
    activate(w);

    // Undo takes the note alone; Redo gives it back; again, and the group
    // goes too; two Redos give both back.
    EXPECT_EQ(menuText("EditUndo"), QStringLiteral("Undo Note"));
    EXPECT_FALSE(chooseInMenu("EditRedo"));
    ASSERT_TRUE(chooseInMenu("EditUndo"));
    EXPECT_EQ(c.Encode(), grouped);
    ASSERT_TRUE(c.GetCCG(0));
    EXPECT_EQ(c.GetCCG(0)->mNote, QString());
    EXPECT_EQ(menuText("EditRedo"), QStringLiteral("Redo Note"));
    ASSERT_TRUE(chooseInMenu("EditRedo"));
    EXPECT_EQ(c.Encode(), noted);
    EXPECT_EQ(lb.cell(0, 4), QStringLiteral("kind people"));
    ASSERT_TRUE(chooseInMenu("EditUndo"));
    ASSERT_TRUE(chooseInMenu("EditUndo"));
    EXPECT_FALSE(c.GetCCG(0));
    EXPECT_EQ(lb.rowCount(), 6);
    ASSERT_TRUE(chooseInMenu("EditRedo"));
    EXPECT_EQ(c.Encode(), grouped);
    ASSERT_TRUE(chooseInMenu("EditRedo"));
    EXPECT_EQ(c.Encode(), noted);
    EXPECT_FALSE(chooseInMenu("EditRedo"));
    // A new edit leaves nothing to redo.
    ASSERT_TRUE(chooseInMenu("EditUndo"));
    click(lb, 3, 3);
    QTest::keyClick(lb.view(), Qt::Key_Backspace);
    EXPECT_FALSE(chooseInMenu("EditRedo"));
}

// A search that found nothing said nothing, and the search window dropped
// behind the collection; the group dialog read "Note for:" and no name.
TEST_F(ContentInputTest, ASearchThatFindsNothingSaysSoOverTheSearchWindow) {
    GridsWindow* w = openAndPopulate();
    ASSERT_NE(w, nullptr);
    cListBox& lb = *w->ContLB;
    click(lb, 0, 3);
    QTest::keyClick(lb.view(), Qt::Key_F, Qt::ControlModifier);
    auto* search = dialog<ContSearchDlg>();
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search->SearchList->qt(), QStringLiteral("nobody"));
    clickInDialog(QStringLiteral("okBtn"));
    QTest::mouseClick(search->FindfBtn->qt(), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("Nothing found"));
    EXPECT_EQ(lb.selCount(), 0);
    EXPECT_SOON(fw::Window::frontWindow() == search);
    // A search that finds rows says nothing and keeps the window in front.
    search->SearchList->setText(QString());
    QTest::keyClicks(search->SearchList->qt(), QStringLiteral("young"));
    QTest::mouseClick(search->FindfBtn->qt(), Qt::LeftButton);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(lb.selCount(), 3);
    EXPECT_SOON(fw::Window::frontWindow() == search);
    search->closeWindow();

    // A group of unnamed constructs is named by its poles in its dialog.
    activate(w);
    closeAll();
    for (int g = 0; g < 2; ++g) {
        auto grid = Grid::New();
        for (const char* p : {"Ann", "Ben", "Cara", "Dan"})
            grid->AddElement1(QString::fromLatin1(p), QString(), 1);
        tvtest::addRatings(grid, QStringLiteral("kind"), QStringLiteral("cruel"), QString(),
                           {fw::Variant::fromInt64(0), fw::Variant::fromInt64(1), fw::Variant::fromInt64(g),
                            fw::Variant::fromInt64(4)});
        grid->ResetSorts(true, true);
        write(QStringLiteral("unnamed/g%1.tgrid").arg(g), grid->Encode(QString()).toUtf8());
    }
    w = openAndPopulate(QStringLiteral("unnamed"));
    ASSERT_NE(w, nullptr);
    groupRows(*w, {0, 1});
    const auto group = w->itsContent->GetCCG(0);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->mName, QString());
    auto* dlg = openGroupDialog(*w->ContLB, 0);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GroupName->text(), QStringLiteral("kind\u2014cruel"));
    dlg->closeWindow();
}

} // namespace
