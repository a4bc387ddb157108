// The keep of unsaved work at a signal (SIGTERM at the session's end) walks
// every window: each hands over what is being typed in it and says whether
// it holds the user's work. Its cost grows with the windows, no faster. The
// row opens grid windows of small grids, as many files named at the start
// open them, none changed, and times the keep (TavroApp::KeepUnsavedWork,
// the median of several) with 50 windows open, with half the row's count
// and with all of it, in the same run; what a window adds is the growth
// between two counts over the windows added, so that the keep's own fixed
// cost does not count:
//   few_ms, half_ms, all_ms  the keep at the three counts;
//   first_us_a_window        what a window adds from 50 to half;
//   second_us_a_window       what a window adds from half to all;
//   few_us_a_window          the keep at 50 over 50, its fixed cost in it;
//   x_first                  the second over the first;
//   x_few                    the second over few_us_a_window (each ratio
//                            the median of each iteration's). Target:
//                            x_few at most about 1 at both counts (what a
//                            window adds no more than a window's share of
//                            the keep of a few; its fixed cost is in
//                            that share).
// The figures are medians over the iterations.
// Each window looked through all its controls for a list with a cell
// being edited: 200 / 600 windows all_ms 5.6 / 45, first_us_a_window 23 /
// 77, second_us_a_window 39 / 73 against few_us_a_window 17 (x_few 2.2 /
// 4.2, x_first 2.3 / 0.95: the walk's controls no longer in the caches).
// Each window notes its list with an open cell now: all_ms 0.036 / 0.088,
// second_us_a_window 0.05 / 0.13 against 0.57 (x_few 0.09 / 0.23). What a
// window adds still grows a little with the count (x_first 1.4 / 1.8), a
// tenth of a microsecond: the window objects read from memory, not cache.
#include <algorithm>
#include <chrono>
#include <vector>

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/App.h"
#include "app/PeriodicKeep.h"
#include "bench/BenchChild.h"
#include "bench/BenchGrids.h"
#include "bench/BenchMemory.h"
#include "bench/BenchWindows.h"
#include "framework/core/FolderItem.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"

namespace {

constexpr int kFewWindows = 50;

constexpr int kKeepsTimed = 9;

// The keep's median seconds, once untimed first.
double keepSeconds() {
    std::vector<double> times;
    for (int k = 0; k <= kKeepsTimed; ++k) {
        const auto start = std::chrono::steady_clock::now();
        const QList<fw::FolderItem> kept = tv::App().KeepUnsavedWork();
        (void)kept;
        if (k > 0)
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return tavrobench::median(times);
}

void BM_SignalKeepWindows(benchmark::State& state) {
    tavrobench::ensureWindows();
    const int count = int(state.range(0));
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tavro-signal-keep-XXXXXX"));
    const fw::FolderItem root = fw::FolderItem::fromNativePath(folder.path());
    tv::TavroApp::FolderRoots roots;
    roots.documents = root.child(QStringLiteral("Documents"));
    roots.preferences = root.child(QStringLiteral("config"));
    roots.resources = root.child(QStringLiteral("res"));
    tv::App().InitFolders(roots);
    std::vector<fw::Ref<tv::GridWindow>> windows;
    const auto openUpTo = [&windows](int n) {
        while (int(windows.size()) < n)
            windows.push_back(tv::GridWindow::New(tvbench::randomGrid(6, 6, std::uint64_t(windows.size() + 1))));
        QApplication::processEvents();
    };
    // Every window closed and gone, none left to delete later.
    const auto closeAll = [&windows] {
        for (fw::Ref<tv::GridWindow>& w : windows)
            w->Close();
        windows.clear();
        tavrobench::settledResidentBytes();
    };
    const int half = count / 2;
    std::vector<double> few, halves, all, firsts, seconds, ratios, fewRatios;
    for (auto _ : state) {
        // The few first, then more opened, then the rest.
        openUpTo(kFewWindows);
        few.push_back(keepSeconds());
        openUpTo(half);
        halves.push_back(keepSeconds());
        openUpTo(count);
        all.push_back(keepSeconds());
        firsts.push_back((halves.back() - few.back()) / (half - kFewWindows));
        seconds.push_back((all.back() - halves.back()) / (count - half));
        // A cost per window of a few microseconds may measure as nothing.
        constexpr double kLeast = 1e-9;
        ratios.push_back(seconds.back() / std::max(firsts.back(), kLeast));
        fewRatios.push_back(seconds.back() / std::max(few.back() / kFewWindows, kLeast));
        closeAll();
    }
    tv::PeriodicKeep::Instance().Stop();
    state.counters["few_ms"] = tavrobench::median(few) * 1e3;
    state.counters["half_ms"] = tavrobench::median(halves) * 1e3;
    state.counters["all_ms"] = tavrobench::median(all) * 1e3;
    state.counters["first_us_a_window"] = tavrobench::median(firsts) * 1e6;
    state.counters["second_us_a_window"] = tavrobench::median(seconds) * 1e6;
    state.counters["few_us_a_window"] = tavrobench::median(few) / kFewWindows * 1e6;
    state.counters["x_first"] = tavrobench::median(ratios);
    state.counters["x_few"] = tavrobench::median(fewRatios);
}
BENCHMARK(BM_SignalKeepWindows)->ArgNames({"windows"})->Arg(200)->Arg(600)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
