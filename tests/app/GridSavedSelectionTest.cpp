// A grid saved with rows selected, opened with File › Open: on every list of
// its window a click on a cell opens that cell and selects its row, so that
// Delete then removes what was clicked, never the row the file had
// selected. The same for a collection, whose rows all stand selected when
// it opens.
#include "GridAppFixture.h"

#include <QTest>

#include "collection/ui/GridsWindow.h"
#include "framework/gui/ListBox.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "text/ui/KClick.h"
#include "util/ui/cListBox.h"

namespace {

using namespace tv;

class GridSavedSelectionTest : public tvtest::GridAppFixture {
protected:
    // The fixture (saved by the program with its first element, its second
    // construct and its first class selected, and two items of its own)
    // opened with File › Open, on the page given.
    GridWindow* openFixture(int page) {
        file = openCopyOf(QStringLiteral("grid-saved-selection.tgrid"), QStringLiteral("Participant A.tgrid"));
        return tvtest::onlyGridWindowAt(page);
    }
    static QStringList selectedTexts(const tvtest::ListDriver& list, int column) {
        QStringList texts;
        for (int r : list.list().selectedRows())
            texts << list.list().cell(r, column);
        return texts;
    }
    fw::FolderItem file;
};

TEST_F(GridSavedSelectionTest, AClickSelectsTheRowItOpensAndDeleteRemovesThatRow) {
    const struct Row {
        const char* name;
        int page;
        fw::ListBox* GridWindow::*list;
        KClick* GridWindow::*deleter;
        int column;            // the cell clicked, and the texts compared
        const char* saved;     // selected as the file was opened ("" none)
        const char* clicked;
    } rows[] = {
        {"elements, a name", 1, &GridWindow::LElements, &GridWindow::EDelete, GridWindow::kElementNameColumn, "Self",
         "Partner"},
        {"constructs, a left pole", 2, &GridWindow::LConstructs, &GridWindow::CDelete,
         GridWindow::kConstructLeftColumn, "kind", "confident"},
        {"classes, a name", 3, &GridWindow::LClasses, &GridWindow::XDeleter, GridWindow::kClassNameColumn,
         "Outgoing ones", "Honest ones"},
        // Items keep no selection in the file; a click selects all the same.
        {"items, a name", 4, &GridWindow::LItems, &GridWindow::Idelete, 1, "", "Interviewer"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GridWindow* w = openFixture(row.page);
        ASSERT_NE(w, nullptr);
        const tvtest::ListDriver list(*(w->*row.list));
        const QStringList before = list.column(row.column);
        const QStringList saved = *row.saved ? QStringList{QString::fromUtf8(row.saved)} : QStringList{};
        EXPECT_EQ(selectedTexts(list, row.column), saved);
        const int clicked = int(before.indexOf(QString::fromUtf8(row.clicked)));
        ASSERT_GE(clicked, 0);

        list.click(clicked, row.column);
        ASSERT_TRUE(list.editorAt(clicked, row.column));
        EXPECT_EQ(selectedTexts(list, row.column), QStringList{QString::fromUtf8(row.clicked)});
        QWidget* deleter = w->*row.deleter;
        ASSERT_TRUE(tvtest::enabledSoon(deleter, true));
        tvtest::clickButton(deleter);

        QStringList expected = before;
        expected.removeAt(clicked);
        EXPECT_EQ(list.column(row.column), expected);
        w->Close();
    }
}

// Ctrl and Shift held on a cell that a plain click opens change the saved
// selection as on the row's number and open nothing: Ctrl adds the row and
// takes it out again, Shift extends from the row a plain click opened.
TEST_F(GridSavedSelectionTest, CtrlAndShiftOnACellKeepTheSelectionAndOpenNothing) {
    const struct Row {
        const char* name;
        int page;
        fw::ListBox* GridWindow::*list;
        int column;          // the cell clicked, and the texts compared
        const char* saved;   // selected as the file was opened ("" none)
        const char* added;   // Ctrl-clicked twice, then opened by a plain click
        const char* extended;   // Shift-clicked after
    } rows[] = {
        {"elements, a name", 1, &GridWindow::LElements, GridWindow::kElementNameColumn, "Self", "Partner", "Father"},
        {"constructs, a left pole", 2, &GridWindow::LConstructs, GridWindow::kConstructLeftColumn, "kind", "confident",
         "honest"},
        {"classes, a name", 3, &GridWindow::LClasses, GridWindow::kClassNameColumn, "Outgoing ones", "Honest ones",
         "Outgoing ones"},
        {"items, a name", 4, &GridWindow::LItems, 1, "", "Interviewer", "Room"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GridWindow* w = openFixture(row.page);
        ASSERT_NE(w, nullptr);
        const tvtest::ListDriver list(*(w->*row.list));
        const QStringList texts = list.column(row.column);
        const QStringList saved = *row.saved ? QStringList{QString::fromUtf8(row.saved)} : QStringList{};
        ASSERT_EQ(selectedTexts(list, row.column), saved);
        const int added = int(texts.indexOf(QString::fromUtf8(row.added)));
        const int extended = int(texts.indexOf(QString::fromUtf8(row.extended)));
        ASSERT_GE(added, 0);
        ASSERT_GE(extended, 0);

        list.click(added, row.column, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_FALSE(list.editorOpens(false));
        QStringList both = saved;
        both.insert(added < int(texts.indexOf(saved.value(0))) ? 0 : both.size(), QString::fromUtf8(row.added));
        EXPECT_EQ(selectedTexts(list, row.column), both);

        list.click(added, row.column, Qt::LeftButton, Qt::ControlModifier);
        EXPECT_FALSE(list.editorOpens(false));
        EXPECT_EQ(selectedTexts(list, row.column), saved);

        list.click(added, row.column);
        ASSERT_TRUE(list.editorAt(added, row.column));
        EXPECT_EQ(selectedTexts(list, row.column), QStringList{QString::fromUtf8(row.added)});
        QTest::keyClick(list.list().activeCell(), Qt::Key_Return);
        ASSERT_EQ(list.list().activeCell(), nullptr);

        list.click(extended, row.column, Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_FALSE(list.editorOpens(false));
        EXPECT_EQ(selectedTexts(list, row.column),
                  texts.mid(std::min(added, extended), std::abs(added - extended) + 1));
        w->Close();
    }
}

// The element the click selected is the one the grid's analyses take as
// selected, and the one the file keeps selected when saved.
TEST_F(GridSavedSelectionTest, TheClickedElementIsTheGridsSelectionAndIsSavedSo) {
    GridWindow* w = openFixture(1);
    ASSERT_NE(w, nullptr);
    const tvtest::ListDriver list(*w->LElements);
    list.click(7, GridWindow::kElementNameColumn);
    ASSERT_TRUE(list.editorAt(7, GridWindow::kElementNameColumn));
    QTest::keyClick(list.list().activeCell(), Qt::Key_Return);
    EXPECT_EQ(w->Document()->Elements->GetSelectStr(true, QStringLiteral(",")), QStringLiteral("7"));
    // Saved (Cmd+S), Self's record holds status 0 and Partner's 1.
    QTest::keyClick(w->window(), Qt::Key_S, Qt::ControlModifier);
    QStringList status;
    for (const QByteArray& line : read(file).split('\n'))
        if (line.startsWith('E'))
            status << QString::fromUtf8(line.split('\t').value(2));
    EXPECT_EQ(status, (QStringList{"0", "0", "0", "0", "0", "0", "0", "1"}));
}

TEST_F(GridSavedSelectionTest, ACollectionsClickedRowIsTheOneDeleteRemoves) {
    const fw::FolderItem study = root.child(QStringLiteral("Study"));
    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
        auto g = Grid::New();
        g->setData(QStringLiteral("Name"), QString::fromUtf8(name));
        write(study, QString::fromUtf8(name).toLower() + QStringLiteral(".tgrid"), g->Encode(QString()).toUtf8());
    }
    const fw::FolderItem file = study.child(QStringLiteral("Study.tgrids"));
    {
        GridsWindow made;
        made.DoOpenFolder(study);
        answer.path = file.nativePath();
        made.DoSave(true);
    }
    answer.path = file.nativePath();
    ASSERT_TRUE(App()._FileOpen_Action());
    const QList<GridsWindow*> opened = windowsOf<GridsWindow>();
    ASSERT_EQ(opened.size(), 1);
    GridsWindow& w = *opened.first();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const tvtest::ListDriver list(*w.LFiles);
    const QStringList before = list.column(2);
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(list.list().selCount(), 3);

    list.click(1, 2);
    EXPECT_EQ(list.list().selectedRows(), std::vector<int>{1});
    answer.code = 1;   // the question whether to remove the selected grids
    QTest::keyClick(list.list().focusTarget(), Qt::Key_Delete);
    QStringList expected = before;
    expected.removeAt(1);
    EXPECT_EQ(list.column(2), expected);
}

} // namespace
