// The resident memory a Focus Cluster window adds, pressed in a grid window
// of random grids of 300 x 300 and 1000 x 1000 (elements x constructs) as
// the user presses it, against what it draws: the same map drawn into a net
// of its own without a window (the reference, measured in the same run), and
// what of it is given back when the window closes.
//   net_mb      the net drawn without a window, held;
//   window_mb   the window open, painted, over the size before it;
//   x_net       window_mb over net_mb (what the window keeps beyond the
//               drawing);
//   left_mb     what stays once the window has closed;
//   x_left      left_mb over window_mb (0 when all of it is given back).
// Each size is measured after the heap's free pages went back.
// Target: x_net near 1 at both sizes, x_left near 0.
#include <malloc.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>

#include <benchmark/benchmark.h>

#include "analysis/AnalysisStrings.h"
#include "analysis/GridFOCUS.h"
#include "bench/BenchChild.h"
#include "bench/BenchGrids.h"
#include "bench/BenchMemory.h"
#include "bench/BenchWindows.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/GridWindowInterface.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/ui/MapWindow.h"
#include "text/ui/KClick.h"

namespace {

constexpr double kMb = 1024.0 * 1024.0;
constexpr int kFocusButton = 7;

// The resident size once what was freed (and deleted later) is gone.
double settledBytes() {
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    malloc_trim(0);
    return double(tavrobench::statusBytes("VmRSS:"));
}

// The windows opened since `before`.
QList<QPointer<fw::Window>> openedSince(const QList<fw::Window*>& before) {
    QList<QPointer<fw::Window>> opened;
    for (fw::Window* w : fw::Window::windows())
        if (!before.contains(w))
            opened.append(w);
    return opened;
}

void BM_FocusWindowMemory(benchmark::State& state) {
    tavrobench::ensureWindows();
    // The analyses' nets open in net windows, as at start-up.
    tv::MapWindow::Install();
    const int size = int(state.range(0));
    const fw::Ref<tv::Grid> grid = tvbench::randomGrid(size, size);
    const fw::Ref<tv::GridWindowInterface> opened = grid->Open();
    tv::GridWindow& window = *tv::GridWindow::OpenWindows().last();
    tv::KClick* press = window.AKC[kFocusButton];
    const QList<fw::Window*> before = fw::Window::windows();
    std::vector<double> nets, windows, ratios, lefts, leftRatios;
    for (auto _ : state) {
        double start = settledBytes();
        {
            tv::GridFOCUS focus(grid, false, false);
            focus.CalcFOCUS();
            focus.OutputMap(grid->Data(tv::FocusParams::key()).toString(), QString());
            grid->ResetSorts(true, true);
            const double held = settledBytes();
            nets.push_back((held - start) / kMb);
        }
        start = settledBytes();
        window.DoAnalysis(press->GetLabel(), false);
        QList<QPointer<fw::Window>> shown = openedSince(before);
        // Shown and painted, as the user sees it.
        QDeadlineTimer limit(30000);
        for (const QPointer<fw::Window>& w : shown)
            while (w && !w->isVisible() && !limit.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 10);
        const double open = settledBytes();
        for (const QPointer<fw::Window>& w : shown)
            delete w.data();
        const double closed = settledBytes();
        windows.push_back((open - start) / kMb);
        ratios.push_back(windows.back() / std::max(nets.back(), 1e-3));
        lefts.push_back((closed - start) / kMb);
        leftRatios.push_back(lefts.back() / std::max(windows.back(), 1e-3));
    }
    window.Close();
    settledBytes();
    state.counters["net_mb"] = tavrobench::median(nets);
    state.counters["window_mb"] = tavrobench::median(windows);
    state.counters["x_net"] = tavrobench::median(ratios);
    state.counters["left_mb"] = tavrobench::median(lefts);
    state.counters["x_left"] = tavrobench::median(leftRatios);
}
BENCHMARK(BM_FocusWindowMemory)->ArgNames({"size"})->Arg(300)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
