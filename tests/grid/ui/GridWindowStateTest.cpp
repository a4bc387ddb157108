// The grid window on its grid: how it is built and first set up, the window
// state its grid keeps and gives back on opening, saving and the question
// before closing, the menu bar's state, and the second grid a comparison
// reads from a file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>

#include "analysis/GridCompare.h"
#include "document/ui/FPane.h"
#include "framework/core/FolderItem.h"
#include "framework/core/TextMetrics.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Categories.h"
#include "grid/ConstructVector.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/GridU.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/MapWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "grid/ui/ListPageKit.h"
#include "support/DialogAnswers.h"
#include "support/FileSizeLimit.h"
#include "support/RefusedWrites.h"
#include "text/LogStream.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"

namespace {

using tvtest::ListDriver;
using tvtest::readBack;

// The grid's own entry of a key, "" when only its default stands.
QString ownEntry(tv::Grid& g, const QString& key) {
    return g.mData->lookup(fw::Variant(key), fw::Variant()).toString();
}

// --- building and opening ----------------------------------------------------------------

TEST(GridWindowStartUp, BuiltHiddenOnTheOptionsPageThenTitledFromTheFile) {
    tvtest::initHelpers();
    auto named = tvtest::smallGrid({"Ann"});
    named->setData(QStringLiteral("Name"), QStringLiteral("Mine"));
    auto filed = tvtest::smallGrid({"Ann"});
    filed->setitsFile(fw::FolderItem::fromNativePath(QDir::temp().filePath(QStringLiteral("Study 3.tgrid"))));
    const struct Row {
        const char* name;
        fw::Ref<tv::Grid> grid;
        QString title;
    } rows[] = {
        {"no grid: a new empty one", {}, "Untitled"},
        {"a named grid never saved", named, "Untitled"},
        {"a grid read from a file", filed, "Study 3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto w = tvtest::windowWithMenus(row.grid);
        ASSERT_FALSE(w->Document().isNil());
        EXPECT_EQ(w->Document()->ItsWindow().get(), w.get());
        if (!row.grid) {
            EXPECT_EQ(w->Document()->Elements->Count(), 0);
        }
        EXPECT_FALSE(w->window()->isVisible());
        EXPECT_EQ(w->CurrentPanelValue, 0);
        EXPECT_EQ(w->EditPanel->value(), 0);
        EXPECT_TRUE(w->Pane[0]->GetValue());
        EXPECT_FALSE(w->Pane[1]->GetValue());
        EXPECT_FALSE(w->XChanged());
        // What the program does with a grid it opens.
        w->Show();
        w->InitFromGrid();
        EXPECT_TRUE(w->window()->isVisible());
        EXPECT_EQ(w->Title(), row.title);
        EXPECT_FALSE(w->XChanged());
        w->Close();
    }
}

// A grid of one element and one category construct whose widest category
// is `widest` characters long.
fw::Ref<tv::Grid> withCategory(int widest) {
    tvtest::initHelpers();
    auto g = tv::Grid::New();
    g->AddElement1(QStringLiteral("Ann"), QString(), 1);
    if (widest > 0) {
        auto c = fw::Ref<tv::Categories>::make();
        c->Constructor(g, 1, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", QString(widest, QLatin1Char('w'))}));
        g->Constructs->Push(c);
    }
    g->ResetSorts(true, true);
    return readBack(g);
}

TEST(GridWindowStartUp, ColumnWidthsFollowTheBoxesAndTheWidestValue) {
    // A character is 6 points wide at the list's 10 points.
    const fw::FixedTextMetrics fixed;
    const fw::ScopedTextMetrics use(fixed);
    {
        SCOPED_TRACE("first set-up: the boxes as laid out");
        tvtest::ShownGridWindow open(withCategory(20));
        EXPECT_EQ(open.w->LElements->columnWidths(), QStringLiteral("28,1*,0,0,0"));
        EXPECT_EQ(open.w->LConstructs->columnWidths(), QStringLiteral("28,1*,1*,0,0,0,0,0,0"));
        EXPECT_EQ(open.w->LClasses->columnWidths(), QStringLiteral("28,28,1*,3*,0"));
        EXPECT_FALSE(open.w->XChanged());
    }
    const struct Row {
        const char* name;
        int widest;   // characters; 0 no construct
        const char* widths;
    } rows[] = {
        {"a widest value of 120 points", 20, "28,1*,1*,26,130"},
        {"a widest value of 48 points", 8, "28,1*,1*,26,80"},
        {"no constructs", 0, "28,1*,1*,26,80"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Note, Weight and Value ticked on the Elements page.
        tvtest::ElementsWindow u(withCategory(row.widest));
        EXPECT_EQ(u.list().columnWidths(), QLatin1String(row.widths));
        // Filled again, the list keeps the widths and loses its sort direction.
        u.clickHeader(1);
        u.w->Init();
        EXPECT_EQ(u.list().columnWidths(), QLatin1String(row.widths));
        for (int c = 0; c < u.list().columnCount(); ++c)
            EXPECT_EQ(u.list().model().columnSortDirection(c), fw::ListBoxModel::SortNone);
    }
}

// --- the window state kept in the grid -----------------------------------------------------

TEST(GridWindowState, SavedWithTheGridAndBackOnOpening) {
    auto g = readBack(tvtest::smallGrid({"Ann", "Ben", "Cara"}));
    g->setData(QStringLiteral("Analysis"), 21);   // SelE, WtE and a bit of nobody's
    QStringList stored;
    {
        tvtest::ElementsWindow u(g);
        EXPECT_TRUE(u.w->SelE->value());
        EXPECT_TRUE(u.w->WtE->value());
        EXPECT_FALSE(u.w->SelC->value());
        EXPECT_FALSE(u.w->WtC->value());
        EXPECT_FALSE(u.w->XChanged());
        // Sorted descending by the notes (column 2): two clicks on its heading.
        u.clickHeader(2);
        u.clickHeader(2);
        ASSERT_EQ(u.list().model().sortedColumn(), 2);
        u.chooseConstruct(0);
        u.w->window()->setContentSize(700, 500);
        // Ticking WtC on the Constructs page stores 29 at once and marks the window.
        QTest::mouseClick(u.w->Pane[2], Qt::LeftButton, {}, u.w->Pane[2]->rect().center());
        ListDriver::set(u.w->WtC, true);
        EXPECT_EQ(g->Data(QStringLiteral("Analysis")).toInt64(), 29);
        EXPECT_TRUE(u.w->XChanged());

        u.w->WindowPropertiesSave();
        stored = ownEntry(*g, QStringLiteral("EList")).split(QLatin1Char('\t'));
        ASSERT_EQ(stored.size(), 5);
        EXPECT_EQ(stored.mid(0, 4), (QStringList{"7", "0", "-3", "0"}));
        EXPECT_EQ(stored[4], u.list().columnWidths().split(QLatin1Char(',')).join(QStringLiteral(", ")));
        // The classes list as set up is the default: not kept.
        EXPECT_EQ(ownEntry(*g, QStringLiteral("XList")), QString());
        EXPECT_TRUE(ownEntry(*g, QStringLiteral("Window")).endsWith(QStringLiteral(",700,500")));
    }
    // Through the file and back.
    auto again = readBack(g);
    ASSERT_EQ(ownEntry(*again, QStringLiteral("EList")), stored.join(QLatin1Char('\t')));
    tvtest::ShownGridWindow open(again);
    auto& w = *open.w;
    EXPECT_TRUE(w.ShowNtE->value());
    EXPECT_TRUE(w.ShowWtE->value());
    EXPECT_TRUE(w.ShowValE->value());
    EXPECT_EQ(w.LElements->model().sortedColumn(), 2);
    EXPECT_EQ(w.LElements->model().columnSortDirection(2), fw::ListBoxModel::SortDescending);
    EXPECT_EQ(w.MCElements->listIndex(), 0);
    EXPECT_EQ(w.LElements->columnWidths().split(QLatin1Char(',')).join(QStringLiteral(", ")), stored[4]);
    EXPECT_EQ(w.window()->contentWidth(), 700);
    for (fw::CheckBox* box : {w.SelE, w.WtE, w.WtC})
        EXPECT_TRUE(box->value());
    EXPECT_FALSE(w.SelC->value());
    EXPECT_EQ(again->Data(QStringLiteral("Analysis")).toInt64(), 29);
    EXPECT_FALSE(w.XChanged());
}

TEST(GridWindowState, WhatTheListsCannotTakeIsLeftOut) {
    const struct Row {
        const char* name;
        const char* elist;
        const char* clist;
        bool noteShown;       // from EList
        int sortedColumn;     // of the element list
        const char* widths;   // of the element list
        bool nameShown;       // from CList
    } rows[] = {
        {"four fields: EList left out", "1\t0\t2\t0", "1\t0\t0\t-1\t28,1*,1*,1*,0,0,0,0,0", false, -1, "28,1*,0,0,0",
         true},
        {"a sort column the list does not have", "1\t0\t99\t0\t28,1*,2*,0,0", "", true, -1, "28,1*,2*,0,0", false},
        {"a menu row the menu does not have", "1\t0\t2\t99\t28,1*,2*,0,0", "", true, 1, "28,1*,2*,0,0", false},
        {"a width text the list cannot read", "1\t0\t0\t0\twide,1*", "", true, -1, "28,1*,1*,0,0", false},
        {"a width no window could show", "1\t0\t0\t0\t28,1e300,1*,0,0", "", true, -1, "28,1*,1*,0,0", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = readBack(tvtest::smallGrid({"Ann", "Ben"}));
        g->setData(QStringLiteral("EList"), QLatin1String(row.elist));
        g->setData(QStringLiteral("CList"), QLatin1String(row.clist));
        tvtest::ShownGridWindow open(g);
        auto& w = *open.w;
        EXPECT_EQ(w.ShowNtE->value(), row.noteShown);
        EXPECT_EQ(w.LElements->model().sortedColumn(), row.sortedColumn);
        EXPECT_EQ(w.LElements->columnWidths(), QLatin1String(row.widths));
        EXPECT_EQ(w.ShowNamC->value(), row.nameShown);
        EXPECT_FALSE(w.XChanged());
    }
}

TEST(GridWindowState, SettingTheChangedFlagMakesTheClassCoversStale) {
    auto g = readBack(tvtest::smallGrid({"Ann"}));
    auto w = tv::GridWindow::New(g);
    g->mCoverMeta = QStringLiteral("*");
    w->setXChanged(false);
    EXPECT_EQ(g->mCoverMeta, QStringLiteral("*"));
    w->setXChanged(true);
    EXPECT_TRUE(w->XChanged());
    EXPECT_EQ(g->mCoverMeta, QStringLiteral("XYZXYZXYZ"));
    w->Close();
}

// --- saving and closing --------------------------------------------------------------------

TEST(GridWindowSaving, AnUntitledWindowProposesTheGridsIdentifier) {
    QTemporaryDir dir;
    const struct Row {
        const char* name;
        const char* gridName;
        const char* proposed;
    } rows[] = {
        {"a name", "Family", "Family.tgrid"},
        {"a name with a slash", "Before/After", "BeforeAfter.tgrid"},
        {"no name", "", "Untitled.tgrid"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fw::TestHooks::Scope hooks;
        auto g = readBack(tvtest::smallGrid({"Ann"}));
        g->setData(QStringLiteral("Name"), QLatin1String(row.gridName));
        tvtest::ShownGridWindow open(g);
        open.w->SetDirty();
        QString proposed;
        const QString path = dir.filePath(QStringLiteral("saved.tgrid"));
        fw::TestHooks::answerFileDialog([&](const fw::FileDialogRequest& r) {
            proposed = r.suggestedName;
            return path;
        });
        fw::MenuBar::updateEnabling(open.w->window());
        QTest::keyClick(open.w->window(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(proposed, QLatin1String(row.proposed));
        EXPECT_EQ(open.w->Title(), QStringLiteral("saved"));
        EXPECT_FALSE(open.w->XChanged());
        // The window state went into the file with the grid.
        EXPECT_NE(fw::FolderItem::fromNativePath(path).readAll().indexOf("_EList\t"), -1);
    }
}

TEST(GridWindowSaving, CloseAsksAndKeepsTheWindowUntilTheGridIsWritten) {
    QTemporaryDir dir;
    fw::TestHooks::Scope hooks;
    tvtest::ShownGridWindow open(readBack(tvtest::smallGrid({"Ann"})));
    auto& w = *open.w;
    w.SetDirty();
    tvtest::SeenDialog seen;

    // Save, then the chooser cancelled: open, and still changed.
    tvtest::answerMessage(1, &seen);
    fw::TestHooks::answerFileDialog(QString());
    EXPECT_FALSE(w.window()->closeWindow());
    EXPECT_EQ(seen.heading, QStringLiteral("The TavroGrid data has changed"));
    EXPECT_TRUE(w.window()->isVisible());
    EXPECT_TRUE(w.XChanged());

    // Save into a folder that is not there: the failure is said, nothing is lost.
    tvtest::answerMessage(1);
    fw::TestHooks::answerFileDialog(dir.filePath(QStringLiteral("missing/grid.tgrid")));
    tvtest::answerMessage(0, &seen);
    EXPECT_FALSE(w.window()->closeWindow());
    EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
    EXPECT_EQ(seen.heading, QStringLiteral("\"Untitled\" could not be saved"));
    EXPECT_TRUE(seen.description.contains(QStringLiteral("missing")));
    EXPECT_TRUE(w.XChanged());

    // Cancel keeps it; Don't Save closes it, writing nothing.
    tvtest::answerMessage(0);
    EXPECT_FALSE(w.window()->closeWindow());
    EXPECT_TRUE(w.window()->isVisible());
    const QPointer<tv::FPane> console(w.EText);
    tvtest::answerMessage(2);
    EXPECT_TRUE(w.window()->closeWindow());
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    EXPECT_TRUE(w.closed);
    EXPECT_EQ(w.window(), nullptr);
    // Any script was halted, in the console, before the window went.
    ASSERT_TRUE(console);
    EXPECT_TRUE(console->itsText().contains(QStringLiteral("ClosingScript halted in ")));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A full disk, a read-only file system, a folder without permission gave
// "could not be written" with no reason, and a file-size limit ended the
// program (SIGXFSZ): each is now a failed save that says why.
TEST(GridWindowSaving, AFailedWriteNamesTheSystemsReasonAndKeepsTheChanges) {
    QTemporaryDir dir;
    fw::TestHooks::Scope hooks;
    tvtest::ShownGridWindow open(readBack(tvtest::smallGrid({"Ann"})));
    auto& w = *open.w;
    const QString path = dir.filePath(QStringLiteral("grid.tgrid"));
    for (const auto& row : tvtest::kRefusedWrites) {
        SCOPED_TRACE(row.name);
        w.SetDirty();
        fw::TestHooks::answerFileDialog(path);
        tvtest::SeenDialog seen;
        tvtest::answerMessage(0, &seen);
        {
            const tvtest::RefusedWrite refused(row);
            EXPECT_FALSE(w.DoSave(true));
        }
        EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
        EXPECT_TRUE(seen.heading.endsWith(QStringLiteral("could not be saved"))) << qPrintable(seen.heading);
        EXPECT_TRUE(seen.description.contains(QStringLiteral("could not be written: ") + row.reason()))
            << qPrintable(seen.description);
        EXPECT_TRUE(w.XChanged());
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

TEST(GridWindowSaving, CheckSavexCommitsTheOptionsFieldThenSavesWithoutAsking) {
    QTemporaryDir dir;
    fw::TestHooks::Scope hooks;
    auto g = readBack(tvtest::smallGrid({"Ann"}));
    const QString path = dir.filePath(QStringLiteral("grid.tgrid"));
    g->setitsFile(fw::FolderItem::fromNativePath(path));
    tvtest::ShownGridWindow open(g);
    auto& w = *open.w;
    w.CheckSavex();
    EXPECT_FALSE(fw::FolderItem::fromNativePath(path).exists());   // nothing to save
    QWidget* note = w.SNote->focusTarget();
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("typed"));
    w.CheckSavex();
    EXPECT_EQ(g->Data(QStringLiteral("Note")).toString(), QStringLiteral("typed"));
    EXPECT_NE(fw::FolderItem::fromNativePath(path).readAll().indexOf("_Note\ttyped"), -1);
    EXPECT_FALSE(w.XChanged());
}

// --- the menu bar --------------------------------------------------------------------------

TEST(GridWindowMenus, SaveAlwaysAndUndoNamesTheWindowsOwnStep) {
    tvtest::ShownGridWindow open(readBack(tvtest::smallGrid({"Ann"})));
    auto& w = *open.w;
    const auto item = [](const char* name) { return fw::MenuBar::model().find(QLatin1String(name)); };
    fw::MenuBar::updateEnabling(w.window());
    EXPECT_TRUE(item("FileSave")->enabled());
    EXPECT_TRUE(item("FileSaveAs")->enabled());
    EXPECT_FALSE(item("EditUndo")->enabled());
    EXPECT_EQ(item("EditUndo")->text(), QStringLiteral("Undo"));
    EXPECT_EQ(item("EditUndo")->tag().toString(), QString());

    w.RecordEdit(QStringLiteral("Change Style"), [] { return true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("EditUndo")->enabled(); }));   // armed by the step
    EXPECT_EQ(item("EditUndo")->text(), QStringLiteral("Undo Change Style"));
    EXPECT_EQ(item("EditUndo")->tag().toString(), QStringLiteral("Tavrola"));
}

// --- pages ---------------------------------------------------------------------------------

TEST(GridWindowPages, TheScriptButtonShowsWithTheScriptsPageOnly) {
    tvtest::ShownGridWindow open(readBack(tvtest::smallGrid({"Ann"})));
    auto& w = *open.w;
    const auto tab = [&](int page) {
        QTest::mouseClick(w.Pane[page], Qt::LeftButton, {}, w.Pane[page]->rect().center());
        QApplication::processEvents();
    };
    const struct Row {
        const char* name;
        int page;
        bool scriptButton;
    } rows[] = {
        {"Scripts", 5, true}, {"Elements", 1, false}, {"Elements again", 1, false},
        {"Items", 4, false},  {"Options", 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tab(row.page);
        EXPECT_EQ(w.CurrentPanelValue, row.page);
        EXPECT_EQ(w.EditPanel->value(), row.page);
        EXPECT_EQ(w.ScriptsKC->isVisible(), row.scriptButton);
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(w.Pane[p]->GetValue(), p == row.page);
    }
    // The Options page leaves no control with the focus.
    EXPECT_EQ(w.window()->focusControl(), nullptr);
}

// --- the second grid of a comparison -------------------------------------------------------

TEST(GridWindowCompare, ASecondGridIsReadFromAFileOrTheOneThereWasKept) {
    QTemporaryDir dir;
    auto second = tvtest::smallGrid({"Xavier", "Yola"});
    second->setData(QStringLiteral("Name"), QStringLiteral("Second"));
    const fw::FolderItem good = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("second.tgrid")));
    ASSERT_TRUE(second->Save(good));
    const fw::FolderItem text = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("note.txt")));
    ASSERT_TRUE(tv::FileU::SaveData(QStringLiteral("no grid here"), QStringLiteral("Text"), text, false));

    tvtest::ShownGridWindow open(readBack(tvtest::smallGrid({"Ann", "Ben"})));
    auto& w = *open.w;
    EXPECT_FALSE(w.itsCompare->HasGrid2());
    const struct Row {
        const char* name;
        fw::FolderItem file;
        bool read;
    } rows[] = {
        {"a grid file", good, true},
        {"no file", fw::FolderItem(), false},
        {"a missing file", fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("gone.tgrid"))), false},
        {"a folder", fw::FolderItem::fromNativePath(dir.path()), false},
        {"a file that is no grid", text, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bool(w.CompareOpen2(row.file).grid), row.read);
        ASSERT_TRUE(w.itsCompare->HasGrid2());
        EXPECT_EQ(w.itsCompare->SecondGrid()->GetName(false), QStringLiteral("Second"));
    }
    // With a second grid, a press on the body of Compare compares at once,
    // in a new net window.
    tv::MapWindow::Install();
    const QList<fw::Window*> before = fw::Window::windows();
    tvtest::clickButton(w.AKC[0]);
    QStringList titles;
    for (fw::Window* opened : fw::Window::windows())
        if (!before.contains(opened)) {
            titles << opened->title();
            EXPECT_NE(dynamic_cast<tv::MapWindow*>(opened), nullptr);
            delete opened;
        }
    ASSERT_EQ(titles.size(), 1);
    EXPECT_TRUE(titles[0].startsWith(QStringLiteral("Compare: "))) << titles[0].toStdString();
    // Both grids' order lists are as they were before the drawing.
    EXPECT_EQ(w.Document()->Getne(), 2);
    EXPECT_EQ(w.itsCompare->SecondGrid()->Getne(), 2);
    EXPECT_EQ(w.itsCompare->FirstGrid().get(), w.Document().get());
}

} // namespace

// A closed window's object goes before its frame, which goes at the next turn of
// events: meanwhile the lists are still asked what their cells show (a
// repaint, an accessibility query), and no longer read the gone window.
TEST(GridWindowClosing, TheListsOutliveTheirWindowWithoutReadingIt) {
    auto g = readBack(tvtest::smallGrid({"Ann", "Bob"}));
    auto w = tv::GridWindow::New(g);
    const QPointer<fw::ListBox> constructs = w->LConstructs, elements = w->LElements;
    ASSERT_TRUE(constructs && elements);
    ASSERT_GT(constructs->rowCount(), 0);
    ASSERT_GT(elements->rowCount(), 0);
    w->Close();
    w = nullptr;
    g = nullptr;
    ASSERT_TRUE(constructs && elements);
    for (fw::ListBox* list : {constructs.data(), elements.data()})
        for (int column = 0; column < list->model().columnCount(); ++column)
            (void)list->model().data(list->model().index(0, column), Qt::DisplayRole);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(constructs);
}
