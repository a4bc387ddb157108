// The analyses of a grid window's bar pressed as the user presses them, on
// random grids of 200 x 200 and 1000 x 1000 (elements x constructs): the
// computation on its own thread over a copy of the grid, the output drawn on
// the main thread in slices. Each iteration first runs the same analysis the
// way the press ran it before, computation and output in one piece on the
// main thread (the reference, which held the event loop for all of it),
// then runs what the button's click runs (DoAnalysis: the button's own
// pressed look, a sixth of a second it shows before, is left out); both
// open the same windows, closed again after.
//   reference_ms  the analysis in one piece on the main thread;
//   press_ms      the press, from its start until it returns;
//   x_reference   press_ms over reference_ms (what the thread and the
//                 slices cost);
//   wait_ms       the longest the event loop waited during the press: the
//                 longest time between two turns of its events (a timer of
//                 0 ms while the thread computes, the output's looks at
//                 the web server's events while it draws), the press's
//                 start and its return counted as turns;
//   x_wait        wait_ms over reference_ms.
// The box's delay is the program's (1 s), so that at 1000 x 1000 the box
// shows as it would for the user. Target: wait_ms a small part of a second
// at 1000 x 1000 for every analysis, press_ms near reference_ms.
// Measured on a loaded machine (one iteration each), 1000 x 1000: Focus
// 3.3 s against 3.4 s, its longest wait 146 ms (the map's trees, names and
// reordering, drawn in one piece); Match 2.9 s against 3.0 s, 90 ms (the
// report's writing); Synopsis 1.30 s against 1.31 s, 58 ms; RidiRere 1.23 s
// against 1.23 s, 24 ms; Display 187 ms against 136 ms, 64 ms (its table
// drawn in slices, a row at a time). At 200 x 200 every press is within
// 10 to 53 ms and waits at most 14 ms. Before, each press held the event
// loop for the whole of reference_ms.
#include <chrono>
#include <functional>

#include <benchmark/benchmark.h>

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

void BM_AnalysisPress(benchmark::State& state) {
    tavrobench::ensureWindows();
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
