// The looks and reads of a collection's grid files (a folder opened as a
// collection, a folder or a grid added to a collection open, a collection
// file's grids), held as a disk that has stopped answering holds them (the
// worker's seam): the main thread answers its events meanwhile, the box
// with Stop shows at the program's delay, and Stop gives the open up in
// words: no window opens, a window open stays as it was.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QScopeGuard>

#include "KindFiles.h"
#include "app/App.h"
#include "collection/GridFileReads.h"
#include "collection/ui/GridsWindow.h"
#include "support/HeldDiskBox.h"
#include "util/FileU.h"
#include "support/Soon.h"
#include "util/ui/RunningWork.h"
#include "util/ui/cListBox.h"

namespace {

using namespace tv;

class HeldCollectionReadsInputTest : public tvtest::KindFilesFixture {
protected:
    // The folder of grid files `names` (each of one element, its name),
    // within the test's folder.
    fw::FolderItem gridsFolder(const QString& folder, const QStringList& names) const {
        for (const QString& name : names)
            write(folder + QLatin1Char('/') + name + QStringLiteral(".tgrid"),
                  tvtest::smallGrid({name, name + QStringLiteral(" too")})->Encode(QStringLiteral("TavroGrid")).toUtf8());
        return root.child(folder);
    }
    // A collection file of two grids, the first of which was moved into a
    // folder beside the collection since it was saved: its search by length
    // and creation time lists the collection's folder, then the one within.
    fw::FolderItem movedCollection() const {
        const auto grid = [this](const QString& name) {
            return write(QStringLiteral("moved/") + name + QStringLiteral(".tgrid"),
                         tvtest::smallGrid({name, name + QStringLiteral(" too")})->Encode(QStringLiteral("TavroGrid")).toUtf8());
        };
        const fw::FolderItem alpha = grid(QStringLiteral("alpha"));
        const fw::FolderItem beta = grid(QStringLiteral("be"));
        const fw::FolderItem file = root.child(QStringLiteral("moved")).child(QStringLiteral("Moved.tgrids"));
        write(QStringLiteral("moved/Moved.tgrids"),
              ("\tS\t0\tMoved\t2\t1.0\t\nG\t2\n" + FileU::GetFID(alpha, file) + "\n" + FileU::GetFID(beta, file) + "\n")
                  .toUtf8());
        EXPECT_TRUE(QDir().mkpath(pathOf(QStringLiteral("moved/inner"))));
        EXPECT_TRUE(QDir().rename(alpha.nativePath(), pathOf(QStringLiteral("moved/inner/alpha.tgrid"))));
        return file;
    }
    // The collection windows open.
    static QList<GridsWindow*> collections() {
        QList<GridsWindow*> found;
        for (fw::Window* w : fw::Window::windows())
            if (auto* g = dynamic_cast<GridsWindow*>(w))
                found << g;
        return found;
    }
    static QByteArray bytesOf(const fw::FolderItem& file) {
        QFile f(file.nativePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // The names of a collection's grids, in its rows' order.
    static QStringList rowNames(GridsWindow* w) {
        QStringList names;
        for (int row = 0; row < w->LFiles->rowCount(); ++row)
            names << w->LFiles->cell(row, 1);
        return names;
    }
};

// Each look and read of the walk of a folder opened as a collection, of a
// folder or a grid added to one open, and of a collection file's grids, held by its
// disk: Stop opens nothing (the window open keeps its rows, its title and
// its state) and says why; the work, let go, changes nothing later; the
// same open once the disk answers takes the grids in the folder's order.
TEST_F(HeldCollectionReadsInputTest, AHeldLookOrReadOfTheGridsIsStoppedInItsBoxAndChangesNothing) {
    const fw::FolderItem grids = gridsFolder(QStringLiteral("grids"), {QStringLiteral("Cara"), QStringLiteral("Ann")});
    write(QStringLiteral("grids/inner/Ben.tgrid"),
          tvtest::smallGrid({QStringLiteral("Ben"), QStringLiteral("Bo")})->Encode(QStringLiteral("TavroGrid")).toUtf8());
    const fw::FolderItem first = gridsFolder(QStringLiteral("first"), {QStringLiteral("Dan")});
    const fw::FolderItem team = teamCollection();
    const fw::FolderItem ann = grids.child(QStringLiteral("Ann.tgrid"));
    const fw::FolderItem moved = movedCollection();
    const auto look = [](const char* name) { return GridFileReads::lookName(QString::fromLatin1(name)); };
    enum class Way { OpenFolder, AddGrids, AddGrid, OpenCollection };
    const QString stopped = QStringLiteral("the open was stopped: nothing was opened");
    const struct {
        const char* name;
        Way way;
        QString held;   // the look held: the work of the box's line, or a look by its name
        int nth;        // which of the works so named (0: every one)
        const fw::FolderItem& opened;
        QStringList rows;   // once the disk answers
    } rows[] = {
        {"a folder opened, its walk before it began", Way::OpenFolder, TavroApp::OpeningInWords(grids), 2, grids,
         {"Ann", "Cara", "Ben"}},
        {"a folder opened, the look at what it is", Way::OpenFolder, look("what it is"), 0, grids,
         {"Ann", "Cara", "Ben"}},
        {"a folder opened, the list of its entries", Way::OpenFolder, look("the folder's entries"), 1, grids,
         {"Ann", "Cara", "Ben"}},
        {"a folder opened, the list of a folder within", Way::OpenFolder, look("the folder's entries"), 2, grids,
         {"Ann", "Cara", "Ben"}},
        {"a folder opened, the look at what an entry is", Way::OpenFolder, look("what an entry is"), 2, grids,
         {"Ann", "Cara", "Ben"}},
        {"a folder opened, the read of its second grid", Way::OpenFolder, look("a grid's read"), 2, grids,
         {"Ann", "Cara", "Ben"}},
        {"a folder added to a collection, the read of a grid", Way::AddGrids, look("a grid's read"), 1, grids,
         {"Dan", "Ann", "Cara", "Ben"}},
        {"a folder added to a collection, the list of its entries", Way::AddGrids, look("the folder's entries"), 1,
         grids, {"Dan", "Ann", "Cara", "Ben"}},
        {"a grid added to a collection, its read", Way::AddGrid, look("a grid's read"), 1, ann, {"Dan", "Ann"}},
        {"a collection file, the read of its second grid", Way::OpenCollection, look("a grid's read"), 2, team,
         {"alpha", "beta"}},
        {"a collection file, the look at its first grid's place", Way::OpenCollection, look("a grid's place"), 1,
         team, {"alpha", "beta"}},
        {"a collection file, the look at its second grid's place", Way::OpenCollection, look("a grid's place"), 2,
         team, {"alpha", "beta"}},
        {"a moved grid's search, the look at the folder it searches", Way::OpenCollection, look("a grid's place"), 3,
         moved, {"alpha", "be"}},
        {"a moved grid's search, the list of the collection's folder", Way::OpenCollection,
         look("the search's folder entries"), 1, moved, {"alpha", "be"}},
        {"a moved grid's search, the list of a folder within", Way::OpenCollection,
         look("the search's folder entries"), 2, moved, {"alpha", "be"}},
    };
    // The folder or file chosen in the collection's chooser, or opened.
    const auto openThatWay = [this](Way way, const fw::FolderItem& opened, GridsWindow* into) {
        if (way == Way::OpenFolder || way == Way::OpenCollection) {
            App().OpenFile(opened);
            return;
        }
        chooseFile(opened.nativePath());
        KClick* button = way == Way::AddGrids ? into->AddGridsBut : into->AddGridBut;
        activate(into);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto closed = qScopeGuard([] { closeAll(); });
        GridsWindow* open = nullptr;
        if (row.way == Way::AddGrids || row.way == Way::AddGrid) {
            App().OpenFile(first);
            ASSERT_EQ(collections().size(), 1);
            open = collections()[0];
            open->XChanged = false;
        }
        const QList<fw::Window*> windowsBefore = fw::Window::windows();
        const QStringList rowsBefore = open ? rowNames(open) : QStringList();
        const QString titleBefore = open ? open->DataTitle->text() : QString();
        shown.clear();
        {
            const tvtest::HeldLooks held(row.held, row.nth);
            clickInDialog(QStringLiteral("okBtn"));
            {
                const tvtest::StopClicker clicker;
                openThatWay(row.way, row.opened, open);
                ASSERT_EQ(clicker.texts(), QStringList{TavroApp::OpeningInWords(row.opened)});
                EXPECT_GE(clicker.shownAfterMs().value(0), RunningWork::boxAfterMs()) << "the box showed before its delay";
                // The clicker's timer, every 10 ms, came in while the look was held.
                EXPECT_GT(clicker.ticks(), RunningWork::boxAfterMs() / 10 / 4);
            }
            EXPECT_TRUE(held.held());
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].heading, QStringLiteral("\"%1\" cannot be opened").arg(row.opened.name()));
            EXPECT_TRUE(shown[0].description.contains(stopped)) << qPrintable(shown[0].description);
            EXPECT_EQ(tvtest::shownDiskBox(), nullptr);
            EXPECT_EQ(fw::Window::windows(), windowsBefore);
            if (open) {
                EXPECT_EQ(rowNames(open), rowsBefore);
                EXPECT_EQ(open->DataTitle->text(), titleBefore);
                EXPECT_FALSE(open->XChanged);
            }
            // Let go, the work's answer changes nothing later.
            held.release();
            for (int i = 0; i < 20; ++i)
                QTest::qWait(10);
            EXPECT_EQ(fw::Window::windows(), windowsBefore);
            if (open) {
                EXPECT_EQ(rowNames(open), rowsBefore);
            }
        }
        // Once the disk answers, the same open takes the grids.
        openThatWay(row.way, row.opened, open);
        QList<GridsWindow*> now = collections();
        ASSERT_EQ(now.size(), 1);
        EXPECT_EQ(rowNames(now[0]), row.rows);
    }
}

// The grids of a folder are read in one job whose one box tells how far the
// walk is on its bar: held at the fifth of eight grids, the box is the only
// one shown, its bar at half way; Stop opens nothing.
TEST_F(HeldCollectionReadsInputTest, AFolderOfManyGridsIsReadInOneJobWhoseBoxTellsHowFarItIs) {
    QStringList names;
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("G%1").arg(i);
    const fw::FolderItem many = gridsFolder(QStringLiteral("many"), names);
    const QList<fw::Window*> windowsBefore = fw::Window::windows();
    const tvtest::HeldLooks held(GridFileReads::lookName(QStringLiteral("a grid's read")), 5);
    clickInDialog(QStringLiteral("okBtn"));
    QStringList lines;
    QList<int> bars;   // each box's bar's value, -1 for none shown
    QPointer<fw::RunningBox> seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        fw::RunningBox* box = tvtest::shownDiskBox();
        if (!box || box == seen)
            return;
        seen = box;
        lines << box->text();
        const QProgressBar* bar = box->findChild<QProgressBar*>();
        bars << (bar && bar->isVisible() ? bar->value() : -1);
        QTest::mouseClick(box->stopButton(), Qt::LeftButton);
    });
    look.start(10);
    App().OpenFile(many);
    look.stop();
    EXPECT_TRUE(held.held());
    EXPECT_EQ(lines, QStringList{TavroApp::OpeningInWords(many)});
    EXPECT_EQ(bars, QList<int>{50});
    EXPECT_EQ(fw::Window::windows(), windowsBefore);
}

// The questions of a collection's missing grids are asked on the main
// thread between the search's stretches on the worker: held at the first
// look after the first chooser (the stretch that leads to the next
// question), the main thread answers its events; let go, "Another grid is
// missing" names the next missing grid, and the rows keep the file's order.
TEST_F(HeldCollectionReadsInputTest, AMissingGridsQuestionIsAskedOnceTheStretchBeforeItWasLetGo) {
    const fw::FolderItem team = teamCollection();
    const fw::FolderItem alpha = root.child(QStringLiteral("study")).child(QStringLiteral("alpha.tgrid"));
    const fw::FolderItem beta = root.child(QStringLiteral("study")).child(QStringLiteral("beta.tgrid"));
    const fw::FolderItem file = root.child(QStringLiteral("study")).child(QStringLiteral("Gaps.tgrids"));
    // Two grids that were never there (of a length and time no file has),
    // each before one that is.
    const auto gone = [&](const char* name) {
        return alpha.parent().urlPath() + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".tgrid  7 0 0");
    };
    write(QStringLiteral("study/Gaps.tgrids"),
          ("\tS\t0\tGaps\t4\t1.0\t\nG\t4\n" + gone("gone1") + "\n" + FileU::GetFID(alpha, file) + "\n" + gone("gone2")
           + "\n" + FileU::GetFID(beta, file) + "\n")
              .toUtf8());
    ASSERT_TRUE(team.exists());
    struct Hold {
        std::atomic<bool> chosenOnce{false};
        std::mutex lock;
        std::condition_variable changed;
        bool held = false, released = false;
    };
    const auto hold = std::make_shared<Hold>();
    const QString placeLook = GridFileReads::lookName(QStringLiteral("a grid's place"));
    fw::DiskWorker::beforeWorkForTests = [hold, placeLook](const QString& what) {
        if (what != placeLook || !hold->chosenOnce)
            return;
        std::unique_lock<std::mutex> lock(hold->lock);
        if (hold->held)
            return;
        hold->held = true;
        hold->changed.notify_all();
        hold->changed.wait(lock, [&] { return hold->released; });
    };
    const auto letGo = [hold] {
        {
            const std::lock_guard<std::mutex> lock(hold->lock);
            hold->released = true;
        }
        hold->changed.notify_all();
    };
    const auto unhook = qScopeGuard([letGo] {
        letGo();
        fw::DiskWorker::beforeWorkForTests = nullptr;
        closeAll();
    });
    QStringList asked;   // the choosers' prompts
    for (int i = 0; i < 2; ++i)
        fw::TestHooks::answerFileDialog([&asked, hold](const fw::FileDialogRequest& r) {
            asked << r.prompt;
            hold->chosenOnce = true;
            return QString();
        });
    // While held, the main thread answers its events; then the worker goes on.
    int ticks = 0;
    bool heldSeen = false, askedWhileHeld = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        {
            const std::lock_guard<std::mutex> lock(hold->lock);
            if (!hold->held || hold->released)
                return;
        }
        heldSeen = true;
        askedWhileHeld = askedWhileHeld || !shown.isEmpty() || asked.size() != 1;
        if (++ticks == 5)
            letGo();
    });
    look.start(10);
    clickInDialog(QStringLiteral("okButton"));
    clickInDialog(QStringLiteral("okBtn"));   // the alert that grids are missing
    App().OpenFile(file);
    look.stop();
    EXPECT_TRUE(heldSeen);
    EXPECT_FALSE(askedWhileHeld) << "a question came while its stretch was held";
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].kind, QStringLiteral("Confirm"));
    EXPECT_EQ(shown[0].heading, QStringLiteral("Another grid is missing: gone2"));
    EXPECT_EQ(shown[1].description, QStringLiteral("2 out of 4 grids found"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Select the grid file: gone1"), QStringLiteral("Select the grid file: gone2")}));
    const QList<GridsWindow*> now = collections();
    ASSERT_EQ(now.size(), 1);
    EXPECT_EQ(rowNames(now[0]), (QStringList{QStringLiteral("gone1"), QStringLiteral("alpha"), QStringLiteral("gone2"),
                                             QStringLiteral("beta")}));
}

// The stretch of the search after the user picked a missing grid's file
// (the look at the file picked, the list of the folders beside it, where
// the next missing grid is then found by its name), held by its disk: Stop
// opens nothing and says why; once the disk answers, the same open takes
// the grid picked and the one found beside it.
TEST_F(HeldCollectionReadsInputTest, AHeldLookAfterAMissingGridWasPickedIsStoppedInItsBox) {
    const fw::FolderItem team = teamCollection();
    const fw::FolderItem alpha = root.child(QStringLiteral("study")).child(QStringLiteral("alpha.tgrid"));
    const fw::FolderItem file = root.child(QStringLiteral("picks")).child(QStringLiteral("Picks.tgrids"));
    // Neither is where it was (nor of a length and time any file has): the
    // first is asked for, the second then found by its name beside the
    // file picked.
    const auto gone = [&](const char* path) {
        return root.urlPath() + QLatin1Char('/') + QString::fromLatin1(path) + QStringLiteral("  7 0 0");
    };
    write(QStringLiteral("picks/Picks.tgrids"),
          ("\tS\t0\tPicks\t2\t1.0\t\nG\t2\n" + gone("gone/gone1.tgrid") + "\n" + gone("other/beta.tgrid") + "\n").toUtf8());
    ASSERT_TRUE(team.exists());
    const struct {
        const char* name;
        const char* look;
        int nth;   // which of the looks so named since the pick
    } rows[] = {
        {"the look at the file picked", "a grid's place", 1},
        {"the list of the folders beside it", "the search's folder entries", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto closed = qScopeGuard([] { closeAll(); });
        const QList<fw::Window*> windowsBefore = fw::Window::windows();
        shown.clear();
        // Counted from the chooser's answer on.
        const auto picked = std::make_shared<std::atomic<bool>>(false);
        fw::TestHooks::answerFileDialog([picked, alpha](const fw::FileDialogRequest&) {
            *picked = true;
            return alpha.nativePath();
        });
        {
            const tvtest::HeldLooks held(GridFileReads::lookName(QString::fromLatin1(row.look)), 0);
            const auto seam = fw::DiskWorker::beforeWorkForTests;
            auto seen = std::make_shared<std::atomic<int>>(0);
            fw::DiskWorker::beforeWorkForTests = [seam, picked, seen, nth = row.nth,
                                                  line = GridFileReads::lookName(QString::fromLatin1(row.look))](
                                                     const QString& what) {
                if (what == line && *picked && ++*seen == nth)
                    seam(what);
            };
            clickInDialog(QStringLiteral("okBtn"));
            {
                const tvtest::StopClicker clicker;
                App().OpenFile(file);
                ASSERT_EQ(clicker.texts(), QStringList{TavroApp::OpeningInWords(file)});
            }
            EXPECT_TRUE(held.held());
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].heading, QStringLiteral("\"Picks.tgrids\" cannot be opened"));
            EXPECT_TRUE(shown[0].description.contains(QStringLiteral("the open was stopped: nothing was opened")))
                << qPrintable(shown[0].description);
            EXPECT_EQ(fw::Window::windows(), windowsBefore);
        }
        // Once the disk answers, the same open takes both grids.
        fw::TestHooks::answerFileDialog(alpha.nativePath());
        App().OpenFile(file);
        const QList<GridsWindow*> now = collections();
        ASSERT_EQ(now.size(), 1);
        EXPECT_EQ(rowNames(now[0]), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    }
}

// A collection's Save looks at its grids' files on a worker before it
// writes: held by their disk, Stop writes nothing and says so, the window
// keeping its changes; the keep (as at the program's end) waits no longer
// than the box's delay for the same looks, and then names each grid as it
// was last known, which is what the looks give for files that did not
// change. The disk answering, the Save writes the collection.
TEST_F(HeldCollectionReadsInputTest, HeldLooksAtTheGridsStopASaveAndLeaveTheKeepAsLastKnown) {
    const fw::FolderItem team = teamCollection();
    const QByteArray saved = bytesOf(team);
    App().OpenFile(team);
    ASSERT_EQ(collections().size(), 1);
    GridsWindow* w = collections()[0];
    const auto closed = qScopeGuard([] { closeAll(); });
    const QString identifierLook = GridFileReads::lookName(QStringLiteral("a grid's identifier"));
    // The body's grid identifiers (the window's place may move as it is
    // brought to the front).
    QString leftOut;
    const auto identifiersKept = [&] {
        QStringList found;
        for (const QString& line : w->EncodeAsItStands(leftOut).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("file://")))
                found << line;
        return found;
    };
    const QStringList answered = identifiersKept();
    ASSERT_EQ(answered.size(), 2);

    const struct {
        const char* name;
        int nth;   // which grid's look is held
    } rows[] = {{"the first grid's look", 1}, {"the second grid's look", 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        {
            const tvtest::HeldLooks held(identifierLook, row.nth);
            EXPECT_EQ(identifiersKept(), answered);
            EXPECT_TRUE(held.held());
        }
        w->XChanged = true;
        shown.clear();
        {
            const tvtest::HeldLooks held(identifierLook, row.nth);
            clickInDialog(QStringLiteral("okBtn"));
            {
                const tvtest::StopClicker clicker;
                activate(w);
                QWidget* focused = QApplication::focusWidget();
                QTest::keyClick(focused ? focused : static_cast<QWidget*>(w), Qt::Key_S, Qt::ControlModifier);
                ASSERT_EQ(clicker.texts().size(), 1);
                EXPECT_TRUE(clicker.texts()[0].startsWith(QStringLiteral("Looking at the grids of")))
                    << qPrintable(clicker.texts()[0]);
                EXPECT_GE(clicker.shownAfterMs().value(0), RunningWork::boxAfterMs()) << "the box showed before its delay";
            }
            EXPECT_TRUE(held.held());
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].heading, QStringLiteral("\"%1\" was not saved").arg(team.name()));
            EXPECT_TRUE(shown[0].description.contains(QStringLiteral("Nothing was written")))
                << qPrintable(shown[0].description);
            EXPECT_TRUE(w->XChanged);
            EXPECT_EQ(bytesOf(team), saved);
            held.release();
            for (int i = 0; i < 20; ++i)
                QTest::qWait(10);
            EXPECT_EQ(bytesOf(team), saved);
        }
    }
    shown.clear();
    activate(w);
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : static_cast<QWidget*>(w), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(w->XChanged);
    EXPECT_TRUE(bytesOf(team).contains("beta.tgrid"));
}

} // namespace
