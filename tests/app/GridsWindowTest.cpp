/*
 * Drives GridsWindow with small trees of real grid files and checks what its list, title and
 * XChanged flag show afterwards. A test writes files below root, fills a window through
 * DoOpenFolder, Decode, a drop or the application's open calls, and compares rows() with the
 * expected "file/name" strings. Alerts raised on the way are collected in dialogs, so an empty
 * dialogs means the step ran silently. Windows from Construct are heap objects held by pointer,
 * while some tests place the window on the stack instead.
 */
#include "AppTestSupport.h"
#include "grid/ui/GridWindow.h"
#include <QUrl>
#include <QMimeData>

#include <QFile>
#include <QTreeView>

#include "collection/ui/GridsOpeners.h"
#include "collection/ui/GridsWindow.h"
#include "util/ui/cListBox.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "util/FileU.h"
#include "support/DragEvents.h"

// The least grid-collection window: a folder's grids, a collection file's
// grids, and the application's ways of making one.
namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

class GridsWindowTest : public AppFixture {
protected:
    // The base set-up runs first, then the openers are registered. Google Test builds a fresh
    // fixture for each test, so the registration is repeated every time.
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGridsOpeners();
    }
    // Encodes a new grid that has had just its Name set. That name later turns up in the second
    // part of a rows() entry.
    static QByteArray gridText(const QString& name) {
        auto g = Grid::New();
        g->setData(QStringLiteral("Name"), name);
        return g->Encode(QString()).toUtf8();
    }
    static QList<GridsWindow*> collections() { return windowsOf<GridsWindow>(); }
    // The File and Name columns of the list.
    static QStringList rows(const GridsWindow& w) {
        // Column 0 holds a row's label and is left out here. A file anna.tgrid whose grid is named
        // Anna gives "anna/Anna"; a row whose file is missing gives "gone/", with the name part
        // empty.
        QStringList list;
        for (int r = 0; r < w.LFiles->rowCount(); ++r)
            list << w.LFiles->cell(r, 1) + QLatin1Char('/') + w.LFiles->cell(r, 2);
        return list;
    }
    // A folder "Study" with two grids (one in a subfolder) and a note.
    fw::FolderItem study() {
        // File names are lower case and grid names capitalised, so a mix-up of the two columns
        // would show in the compared strings.
        const fw::FolderItem folder = root.child(QStringLiteral("Study"));
        write(folder, QStringLiteral("anna.tgrid"), gridText(QStringLiteral("Anna")));
        write(folder, QStringLiteral("later/ben.tgrid"), gridText(QStringLiteral("Ben")));
        write(folder, QStringLiteral("notes.txt"), "not a grid");
        return folder;
    }
};

TEST_F(GridsWindowTest, ANewWindowIsHiddenUntitledAndEmpty) {
    GridsWindow* w = GridsWindow::Construct();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->title(), QStringLiteral("Untitled"));
    EXPECT_EQ(w->LFiles->rowCount(), 0);
    EXPECT_FALSE(w->XChanged);
    delete w;
}

TEST_F(GridsWindowTest, AFolderAddsItsGridsAndNamesAnUntitledCollection) {
    const fw::FolderItem folder = study();
    GridsWindow* w = GridsWindow::Construct();
    w->DoOpenFolder(folder);
    // The grid in the subfolder is found as well, and notes.txt gets no row.
    EXPECT_EQ(rows(*w), (QStringList{QStringLiteral("anna/Anna"), QStringLiteral("ben/Ben")}));
    EXPECT_EQ(w->DataTitle->text(), QStringLiteral("Study"));
    EXPECT_TRUE(w->XChanged);

    // A second folder adds to the list and keeps the title; a grid already
    // listed is not listed twice.
    const fw::FolderItem more = root.child(QStringLiteral("More"));
    write(more, QStringLiteral("cara.tgrid"), gridText(QStringLiteral("Cara")));
    w->DoOpenFolder(more);
    // Opening the first folder again brings its two grids a second time; the count must be 2 + 1 =
    // 3, not 5.
    w->DoOpenFolder(folder);
    EXPECT_EQ(rows(*w).size(), 3);
    EXPECT_EQ(w->DataTitle->text(), QStringLiteral("Study"));
    EXPECT_TRUE(dialogs.isEmpty());
    delete w;
}

TEST_F(GridsWindowTest, TheListScrollsToItsEnd) {
    const fw::FolderItem many = root.child(QStringLiteral("Many"));
    // The number is padded to two digits, giving g00 to g59, so name order and number order agree.
    for (int i = 0; i < 60; ++i)
        write(many, QStringLiteral("g%1.tgrid").arg(i, 2, 10, QLatin1Char('0')), gridText(QString::number(i)));
    // Filled while hidden, as a folder is opened, then shown.
    GridsWindow* w = GridsWindow::Construct();
    w->DoOpenFolder(many);
    w->showWindow();
    // Showing and laying out the window happens through events; they must be handled before the
    // scroll position means anything.
    QApplication::processEvents();
    EXPECT_EQ(w->LFiles->rowCount(), 60);
    EXPECT_GT(w->LFiles->scrollPosition(), 0);
}

TEST_F(GridsWindowTest, ReadingACollection) {
    const fw::FolderItem folder = study();
    // The collection file need not exist yet: its path is enough for GetFID, which is given both
    // the grid and the collection that will list it.
    const fw::FolderItem file = folder.child(QStringLiteral("All.tgrids"));
    const QString anna = FileU::GetFID(folder.child(QStringLiteral("anna.tgrid")), file);
    const QString ben = FileU::GetFID(folder.child(QStringLiteral("later")).child(QStringLiteral("ben.tgrid")), file);
    // The file is written so that an ID can be taken from it, then removed, which leaves an ID
    // that leads nowhere.
    const QString gone = FileU::GetFID(write(folder, QStringLiteral("gone.tgrid"), "x"), file);
    QFile::remove(folder.child(QStringLiteral("gone.tgrid")).nativePath());
    // One case of the table. An empty result means the text is accepted, and the checks on the
    // title and mFile are derived from it.
    struct Row {
        const char* name;
        QString body;
        const char* result;
        QStringList rows;
        QString alert;   // the alert's text, "" for none
    };
    // The header's fields are separated by tabs and its fourth one is the title. In the bodies
    // below, the number after G equals the count of ID lines that follow it.
    const QString head = QStringLiteral("\tS\t0\tMy study\t2\t1.0\t\r");
    // The D record with its Window line may be absent. A text may end after the settings, but one
    // that ends right after the header is refused, as is one with an X record in place of G.
    const Row table[] = {
        {"two grids", head + "D\t1\rWindow\t1,2,3,4\rG\t2\r" + anna + "\r" + ben + "\r", "",
         {"anna/Anna", "ben/Ben"}, ""},
        {"no settings record", head + "G\t1\r" + ben + "\r", "", {"ben/Ben"}, ""},
        {"one grid gone, kept as a missing row", head + "G\t2\r" + anna + "\r" + gone + "\r", "",
         {"anna/Anna", "gone/"}, "1 out of 2 grids found"},
        {"body ending after the settings: an empty collection", head + "D\t1\rWindow\t1,2,3,4\r", "", {}, ""},
        {"another record where the grids belong", head + "D\t1\rWindow\t1,2,3,4\rX\t1\r",
         "Not a TavroGrids file", {}, ""},
        {"empty collection", head, "Not a TavroGrids file", {}, ""},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // Alerts of the previous case must go, since the list compared at the end of the loop has
        // to hold this case's alerts alone.
        dialogs.clear();
        // The same path is rewritten for each case, because the IDs above were made against it.
        // The three leading bytes are the UTF-8 byte order mark.
        write(folder, QStringLiteral("All.tgrids"), "\xEF\xBB\xBF" + row.body.toUtf8());
        cText text(file);
        GridsWindow w;
        EXPECT_EQ(w.Decode(text), QString::fromUtf8(row.result));
        EXPECT_EQ(rows(w), row.rows);
        // A refused text sets nothing.
        const bool read = QString::fromUtf8(row.result).isEmpty();
        // After a refusal the title field itself is empty, although title() of a new window reads
        // "Untitled".
        EXPECT_EQ(w.DataTitle->text(), read ? QStringLiteral("My study") : QString());
        EXPECT_EQ(w.mFile, read ? file : fw::FolderItem());
        QStringList alerts;
        for (const auto& d : dialogs)
            if (d.kind == DialogKind::Alert)
                alerts << d.message + QLatin1Char('|') + d.explanation;
        // Message and explanation are joined by a bar, as in "Grids not found|1 out of 2 grids
        // found". Comparing whole lists also catches an unexpected extra alert.
        EXPECT_EQ(alerts, row.alert.isEmpty() ? QStringList() : QStringList{"Grids not found|" + row.alert});
    }
}

TEST_F(GridsWindowTest, TheApplicationOpensCollectionsFoldersAndNewOnes) {
    const fw::FolderItem folder = study();
    const QString ben = FileU::GetFID(folder.child(QStringLiteral("later")).child(QStringLiteral("ben.tgrid")),
                                      folder.child(QStringLiteral("Pair.tgrids")));
    // The title field is left empty here, so the window takes its title from the file name,
    // "Pair". Lines end in a line feed, where the table of the reading test uses carriage returns;
    // both are read.
    const fw::FolderItem file =
        write(folder, QStringLiteral("Pair.tgrids"), ("\xEF\xBB\xBF\tS\t0\t\t2\t1.0\t\nG\t1\n" + ben + "\n").toUtf8());

    App().OpenFile(file);
    ASSERT_EQ(collections().size(), 1);
    EXPECT_EQ(collections()[0]->title(), QStringLiteral("Pair"));
    EXPECT_TRUE(collections()[0]->isVisible());
    // Reading a collection file leaves it unchanged, unlike adding a folder, which sets XChanged.
    EXPECT_FALSE(collections()[0]->XChanged);

    // Earlier windows are closed before each step, so a count of one proves that the step itself
    // made the window.
    closeAll();
    App().OpenFile(folder);
    ASSERT_EQ(collections().size(), 1);
    EXPECT_TRUE(collections()[0]->isVisible());
    EXPECT_EQ(rows(*collections()[0]).size(), 2);

    closeAll();
    EXPECT_TRUE(App()._NewGrids_Action());
    ASSERT_EQ(collections().size(), 1);
    EXPECT_TRUE(collections()[0]->isVisible());
    EXPECT_EQ(collections()[0]->title(), QStringLiteral("Untitled"));

    // A text that only looks like a collection falls back to plain text.
    closeAll();
    opened.clear();
    // The header starts like a real one but stops after the fourth field. The file must end up
    // with the text opener, once and without an alert.
    App().OpenFile(write(folder, QStringLiteral("Broken.tgrids"), "\tS\t0\tx\r"));
    EXPECT_TRUE(collections().isEmpty());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, OpenerKind::Text);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(GridsWindowTest, TheFolderWalkEntersNoFolderTwiceAndReadsOnlyGrids) {
    const fw::FolderItem folder = study();
    // A link back up the tree, a link to a grid already there and a table.
    ASSERT_TRUE(QFile::link(folder.nativePath(), folder.nativePath() + QStringLiteral("/later/loop")));
    // QFile::link takes the target first and the link's name second. No "same" row may appear,
    // since the link leads to a grid that is listed as anna.
    ASSERT_TRUE(QFile::link(folder.nativePath() + QStringLiteral("/anna.tgrid"),
                            folder.nativePath() + QStringLiteral("/same.tgrid")));
    write(folder, QStringLiteral("table.txt"), "Name\tA\tB\nx\t1\t2\n");
    GridsWindow w;
    w.DoOpenFolder(folder);
    EXPECT_EQ(rows(w), (QStringList{QStringLiteral("anna/Anna"), QStringLiteral("ben/Ben")}));
}

TEST_F(GridsWindowTest, RefreshingRowsKeepsOrRenewsTheirLabels) {
    const fw::FolderItem folder = study();
    GridsWindow w;
    w.DoOpenFolder(folder);
    // A label that differs from the row's number, so that a kept label can be told from a renewed
    // one.
    w.LFiles->setCell(1, 0, QStringLiteral("7"));
    write(folder, QStringLiteral("later/ben.tgrid"), gridText(QStringLiteral("Benno")));
    // The file is read again, which brings in the name Benno, while the label passed in is the one
    // the row ends up with.
    EXPECT_TRUE(w.RefreshRow(1, w.LFiles->cell(1, 0)));
    EXPECT_EQ(rows(w)[1], QStringLiteral("ben/Benno"));
    EXPECT_EQ(w.LFiles->cell(1, 0), QStringLiteral("7"));
    EXPECT_EQ(w.GetGrids(true).size(), 2);
    QFile::remove(folder.child(QStringLiteral("later")).child(QStringLiteral("ben.tgrid")).nativePath());
    EXPECT_FALSE(w.RefreshRow(1, QStringLiteral("7")));   // the file gone: nothing changes
    EXPECT_EQ(rows(w)[1], QStringLiteral("ben/Benno"));
    // Reloading numbers row 0 afresh as "1", because its file can still be read.
    w.ReloadGrids();
    EXPECT_EQ(w.LFiles->cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(w.LFiles->cell(1, 0), QStringLiteral("7"));   // its file is gone, so it keeps its label
}

TEST_F(GridsWindowTest, FilesAndFoldersDroppedOnTheWindowJoinTheCollection) {
    const fw::FolderItem folder = study();
    const fw::FolderItem more = root.child(QStringLiteral("More"));
    const fw::FolderItem cara = write(more, QStringLiteral("cara.tgrid"), gridText(QStringLiteral("Cara")));
    const fw::FolderItem note = write(more, QStringLiteral("note.txt"), "not a grid");
    GridsWindow* w = GridsWindow::Construct();
    w->showWindow();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder.nativePath()), QUrl::fromLocalFile(cara.nativePath()),
                  QUrl::fromLocalFile(note.nativePath())});
    // A file manager's drag carried onto the grid list, as Qt's drag loop
    // delivers it to the widget under the pointer.
    QWidget* viewport = w->LFiles->view()->viewport();
    const QPoint at = viewport->rect().center();
    EXPECT_EQ(tvtest::dropOnto(viewport, at, data), Qt::CopyAction);
    // Rows follow the order of the URLs, the folder's grids before cara. The note is passed over
    // without an alert.
    EXPECT_EQ(rows(*w), (QStringList{QStringLiteral("anna/Anna"), QStringLiteral("ben/Ben"), QStringLiteral("cara/Cara")}));
    EXPECT_TRUE(w->XChanged);
    EXPECT_TRUE(dialogs.isEmpty());
    // The same files again add nothing; nor do they over the filled list.
    EXPECT_EQ(tvtest::dropOnto(viewport, viewport->mapFrom(w->LFiles, w->LFiles->cellRect(0, 2).center()), data),
              Qt::CopyAction);
    EXPECT_EQ(rows(*w).size(), 3);

    // The list's own rows still move by dragging: the first one chosen,
    // pressed and carried below the last.
    w->XChanged = false;
    // Supplies the drop for the drag that the mouse move below starts, so it must be set before
    // the press. It receives the rows' own data and lets them go 4 pixels under the last row, past
    // every cell, which puts the row at the end.
    fw::TestHooks::answerDrag([&](const QMimeData& rowsCarried) {
        const QRect last = w->LFiles->cellRect(2, 2);
        return tvtest::dropOnto(viewport, viewport->mapFrom(w->LFiles, QPoint(last.center().x(), last.bottom() + 4)),
                                rowsCarried, Qt::MoveAction);
    });
    // Cell rectangles are in the list's coordinates, while mouse events need the viewport's, hence
    // the mapping.
    const QPoint from = viewport->mapFrom(w->LFiles, w->LFiles->cellRect(0, 2).center());
    // Qt begins a drag once the pointer has moved by the start distance; two pixels more make sure
    // of it.
    const QPoint to = from + QPoint(0, QApplication::startDragDistance() + 2);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, from);   // the added rows are all selected: only this one
    ASSERT_EQ(w->LFiles->selCount(), 1);
    // The press waits 600 ms, longer than Qt's default double-click interval of 400 ms, as it
    // could otherwise pair with the click before it.
    QTest::mousePress(viewport, Qt::LeftButton, {}, from, 600);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    EXPECT_EQ(rows(*w), (QStringList{QStringLiteral("ben/Ben"), QStringLiteral("cara/Cara"), QStringLiteral("anna/Anna")}));
    EXPECT_TRUE(w->XChanged);
    delete w;
}

TEST_F(GridsWindowTest, ACopyForAnalysisSaysWhereItCameFrom) {
    GridsWindow* w = GridsWindow::Construct();
    w->DoOpenFolder(study());
    // Replaces the title "Study" taken from the folder; the annotation below must quote the
    // current text.
    w->DataTitle->setText(QStringLiteral("Team"));
    w->setIDFlags(2);
    // Counted beforehand, so the check looks for one window more. It also guards the call to
    // last().
    const qsizetype before = GridWindow::OpenWindows().size();
    w->OpenThisGrid(w->GetGrid(0), false);
    ASSERT_EQ(GridWindow::OpenWindows().size(), before + 1);
    const fw::Ref<Grid> copy = GridWindow::OpenWindows().last()->Document();
    EXPECT_NE(copy, w->GetGrid(0));
    // The annotation is put together from the grid's name, Anna, and the collection's title, Team,
    // and ends with a line feed.
    EXPECT_EQ(copy->Data(QStringLiteral("Annotation")).toString(),
              QStringLiteral("[COPY of Anna from TavroGrids: Team]\n"));
    EXPECT_EQ(copy->Data(QStringLiteral("Matches")).toString(), QStringLiteral("107,0,1"));
    // The copy carries the value given to setIDFlags on the collection window.
    EXPECT_EQ(copy->itsID(), 2);
    // The list's grid is not changed.
    EXPECT_EQ(w->GetGrid(0)->Data(QStringLiteral("Annotation")).toString(), QString());
    GridWindow::OpenWindows().last()->Close();
    delete w;
}

} // namespace
