// What a collection window keeps of itself once it is closed: the window
// opened (shown, exposed, drawn) and closed again, cycle after cycle, beside
// a bare document window opened and closed the same way in the same run.
// The counters, after warm-up cycles that make what the program keeps once
// for every window:
//   kept_B_per_cycle        the heap's bytes in use after the cycles, less
//                           before, over the cycles (collection window);
//   bare_kept_B_per_cycle   the same for the bare window (the reference);
//   cycle_ms, bare_cycle_ms and x_bare_window: the time of one cycle of
//                           each and their ratio.
// At 50 and 200 cycles. Target: kept_B_per_cycle 0 at both counts, within
// the reference's noise (a table of Qt's own grows a step now and then: a
// kilobyte or two, once). Measured (RelWithDebInfo, offscreen): before,
// 2,840 and 2,830 bytes a cycle, the style's names of the sections of list
// headings, which held their window's palette's key; now 15 to 73 and 1 to
// 6, the bare window 0 to 9.
#include <cstdint>
#include <functional>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "bench/BenchClock.h"
#include "bench/BenchFolders.h"
#include "bench/BenchWindows.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Variant.h"
#include "framework/gui/Window.h"
#include "util/Settings.h"

namespace {

// One open and close, as the user does it: shown, drawn, closed, and the
// window's deletion and what it posted run.
void openAndCloseWindow(fw::Window* w) {
    w->showWindow();
    (void)QTest::qWaitForWindowExposed(w);
    w->repaint();
    QApplication::processEvents();
    w->closeWindow();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

struct Kept {
    double bytesPerCycle = 0;
    double millisPerCycle = 0;
};

// The heap's bytes in use are counted with the blocks it holds back for
// reuse: the first sixty or so cycles of a collection window fill those
// stores (about a hundred kilobytes, once), which the warm-up takes first.
constexpr int kWarmUpCycles = 100;

Kept keptOver(int cycles, const std::function<fw::Window*()>& make) {
    for (int k = 0; k < kWarmUpCycles; ++k)
        openAndCloseWindow(make());
    const std::int64_t before = fw::LiveObjects::memoryInUse();
    const double start = tavrobench::monotonicSeconds();
    for (int k = 0; k < cycles; ++k)
        openAndCloseWindow(make());
    const double seconds = tavrobench::monotonicSeconds() - start;
    const std::int64_t after = fw::LiveObjects::memoryInUse();
    return {double(after - before) / cycles, 1000 * seconds / cycles};
}

void BM_WindowReopen(benchmark::State& state) {
    tavrobench::ensureWindows();
    QTemporaryDir folders;
    tavrobench::useFoldersIn(tv::AppSettings(), folders.path());
    const int cycles = int(state.range(0));
    Kept bare, grids;
    for (auto _ : state) {
        bare = keptOver(cycles, [] { return new fw::Window(fw::WindowKind::Document, 400, 300); });
        grids = keptOver(cycles, [] { return new tv::GridsWindow; });
    }
    state.counters["bare_kept_B_per_cycle"] = bare.bytesPerCycle;
    state.counters["kept_B_per_cycle"] = grids.bytesPerCycle;
    state.counters["bare_cycle_ms"] = bare.millisPerCycle;
    state.counters["cycle_ms"] = grids.millisPerCycle;
    state.counters["x_bare_window"] = grids.millisPerCycle / bare.millisPerCycle;
}
BENCHMARK(BM_WindowReopen)->Arg(50)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
