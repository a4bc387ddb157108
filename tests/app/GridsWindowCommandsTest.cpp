// The collection window's commands beyond its pages: the Edit items of the
// content page, Undo named after the list's last step, Find bringing back
// its one dialog, a key no control takes opening the first editable cell,
// the developer commands, the second drop and the clipboard command that no
// menu offers, and "Add Grids" that counts again whatever it was given and
// leaves the program's folders of kept work out.
#include "ContentKit.h"

#include <QFileInfo>
#include <QTest>

#include "analysis/GridSOCIO.h"
#include "analysis/GridVector.h"
#include "analysis/cClassGrid.h"
#include "collection/ui/ContSearchDlg.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Dictionary.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridOpeners.h"
#include "grid/ui/GridWindow.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "util/KeptWork.h"

namespace {

using namespace tv;
using tvtest::ContentFixture;

class GridsWindowCommandsTest : public ContentFixture {
protected:
    static const fw::MenuItem* item(const char* name) { return fw::MenuBar::model().find(QString::fromUtf8(name)); }
    static bool enabled(const char* name) {
        const fw::MenuItem* i = item(name);
        return i && i->enabled();
    }
    // The menu items as the framework asks for them, each time anew.
    void enable() {
        for (const char* name : {"EditUndo", "EditCopy", "EditFind", "EditSelectAll", "EditPaste"})
            if (fw::MenuItem* i = fw::MenuBar::model().find(QString::fromUtf8(name)))
                i->setEnabled(false);
        w->Event_EnableMenuItems();
    }
    bool command(const char* name) { return w->handleMenu(fw::MenuItem(QString::fromUtf8(name))); }
    static QList<ContSearchDlg*> searchDialogs() {
        QList<ContSearchDlg*> out;
        for (fw::Window* x : fw::Window::windows())
            if (auto* d = dynamic_cast<ContSearchDlg*>(x); d && d->isVisible())
                out << d;
        return out;
    }
    // A grid file in the folder, of the grid's own text.
    fw::FolderItem gridFile(const fw::FolderItem& folder, const QString& name) {
        return write(folder, name, tvtest::smallGrid()->Encode(QString()).toUtf8());
    }
};

TEST_F(GridsWindowCommandsTest, TheContentPageOffersCopyFindAndANamedUndoOnlyWithAList) {
    addThree();
    w->Update(4);
    enable();
    EXPECT_TRUE(enabled("FileSave"));
    EXPECT_TRUE(enabled("FileSaveAs"));
    for (const char* name : {"EditCopy", "EditFind", "EditUndo"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(enabled(name));
    }
    EXPECT_EQ(item("EditUndo")->text(), QStringLiteral("Undo"));
    populate();
    enable();
    EXPECT_TRUE(enabled("EditCopy"));
    EXPECT_TRUE(enabled("EditFind"));
    EXPECT_FALSE(enabled("EditUndo"));
    EXPECT_EQ(item("EditUndo")->text(), QStringLiteral("Undo"));
    select({1, 2});
    list().DoGroup();
    enable();
    EXPECT_TRUE(enabled("EditUndo"));
    EXPECT_EQ(item("EditUndo")->text(), QStringLiteral("Undo Group"));
    EXPECT_TRUE(enabled("EditCopy"));
    // Another page gives the item its plain text back.
    w->Update(1);
    enable();
    EXPECT_EQ(item("EditUndo")->text(), QStringLiteral("Undo"));
    EXPECT_FALSE(enabled("EditUndo"));
    // Undo takes the step back on the content page only.
    const QStringList grouped = rows();
    ASSERT_TRUE(command("EditUndo"));
    EXPECT_EQ(rows(), grouped);
    w->Update(4);
    ASSERT_TRUE(command("EditUndo"));
    EXPECT_NE(rows(), grouped);
}

TEST_F(GridsWindowCommandsTest, FindPressedTwiceShowsOneDialogAndAfterItClosedANewOne) {
    addThree();
    w->showWindow();
    w->Update(4);
    ASSERT_TRUE(command("EditFind"));
    EXPECT_TRUE(searchDialogs().isEmpty()) << "no list, no search";
    populate();
    ASSERT_TRUE(command("EditFind"));
    ASSERT_EQ(searchDialogs().size(), 1);
    ContSearchDlg* first = searchDialogs().first();
    ASSERT_TRUE(command("EditFind"));
    ASSERT_EQ(searchDialogs().size(), 1);
    EXPECT_EQ(searchDialogs().first(), first);
    first->closeWindow();
    QApplication::processEvents();
    EXPECT_TRUE(searchDialogs().isEmpty());
    ASSERT_TRUE(command("EditFind"));
    EXPECT_EQ(searchDialogs().size(), 1);
}

TEST_F(GridsWindowCommandsTest, ACharacterNoControlTakesOpensTheFirstEditableCellOnTheContentPageOnly) {
    addThree();
    w->showWindow();
    populate();
    select({2, 3});
    list().DoGroup();
    int group = -1;
    for (int r = 0; r < lb().rowCount() && group < 0; ++r)
        if (list().GetCC(r) && list().GetCC(r)->IsGroup())
            group = r;
    ASSERT_GE(group, 0);
    const struct Row {
        const char* name;
        int pane;
        Qt::Key key;
        bool opens;
    } rows[] = {
        {"a letter on the grid page", 0, Qt::Key_A, false},
        {"a letter on the content page", 4, Qt::Key_A, true},
        {"a digit on the content page", 4, Qt::Key_7, true},
        // A key that types nothing edits nothing: its editor, closed, would
        // have counted as an edit.
        {"Return on the content page", 4, Qt::Key_Return, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        lb().endEdit();
        w->Update(row.pane);
        w->clearFocusControl();
        QTest::keyClick(w.get(), row.key);
        EXPECT_EQ(lb().editRow(), row.opens ? group : -1);
        if (row.opens) {
            EXPECT_EQ(lb().editColumn(), 1);
        }
    }
}

TEST_F(GridsWindowCommandsTest, TheLayoutCommandOpensAnEmptyLayoutWindowAndTheWidthsGoToTheLog) {
    addThree();
    w->itsSOCIO = fw::Ref<GridSOCIO>::make(w->GridSet(false), 1.0, false, true, QStringLiteral("Socio"));
    const QList<fw::Window*> before = fw::Window::windows();
    ASSERT_TRUE(command("DebugA"));
    FWindow* layout = nullptr;
    for (fw::Window* x : fw::Window::windows())
        if (!before.contains(x))
            layout = dynamic_cast<FWindow*>(x);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->title(), QStringLiteral("Layout"));
    EXPECT_TRUE(layout->ftc()->itsText().trimmed().isEmpty());
    EXPECT_FALSE(layout->ftc()->XChanged);
    delete layout;

    populate();
    const qsizetype from = GeneralU::Log().Text().size();
    ASSERT_TRUE(command("DebugB"));
    EXPECT_EQ(GeneralU::Log().Text().mid(from).trimmed(), lb().columnWidths());
    EXPECT_TRUE(command("DebugE"));
}

TEST_F(GridsWindowCommandsTest, AddGridsCountsAgainAndMarksTheCollectionChangedWhateverItWasGiven) {
    addThree();
    const fw::FolderItem folder = root.child(QStringLiteral("more"));
    folder.createAsFolder();
    const fw::FolderItem file = gridFile(folder, QStringLiteral("one.tgrid"));
    const struct Row {
        const char* name;
        fw::FolderItem given;
        int rows;
    } rows[] = {
        {"no folder", fw::FolderItem(), 3},
        {"a file", file, 3},
        {"a folder", folder, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        w->XChanged = false;
        w->itsSOCIO = fw::Ref<GridSOCIO>::make(w->GridSet(false), 1.0, false, true, QStringLiteral("Socio"));
        w->DoOpenFolder(row.given);
        EXPECT_TRUE(w->XChanged);
        EXPECT_TRUE(w->itsSOCIO.isNil()) << "counted again";
        EXPECT_EQ(w->Bound() + 1, row.rows);
    }
    // The button, with its folder dialog cancelled.
    w->XChanged = false;
    answer.path.clear();
    QTest::mouseClick(w->AddGridsBut, Qt::LeftButton, {}, w->AddGridsBut->rect().center());
    QApplication::processEvents();
    ASSERT_FALSE(dialogs.isEmpty());
    EXPECT_EQ(dialogs.last().kind, tvtest::DialogKind::Folder);
    EXPECT_TRUE(w->XChanged);
}

TEST_F(GridsWindowCommandsTest, AddGridsLeavesOutTheFoldersOfKeptWorkAndSaysHowManyGrids) {
    // Documents/Tavrola, the folder a user adds, holds the program's own
    // copies of unsaved work: read as grids, each would count a second time
    // beside the grid it was made of. A link to that folder leads there too.
    const fw::FolderItem tavrola = App().FDoc;
    gridFile(tavrola, QStringLiteral("Holidays.tgrid"));
    gridFile(tavrola, QStringLiteral("Studies/Work.tgrid"));
    const fw::FolderItem kept = tavrola.child(QStringLiteral("Unsaved Work"));
    gridFile(kept, QStringLiteral("Holidays 2026-05-01 09-30-00.tgrid"));
    gridFile(kept, QStringLiteral("Work 2026-05-01 09-30-00.tgrid"));
    write(kept, QStringLiteral("Kept work.txt"), "list\n");
    ASSERT_TRUE(QFile::link(kept.nativePath(), tavrola.child(QStringLiteral("Shortcut")).nativePath()));
    answer.path = tavrola.nativePath();
    QTest::mouseClick(w->AddGridsBut, Qt::LeftButton, {}, w->AddGridsBut->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(w->Bound() + 1, 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_FALSE(w->GetGrid(row)->itsFile().nativePath().contains(QStringLiteral("Unsaved Work")))
            << w->GetGrid(row)->itsFile().nativePath().toStdString();
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0].kind, tvtest::DialogKind::Folder);
    EXPECT_EQ(dialogs[1].kind, tvtest::DialogKind::Alert);
    EXPECT_EQ(dialogs[1].message, QStringLiteral("2 grids left out")) << "the grids, not the list beside them";
    EXPECT_TRUE(dialogs[1].explanation.contains(QFileInfo(kept.nativePath()).canonicalFilePath()))
        << dialogs[1].explanation.toStdString();
    // A folder without kept work is added without a word.
    dialogs.clear();
    answer.path = tavrola.child(QStringLiteral("Studies")).nativePath();
    gridFile(tavrola, QStringLiteral("Studies/More.tgrid"));
    QTest::mouseClick(w->AddGridsBut, Qt::LeftButton, {}, w->AddGridsBut->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(w->Bound() + 1, 3);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, tvtest::DialogKind::Folder);
}

// Where no folder of kept work could be written, a grid window's work was
// kept beside its grid, and a text's beside its text: the lists of kept
// work name them. Add Grids adds the grid once, reads neither copy nor the
// list file there, and counts the one grid it left out.
TEST_F(GridsWindowCommandsTest, AddGridsLeavesOutACopyKeptBesideItsGridAndCountsGridsOnly) {
    const fw::FolderItem study = root.child(QStringLiteral("study"));
    gridFile(study, QStringLiteral("Holidays.tgrid"));
    const fw::FolderItem copy = gridFile(study, QStringLiteral("Holidays 2026-05-01 09-30-00.tgrid"));
    const fw::FolderItem text = write(study, QStringLiteral("notes 2026-05-01 09-30-00.txt"), "notes\n");
    const QList<KeptWork> list{{copy.nativePath(), QStringLiteral("Holidays"),
                                study.child(QStringLiteral("Holidays.tgrid")).nativePath()},
                               {text.nativePath(), QStringLiteral("notes"), study.child(QStringLiteral("notes.txt")).nativePath()}};
    write(App().KeptWorkFolder(), KeptWork::ListFileName(), KeptWork::ListText(list).toUtf8());
    write(study, KeptWork::ListFileName(), KeptWork::ListText(list).toUtf8());
    answer.path = study.nativePath();
    QTest::mouseClick(w->AddGridsBut, Qt::LeftButton, {}, w->AddGridsBut->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(w->Bound() + 1, 1);
    EXPECT_EQ(w->GetGrid(0)->itsFile().name(), QStringLiteral("Holidays.tgrid"));
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[1].kind, tvtest::DialogKind::Alert);
    EXPECT_EQ(dialogs[1].message, QStringLiteral("1 grid left out"));
    EXPECT_TRUE(dialogs[1].explanation.contains(QFileInfo(copy.nativePath()).canonicalFilePath()))
        << dialogs[1].explanation.toStdString();
    EXPECT_FALSE(dialogs[1].explanation.contains(QStringLiteral("notes"))) << dialogs[1].explanation.toStdString();
}

TEST_F(GridsWindowCommandsTest, TheSecondDropAddsDroppedFoldersOnly) {
    const fw::FolderItem folder = root.child(QStringLiteral("dropped"));
    folder.createAsFolder();
    gridFile(folder, QStringLiteral("a.tgrid"));
    gridFile(folder, QStringLiteral("b.tgrid"));
    const fw::FolderItem loose = gridFile(root, QStringLiteral("loose.tgrid"));
    fw::DragItem drag;
    drag.setFolderItem(loose.nativePath());
    drag.addItem();
    drag.setFolderItem(folder.nativePath());
    drag.addItem();
    drag.setText(QStringLiteral("some text"));
    drag.rewind();
    w->XChanged = false;
    w->DoDrop1(drag);
    EXPECT_EQ(w->Bound() + 1, 2);
    EXPECT_TRUE(w->XChanged);
    // A drop of nothing it takes still counts again and marks the change.
    fw::DragItem text;
    text.setText(QStringLiteral("only text"));
    w->XChanged = false;
    w->itsSOCIO = fw::Ref<GridSOCIO>::make(w->GridSet(false), 1.0, false, true, QStringLiteral("Socio"));
    w->DoDrop1(text);
    EXPECT_EQ(w->Bound() + 1, 2);
    EXPECT_TRUE(w->XChanged);
    EXPECT_TRUE(w->itsSOCIO.isNil());
}

TEST_F(GridsWindowCommandsTest, TheClipboardCommandCountsAgainAndLeavesTheClipboard) {
    addThree();
    fw::Clipboard::setText(QStringLiteral("kept"));
    w->XChanged = false;
    w->itsSOCIO = fw::Ref<GridSOCIO>::make(w->GridSet(false), 1.0, false, true, QStringLiteral("Socio"));
    w->DoPastex();
    EXPECT_TRUE(w->itsSOCIO.isNil());
    EXPECT_FALSE(w->XChanged);
    EXPECT_EQ(fw::Clipboard::text(), QStringLiteral("kept"));
    EXPECT_EQ(w->Bound() + 1, 3);
}

TEST_F(GridsWindowCommandsTest, GridFilesWhoseNamesDifferOnlyInLetterCaseAreTwoGridsOfTheMap) {
    const fw::FolderItem upper = gridFile(root, QStringLiteral("Pilot.tgrid"));
    const fw::FolderItem lower = gridFile(root, QStringLiteral("pilot.tgrid"));
    ASSERT_TRUE(w->OpenGrid(upper));
    ASSERT_TRUE(w->OpenGrid(lower));
    const qsizetype before = dialogs.size();
    const fw::Ref<fw::Dictionary> map = w->GetGridMap();
    ASSERT_FALSE(map.isNil());
    EXPECT_EQ(dialogs.size(), before);
    EXPECT_EQ(map->count(), 2);
    EXPECT_EQ(map->value(upper.nativePath()).toInt64(), 0);
    EXPECT_EQ(map->value(lower.nativePath()).toInt64(), 1);
}

} // namespace

namespace {

using namespace tv;

class ClassGridOpenTest : public tvtest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGridOpeners();
    }
    void TearDown() override {
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        AppFixture::TearDown();
    }
};

// A class grid opens as it was last saved, in a grid window of its own
// through the application's grid opener; a file that cannot be read, or no
// longer reads as a grid, is told and opens nothing.
TEST_F(ClassGridOpenTest, AClassGridOpensFromItsSavedFileOrSaysWhyNot) {
    auto saved = tvtest::smallGrid();
    saved->setData(QStringLiteral("Name"), QStringLiteral("Groups"));
    saved->setData(QStringLiteral("ClassFlags"), QStringLiteral("2"));
    const QByteArray text = saved->Encode(QString()).toUtf8();
    const fw::FolderItem file = write(root, QStringLiteral("Groups.tgrid"), text);
    auto held = Grid::New();
    ASSERT_EQ(held->Decode(fw::Ref<cText>::make(file)), 0);
    held->setitsFile(file);
    // Changed since it was saved: the window shows the file.
    held->setData(QStringLiteral("Name"), QStringLiteral("Renamed"));
    cClassGrid cg(held);
    ASSERT_TRUE(cg.OpenGrid());
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
    const fw::Ref<Grid> shown = GridWindow::OpenWindows().last()->Document();
    EXPECT_EQ(shown->Data(QStringLiteral("Name")).toString(), QStringLiteral("Groups"));
    EXPECT_NE(shown.get(), held.get());
    EXPECT_EQ(shown->itsFile().nativePath(), file.nativePath());
    GridWindow::OpenWindows().last()->Close();

    const QByteArray cut = text.left(text.indexOf('\n', text.indexOf('\n') + 1));
    const struct Row {
        const char* name;
        std::function<void()> damage;
    } rows[] = {
        {"the file cut after its second line", [&] { write(root, QStringLiteral("Groups.tgrid"), cut); }},
        {"the file gone", [&] { file.remove(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.damage();
        const qsizetype before = dialogs.size();
        const int windows = int(fw::Window::windows().size());
        EXPECT_FALSE(cg.OpenGrid());
        ASSERT_EQ(dialogs.size(), before + 1);
        EXPECT_EQ(dialogs.last().message, QStringLiteral("The class grid \"Renamed\" cannot be opened"));
        EXPECT_TRUE(GridWindow::OpenWindows().isEmpty());
        EXPECT_EQ(int(fw::Window::windows().size()), windows) << "no text window either";
    }
    // Never saved: nothing to open, nothing said.
    auto unsaved = Grid::New();
    unsaved->setData(QStringLiteral("ClassFlags"), QStringLiteral("2"));
    const qsizetype before = dialogs.size();
    EXPECT_FALSE(cClassGrid(unsaved).OpenGrid());
    EXPECT_EQ(dialogs.size(), before);
}

} // namespace
