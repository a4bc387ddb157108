// The keep of unsaved work every few minutes takes each window's work on the
// main thread (its text as a copy) and writes it on a thread of its own: what
// the user feels is the main thread's pause, once a round. Each benchmark
// holds one window with unsaved changes (a grid of n × n elements and
// constructs, or a text of n MB), runs a round and reports:
//   pause_ms  the main thread's time in the round (taking the work);
//   write_ms  writing the same work on the main thread, atomically, as a
//             keep without its thread would (the reference, same run);
//   x_write   pause_ms over write_ms, the median of each iteration's ratio;
//   kept_ms   the round until its file is written (thread included).
// Sizes: grids of 300 and 1000, texts of 4 and 16 MB (the work grows with
// both). Target: x_write below 1 for both (the text's copy is taken on the
// main thread, its encoding and writing are the thread's; the grid's pause
// is its encoding into its file's text). Measured on a loaded machine: the
// 1000 × 1000 grid 7 ms (x_write 0.7), the 16 MB text 38 ms (x_write 0.55).
#include <chrono>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/App.h"
#include "app/PeriodicKeep.h"
#include "bench/BenchApplication.h"
#include "bench/BenchWindows.h"
#include "bench/BenchGrids.h"
#include "bench/BenchRatio.h"
#include "bench/TextWindowOpen.h"
#include "framework/core/FolderItem.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"
#include "util/FileU.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const QTemporaryDir& folder() {
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavro-keep-bench-XXXXXX"));
    return dir;
}

void setUp() { tavrobench::ensureWindows(); }

// One round timed against the same work written on the main thread.
void measureRound(benchmark::State& state, fw::Window* w) {
    tv::PeriodicKeep& keep = tv::PeriodicKeep::Instance();
    const fw::FolderItem documents = fw::FolderItem::fromNativePath(folder().path());
    // An hour between rounds: only the rounds run here.
    keep.Start(documents, 3600, &tv::TavroApp::WorkOf);
    const fw::FolderItem reference = documents.child(QStringLiteral("reference"));
    double kept = 0;
    int rounds = 0;
    bool written = true;
    tavrobench::medianAgainstReference(
        state, "write",
        [&] {
            const auto start = Clock::now();
            const auto work = tv::TavroApp::WorkOf(w);
            written = work && tv::FileU::SaveData(work->text, QStringLiteral("Tavro Text"), reference, work->bom) &&
                      written;
            return secondsSince(start);
        },
        "pause",
        [&] {
            // Each round keeps anew: the copy written before goes first.
            keep.ForgetAll();
            keep.Start(documents, 3600, &tv::TavroApp::WorkOf);
            const auto start = Clock::now();
            keep.KeepNow();
            const double pause = secondsSince(start);
            keep.WaitWritten();
            kept += secondsSince(start);
            ++rounds;
            written = !keep.FileOf(w).isNull() && written;
            return pause;
        });
    keep.ForgetAll();
    if (!written)
        state.SkipWithError("the work was not kept");
    state.counters["kept_ms"] = rounds ? kept / rounds * 1000 : 0;
}

void BM_PeriodicKeepGrid(benchmark::State& state) {
    setUp();
    const int n = int(state.range(0));
    auto window = tv::GridWindow::New(tvbench::randomGrid(n, n));
    window->Changed = true;
    measureRound(state, window->window());
    window->Changed = false;
    window->Close();
}

void BM_PeriodicKeepText(benchmark::State& state) {
    setUp();
    const QString path = folder().filePath(QStringLiteral("text.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(tavrobench::plainTextOfMegabytes(int(state.range(0)))) < 0) {
        state.SkipWithError("the text could not be written");
        return;
    }
    file.close();
    tavrobench::OpenTextWindow w(path);
    w.window->txt()->XChanged = true;
    measureRound(state, w.window.get());
    w.window->txt()->XChanged = false;
}

} // namespace

BENCHMARK(BM_PeriodicKeepGrid)->Arg(300)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeriodicKeepText)->Arg(4)->Arg(16)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
