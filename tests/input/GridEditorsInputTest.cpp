// The grid window's editors as a user reaches them in the program: a grid
// file opened, a double click on a row of the element, construct, class or
// item list, typing in the editor that opens, its OK (Update for a class),
// and the grid saved with File › Save's shortcut.
#include <functional>

#include "InputFixture.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/cClasses.h"
#include "grid/ui/ClassDlg.h"
#include "grid/ui/ConstructDlg.h"
#include "grid/ui/ElementDlg.h"
#include "grid/ui/FieldDlg.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/ListPageKit.h"
#include "text/ui/EditPane.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"

namespace {

using namespace tv;

// Writes a small grid to a file, opens it in the program and edits it through four editors in
// turn, one table row each. The fixture builds the grid's bytes and does the typing and the button
// press; the table says which list to use, which row to open and which bytes the file must then
// hold. All rows share one window and one file, so each edit must be saved before the next row
// starts.
class GridEditorsInputTest : public tvtest::InputFixture {
protected:
    // Ann and Ben on one scale, a class "Friends" and the item Price = Low.
    static QByteArray study() {
        auto g = tvtest::smallGrid({"Ann", "Ben"});
        g->Classes->Add(fw::Ref<cClass>::make(QStringLiteral("Friends")));
        g->Classes->Store();
        g->setData(QStringLiteral("Price"), QStringLiteral("Low"));
        return g->Encode(QStringLiteral("TavroGrid")).toUtf8();
    }
    static void typeAndPress(QWidget* text, const QString& typed, QWidget* button) {
        text->setFocus();
        // Ctrl+End puts the cursor after any text already there, so what is typed is appended:
        // "er" typed into the item's "Low" gives "Lower".
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(text, typed);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // Events the click left queued are handled here, before the caller looks at the grid.
        QApplication::processEvents();
    }
};

TEST_F(GridEditorsInputTest, EachEditorTakesTypingAndItsAnswerIsSavedWithTheGrid) {
    const fw::FolderItem file = write(QStringLiteral("study.tgrid"), study());
    App().OpenFile(file);
    ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
    const fw::Ref<GridWindow> gw = GridWindow::OpenWindows().last();
    const struct Row {
        const char* name;
        int page;
        // A pointer to member, so the table can name a list before it is read from the window.
        fw::ListBox* GridWindow::*list;
        QString rowName;   // in column 1 ("" the first row)
        // True says only that the editor opened; what the typing did is checked afterwards, on the
        // window and in the file.
        std::function<bool()> answer;
        QByteArray saved;
    } rows[] = {
        {"the element dialog", 1, &GridWindow::LElements, {},
         [] {
             auto* d = tvtest::openEditor<ElementDlg>();
             if (d)
                 typeAndPress(d->EFNote->qt(), QStringLiteral("an element note"), d->okButton->qt());
             return d != nullptr;
         },
         "an element note"},
        {"the construct dialog", 2, &GridWindow::LConstructs, {},
         [] {
             auto* d = tvtest::openEditor<ConstructDlg>();
             if (d)
                 typeAndPress(d->EFNote->qt(), QStringLiteral("a construct note"), d->okButton->qt());
             return d != nullptr;
         },
         "a construct note"},
        {"the class dialog", 3, &GridWindow::LClasses, {},
         [] {
             auto* d = tvtest::openEditor<ClassDlg>();
             if (d)
                 typeAndPress(d->ClassNote->qt(), QStringLiteral("a class note"), d->UpdateBut);
             return d != nullptr;
         },
         "a class note"},
        {"the item dialog", 4, &GridWindow::LItems, QStringLiteral("Price"),
         [] {
             auto* d = tvtest::openEditor<FieldDlg>();
             if (d)
                 typeAndPress(d->FValue->qt(), QStringLiteral("er"), d->okButton->qt());
             return d != nullptr;
         },
         "_Price\tLower"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        activate(gw->window());
        QTest::mouseClick(gw->Pane[row.page], Qt::LeftButton, {}, gw->Pane[row.page]->rect().center());
        tvtest::ListDriver list(*(gw.get()->*row.list));
        int r = 0;
        // An empty name stays at row 0. A name that is not found leaves r at the row count, as
        // does an empty list, and the assertion below stops the test before any double click.
        while (!row.rowName.isEmpty() && r < list.list().rowCount() && list.list().cell(r, 1) != row.rowName)
            ++r;
        ASSERT_LT(r, list.list().rowCount());
        list.doubleClick(r, 0);
        ASSERT_TRUE(row.answer());
        EXPECT_TRUE(gw->XChanged());
        // The editor may have taken activation, and a window's shortcut fires only while that
        // window is active.
        activate(gw->window());
        QTest::keyClick(gw->window(), Qt::Key_S, Qt::ControlModifier);
        // The save must clear the mark, or the next row would find it set without an edit of its
        // own.
        EXPECT_FALSE(gw->XChanged());
        EXPECT_NE(read(file).indexOf(row.saved), -1);
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(gw->window()->closeWindow());   // saved: no question
}

} // namespace
