#include "input/InputFixture.h"

#include <QFile>
#include <QTreeView>

#include "analysis/cClassGrids.h"
#include "analysis/content/GridContent.h"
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
    // The study folder opened as a collection, its content page showing a
    // list of its constructs; nil when something on the way failed.
    GridsWindow* openAndPopulate() {
        App().OpenFile(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("study"))));
        auto* w = front<GridsWindow>();
        if (!w)
            return nullptr;
        activate(w);
        w->Update(4);
        w->DoContPopulate();
        w->ContLB->setWidth(600);
        return w->itsContent ? w : nullptr;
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
        for (fw::Window* w : fw::Window::windows())
            if (auto* d = dynamic_cast<T*>(w); d && d->isVisible())
                return d;
        return nullptr;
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
