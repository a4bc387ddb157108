// A collection's batch of single-grid analyses as the user meets it: the
// program stays answered between grids, the box with Stop shows after its
// delay, Stop and a signal that ends the program end the batch with the
// windows opened so far kept and no more opened, and a batch of a few
// hundred windows asks first, saying what they would take; past the
// machine's memory it offers the reports in one document a kind. A screen
// reader hears the box, not the windows the batch opens meanwhile.
#include <functional>
#include <thread>
#include <chrono>
#include <atomic>
#include <vector>

#include <QAccessible>
#include <QAccessibleEvent>

#include <QProgressBar>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include "InputFixture.h"
#include "RunningBoxes.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/core/Clock.h"
#include "framework/core/MemoryBudget.h"
#include "framework/core/MemoryReserve.h"
#include "framework/gui/Application.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/RunningBox.h"
#include "framework/gui/UnheardWindows.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "net/ui/MapWindow.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPackedPicture.h"
#include "text/ui/KClick.h"
#include "util/ui/RunningWork.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"

namespace {

using namespace tv;
using tvtest::anyBox;
using tvtest::shownBox;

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
        GridsWindow::BatchMemorySeen = nullptr;
        GridsWindow::BatchDocumentsSeen = nullptr;
        GridsWindow::BatchGridDone = nullptr;
        fw::setOutOfMemoryKeeper(nullptr);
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
            if (dynamic_cast<MapWindow*>(window) || dynamic_cast<FWindow*>(window))
                window->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The nets and documents the batch opened that show.
    static int shownOutputWindows() {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((dynamic_cast<MapWindow*>(top) || dynamic_cast<FWindow*>(top)) && top->isVisible())
                ++n;
        return n;
    }
    // The nets and documents the batch opened that show on the screen (the
    // display's window of each shown), and those shown only as far as the
    // program goes.
    static int onScreenOutputWindows() {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((dynamic_cast<MapWindow*>(top) || dynamic_cast<FWindow*>(top)) && top->isVisible() &&
                top->windowHandle() && top->windowHandle()->isVisible())
                ++n;
        return n;
    }
    static int offScreenOutputWindows() { return shownOutputWindows() - onScreenOutputWindows(); }
    // The windows the batch opened.
    static int analysisWindows() {
        int n = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = dynamic_cast<MapWindow*>(top); window && !window->isHidden())
                ++n;
        return n;
    }
    // Analyze pressed; `meanwhile` runs from the event loop at the first
    // turn between grids where `ready` holds (a timer of the program's,
    // which fires only when the batch lets events through), once.
    void runBatch(const std::function<bool()>& ready, const std::function<void()>& meanwhile) {
        EXPECT_TRUE(tvtest::meanwhileOnce(
            [this] { QTest::mouseClick(w->BatchBut, Qt::LeftButton, {}, w->BatchBut->rect().center()); }, ready,
            meanwhile))
            << "no event came through during the batch";
    }

    // Analyze pressed, and Stop once the box shows after the batch's
    // question (the box of the first grid's measure, before it, is left):
    // whether it showed.
    bool analyzeStoppedAtTheBox() {
        bool stopped = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (fw::RunningBox* box = shownBox(); box && !stopped && !shown.isEmpty()) {
                stopped = true;
                QTest::mouseClick(box->stopButton(), Qt::LeftButton);
            }
        });
        timer.start(0);
        QTest::mouseClick(w->BatchBut, Qt::LeftButton, {}, w->BatchBut->rect().center());
        timer.stop();
        return stopped;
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

// Memory runs out again and again in the batch's analysis: each failure's
// report is an alert queued behind the one that shows, so alerts stand one
// over another above the batch's box, each in a loop of its own that no
// user answers. A signal that ends the program then ends every one of
// those loops, opens no alert after it, stops the batch and keeps the
// work; and a box whose work is gone (nothing polls it ever again) holds
// the end no longer than its grace.
TEST_F(GridsBatchInputTest, ASignalUnderStackedAlertsEndsTheBatchAndKeepsTheWork) {
    enum class Box { TheBatchs, AndOneWhoseWorkIsGone };
    const struct {
        const char* name;
        Box box;
    } rows[] = {{"alerts stacked over the batch's box", Box::TheBatchs},
                {"and a box whose work is gone", Box::AndOneWhoseWorkIsGone}};
    constexpr int kGrids = 40;
    constexpr int kFailures = 6;
    addGrids(kGrids);
    w->XChanged = true;
    GridsWindow::SetBatchBoxAfterMs(0);
    fw::Application::setEndGracesForTests(300, 1000);
    const auto undo = qScopeGuard([] {
        fw::Application::setEndGracesForTests(2000, 1000);
        fw::Application::undoEndForTests();
        fw::TestHooks::reset();
    });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAnalyses();
        int standing = 0, deepest = 0, afterTheSignal = 0, openedThen = -1;
        bool signalled = false, ended = false, leftStanding = false;
        QList<fw::FolderItem> kept;
        // An alert as a user who is not there leaves it: up, in a loop of
        // its own, until something ends that loop.
        for (int i = 0; i < kFailures; ++i)
            fw::TestHooks::answerModal([&](fw::Window& alert) {
                if (signalled)
                    ++afterTheSignal;
                deepest = std::max(deepest, ++standing);
                QEventLoop loop;
                QTimer giveUp;
                giveUp.setSingleShot(true);
                QObject::connect(&giveUp, &QTimer::timeout, &loop, [&] {
                    leftStanding = true;
                    loop.quit();
                });
                giveUp.start(tvtest::kSoonCeiling);
                loop.exec();
                --standing;
                alert.hide();
            });
        std::optional<fw::RunningBox> gone;
        QTimer signal;
        QObject::connect(&signal, &QTimer::timeout, [&] {
            if (signalled || standing < 3)
                return;
            signalled = true;
            openedThen = analysisWindows();
            fw::Application::setTerminationSignalledForTests(true);
            fw::Application::endWithoutQuestionsThen([&] {
                fw::Application::endWork([&] {
                    ended = true;
                    kept = App().KeepUnsavedWork();
                });
            });
        });
        runBatch([&] { return analysisWindows() >= 2 && shownBox(); },
                 [&] {
                     if (row.box == Box::AndOneWhoseWorkIsGone)
                         gone.emplace(QStringLiteral("Left behind\u2026"), [] {});
                     // Each failure's report, as the program queues it.
                     for (int i = 0; i < kFailures; ++i)
                         QMetaObject::invokeMethod(
                             qApp,
                             [] {
                                 App().Event_UnhandledException(fw::RuntimeException(
                                     QStringLiteral("There was not enough memory for what was asked.")));
                             },
                             Qt::QueuedConnection);
                     signal.start(5);
                 });
        EXPECT_SOON(ended);
        signal.stop();
        EXPECT_TRUE(signalled) << "the alerts never stood three deep";
        EXPECT_GE(deepest, 3);
        EXPECT_EQ(standing, 0);
        EXPECT_FALSE(leftStanding) << "an alert's loop went on after the signal";
        EXPECT_EQ(afterTheSignal, 0) << "an alert opened after the signal";
        EXPECT_EQ(analysisWindows(), openedThen) << "windows were opened after the end began";
        ASSERT_EQ(kept.size(), 1) << "the collection's work was not kept";
        gone.reset();
        QCoreApplication::processEvents();
        fw::Application::setTerminationSignalledForTests(false);
        fw::Application::undoEndForTests();
        fw::TestHooks::reset();
        QFile::remove(kept[0].nativePath());
    }
}

// One analysis of the batch holds the program no longer than a poll: its
// computation runs while the events are answered (a timer of the
// program's fires while Focus's is held unfinished), its drawing looks at
// them between its steps, and a Stop in either ends the batch there, the
// window that analysis was making gone and the first grid's kept.
TEST_F(GridsBatchInputTest, AStopWithinAnAnalysisEndsItThereAndKeepsTheWindowsBefore) {
    enum class Within { Computation, Drawing };
    const struct {
        const char* name;
        Within within;
    } rows[] = {{"while it computes", Within::Computation}, {"while it draws", Within::Drawing}};
    addGrids(2);
    w->BatSynopsis->setValue(false);
    w->BatFocus->setValue(true);
    GridsWindow::SetBatchBoxAfterMs(0);
    // The program's clock, which a computation can move on: the drawing
    // after it looks at the events once some hundredths have passed.
    std::atomic<std::int64_t> aheadUs{0};
    const double base = fw::Clock::microseconds();
    const auto started = std::chrono::steady_clock::now();
    const fw::Clock::Override clock({[&] {
                                         return base + double(aheadUs.load()) +
                                                std::chrono::duration<double, std::micro>(
                                                    std::chrono::steady_clock::now() - started)
                                                    .count();
                                     },
                                     {}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAnalyses();
        const QList<fw::Window*> before = fw::Window::windows();
        // The second grid's computation, once it has returned, waits on its
        // thread for the stop (Computation), or moves the clock on so that
        // its drawing's first step looks at the events (Drawing: they are
        // looked at every few hundredths of a second).
        std::atomic<int> computed{0};
        std::atomic<bool> released{false};
        bool stopClicked = false, timerWhileHeld = false;
        RunningWork::afterComputeForTests = [&] {
            if (++computed != 2)
                return;
            if (row.within == Within::Drawing)
                aheadUs += 100'000;
            else
                while (!released.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        const auto stop = [&] {
            if (fw::RunningBox* box = shownBox(); box && !stopClicked) {
                stopClicked = true;
                QTest::mouseClick(box->stopButton(), Qt::LeftButton);
            }
        };
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (row.within != Within::Computation || computed.load() < 2 || stopClicked)
                return;
            timerWhileHeld = true;
            stop();
            released = true;
        });
        timer.start(0);
        RunningWork::onEventsForTests = [&](QWidget&) {
            if (row.within == Within::Drawing && computed.load() == 2)
                stop();
        };
        const auto restore = qScopeGuard([&] {
            released = true;
            RunningWork::afterComputeForTests = nullptr;
            RunningWork::onEventsForTests = nullptr;
        });
        QTest::mouseClick(w->BatchBut, Qt::LeftButton, {}, w->BatchBut->rect().center());
        released = true;
        timer.stop();
        EXPECT_TRUE(stopClicked) << "no box to stop within the second analysis";
        if (row.within == Within::Computation) {
            EXPECT_TRUE(timerWhileHeld) << "no timer fired while the analysis computed";
        }
        EXPECT_EQ(analysisWindows(), 1) << "the first grid's window kept, none of the second";
        EXPECT_EQ(fw::Window::windows().size(), before.size() + 1);
        EXPECT_EQ(anyBox(), nullptr);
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
        int shownDuringTheQuestion = -1;
        // The first grid's four windows, measured: made and drawn, none of
        // them on the screen.
        int measuredOffScreen = -1, measuredOnScreen = -1;
        GridsWindow::BatchMemorySeen = [&](std::optional<std::int64_t>&, std::optional<std::int64_t>&) {
            measuredOffScreen = offScreenOutputWindows();
            measuredOnScreen = onScreenOutputWindows();
        };
        // The sample windows measured for the question do not show while it is asked.
        clickInDialog(QString::fromLatin1(button), [&] {
            shownDuringTheQuestion = shownOutputWindows() + onScreenOutputWindows();
        });
        const bool open = QByteArray(button) == "okButton";
        const bool stopped = analyzeStoppedAtTheBox();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(measuredOffScreen, 4);
        EXPECT_EQ(measuredOnScreen, 0);
        EXPECT_EQ(shownDuringTheQuestion, 0);
        EXPECT_EQ(shown[0].heading, QStringLiteral("Open 404 windows?"));
        EXPECT_EQ(stopped, open);
        if (open) {
            EXPECT_GE(analysisWindows(), 1);
            EXPECT_LT(analysisWindows(), 404);
            // Those kept, the sample ones among them, are on the screen.
            EXPECT_EQ(offScreenOutputWindows(), 0);
            EXPECT_GE(onScreenOutputWindows(), 4);
        } else {
            EXPECT_EQ(analysisWindows(), 0);
        }
        EXPECT_EQ(anyBox(), nullptr);
    }
}

// The question says what the windows would take from what one took (as
// much again in the display server) and what the machine has free; past
// that it offers one document a kind. What is not known is left unsaid.
TEST(GridsBatchQuestion, ItSaysWhatTheWindowsWouldTakeAndWhatTheMachineHas) {
    constexpr std::int64_t kMB = 1024 * 1024, kGB = 1024 * kMB;
    const QString opens = QStringLiteral("The batch opens a window for each analysis of each grid.");
    struct Row {
        const char* name;
        qsizetype windows;
        std::optional<std::int64_t> windowBytes, freeBytes;
        QString explanation;
        bool pastMemory;
        bool limited = false;
        std::optional<std::int64_t> documentsBytes = std::nullopt;
    };
    const QString offer = QStringLiteral(" Documents puts the reports of each kind of analysis into one document "
                                         "instead, and opens no window for each.");
    const Row rows[] = {
        {"twelve thousand windows on a machine of 23 GB", 12000, std::int64_t(1.4 * kMB), 23 * kGB,
         opens + QStringLiteral(" One takes about 1.4 MB here and as much in the display server: the 12000 would "
                                "take about 32.8 GB, and the machine has 23.0 GB free.") + offer,
         true},
        {"room enough", 404, 2 * kMB, 19 * kGB,
         opens + QStringLiteral(" One takes about 2.0 MB here and as much in the display server: the 404 would "
                                "take about 1.6 GB, and the machine has 19.0 GB free."),
         false},
        {"just the memory free", 512, kMB, kGB,
         opens + QStringLiteral(" One takes about 1.0 MB here and as much in the display server: the 512 would "
                                "take about 1.0 GB, and the machine has 1.0 GB free."),
         false},
        {"a byte past it", 512, kMB, kGB - 1,
         opens + QStringLiteral(" One takes about 1.0 MB here and as much in the display server: the 512 would "
                                "take about 1.0 GB, and the machine has 1024.0 MB free.") + offer,
         true},
        {"the machine's memory not known", 300, 3 * kMB, std::nullopt,
         opens + QStringLiteral(" One takes about 3.0 MB here and as much in the display server: the 300 would "
                                "take about 1.8 GB."),
         false},
        {"nothing measured", 300, std::nullopt, kGB, opens, false},
        {"a window that took nothing", 300, 0, kGB, opens, false},
        {"a measure below nothing", 300, -kMB, kGB, opens, false},
        {"the process's own limit, less than the machine has", 12000, std::int64_t(1.4 * kMB), kGB,
         opens + QStringLiteral(" One takes about 1.4 MB here and as much in the display server: the 12000 would "
                                "take about 32.8 GB, and the program's memory limit leaves it 1.0 GB.") + offer,
         true, true},
        {"past the memory, with what the documents would take", 12000, std::int64_t(1.4 * kMB), 23 * kGB,
         opens + QStringLiteral(" One takes about 1.4 MB here and as much in the display server: the 12000 would "
                                "take about 32.8 GB, and the machine has 23.0 GB free. Documents puts the reports "
                                "of each kind of analysis into one document instead, and opens no window for each: "
                                "they would take about 2.3 GB."),
         true, false, std::int64_t(2.3 * kGB)},
        {"within the memory, the documents unsaid", 404, 2 * kMB, 19 * kGB,
         opens + QStringLiteral(" One takes about 2.0 MB here and as much in the display server: the 404 would "
                                "take about 1.6 GB, and the machine has 19.0 GB free."),
         false, false, 40 * kMB},
        {"documents that took nothing", 12000, std::int64_t(1.4 * kMB), kGB,
         opens + QStringLiteral(" One takes about 1.4 MB here and as much in the display server: the 12000 would "
                                "take about 32.8 GB, and the machine has 1.0 GB free.") + offer,
         true, false, 0},
        {"a machine's count below nothing", 300, kMB, -1,
         opens + QStringLiteral(" One takes about 1.0 MB here and as much in the display server: the 300 would "
                                "take about 600.0 MB."),
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const GridsWindow::BatchQuestion q = GridsWindow::BatchQuestionFor(row.windows, row.windowBytes, row.freeBytes, row.limited,
                                                                            row.documentsBytes);
        EXPECT_EQ(q.heading, QStringLiteral("Open %1 windows?").arg(row.windows));
        EXPECT_EQ(q.explanation, row.explanation);
        EXPECT_EQ(q.pastMemory, row.pastMemory);
    }
}

// Past the machine's memory the question offers Documents, one a kind: the
// windows the first grid opened to be measured go, and every grid's
// pictures go into one document for each kind of analysis, no window of
// its own opened; Cancel opens nothing; Open goes on as below it.
TEST_F(GridsBatchInputTest, PastTheMachinesMemoryTheReportsGoIntoOneDocumentAKind) {
    addGrids(101);
    w->BatDisplay->setValue(true);
    // Two analyses a grid, 202 windows; each would take 2 MB, the machine
    // has 1 MB.
    GridsWindow::BatchMemorySeen = [](std::optional<std::int64_t>& windowBytes, std::optional<std::int64_t>& freeBytes) {
        windowBytes = 2 << 20;
        freeBytes = 1 << 20;
    };
    // The documents measured, like the windows before them, are drawn off
    // the screen.
    int documentsOnScreen = -1;
    GridsWindow::BatchDocumentsSeen = [&documentsOnScreen](std::optional<std::int64_t>& documentsBytes) {
        documentsBytes = 3 << 20;
        documentsOnScreen = onScreenOutputWindows();
    };
    // Each document's text, and the pictures it holds as their nets'
    // drawings, no pixels of their own.
    QMap<QString, qsizetype> pictures;
    const auto documents = [&pictures] {
        QMap<QString, QString> texts;
        pictures.clear();
        for (fw::Window* window : fw::Window::windows())
            if (auto* doc = dynamic_cast<FWindow*>(window); doc && doc->isVisible()) {
                texts[doc->title()] = doc->ftc()->getDoc()->getText();
                for (const fw::Ref<FTParagraph>& p : doc->ftc()->getDoc()->paragraphList())
                    for (const fw::Ref<FTObject>& item : p->items())
                        if (const auto* picture = dynamic_cast<const FTPackedPicture*>(item.get()))
                            pictures[doc->title()] += !picture->holdsPixels() && !picture->packedDrawing().isEmpty();
            }
        return texts;
    };
    for (const char* button : {"CancelBtn", "NoSaveBtn", "SaveBtn"}) {
        SCOPED_TRACE(button);
        closeAnalyses();
        shown.clear();
        int shownDuringTheQuestion = -1;
        // The sample windows measured for the question do not show while it is asked.
        clickInDialog(QString::fromLatin1(button), [&] { shownDuringTheQuestion = shownOutputWindows(); });
        const bool open = QByteArray(button) == "SaveBtn";
        GridsWindow::SetBatchBoxAfterMs(open ? 0 : 1000000);
        analyzeStoppedAtTheBox();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shownDuringTheQuestion, 0);
        EXPECT_EQ(documentsOnScreen, 0);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Save"));
        // Its own question, not a save's.
        EXPECT_EQ(shown[0].title, QStringLiteral("Batch Analysis"));
        EXPECT_EQ(shown[0].heading, QStringLiteral("Open 202 windows?"));
        EXPECT_TRUE(shown[0].description.contains(QStringLiteral("the machine has 1.0 MB free")))
            << shown[0].description.toStdString();
        EXPECT_TRUE(shown[0].description.endsWith(QStringLiteral("they would take about 3.0 MB.")))
            << shown[0].description.toStdString();
        const QMap<QString, QString> texts = documents();
        if (open) {
            EXPECT_GE(analysisWindows(), 2);
            EXPECT_LT(analysisWindows(), 202);
            EXPECT_TRUE(texts.isEmpty());
        } else if (QByteArray(button) == "NoSaveBtn") {
            EXPECT_EQ(analysisWindows(), 0);
            ASSERT_EQ(texts.keys(), QStringList({QStringLiteral("Batch Display"), QStringLiteral("Batch Synopsis")}));
            // Kept, they are on the screen.
            EXPECT_EQ(onScreenOutputWindows(), 2);
            // Every grid's net, named, in the grids' order.
            for (const QString& kind : {QStringLiteral("Display"), QStringLiteral("Synopsis")}) {
                const QString& text = texts[QStringLiteral("Batch ") + kind];
                EXPECT_EQ(text.count(kind + QStringLiteral(" G")), 101) << kind.toStdString();
                EXPECT_LT(text.indexOf(kind + QStringLiteral(" G0")), text.indexOf(kind + QStringLiteral(" G1")));
                EXPECT_LT(text.indexOf(kind + QStringLiteral(" G99")), text.indexOf(kind + QStringLiteral(" G100")));
                EXPECT_EQ(pictures[QStringLiteral("Batch ") + kind], 101) << kind.toStdString();
            }
        } else {
            EXPECT_EQ(analysisWindows(), 0);
            EXPECT_TRUE(texts.isEmpty());
        }
        EXPECT_EQ(anyBox(), nullptr);
    }
}

// Memory that runs out in the middle of a batch stops it: the windows it
// had shown stay, the reserve goes back and every window's work is kept
// before the words are shown, and the reserve is held again after them.
TEST_F(GridsBatchInputTest, MemoryThatRunsOutStopsTheBatchKeepsTheWorkThenSaysSo) {
    // A failed allocation, and a count past what memory holds (or a thread
    // that could not be had), which the program raises as its own kind:
    // both are memory, said so, never an internal error.
    const struct {
        const char* name;
        std::function<void()> fail;
    } rows[] = {
        {"an allocation that failed", [] { throw std::bad_alloc(); }},
        {"memory the program found short", [] { throw fw::OutOfMemoryException(QStringLiteral("too many")); }},
    };
    addGrids(12);
    GridsWindow::SetBatchBoxAfterMs(60 * 60 * 1000);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        closeAnalyses();
        fw::holdMemoryReserve();
        qsizetype shownWhenKept = -1;
        bool reserveWhenKept = true;
        fw::setOutOfMemoryKeeper([&] {
            shownWhenKept = shown.size();
            reserveWhenKept = fw::memoryReserveHeld();
        });
        GridsWindow::BatchGridDone = [&row](qsizetype done) {
            if (done == 5)
                row.fail();
        };
        shown.clear();
        clickInDialog(QStringLiteral("okBtn"));
        QTest::mouseClick(w->BatchBut, Qt::LeftButton, {}, w->BatchBut->rect().center());
        EXPECT_EQ(shownWhenKept, 0) << "the work was not kept before the words were shown";
        EXPECT_FALSE(reserveWhenKept) << "the reserve was still held when the work was kept";
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
        EXPECT_EQ(shown[0].heading, QStringLiteral("The batch stopped: memory ran out"));
        EXPECT_EQ(shown[0].description,
                  QStringLiteral("The program's memory was full after 5 of the batch's windows; the rest were not "
                                 "opened. The unsaved work of every window is kept."));
        EXPECT_TRUE(fw::memoryReserveHeld());
        EXPECT_EQ(analysisWindows(), 5);
        EXPECT_EQ(anyBox(), nullptr);
        EXPECT_TRUE(w->isVisible());
    }
}

// What reached the reader: the kind of each event and the window of the
// widget it was about, through its pop-ups (none for a notice of its own).
struct Heard {
    QAccessible::Event type;
    QPointer<QWidget> window;
    bool ofABox;   // the box with Stop, gone once the batch has ended
};
std::vector<Heard> gHeard;

void hear(QAccessibleEvent* event) {
    auto* w = qobject_cast<QWidget*>(event->object());
    QWidget* window = w ? w->window() : nullptr;
    for (QWidget* p = w; p; p = p->parentWidget())
        if (dynamic_cast<fw::Window*>(p)) {
            window = p;
            break;
        }
    gHeard.push_back({event->type(), window, dynamic_cast<fw::RunningBox*>(window) != nullptr});
}

// A batch as a screen reader hears it: while it runs, the windows it opens
// tell the reader nothing (each would queue its showing, names and
// selections ahead of the box), so that what it hears is the box with
// Stop; once the batch has ended its windows are heard again.
TEST_F(GridsBatchInputTest, TheBoxIsHeardAndTheWindowsOpenedMeanwhileOnlyOnceTheBatchHasEnded) {
    constexpr int kGrids = 12;
    addGrids(kGrids);
    for (fw::CheckBox* analysis : {w->BatRidiRere, w->BatFocus, w->BatDisplay, w->BatSynopsis})
        analysis->setValue(true);
    // A screen reader listens, as Qt's bridge to one would.
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(hear);
    gHeard.clear();
    GridsWindow::SetBatchBoxAfterMs(0);
    QSet<QWidget*> before;
    for (fw::Window* window : fw::Window::windows())
        before.insert(window);
    // Where the events heard stood when the box showed and when it went.
    qsizetype boxShown = -1, boxGone = -1;
    QPointer<fw::RunningBox> box;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (box)
            return;
        if (fw::RunningBox* shown = shownBox()) {
            box = shown;
            boxShown = qsizetype(gHeard.size());
            // What the box tells goes through (Qt's own events are not made
            // on this platform: the program's notice stands for them).
            fw::notifyAccessibleFocus(shown->stopButton());
            QObject::connect(shown, &QObject::destroyed, [&] { boxGone = qsizetype(gHeard.size()); });
        }
    });
    timer.start(0);
    QTest::mouseClick(w->BatchBut, Qt::LeftButton, {}, w->BatchBut->rect().center());
    timer.stop();
    QAccessible::installUpdateHandler(previous);
    ASSERT_GE(boxShown, 0) << "the box never showed";
    ASSERT_GE(boxGone, boxShown);

    QSet<QWidget*> opened;
    for (fw::Window* window : fw::Window::windows())
        if (!before.contains(window) && window->isVisible())
            opened.insert(window);
    ASSERT_EQ(opened.size(), 4 * kGrids);
    int ofTheBox = 0, whileItRan = 0;
    for (qsizetype i = 0; i < boxGone; ++i) {
        const Heard& heard = gHeard[size_t(i)];
        whileItRan += heard.window && opened.contains(heard.window);
        ofTheBox += i >= boxShown && heard.ofABox;
    }
    // What the box tells reaches the reader, and nothing
    // of the windows queued ahead of them.
    EXPECT_GT(ofTheBox, 0);
    EXPECT_EQ(whileItRan, 0) << "events of the batch's windows reached the reader while the box showed";
    // Each window had told of itself at least once: all that was held back.
    EXPECT_GE(fw::UnheardWindows::held(), 4 * kGrids);
    // Once the batch is over its windows are heard again.
    QAccessible::installUpdateHandler(hear);
    fw::notifyAccessibleFocus(*opened.begin());
    QAccessible::installUpdateHandler(previous);
    ASSERT_FALSE(gHeard.empty());
    EXPECT_EQ(gHeard.back().window, *opened.begin());
    gHeard.clear();
}

} // namespace
