// The analyses of a grid window's bar pressed as the user presses them, on
// random grids of 200 x 200 and 1000 x 1000 (elements x constructs): the
// computation on its own thread over a copy of the grid, the output drawn on
// the main thread in slices. Each iteration first runs the same analysis the
// way the press ran it before, computation and output in one piece on the
// main thread (the reference, which held the event loop for all of it),
// then runs what the button's click runs (DoAnalysis: the button's own
// pressed look, a sixth of a second it shows before, is left out); both
// open the same windows, net windows as at start-up, closed again after.
// After the press the windows it opened are let show and paint, as the
// user sees them.
//   reference_ms  the analysis in one piece on the main thread;
//   press_ms      the press, from its start until it returns;
//   x_reference   press_ms over reference_ms (what the thread and the
//                 slices cost);
//   wait_ms       the longest the event loop waited during the press and
//                 the windows' first paint: the longest time between two
//                 turns of its events (a timer of 0 ms while the thread
//                 computes, the output's looks at the web server's events
//                 while it draws, each event handled while the windows
//                 show), the press's start and its return counted as turns;
//   x_wait        wait_ms over reference_ms.
// The box's delay is the program's (1 s), so that at 1000 x 1000 the box
// shows as it would for the user. Target: wait_ms a small part of a second
// at 1000 x 1000 for every analysis, press_ms near reference_ms.
// Measured on a loaded machine (one iteration each), 1000 x 1000: Focus
// 2.93 s against 2.90 s, its longest wait 43 ms; Match 2.87 s against
// 2.99 s, 89 ms (the report's writing); Synopsis 1.24 s against 1.21 s,
// 40 ms; RidiRere 1.25 s against 1.20 s, 25 ms; Display 65 ms against
// 52 ms, 42 ms (the table's cells kept as runs of values, no longer an
// item object each). At 200 x 200 every press is within 6 to 35 ms and
// waits at most 8 ms. Before, each press held the event loop for the whole
// of reference_ms; and until the row opened net windows (it opened none,
// the window library's net window not installed), the Focus window's first
// paint, which visited every item of its chart, two million at 1000 x
// 1000, held it 0.4 s after the press (now the items of the rows in view).
#include <algorithm>
#include <chrono>
#include <functional>

#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include "analysis/GridDisplay.h"
#include "analysis/GridFOCUS.h"
#include "analysis/GridSynopsis.h"
#include "analysis/match/GridMatches.h"
#include "analysis/princom/GridPrinCom.h"
#include "analysis/ui/AnalysisRun.h"
#include "bench/BenchChild.h"
#include "bench/BenchClock.h"
#include "bench/BenchGrids.h"
#include "bench/BenchRatio.h"
#include "bench/BenchWindows.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/GridWindowInterface.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/MapWindow.h"
#include "text/ui/KClick.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

enum Button { Match = 1, RidiRere = 3, Synopsis = 5, Display = 6, Focus = 7 };

// The windows opened since `before`, closed.
void closeOpened(const QList<fw::Window*>& before) {
    for (fw::Window* w : fw::Window::windows())
        if (!before.contains(w))
            delete w;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The analysis as the press ran it before: in one piece, on this thread.
void inOnePiece(Button button, const fw::Ref<tv::Grid>& grid) {
    switch (button) {
    case Focus: {
        tv::GridFOCUS focus(grid, false, false);
        focus.CalcFOCUS();
        focus.Output();
        break;
    }
    case Match:
        fw::Ref<tv::GridMatches>::make(grid, false, false, false, false)->OutputMatches();
        break;
    case Synopsis:
        tv::GridSynopsis(grid, false, false).Output();
        break;
    case Display:
        tv::GridDisplay(grid, false, false).Output();
        break;
    case RidiRere: {
        const auto analysis = fw::Ref<tv::GridPrinCom>::make(grid);
        analysis->CalcPrinCom(false, false);
        analysis->Output();
        break;
    }
    }
    grid->ResetSorts(true, true);
}

// Events until every window opened since `before` has painted, `turn` at
// each of them (at most half a minute).
void shownAndPainted(const QList<fw::Window*>& before, const std::function<void()>& turn) {
    struct Painted : QObject {
        QSet<QObject*> windows;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                if (auto* w = qobject_cast<QWidget*>(watched))
                    windows.insert(w->window());
            return false;
        }
    } painted;
    qApp->installEventFilter(&painted);
    QList<QPointer<fw::Window>> opened;
    for (fw::Window* w : fw::Window::windows())
        if (!before.contains(w))
            opened.append(w);
    QDeadlineTimer limit(30000);
    const auto allPainted = [&] {
        for (const QPointer<fw::Window>& w : opened)
            if (w && w->isVisible() && !painted.windows.contains(w.data()))
                return false;
        return true;
    };
    while (!allPainted() && !limit.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        turn();
    }
    qApp->removeEventFilter(&painted);
}

void BM_AnalysisPress(benchmark::State& state) {
    tavrobench::ensureWindows();
    // The analyses' nets open in net windows, as at start-up.
    tv::MapWindow::Install();
    const auto button = Button(state.range(0));
    const int size = int(state.range(1));
    const fw::Ref<tv::Grid> grid = tvbench::randomGrid(size, size);
    const fw::Ref<tv::GridWindowInterface> opened = grid->Open();
    tv::GridWindow& window = *tv::GridWindow::OpenWindows().last();
    tv::KClick* press = window.AKC[button];
    const QList<fw::Window*> before = fw::Window::windows();
    tavrobench::TimesWithWait times;
    for (auto _ : state) {
        auto start = Clock::now();
        inOnePiece(button, grid);
        const double reference = secondsSince(start);
        closeOpened(before);

        start = Clock::now();
        tavrobench::LongestGap gaps;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&gaps] { gaps.look(); });
        timer.start(0);
        tv::AnalysisRun::onOutputEventsForTests = [&gaps](QWidget&) { gaps.look(); };
        window.DoAnalysis(press->GetLabel(), false);
        gaps.look();
        const double pressed = secondsSince(start);
        // The windows it opened shown and painted, as the user sees them:
        // the loop turns meanwhile are counted too.
        shownAndPainted(before, [&gaps] { gaps.look(); });
        timer.stop();
        tv::AnalysisRun::onOutputEventsForTests = nullptr;
        closeOpened(before);

        times.add(reference, pressed, gaps.seconds());
    }
    window.Close();
    QApplication::processEvents();
    times.report(state, "press", "wait");
}
BENCHMARK(BM_AnalysisPress)
    ->ArgNames({"analysis", "size"})
    ->ArgsProduct({{Focus, Match, Synopsis, RidiRere, Display}, {200, 1000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
