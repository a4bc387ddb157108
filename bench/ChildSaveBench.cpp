// A window's Save makes its file calls in a child process (so that a disk
// that holds one in the kernel never holds the program's end): its worker
// hands the child every byte through a socket and waits for each answer.
// Each benchmark saves a file of n KiB while the program holds m MiB of its
// own, and reports:
//   in_place_ms  the same write on the calling thread, no worker, no child
//                (the reference);
//   child_ms     the write on the worker, its calls made by the child;
//   x_in_place   child_ms over in_place_ms, the median of each iteration's
//                ratio.
// The child is forked by a small process that started with the program, so
// the cost does not grow with what the program holds (the third row).
// Target: x_in_place at 2 or below for the large file and 3 or below for
// the small one (whose time is mostly the two syncs), the same with the
// program holding much or little.
//
// An open reads its file the same way (BM_ReadThroughAChild): the read of
// a file of n KiB through a child of the reading thread's own, started for
// the read as an open starts it, against the same read made in place.
// Target: x_in_place at 2 or below for the large file; the small one's time
// is mostly the child's start (about a millisecond), far below the box's
// delay. Warm reads find the file in the system's cache; cold ones (cold 1)
// read it from the disk, the cache of it dropped before each read, timed or
// not.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/BenchApplication.h"
#include "bench/BenchRatio.h"
#include "bench/CheckedSave.h"
#include "framework/core/CallsAside.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/FolderItem.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The main thread's wait for the worker, never stopped.
class Waiting : public fw::DiskWorker::Wait {
public:
    bool until(const std::function<bool()>& ready) override {
        while (!ready())
            std::this_thread::yield();
        return true;
    }
    void wake() override {}
};

void BM_SaveThroughAChild(benchmark::State& state) {
    tavrobench::ensureApplication();
    const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavro-child-save-bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("notes.tgrid"));
    const QByteArray bytes = tavrobench::gridLikeBytes(state.range(0) << 10);
    // What the program holds, every page touched.
    std::vector<char> held(size_t(state.range(1)) << 20, '\1');
    benchmark::DoNotOptimize(held.data());
    QString why;
    bool saved = true;
    const fw::DiskWorker::Scope offThread;
    tavrobench::medianAgainstReference(
        state, "in_place",
        [&] {
            const auto start = Clock::now();
            saved = fw::writeFileAtomically(path, bytes, false, why) && saved;
            return secondsSince(start);
        },
        "child",
        [&] {
            fw::DiskWorker::setWaitMaker([](const QString&) { return std::make_unique<Waiting>(); });
            const auto start = Clock::now();
            saved = fw::writeFileAtomically(path, bytes, false, why) && saved;
            const double seconds = secondsSince(start);
            fw::DiskWorker::setWaitMaker({});
            return seconds;
        });
    if (!saved)
        state.SkipWithError(why.toStdString().c_str());
    state.counters["KiB"] = double(state.range(0));
    state.counters["held_MiB"] = double(state.range(1));
}

// The system's cache of the file dropped, so that the next read comes from
// the disk (its pages written out first: only clean pages can go).
void dropCacheOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

void BM_ReadThroughAChild(benchmark::State& state) {
    tavrobench::ensureApplication();
    const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavro-child-read-bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("notes.tgrid"));
    QString why;
    if (!fw::writeFileAtomically(path, tavrobench::gridLikeBytes(state.range(0) << 10), false, why)) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    const qint64 cap = qint64(1) << 30;
    const bool cold = state.range(1) != 0;
    const auto beforeRead = [&] {
        if (cold)
            dropCacheOf(path);
    };
    bool read = true;
    qint64 bytesRead = 0;
    tavrobench::medianAgainstReference(
        state, "in_place",
        [&] {
            QByteArray bytes;
            beforeRead();
            const auto start = Clock::now();
            read = fw::readRegularFile(path, cap, bytes, why) && read;
            const double seconds = secondsSince(start);
            bytesRead = bytes.size();
            return seconds;
        },
        "child",
        [&] {
            QByteArray bytes;
            beforeRead();
            const auto start = Clock::now();
            {
                const fw::CallsAside aside;
                read = fw::readRegularFile(path, cap, bytes, why) && read;
            }
            const double seconds = secondsSince(start);
            read = read && bytes.size() == bytesRead;
            return seconds;
        });
    if (!read)
        state.SkipWithError(why.isEmpty() ? "the reads differ" : why.toStdString().c_str());
    state.counters["KiB"] = double(state.range(0));
    state.counters["cold"] = cold ? 1 : 0;
}

} // namespace

BENCHMARK(BM_ReadThroughAChild)
    ->Args({64, 0})
    ->Args({32 << 10, 0})
    ->Args({64, 1})
    ->Args({32 << 10, 1})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_SaveThroughAChild)
    ->Args({64, 0})
    ->Args({32 << 10, 0})
    ->Args({64, 1024})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
