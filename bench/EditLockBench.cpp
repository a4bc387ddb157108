// A file opened for editing is marked by its edit lock, whose calls a
// process of the lock's own makes (so that a disk that stops answering
// holds that process and never the program's end): the lock's take starts
// it, and each call of the take and of the release goes to it through a
// socket. Each benchmark takes and releases the lock of a file n times
// while the program holds m MiB of its own, and reports:
//   in_place_ms  the same takes and releases made on the calling thread,
//                no process of the lock's own (the reference);
//   child_ms     the takes and releases through the lock's own process;
//   x_in_place   child_ms over in_place_ms, the median of each iteration's
//                ratio.
// The process is forked by a small one that started with the program, so
// the cost does not grow with what the program holds (the third row).
// Target: child_ms at 2 ms or below per take and release; x_in_place is
// large (a lock made here costs some 50 µs), a price paid once per open.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/BenchApplication.h"
#include "bench/BenchRatio.h"
#include "framework/core/EditLock.h"
#include "framework/core/PrivateFile.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A link of the calling thread's own: with calls of a test's, the lock's
// calls are made here.
int linkHere(const char* from, const char* to) { return ::link(from, to); }

void BM_EditLockThroughAChild(benchmark::State& state) {
    tavrobench::ensureApplication();
    const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavro-edit-lock-bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("notes.tgrid"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write("notes") != 5) {
            state.SkipWithError("no file could be made to lock");
            return;
        }
    }
    // What the program holds, every page touched.
    std::vector<char> held(size_t(state.range(1)) << 20, '\1');
    benchmark::DoNotOptimize(held.data());
    const int times = int(state.range(0));
    bool taken = true;
    const auto takeAndRelease = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < times; ++i)
            taken = fw::EditLock::take(path) != nullptr && taken;
        return secondsSince(start);
    };
    tavrobench::medianAgainstReference(
        state, "in_place",
        [&] {
            fw::PrivateFile::systemCalls.link = linkHere;
            const double seconds = takeAndRelease();
            fw::PrivateFile::systemCalls = fw::PrivateFile::systemsOwnCalls();
            return seconds;
        },
        "child", takeAndRelease);
    if (!taken)
        state.SkipWithError("a lock was not taken");
    state.counters["locks"] = double(times);
    state.counters["held_MiB"] = double(state.range(1));
}

} // namespace

BENCHMARK(BM_EditLockThroughAChild)
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({10, 1024})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
