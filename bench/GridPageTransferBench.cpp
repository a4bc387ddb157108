// A grid's web page made while the web server goes on answering
// (GridU::NimbrelTransfer): the longest time the main thread answers nothing
// during the transfer, for grids of 18,000 and of 180,000 constructs (the
// larger near the most a page the server takes back may hold), against the
// grid's text written on the main thread (Encode), measured in the same run.
// A thread of the benchmark's own asks the main thread for a call, again and
// again, as a client would ask the server (tavrobench::longestWait): the
// longest a call waits is the longest the server would leave a client
// unanswered. Counters:
//   pause_ms    that longest wait;
//   encode_ms   the reference;
//   x_encode    their ratio, the median of each pair's.
// Target: x_encode no higher at 180,000 than at 18,000 (the main thread's
// longest piece of work does not grow with the grid faster than the grid's
// text does). While the main thread made the grid's copy at once and let
// it go after the page was made, the pause grew with the grid: 8 and 82 ms,
// 0.34 and 0.36 times the reference. With the copy made in parts of 5 ms
// and let go by the page's thread: 5 and 15 ms, 0.17 and 0.07 times, the
// longest piece left being the page's save (15 MB at 180,000).
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QUrl>

#include "bench/BenchApplication.h"
#include "bench/BenchFolders.h"
#include "bench/BenchGrids.h"
#include "bench/BenchMainThreadWait.h"
#include "bench/BenchMemory.h"
#include "bench/BenchRatio.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "util/FileU.h"
#include "util/SharedDialogs.h"
#include "util/Settings.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_GridPageTransferPause(benchmark::State& state) {
    tavrobench::ensureApplication();
    QTemporaryDir folders;
    const tv::Settings saved = tv::AppSettings();
    tavrobench::useFoldersIn(tv::AppSettings(), folders.path());
    tv::GridU::gServerAddress = [] { return QStringLiteral("127.0.0.1:8080"); };
    tv::FileU::gDesktopOpener = [](const QUrl&) { return true; };
    const fw::Ref<tv::Grid> grid = tvbench::randomGrid(4, int(state.range(0)));
    tavrobench::medianAgainstReference(
        state, "encode",
        [&] {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(grid->Encode(QString()).size());
            return secondsSince(start);
        },
        "pause",
        [&] {
            bool written = false;
            const double pause = tavrobench::longestWait([&] { written = tv::GridU::NimbrelTransfer(grid, QStringLiteral("OK")); });
            if (!written)
                state.SkipWithError("the page was not written");
            return pause;
        });
    tv::FileU::gDesktopOpener = nullptr;
    tv::GridU::gServerAddress = nullptr;
    tv::AppSettings() = saved;
}
BENCHMARK(BM_GridPageTransferPause)->Arg(18000)->Arg(180000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The web button pressed on a grid whose page would post more than the
// server takes (constructs with poles of 130 letters, about 270 bytes a
// construct: 100,000 and 300,000 constructs, the larger some 80 MB), against
// one pass over the lengths of the same poles, measured in the same run.
// Counters:
//   refuse_ms   the press, to its alert;
//   poles_ms    the reference;
//   x_poles     their ratio, the median of each pair's;
//   grown_MB    how much the process's peak grew over the presses.
// Target: refuse_ms no larger at 300,000 than at 100,000 beyond a tenth (the
// count stops at the cap), x_poles lower at 300,000 than at 100,000, and
// grown_MB under 8 (the list of the constructs' references the walk holds).
// While the count ran on a copy of the grid made first: 0.8 s and 183 MB at
// 300,000; counted from the grid where it stands, in parts, each pole where
// it stands in its construct: 60 and 52 ms (x_poles 14 and 7), grown_MB 3.2
// and 4.6.
// The refusal's alert, answered at once.
class QuietDialogs : public tv::SharedDialogs {
public:
    bool Alert(const QString&, const QString&, QWidget*) override { return false; }
};

void BM_GridPageRefusal(benchmark::State& state) {
    tavrobench::ensureApplication();
    std::unique_ptr<tv::SharedDialogs> shown = tv::SharedDialogs::Install(std::make_unique<QuietDialogs>());
    QTemporaryDir folders;
    const tv::Settings saved = tv::AppSettings();
    tavrobench::useFoldersIn(tv::AppSettings(), folders.path());
    tv::GridU::gServerAddress = [] { return QStringLiteral("127.0.0.1:8080"); };
    tv::FileU::gDesktopOpener = [](const QUrl&) { return true; };
    const fw::Ref<tv::Grid> grid = tvbench::randomGrid(4, int(state.range(0)), 25, true, 130);
    tavrobench::resetPeak();
    const std::int64_t before = tavrobench::statusBytes("VmRSS:");
    tavrobench::medianAgainstReference(
        state, "poles",
        [&] {
            const auto start = Clock::now();
            qsizetype letters = 0;
            const std::int64_t n = grid->Constructs->Count();
            for (std::int64_t k = 0; k < n; ++k)
                for (const auto& range : grid->Constructs->GetConstruct(k)->Ranges)
                    letters += range->Name.size();
            benchmark::DoNotOptimize(letters);
            return secondsSince(start);
        },
        "refuse",
        [&] {
            const auto start = Clock::now();
            bool written = false;
            written = tv::GridU::NimbrelTransfer(grid, QStringLiteral("OK"));
            const double seconds = secondsSince(start);
            if (written)
                state.SkipWithError("the page was written");
            return seconds;
        });
    state.counters["grown_MB"] = double(tavrobench::statusBytes("VmHWM:") - before) / (1 << 20);
    tv::FileU::gDesktopOpener = nullptr;
    tv::GridU::gServerAddress = nullptr;
    tv::AppSettings() = saved;
    tv::SharedDialogs::Install(std::move(shown));
}
BENCHMARK(BM_GridPageRefusal)->Arg(100000)->Arg(300000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
