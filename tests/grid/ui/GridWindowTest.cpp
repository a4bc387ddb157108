// A grid's window: opened through the window library's factory, linked
// weakly from the grid, released when closed; its frame and pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/ImageWell.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/ui/cMetavalue.h"
#include "text/ui/KClick.h"

#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"

namespace {

// Emptying takes away the constructs, elements and records, and puts settings back to their
// defaults, while the links to the open window and to the file stay.
TEST(GridModel, EmptyKeepsDefaultsAndLinks) {
    auto g = tvtest::smallGrid();
    // A value unlike the default, so the check after Empty() tells a setting put back from one
    // left alone.
    g->setData("Focus", "1,2,3");
    g->setitsFile(fw::FolderItem::fromNativePath("/tmp/Study.txt"));
    auto w = tv::GridWindow::New(g);
    g->Empty();
    EXPECT_EQ(g->Constructs->Count(), 0);
    EXPECT_EQ(g->Elements->Count(), 0);
    EXPECT_EQ(g->Getne() + g->Getnc(), 0);
    EXPECT_EQ(g->mData->count(), 0);
    EXPECT_EQ(g->Data("Focus").toString(), QStringLiteral("567,25,25,100,62,1.0"));
    EXPECT_EQ(g->ItsWindow().get(), w.get());
    EXPECT_FALSE(g->itsFile().isNull());
    w->Close();
}

// WindowSetup answers true when it opened a window and false when one was already there. The
// second call, made while "First" is open, must be refused.
TEST(GridModel, WindowSetupOpensOnlyWhenNoWindowIsThere) {
    auto g = tv::Grid::New();
    EXPECT_TRUE(g->WindowSetup("First"));
    auto w = g->ItsWindow();
    ASSERT_FALSE(w.isNil());
    EXPECT_EQ(w->Title(), QStringLiteral("First"));
    EXPECT_FALSE(g->WindowSetup("Second"));
    w->Close();
    // The grid's link is weak, so this reference has to go as well: while the test still held the
    // closed window, the link could still lead to it.
    w = {};
    EXPECT_TRUE(g->ItsWindow().isNil());   // closed and released
    EXPECT_TRUE(g->WindowSetup("Third"));
    g->ItsWindow()->Close();
}

// The frame goes at a later turn of events than the window object: what
// its lists raise meanwhile (the pointer leaving one as the frame goes)
// reaches no handler of the object already destroyed.
TEST(GridModel, AListOutlivingItsWindowRaisesNothingIntoIt) {
    // Checks the gap between the end of the window object and the end of its frame: the lists are
    // still alive there, but their events must already be unbound.
    auto g = tvtest::smallGrid({"a"});
    auto w = tv::GridWindow::New(g);
    // Guarded pointers turn null when a list is destroyed, so the loop below can tell a list that
    // went too early from one still waiting to be deleted.
    QList<QPointer<fw::ListBox>> lists;
    for (fw::ListBox* list : {w->LConstructs, w->LElements, w->LClasses, w->LItems})
        lists << QPointer<fw::ListBox>(list);
    w->Close();
    w = {};
    for (const QPointer<fw::ListBox>& list : lists) {
        ASSERT_FALSE(list.isNull()) << "the frame went at once";
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_FALSE(list->MouseExit.isBound());
        EXPECT_FALSE(list->MouseMove.isBound());
        EXPECT_FALSE(list->CellLostFocus.isBound());
        // Sent straight to the list, as Qt does when the pointer leaves. A handler still bound
        // here would run on the destroyed window object.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(list.data(), &leave);
    }
    // Runs the postponed deletions now, so the frame goes within this test and not during a later
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A file alone gives the window no title; the title comes from the grid's "Name". OpenCopy() opens
// its window on another grid, which takes over the name, and leaves the first grid without a
// window.
TEST(GridCopies, OpenShowsTheGridNameOnly) {
    auto g = tvtest::smallGrid({"a"});
    g->setitsFile(fw::FolderItem::fromNativePath("/tmp/Study.txt"));
    auto w = g->Open();
    EXPECT_EQ(w->Title(), QString());
    EXPECT_EQ(g->ItsWindow().get(), w.get());
    w->Close();
    // Released before the copy is made, so that the nil link checked further down cannot be this
    // window's.
    w = {};
    g->setData("Name", "Mine");
    auto c = g->OpenCopy().cast<tv::GridWindow>();
    EXPECT_EQ(c->Title(), QStringLiteral("Mine"));
    EXPECT_NE(c->Document().get(), g.get());
    EXPECT_TRUE(g->ItsWindow().isNil());
    c->Close();
}

} // namespace

// The window's frame and pages.
namespace {

// A grid window shown and filled from its grid for the length of a test. The destructor closes it,
// also when a failed ASSERT leaves the test early.
struct OpenGridWindow {
    explicit OpenGridWindow(const fw::Ref<tv::Grid>& grid) : w(tv::GridWindow::New(grid)) {
        w->Show();
        w->InitFromGrid();
    }
    ~OpenGridWindow() { w->Close(); }
    fw::Ref<tv::GridWindow> w;
};

TEST(GridWindowFrame, PagesAndBarsStayCentred) {
    OpenGridWindow open(tv::Grid::New());
    auto& w = *open.w;
    EXPECT_EQ(w.window()->contentWidth(), 600);
    EXPECT_EQ(w.window()->contentHeight(), 438);
    EXPECT_EQ(w.EditPanel->pageCount(), 6);
    EXPECT_EQ(w.EditPanel->value(), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.AKC[i]->index(), i);
    EXPECT_EQ(w.AKC[5]->left(), 268);
    EXPECT_EQ(w.AKC[5]->top(), 413);

    // The window grows from 600 to 800 wide. A centred bar keeps its 600 and moves by half the
    // gain, (800 - 600) / 2 = 100, while the lists and the name field stretch with the window.
    w.window()->setContentSize(800, 500);
    struct Row {
        const char* name;
        fw::Control* control;
        int left;
    } rows[] = {
        {"analysis bar", w.AnalysisRect, 100}, {"elements bar", w.ElementsRect, 100},
        {"constructs bar", w.ConstructsRect, 100}, {"classes bar", w.ClassesRect, 100},
        {"terminology", w.GBTerminology, 102}, {"add item", w.IAdder, 592},
        {"delete item", w.Idelete, 498}, {"logo stays", w.ImageWell1, 14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.control->left(), row.left);
    }
    EXPECT_EQ(w.AnalysisRect->width(), 600);
    EXPECT_EQ(w.LElements->width(), 799);
    EXPECT_EQ(w.SName->width(), 716);
    EXPECT_EQ(w.AKC[5]->left(), 368);   // moves with its bar
}

TEST(GridWindowFrame, ListsShareTheirLinesSelectionAndScrolling) {
    OpenGridWindow open(tv::Grid::New());
    auto& w = *open.w;
    using GL = fw::ListBox::GridLine;
    // The items list is the odd one out: its rows cannot be dragged into another order, and it
    // alone scrolls sideways.
    struct Row {
        const char* name;
        fw::ListBox* list;
        bool reorder, sideways;
    } rows[] = {
        {"elements", w.LElements, true, false},
        {"constructs", w.LConstructs, true, false},
        {"classes", w.LClasses, true, false},
        {"items", w.LItems, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.list->horizontalGridLines(), GL::Dotted);
        EXPECT_EQ(row.list->verticalGridLines(), GL::Solid);
        EXPECT_TRUE(row.list->model().multipleSelection());
        EXPECT_EQ(row.list->enableDragReorder(), row.reorder);
        EXPECT_EQ(row.list->horizontalScrollBar(), row.sideways);
    }
}

TEST(GridWindowOptions, ClosingTheWindowKeepsTheTextOfTheFieldBeingEdited) {
    // The field hands its text over as the window closes, while the grid
    // window still exists (it went away before the focus moved, once).
    auto g = tvtest::smallGrid({"a"});
    g->setData("Name", "Ann");
    auto w = tv::GridWindow::New(g);
    w->Show();
    w->InitFromGrid();
    w->window()->activateWindow();
    // Focus events reach a field only in the active window, and without them the close would have
    // no edit to hand over.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    QWidget* name = w->SName->focusTarget();
    name->setFocus();
    // Puts the caret after "Ann" with nothing selected, so the typed letter is added and does not
    // replace the name.
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral("a"));
    QPointer<fw::Window> frame = w->window();
    // The test's own reference goes first, so that it does not keep the grid window alive through
    // the close. The frame is reached through its guarded pointer from here on.
    w = {};
    frame->close();   // what the window manager's close button sends
    // Lets a postponed deletion of the frame run before the checks, so they see the state after
    // everything has gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tv::GridWindow::OpenWindows().isEmpty());
    EXPECT_EQ(g->Data("Name").toString(), QStringLiteral("Anna"));
}

TEST(GridWindowOptions, AJustOpenedGridIsUnchangedAndEditsStoreOnLeaving) {
    auto g = tvtest::smallGrid({"a"});
    g->setData("Name", "Ann");
    // 3 is 1 + 2, so the box for 2 starts ticked and the one for 8 starts clear.
    g->setData("Types", 3);
    OpenGridWindow open(g);
    auto& w = *open.w;
    EXPECT_EQ(w.SName->text(), QStringLiteral("Ann"));
    EXPECT_EQ(w.SRMax->text(), g->Data("MaxR").toString());
    EXPECT_TRUE(w.STypes[1]->value());
    EXPECT_FALSE(w.STypes[3]->value());
    EXPECT_EQ(w.SMOpen->metavalue, QStringLiteral("?"));
    // Filling the fields and boxes from the grid sets their values in code, and that must not
    // count as an edit.
    EXPECT_FALSE(w.Changed);

    // Typing stores nothing until Return or leaving the field.
    w.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));
    QWidget* name = w.SName->focusTarget();
    name->setFocus();
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral("a"));
    EXPECT_EQ(g->Data("Name").toString(), QStringLiteral("Ann"));
    EXPECT_FALSE(w.Changed);
    // Return stores the text while the focus stays in the field.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(g->Data("Name").toString(), QStringLiteral("Anna"));
    EXPECT_TRUE(w.Changed);

    // The rows share one grid and their order matters. 150 is held to 100 and -200 to -100; with
    // the minimum now at -100, a maximum of -120 becomes -99, one above it. Without the second row
    // the third would meet another minimum.
    struct Row {
        const char* name;
        fw::TextField* field;
        const char* typed;
        const char* key;
        int stored;
    } rows[] = {
        {"maximum above 100", w.SRMax, "150", "MaxR", 100},
        {"minimum below -100", w.SRMin, "-200", "MinR", -100},
        {"maximum not above the minimum", w.SRMax, "-120", "MaxR", -99},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* f = row.field->focusTarget();
        f->setFocus();
        // Selects the old number, so the typed one replaces it.
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f, QString::fromLatin1(row.typed));
        w.SName->focusTarget()->setFocus();   // leaving the field stores it
        QApplication::processEvents();
        EXPECT_EQ(g->Data(QLatin1String(row.key)).toInt32(), row.stored);
        // The field must show the number as stored, not as typed: after "150" it reads 100.
        EXPECT_EQ(row.field->text(), QString::number(row.stored));
    }

    // "Numbers" is bit 8 of "Types", alone.
    QTest::mouseClick(w.STypes[3]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
    // The click adds 8 to the 3 already there, and the next click takes it off again: 3 + 8 = 11,
    // then 11 - 8 = 3. The other bits must come through both clicks unchanged.
    EXPECT_EQ(g->Data("Types").toInt64(), 11);
    QTest::mouseClick(w.STypes[3]->focusTarget(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(g->Data("Types").toInt64(), 3);
}

} // namespace
