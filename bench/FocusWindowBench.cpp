// The resident memory a Focus Cluster window adds, pressed in a grid window
// of random grids of 300 x 300 and 1000 x 1000 (elements x constructs) as
// the user presses it (a click on its button), against what it draws, both
// measured in the same run: the chart's records (the text a saved net holds
// of it, one record a cell, its shading and its names), and the same map
// drawn into a net of its own without a window; and what of it is given
// back when the window closes.
//   records_mb  the chart's records, in UTF-8;
//   net_mb      the net drawn without a window, held;
//   window_mb   what the user pays: the process's resident size with the
//               window open and painted, over the size before the press,
//               as the program leaves it (nothing trimmed by the bench),
//               less the display's share (the pixels of the windows'
//               backing stores, which the window system's memory holds
//               when they are not in the process);
//   display_mb  that share;
//   x_records   window_mb over records_mb (what the window holds for each
//               byte of what it draws);
//   x_net       window_mb over net_mb (what the window keeps beyond the
//               drawing: a copy of the grid, pictures);
//   left_mb     what stays once the window has closed;
//   x_left      left_mb over window_mb (0 when all of it is given back).
// The size before the press is measured after the heap's free pages went
// back (what the bench made before does not count).
// Target: x_records a few at both sizes, x_net near 1, x_left near 0.
// Measured (three iterations, medians), 300 x 300 / 1000 x 1000: window_mb
// 8.2 / 80, display_mb 2.4 / 2.4, x_records 2.8 / 2.4, x_net 1.00 / 0.91,
// left_mb 0.7 / 0.1. Before, the heap kept what the analysis's computation
// (on its own thread) and its drawing had freed resident after a run that
// ended well (it gave it back only after a stopped one): window_mb 13.1 /
// 131, x_net 1.66 / 1.50, where this row, giving the heap's free pages back
// itself before measuring, said 8.7 / 86. Before that, each cell of the
// table and of its shading was an item object of its own (some 140 bytes
// each, with its counts and its place in the live-object list): 28.6 / 279
// MB a window, x_records 9.9 / 8.3.

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>

#include <benchmark/benchmark.h>

#include "analysis/GridFOCUS.h"
#include "grid/AnalysisStrings.h"
#include "net/Graph.h"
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

double settledBytes() { return tavrobench::settledResidentBytes(); }

double residentBytes() { return double(tavrobench::statusBytes("VmRSS:")); }

// The pixels of the windows' backing stores: what the display holds of them.
double displayBytes(const QList<QPointer<fw::Window>>& windows) {
    double bytes = 0;
    for (const QPointer<fw::Window>& w : windows)
        if (w && w->isVisible()) {
            const double ratio = w->devicePixelRatioF();
            bytes += double(w->width()) * double(w->height()) * ratio * ratio * 4;
        }
    return bytes;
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
    std::vector<double> records, nets, windows, displays, ratios, recordRatios, lefts, leftRatios;
    for (auto _ : state) {
        double start = settledBytes();
        {
            tv::GridFOCUS focus(grid, false, false);
            focus.CalcFOCUS();
            focus.OutputMap(grid->Data(tv::FocusParams::key()).toString(), QString());
            grid->ResetSorts(true, true);
            const double held = settledBytes();
            nets.push_back((held - start) / kMb);
            records.push_back(double(focus.GR->Encode(0, 0).toUtf8().size()) / kMb);
        }
        start = settledBytes();
        QTest::mouseClick(press, Qt::LeftButton, {}, press->rect().center());
        QList<QPointer<fw::Window>> shown = openedSince(before);
        // Shown and painted, as the user sees it, and the events that
        // follow handled (what the program does once the work is done).
        QDeadlineTimer limit(30000);
        for (const QPointer<fw::Window>& w : shown)
            while (w && !w->isVisible() && !limit.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 10);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const double display = displayBytes(shown);
        const double open = residentBytes() - display;
        for (const QPointer<fw::Window>& w : shown)
            delete w.data();
        const double closed = settledBytes();
        displays.push_back(display / kMb);
        windows.push_back((open - start) / kMb);
        ratios.push_back(windows.back() / std::max(nets.back(), 1e-3));
        recordRatios.push_back(windows.back() / std::max(records.back(), 1e-3));
        lefts.push_back((closed - start) / kMb);
        leftRatios.push_back(lefts.back() / std::max(windows.back(), 1e-3));
    }
    window.Close();
    settledBytes();
    state.counters["records_mb"] = tavrobench::median(records);
    state.counters["x_records"] = tavrobench::median(recordRatios);
    state.counters["net_mb"] = tavrobench::median(nets);
    state.counters["window_mb"] = tavrobench::median(windows);
    state.counters["display_mb"] = tavrobench::median(displays);
    state.counters["x_net"] = tavrobench::median(ratios);
    state.counters["left_mb"] = tavrobench::median(lefts);
    state.counters["x_left"] = tavrobench::median(leftRatios);
}
BENCHMARK(BM_FocusWindowMemory)->ArgNames({"size"})->Arg(300)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
