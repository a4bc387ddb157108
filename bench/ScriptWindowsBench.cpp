// Windows opened in a loop by a script run from a window,
// a `For` loop of `wOpenWindow "Loop " + Str(i), "w" + Str(i)`, at
// 100 and 400 windows; each row runs the loop and reports:
//   window_ms      the run's time over its windows;
//   window_mb      the resident memory it grew by, over its windows;
//   bare_ms        a bare QWidget window made and shown, each (the
//                  reference, same run, as many windows);
//   x_bare         window_ms over bare_ms;
//   x_first        the last hundred windows' time each over the first
//                  hundred's, opened by the same script (1 when the n-th
//                  window costs what the first did).
//   widgets        the widgets each window holds (every activation walks
//                  all of them, of every window).
// Target: x_first near 1 at both sizes, window_mb the same at both.
// Measured offscreen on a loaded machine: 22 ms and 6.5 MB a window at 100,
// 26 ms and 5.1 MB at 400 with x_first 1.6, 314 widgets a window. What
// still grows is the toolkit's walk of every widget at each window's
// activation: a script's windows no longer ask for one each (they come to
// the front as one at its end, fw::ActivationHold), but the offscreen
// platform activates every window it shows all the same.
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include "bench/BenchFolders.h"
#include "bench/BenchMemory.h"
#include "bench/BenchWindows.h"
#include "framework/gui/Window.h"
#include "script/ScriptRunning.h"
#include "util/Settings.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

QString loopScript(int from, int to) {
    return QStringLiteral("For i As Integer = %1 To %2\n  wOpenWindow \"Loop \" + Str(i), \"w\" + Str(i)\nNext")
        .arg(from)
        .arg(to);
}

void closeEveryWindow() {
    for (fw::Window* w : fw::Window::windows())
        delete w;
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ScriptOpensWindows(benchmark::State& state) {
    tavrobench::ensureWindows();
    QTemporaryDir folders;
    tavrobench::useFoldersIn(tv::AppSettings(), folders.path());
    const int windows = int(state.range(0));
    double run = 0, bare = 0, grown = 0, growth = 0, widgets = 0;
    for (auto _ : state) {
        closeEveryWindow();
        {
            // The reference: as many bare windows, made and shown.
            std::vector<std::unique_ptr<QWidget>> plain;
            const auto start = Clock::now();
            for (int i = 0; i < windows; ++i) {
                plain.push_back(std::make_unique<QWidget>());
                plain.back()->setWindowTitle(QStringLiteral("Loop %1").arg(i));
                plain.back()->show();
                QApplication::processEvents();
            }
            bare = secondsSince(start);
        }
        QApplication::processEvents();
        const std::int64_t before = tavrobench::statusBytes("VmRSS:");
        // The first hundred, the ones between, and the last hundred, each
        // its own run of the one loop (the window names go on).
        const auto start = Clock::now();
        tv::RunScriptStoppably(QStringLiteral("loop"), loopScript(1, 100));
        const double first = secondsSince(start);
        if (windows > 200)
            tv::RunScriptStoppably(QStringLiteral("loop"), loopScript(101, windows - 100));
        const auto lastStart = Clock::now();
        if (windows > 100)
            tv::RunScriptStoppably(QStringLiteral("loop"), loopScript(windows - 99, windows));
        const double last = secondsSince(lastStart);
        run = secondsSince(start);
        grown = double(tavrobench::statusBytes("VmRSS:") - before);
        growth = windows > 100 ? last / first : 1;
        widgets = double(QApplication::allWidgets().size()) / windows;
        if (int(fw::Window::windows().size()) < windows)
            state.SkipWithError("the script opened fewer windows than asked");
        closeEveryWindow();
    }
    state.counters["window_ms"] = 1000 * run / windows;
    state.counters["window_mb"] = grown / windows / (1024 * 1024);
    state.counters["bare_ms"] = 1000 * bare / windows;
    state.counters["x_bare"] = run / bare;
    state.counters["x_first"] = growth;
    state.counters["widgets"] = widgets;
}
BENCHMARK(BM_ScriptOpensWindows)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
