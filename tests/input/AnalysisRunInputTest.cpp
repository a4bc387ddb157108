// The analyses of a large grid as the user meets them, pressed on the grid
// window's bar: while one computes (or draws, for the display) the program
// stays answered, a timer of its own firing and its web server answering a
// request on the loopback address; the box with Stop shows; Stop, a signal
// that ends the program, or the end the signal then asks for, end the
// analysis at once, with no window opened and its memory given back.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include <QPushButton>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include "InputFixture.h"
#include "RunningBoxes.h"
#include "analysis/GridDisplay.h"
#include "analysis/GridFOCUS.h"
#include "analysis/GridSynopsis.h"
#include "analysis/match/GridMatches.h"
#include "analysis/princom/GridPrinCom.h"
#include "framework/core/Clock.h"
#include "document/ui/FWindow.h"
#include "analysis/ui/AnalysisRun.h"
#include "framework/gui/Application.h"
#include "framework/gui/RunningBox.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/GridWindowInterface.h"
#include "grid/Ratings.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "server/ServerKit.h"
#include "support/LoopbackRequest.h"
#include "support/ResidentMemory.h"
#include "text/ui/KClick.h"

namespace {

using namespace tv;
using tvtest::anyBox;
using tvtest::shownBox;

enum Button { Match = 1, RidiRere = 3, Synopsis = 5, Display = 6, Focus = 7 };

// `elements` x `constructs` ratings 1..5 from a fixed sequence, so that the
// grid has variation and the same grid comes every time.
fw::Ref<Grid> largeGrid(int elements, int constructs) {
    tvtest::initHelpers();
    auto g = Grid::New();
    for (int e = 0; e < elements; ++e)
        g->AddElement1(QStringLiteral("E%1").arg(e), QString(), 1);
    std::uint32_t x = 12345;
    for (int k = 0; k < constructs; ++k) {
        auto c = fw::Ref<Ratings>::make();
        c->Constructor(g, elements, 1, 5, QStringLiteral("left %1").arg(k), QStringLiteral("right %1").arg(k),
                       QString(), QString());
        for (int e = 0; e < elements; ++e) {
            x = x * 1664525u + 1013904223u;
            c->SetValue(e, fw::Variant::fromInt64(std::int64_t(x >> 29) % 5));
        }
        g->Constructs->Push(c);
    }
    g->ResetSorts(true, true);
    return g;
}

class AnalysisRunInputTest : public tvtest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        savedNetWindow_ = MapWindow::Construct;
        MapWindow::Install();
        programsBoxAfterMs = AnalysisRun::BoxAfterMs();
        AnalysisRun::SetBoxAfterMs(0);
        log = fw::Ref<tvtest::LogCapture>::make();
        server = std::make_unique<cServerSocket>(&partner, log);
        partner.flags = 16;
        port = tvtest::listenOnAFreePort(*server);
        ASSERT_NE(port, 0);
        ASSERT_TRUE(server->IsListening());
    }
    void TearDown() override {
        AnalysisRun::SetBoxAfterMs(programsBoxAfterMs);
        AnalysisRun::onOutputEventsForTests = nullptr;
        fw::Application::setTerminationSignalledForTests(false);
        server.reset();
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        closeAll();
        MapWindow::Construct = savedNetWindow_;
        InputFixture::TearDown();
    }

    // What was deleted later and what the heap could give back, gone.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    tvtest::FakeManager partner;
    fw::Ref<tvtest::LogCapture> log;
    std::unique_ptr<cServerSocket> server;
    int port = 0;
    // The box's delay as the program has it.
    int programsBoxAfterMs = 0;

private:
    std::function<MapWindow*()> savedNetWindow_;
};

TEST_F(AnalysisRunInputTest, ALargeGridsAnalysisStaysAnsweredAndEndsAtOnceWithNothingLeft) {
    enum class End { Stop, SignalSeen, EndAsked };
    const struct {
        const char* name;
        Button button;
        int elements, constructs;
        // What the run holds once it is well under way.
        double heldMB;
    } analyses[] = {
        // The element matrix alone holds 4000 x 4000 matches.
        {"Focus Cluster", Focus, 4000, 20, 40},
        // The element table holds 6000 x 6000 / 2 matches.
        {"Match", Match, 6000, 8, 24},
        // The cross-products and the rotations of 1200 x 1200.
        {"RidiRere Map", RidiRere, 1200, 1200, 24},
        {"Synopsis", Synopsis, 1200, 1200, 24},
        // The display computes nothing apart from its drawing: its table's
        // cells, some 40 bytes each.
        {"Display", Display, 1400, 1400, 24},
    };
    const struct {
        const char* name;
        End end;
        bool memoryTold = true;
    } ends[] = {
        // The first run's thread and its heap, which the program keeps.
        {"Stop clicked, the first time", End::Stop, false},
        {"Stop clicked", End::Stop},
        {"a signal seen", End::SignalSeen},
        {"the signal's end asked", End::EndAsked},
    };
    for (const auto& a : analyses) {
        SCOPED_TRACE(a.name);
        const fw::Ref<GridWindowInterface> opened = largeGrid(a.elements, a.constructs)->Open();
        ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
        GridWindow& w = *GridWindow::OpenWindows().last();
        activate(w.window());
        KClick* button = w.AKC[a.button];
        for (const auto& e : ends) {
            SCOPED_TRACE(e.name);
            const QList<fw::Window*> before = fw::Window::windows();
            settle();
            const double startMB = tvtest::residentMB();
            double peakMB = startMB;
            tvtest::LoopbackRequest request;
            bool timerFired = false, ended = false, endCame = false;
            // Runs at each turn of the events the analysis lets through: a
            // timer's while it computes, the box's hook while it draws.
            const auto meanwhile = [&](bool fromTimer) {
                timerFired = timerFired || fromTimer;
                fw::RunningBox* box = shownBox();
                if (ended || !box)
                    return;
                if (!request.started())
                    request.start(port);
                // Between the slices of work on this thread (a display's
                // drawing) the events the slice lets through answer the
                // request; a loaded machine may start its thread late, and
                // the drawing waits for it rather than end first.
                if (!fromTimer) {
                    for (int i = 0; i < 60'000 && !request.answered(); ++i) {
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                        QThread::msleep(1);
                    }
                }
                peakMB = std::max(peakMB, tvtest::residentMB());
                const bool held = !tvtest::kFreedMemoryCanShow || peakMB - startMB >= a.heldMB;
                if (!request.answered() || !held)
                    return;
                ended = true;
                if (e.end == End::Stop)
                    QTest::mouseClick(box->stopButton(), Qt::LeftButton);
                else if (e.end == End::SignalSeen)
                    fw::Application::setTerminationSignalledForTests(true);
                else
                    EXPECT_TRUE(fw::RunningBox::stopAllThen([&] { endCame = true; }));
            };
            QTimer timer;
            QObject::connect(&timer, &QTimer::timeout, [&] { meanwhile(true); });
            timer.start(0);
            AnalysisRun::onOutputEventsForTests = [&](QWidget&) { meanwhile(false); };
            // A computation that finds its end before the run was ended (a
            // loaded machine starves the request's thread) waits for it: the
            // run is ended while its thread still holds what it made. The
            // display computes nothing there: what it holds comes with its
            // drawing, after.
            std::atomic<bool> released{a.button == Display};
            RunningWork::afterComputeForTests = [&released] {
                while (!released.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            };
            const auto release = qScopeGuard([&] {
                released = true;
                RunningWork::afterComputeForTests = nullptr;
            });
            timer.callOnTimeout([&] {
                if (ended)
                    released = true;
            });
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            released = true;
            timer.stop();
            AnalysisRun::onOutputEventsForTests = nullptr;
            fw::Application::setTerminationSignalledForTests(false);
            EXPECT_TRUE(ended) << "the analysis ended before it was ended";
            EXPECT_TRUE(request.answered()) << "the server did not answer while the analysis ran";
            if (a.button != Display) {
                EXPECT_TRUE(timerFired) << "no timer fired while the analysis computed";
            }
            EXPECT_EQ(fw::Window::windows(), before) << "a window was opened";
            EXPECT_EQ(anyBox(), nullptr);
            if (e.end == End::EndAsked) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return endCame; }, 10000)) << "the end never came";
            }
            settle();
            if (tvtest::kFreedMemoryCanShow && e.memoryTold) {
                EXPECT_LT(tvtest::residentMB() - startMB, a.heldMB / 2)
                    << "from " << startMB << " MB, at most " << peakMB << " MB";
            }
        }
        GridWindow::OpenWindows().last()->Close();
        settle();
    }
}

// Ran to its end, its box shown at once, each analysis opens the windows
// that the same analysis made in one piece on the main thread opens (as the
// press ran it before), with the same nets and reports.
TEST_F(AnalysisRunInputTest, RanToItsEndAnAnalysisOpensWhatItOpenedInOnePiece) {
    const struct {
        const char* name;
        Button button;
        std::function<void(const fw::Ref<Grid>&)> inOnePiece;
    } analyses[] = {
        {"Focus Cluster", Focus,
         [](const fw::Ref<Grid>& g) {
             GridFOCUS focus(g, false, false);
             focus.CalcFOCUS();
             focus.Output();
         }},
        {"Match", Match, [](const fw::Ref<Grid>& g) {
             fw::Ref<GridMatches>::make(g, false, false, false, false)->OutputMatches();
         }},
        {"RidiRere Map", RidiRere,
         [](const fw::Ref<Grid>& g) {
             const auto analysis = fw::Ref<GridPrinCom>::make(g);
             analysis->CalcPrinCom(false, false);
             analysis->Output();
         }},
        {"Synopsis", Synopsis, [](const fw::Ref<Grid>& g) { GridSynopsis(g, false, false).Output(); }},
        {"Display", Display, [](const fw::Ref<Grid>& g) { GridDisplay(g, false, false).Output(); }},
    };
    // Each window opened since `before`: its title and its net or text; closed.
    const auto takeOpened = [](const QList<fw::Window*>& before) {
        QStringList contents;
        for (fw::Window* w : fw::Window::windows()) {
            if (before.contains(w))
                continue;
            QString content = w->title() + QLatin1Char('\n');
            if (auto* net = dynamic_cast<MapWindow*>(w))
                content += net->itsMapCanvas().itsMap->Encode(false, false);
            else if (auto* report = dynamic_cast<FWindow*>(w))
                content += report->ftc()->itsText();
            contents << content;
            delete w;
        }
        contents.sort();
        return contents;
    };
    // The nets note the time they were made.
    const fw::Clock::Override wallClock({nullptr, [] { return QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9)); }});
    const fw::Ref<Grid> grid = largeGrid(40, 30);
    grid->setData(QStringLiteral("Name"), QStringLiteral("Study"));
    const fw::Ref<GridWindowInterface> opened = grid->Open();
    GridWindow& w = *GridWindow::OpenWindows().last();
    activate(w.window());
    for (const auto& a : analyses) {
        SCOPED_TRACE(a.name);
        const QList<fw::Window*> before = fw::Window::windows();
        a.inOnePiece(w.Document());
        w.Document()->ResetSorts(true, true);
        const QStringList expected = takeOpened(before);
        ASSERT_FALSE(expected.isEmpty());
        KClick* button = w.AKC[a.button];
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(anyBox(), nullptr);
        EXPECT_EQ(takeOpened(before), expected);
    }
}

// Calls back as a box shows, from the box's own showing (nothing of the
// test's runs meanwhile to wake the event loop), saying whether it showed
// at a tick of its own timer: the box's delay, not the next turn of the
// loop that something else of the program woke.
class WhenABoxShows : public QObject {
public:
    explicit WhenABoxShows(std::function<void(fw::RunningBox&, bool atItsTick)> shown) : shown_(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    ~WhenABoxShows() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer)
            atItsTick_ = qobject_cast<QTimer*>(watched) && dynamic_cast<fw::RunningBox*>(watched->parent());
        else if (event->type() == QEvent::Show)
            if (auto* box = dynamic_cast<fw::RunningBox*>(watched))
                shown_(*box, atItsTick_);
        return false;
    }

private:
    std::function<void(fw::RunningBox&, bool)> shown_;
    bool atItsTick_ = false;
};

// With the program's own delay the box shows at it on every press, while
// the computation still runs: a coarse timer that came a little early once
// left it unshown until the output began, or until whatever woke the loop
// next (the program's watch of unsaved changes, a fifth of a second late).
// Nothing of the test's own runs while the analysis computes (a timer of its
// own would wake the loop, and a box that missed its moment would show at
// that turn): the box's showing is seen as it happens, at its own timer's
// tick, and its Stop pressed from the events that follow.
TEST_F(AnalysisRunInputTest, AtItsDelayTheBoxShowsOnEveryPressWhileTheAnalysisComputes) {
    AnalysisRun::SetBoxAfterMs(programsBoxAfterMs);
    ASSERT_GT(programsBoxAfterMs, 0);
    // A computation of several times the delay, which Stop ends at once.
    const fw::Ref<GridWindowInterface> opened = largeGrid(1400, 1400)->Open();
    GridWindow& w = *GridWindow::OpenWindows().last();
    activate(w.window());
    KClick* button = w.AKC[Focus];
    const QList<fw::Window*> before = fw::Window::windows();
    for (int press = 1; press <= 10; ++press) {
        SCOPED_TRACE(press);
        bool shownComputing = false, shown = false, outputBegan = false, shownAtItsTick = false;
        double pressedAt = 0, shownAfterMs = 0;
        const WhenABoxShows watch([&](fw::RunningBox& box, bool atItsTick) {
            if (std::exchange(shown, true))
                return;
            shownComputing = !outputBegan;
            shownAtItsTick = atItsTick;
            shownAfterMs = (fw::Clock::microseconds() - pressedAt) / 1e3;
            QMetaObject::invokeMethod(
                box.stopButton(), [stop = box.stopButton()] { QTest::mouseClick(stop, Qt::LeftButton); },
                Qt::QueuedConnection);
        });
        AnalysisRun::onOutputEventsForTests = [&](QWidget& box) {
            // Too late: the run is ended here, the box shown or not.
            if (!std::exchange(outputBegan, true))
                static_cast<fw::RunningBox&>(box).stopButton()->click();
        };
        pressedAt = fw::Clock::microseconds();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        AnalysisRun::onOutputEventsForTests = nullptr;
        EXPECT_TRUE(shownComputing) << "no box while the analysis computed";
        EXPECT_FALSE(outputBegan) << "the output began before the box showed";
        if (shownComputing) {
            EXPECT_GE(shownAfterMs, programsBoxAfterMs) << "the box showed before its delay";
            EXPECT_TRUE(shownAtItsTick) << "the box showed late, at a turn of the loop that something else woke, "
                                        << shownAfterMs << " ms after the press";
        }
        EXPECT_EQ(fw::Window::windows(), before) << "a window was opened";
        EXPECT_EQ(anyBox(), nullptr);
        EXPECT_FALSE(button->isTracking());
    }
}

// Every analysis button does its work at each press, the second as the
// first, and holds no press once its work is done. The window system hands
// the release over at the first turn of the events that lets the user's
// input through: an analysis's output, which refuses it, or else after the
// press. The button was left waiting for that release, its drag timer
// waking the program every few milliseconds, and took its next press for
// that same press.
TEST_F(AnalysisRunInputTest, EveryAnalysisButtonTakesEachPressAndHoldsNoneAfterIt) {
    AnalysisRun::SetBoxAfterMs(programsBoxAfterMs);
    const fw::Ref<GridWindowInterface> opened = largeGrid(40, 30)->Open();
    GridWindow& w = *GridWindow::OpenWindows().last();
    for (int index = 0; index < 8; ++index) {
        KClick* button = w.AKC[index];
        SCOPED_TRACE(button->GetLabel().toStdString());
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            activate(w.window());
            const QList<fw::Window*> before = fw::Window::windows();
            const QPoint at = button->rect().center();
            bool released = false;
            const auto release = [&] {
                if (!std::exchange(released, true))
                    QTest::mouseRelease(button, Qt::LeftButton, {}, at);
            };
            AnalysisRun::onOutputEventsForTests = [&](QWidget&) { release(); };
            QTest::mousePress(button, Qt::LeftButton, {}, at);
            release();
            AnalysisRun::onOutputEventsForTests = nullptr;
            EXPECT_FALSE(button->isTracking()) << "the button holds a press that has ended";
            QList<fw::Window*> shownByIt;
            for (fw::Window* win : fw::Window::windows())
                if (!before.contains(win))
                    shownByIt << win;
            EXPECT_FALSE(shownByIt.isEmpty()) << "the press did nothing";
            qDeleteAll(shownByIt);
            settle();
        }
    }
}

} // namespace
