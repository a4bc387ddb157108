// A collection's batch of single-grid analyses as the user meets it: the
// program stays answered between grids, the box with Stop shows after its
// delay, Stop and a signal that ends the program end the batch with the
// windows opened so far kept and no more opened, and a batch of a few
// hundred windows asks first.
#include <functional>

#include <QProgressBar>
#include <QTimer>

#include "InputFixture.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/Application.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/RunningBox.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "net/ui/MapWindow.h"
#include "text/ui/KClick.h"

namespace {

using namespace tv;

class GridsBatchInputTest : public tvtest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // The analyses draw into net windows.
        savedNetWindow_ = MapWindow::Construct;
        MapWindow::Install();
        w = GridsWindow::Construct();
        w->showWindow();
    }
    void TearDown() override {
        GridsWindow::SetBatchBoxAfterMs(1000);
        fw::Application::setTerminationSignalledForTests(false);
        delete w;
        closeAll();
        MapWindow::Construct = savedNetWindow_;
        InputFixture::TearDown();
    }

    // `count` grids of three elements and two constructs; only the synopsis
    // ticked, so that each grid opens one window.
    void addGrids(int count) {
        for (int g = 0; g < count; ++g) {
            auto grid = tvtest::smallGrid({"Ann", "Ben", "Cara"});
            grid->setData(QStringLiteral("Name"), QStringLiteral("G%1").arg(g));
            w->AddGrid(grid, -1, QString());
        }
        w->CountSame();
        w->Update(1);
        w->BatRidiRere->setValue(false);
        w->BatFocus->setValue(false);
        w->BatDisplay->setValue(false);
        w->BatSynopsis->setValue(true);
    }
    // The windows the batch opened, closed; the collection's stays.
    static void closeAnalyses() {
        for (fw::Window* window : fw::Window::windows())
            if (dynamic_cast<MapWindow*>(window))
                window->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The windows the batch opened.
    static int analysisWindows() {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<MapWindow*>(top); window && !window->isHidden())
                ++n;
        return n;
    }
    static fw::RunningBox* shownBox() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = dynamic_cast<fw::RunningBox*>(top); box && box->isVisible())
                return box;
        return nullptr;
    }
    static fw::RunningBox* anyBox() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = dynamic_cast<fw::RunningBox*>(top))
                return box;
        return nullptr;
    }
    // Analyze pressed; `meanwhile` runs from the event loop at the first
    // turn between grids where `ready` holds (a timer of the program's,
    // which fires only when the batch lets events through), once.
    void runBatch(const std::function<bool()>& ready, const std::function<void()>& meanwhile) {
        QTimer timer;
        bool done = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (done || !ready())
                return;
            done = true;
            meanwhile();
        });
        timer.start(0);
        QTest::mouseClick(w->BatchBut, Qt::LeftButton, {}, w->BatchBut->rect().center());
        timer.stop();
        EXPECT_TRUE(done) << "no event came through during the batch";
    }

    GridsWindow* w = nullptr;

private:
    std::function<MapWindow*()> savedNetWindow_;
};

// Before its delay the box is not shown and the user's input waits, but a
// timer fires between grids: the program is answered while the batch runs,
// and a batch left alone opens every window.
TEST_F(GridsBatchInputTest, TheEventLoopIsAnsweredBetweenGridsAndAnUnstoppedBatchOpensEveryWindow) {
    constexpr int kGrids = 12;
    addGrids(kGrids);
    GridsWindow::SetBatchBoxAfterMs(60 * 60 * 1000);
    int openedThen = -1;
    bool boxThen = true;
    runBatch([] { return analysisWindows() > 0; },
             [&] {
                 openedThen = analysisWindows();
                 boxThen = shownBox() != nullptr;
             });
    EXPECT_GT(openedThen, 0);
    EXPECT_LT(openedThen, kGrids) << "the timer fired only after the batch";
    EXPECT_FALSE(boxThen);
    EXPECT_EQ(analysisWindows(), kGrids);
    EXPECT_EQ(anyBox(), nullptr);
    EXPECT_TRUE(shown.isEmpty()) << "a batch of a few windows asks nothing";
}

// The box shows with its bar and Stop; a click on Stop, a signal that ends
// the program seen at the batch's next turn (its handler's mark), or the
// end the signal then asks for from the event loop (which, while a box
// lives, stops its work and comes once the box is gone), shown box or not,
// ends the batch at once: the windows opened stay, none is opened after,
// and the end that follows keeps the unsaved work.
TEST_F(GridsBatchInputTest, StopOrTheProgramsEndEndsTheBatchWithTheWindowsSoFarKept) {
    enum class End { Stop, SignalSeen, EndAsked, EndAskedBeforeTheBox };
    const struct {
        const char* name;
        End end;
    } rows[] = {
        {"Stop clicked in the box", End::Stop},
        {"a signal seen while the box shows", End::SignalSeen},
        {"the signal's end asked while the box shows", End::EndAsked},
        {"the signal's end asked before the box shows", End::EndAskedBeforeTheBox},
    };
    constexpr int kGrids = 40;
    addGrids(kGrids);
    // The collection holds the user's work, as a collection being made does.
    w->XChanged = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAnalyses();
        ASSERT_EQ(analysisWindows(), 0);
        const bool before = row.end == End::EndAskedBeforeTheBox;
        GridsWindow::SetBatchBoxAfterMs(before ? 60 * 60 * 1000 : 0);
        int openedThen = -1, openedAtTheEnd = -1;
        bool ended = false;
        QList<fw::FolderItem> kept;
        runBatch([&] { return analysisWindows() >= 2 && (before || shownBox()); },
                 [&] {
                     openedThen = analysisWindows();
                     fw::RunningBox* box = shownBox();
                     EXPECT_EQ(box == nullptr, before);
                     if (box) {
                         auto* bar = box->findChild<QProgressBar*>();
                         ASSERT_NE(bar, nullptr);
                         EXPECT_GT(bar->value(), 0);
                         EXPECT_LT(bar->value(), 100);
                     }
                     if (row.end == End::Stop)
                         QTest::mouseClick(box->stopButton(), Qt::LeftButton);
                     else if (row.end == End::SignalSeen)
                         fw::Application::setTerminationSignalledForTests(true);
                     else
                         EXPECT_TRUE(fw::RunningBox::stopAllThen([&] {
                             ended = true;
                             openedAtTheEnd = analysisWindows();
                             kept = App().KeepUnsavedWork();
                         }));
                 });
        fw::Application::setTerminationSignalledForTests(false);
        EXPECT_GE(openedThen, 2);
        EXPECT_LT(openedThen, kGrids);
        EXPECT_EQ(analysisWindows(), openedThen) << "windows were opened after the batch was ended";
        EXPECT_EQ(anyBox(), nullptr);
        if (row.end == End::EndAsked || row.end == End::EndAskedBeforeTheBox) {
            for (int i = 0; i < 2000 && !ended; ++i)
                QTest::qWait(5);
            ASSERT_TRUE(ended) << "the end never came";
            EXPECT_EQ(openedAtTheEnd, openedThen);
            EXPECT_EQ(kept.size(), 1) << "the collection's work was not kept";
        }
    }
}

// Past a few hundred windows the batch says how many it will open: Cancel
// opens nothing; Open goes on (stopped here after a few).
TEST_F(GridsBatchInputTest, ABatchOfManyWindowsAsksFirst) {
    // 101 grids, every analysis ticked: four windows a grid.
    addGrids(101);
    w->BatRidiRere->setValue(true);
    w->BatFocus->setValue(true);
    w->BatDisplay->setValue(true);
    for (const char* button : {"cancelBtn", "okButton"}) {
        SCOPED_TRACE(button);
        closeAnalyses();
        shown.clear();
        GridsWindow::SetBatchBoxAfterMs(0);
        clickInDialog(QString::fromLatin1(button));
        const bool open = QByteArray(button) == "okButton";
        bool stopped = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (fw::RunningBox* box = shownBox(); box && !stopped) {
                stopped = true;
                QTest::mouseClick(box->stopButton(), Qt::LeftButton);
            }
        });
        timer.start(0);
        QTest::mouseClick(w->BatchBut, Qt::LeftButton, {}, w->BatchBut->rect().center());
        timer.stop();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].heading, QStringLiteral("Open 404 windows?"));
        EXPECT_EQ(stopped, open);
        if (open) {
            EXPECT_GE(analysisWindows(), 1);
            EXPECT_LT(analysisWindows(), 404);
        } else {
            EXPECT_EQ(analysisWindows(), 0);
        }
        EXPECT_EQ(anyBox(), nullptr);
    }
}

} // namespace
